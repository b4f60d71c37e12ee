#include "app/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ModalRun::Exec(QDialog &dialog)
{
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = dialog.exec();
    if (window && window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        if (focus && focus->window() == window)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}
