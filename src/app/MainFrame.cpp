#include "app/MainFrame.h"

#include "app/VorlinApp.h"
#include "export/ComplexTypesEditor.h"
#include "export/ExportCommands.h"
#include "model/VorlinDoc.h"
#include "qt/DiagramWidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>

#include <utility>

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
    connect(AddAction(export_menu, QStringLiteral("export_express"), QStringLiteral("Файл Express")),
            &QAction::triggered, this, [this] { ExportCommands::Run(app.Document(), OUTPUT_EXPRESS); });
    // The DICT export saves the document too.
    connect(AddAction(export_menu, QStringLiteral("export_dict"), QStringLiteral("Файл DICT")),
            &QAction::triggered, this, [this] {
                ExportCommands::Run(app.Document(), OUTPUT_DICT);
                DocumentChanged();
            });
    connect(AddAction(export_menu, QStringLiteral("export_html"), QStringLiteral("Файл HTML")),
            &QAction::triggered, this, [this] { ExportCommands::Run(app.Document(), OUTPUT_HTML); });
    // Until the entity's context menu offers them, these copy the snippets
    // of the entity selected last.
    export_menu->addSeparator();
    connect(AddAction(export_menu, QStringLiteral("api_code_h"), QStringLiteral("Сгенерировать код *.h")),
            &QAction::triggered, this, [this] { ExportCommands::CopyApiHeader(app.Document()); });
    connect(AddAction(export_menu, QStringLiteral("api_code_cpp"), QStringLiteral("Сгенерировать код *.cpp")),
            &QAction::triggered, this, [this] { ExportCommands::CopyApiSource(app.Document()); });
    for (const auto &[name, text] : {std::pair{"dict_load_reference", "Загрузить эталлонный DICT"},
                                     std::pair{"dict_show_lost", "Показать потеряные элементы в DICT"}})
        connect(AddAction(file_menu, QString::fromLatin1(name), QString::fromUtf8(text)), &QAction::triggered,
                this, [] { ExportCommands::ShowPreviousVersionNote(); });
    QMenu *settings_menu = file_menu->addMenu(QStringLiteral("Настройки"));
    settings_menu->setObjectName(QStringLiteral("menu_settings"));
    connect(AddAction(settings_menu, QStringLiteral("dict_complex_types"),
                      QStringLiteral("Комплексные типы DICT")),
            &QAction::triggered, this, [this] { ComplexTypesEditor::EditComplexTypes(app.Document()); });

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
