#include "app/MainFrame.h"

#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "qt/DiagramWidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(CVorlinApp &app, QWidget *parent) : QMainWindow(parent), app(app)
{
    setObjectName(QStringLiteral("main_frame"));
    diagram = new CDiagramWidget(&app.View(), this);
    setCentralWidget(diagram);
    BuildMenus();
    statusBar()->showMessage(QStringLiteral("Готово"));
    resize(1000, 700);
    UpdateRecentFiles();
}

QAction *CMainFrame::AddAction(QMenu *menu, const QString &name, const QString &text,
                               const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void CMainFrame::BuildMenus()
{
    file_menu = menuBar()->addMenu(QStringLiteral("Файл"));
    file_menu->setObjectName(QStringLiteral("menu_file"));
    connect(AddAction(file_menu, QStringLiteral("file_new"), QStringLiteral("Новый"), QKeySequence::New),
            &QAction::triggered, this, [this] { app.OnFileNew(); });
    connect(
        AddAction(file_menu, QStringLiteral("file_open"), QStringLiteral("Открыть..."), QKeySequence::Open),
        &QAction::triggered, this, [this] { app.OnFileOpen(); });
    connect(
        AddAction(file_menu, QStringLiteral("file_save"), QStringLiteral("Сохранить"), QKeySequence::Save),
        &QAction::triggered, this, [this] { app.OnFileSave(); });
    connect(AddAction(file_menu, QStringLiteral("file_save_as"), QStringLiteral("Сохранить как...")),
            &QAction::triggered, this, [this] { app.OnFileSaveAs(); });

    QMenu *export_menu = file_menu->addMenu(QStringLiteral("Экспорт"));
    export_menu->setObjectName(QStringLiteral("menu_export"));
    // The export commands belong to the view; they wait there.
    AddAction(export_menu, QStringLiteral("export_express"), QStringLiteral("Файл Express"))
        ->setEnabled(false);
    AddAction(export_menu, QStringLiteral("export_dict"), QStringLiteral("Файл DICT"))->setEnabled(false);
    AddAction(export_menu, QStringLiteral("export_html"), QStringLiteral("Файл HTML"))->setEnabled(false);

    recent_separator = file_menu->addSeparator();
    for (int i = 0; i < CRecentFileList::MAX_FILES; ++i) {
        QAction *action = AddAction(file_menu, QStringLiteral("recent_file_%1").arg(i + 1), QString());
        connect(action, &QAction::triggered, this, [this, action] {
            if (app.SaveModified())
                app.OpenDocumentFile(action->data().toString());
            UpdateRecentFiles();
        });
        recent_actions << action;
    }
    file_menu->addSeparator();
    connect(AddAction(file_menu, QStringLiteral("app_exit"), QStringLiteral("Выход")), &QAction::triggered,
            this, &QWidget::close);

    QMenu *help_menu = menuBar()->addMenu(QStringLiteral("Помощь"));
    help_menu->setObjectName(QStringLiteral("menu_help"));
    connect(AddAction(help_menu, QStringLiteral("app_about"), QStringLiteral("О qelKtVorlin...")),
            &QAction::triggered, this, [this] { app.OnAppAbout(); });
}

void CMainFrame::UpdateRecentFiles()
{
    const QStringList files = app.RecentFiles().Files();
    for (int i = 0; i < recent_actions.size(); ++i) {
        QAction *action = recent_actions[i];
        const bool used = i < files.size();
        action->setVisible(used);
        if (used) {
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
            action->setData(files[i]);
        }
    }
    recent_separator->setVisible(!files.isEmpty());
}

void CMainFrame::DocumentChanged()
{
    const std::string &path = app.Document().path_name;
    const QString name =
        path.empty() ? QStringLiteral("Vorlin++") : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + QStringLiteral(" - Vorlin++"));
    UpdateRecentFiles();
    diagram->UpdateScrollRange();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (app.SaveModified())
        event->accept();
    else
        event->ignore();
}
