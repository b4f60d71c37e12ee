#include "app/VorlinApp.h"

#include <QApplication>
#include <QMainWindow>

int CVorlinApp::Run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Редактор Vorlin++"));
    window.show();
    return app.exec();
}
