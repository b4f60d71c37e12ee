/*
 * Builds the main window around one diagram widget and keeps its menus, toolbars and title in step
 * with the view and the document. Commands become actions stored under a name, and toolbars and
 * menus are then described as lists of those names, so the actions have to exist first. A
 * triggered action runs its command in the view or the application and then has the states read
 * back from the view. Changes of the document's modified flag arrive by a callback the frame
 * installs on the document and removes when it is destroyed.
 */
#include "app/MainFrame.h"

#include "app/controls/FadedIconEngine.h"
#include "app/controls/ImageTools.h"
#include "app/LockIndicators.h"
#include "app/PrintCommands.h"
#include "app/VorlinApp.h"
#include "export/ComplexTypesEditor.h"
#include "export/ExportCommands.h"
#include "model/VorlinDoc.h"
#include "qt/DiagramWidget.h"
#include "qt/ResourceImages.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace {

// A command of the view as the menus and toolbars show it: tip is the
// command string, the tool tip and status text (the menu text when null);
// shortcuts are separated by ';'.
struct ViewCommand
{
    // One name does several jobs: the key that toolbars and menus look up, the action's object
    // name and the name its icon is found by. It is read as Latin-1, while text and tip are read
    // as UTF-8.
    const char *name;
    // Goes to the view twice: to OnCommand when the action is triggered and to GetCommandState
    // when its state is refreshed.
    int id;
    const char *text;
    const char *tip = nullptr;
    // Gives the action a check mark, which UpdateCommandStates sets from the view's answer.
    bool checkable = false;
    const char *shortcuts = nullptr;
};

// The idle text of the status bar's message pane.
const QString ready = QStringLiteral("Готово");

// The main toolbar's disabled buttons are faded to this much of their colour.
constexpr int faded_percent = 25;
constexpr QRgb faded_transparent = qRgb(192, 192, 192);

// In the order of the menus, then the toolbar-only commands.
const ViewCommand view_commands[] = {
    // File
    {"file_save_to_db", ID_SAVE_TO_DB, "Сохранить в файл БД"},
    {"schema_name", ID_SCHEMA_NAME, "Параметры схемы"},
    {"view_settings", ID_VIEW_SETTINGS, "Настройка вида объектов"},
    {"identifiers", ID_IDENTIFIERS, "Идентификаторы"},
    {"page_setup", ID_PAGE_SETUP, "Настройки страницы"},
    {"convert_coords", ID_CONVERT_COORDS, "Конвертировать координаты", nullptr, false, "Ctrl+Q"},
    // Edit
    {"edit_undo", ID_EDIT_UNDO, "Отменить", "Отменить последнее действие", false, "Ctrl+Z"},
    {"edit_redo", ID_EDIT_REDO, "Повторить", "Повторить отменённое действие", false, "Ctrl+Y;Ctrl+Shift+Z"},
    {"edit_select_all", ID_SELECT_ALL, "Выделить все", "Выделить все элементы", false, "Ctrl+A"},
    {"edit_properties", ID_PROPERTIES, "Свойства", "Показать свойства элемента", false,
     "Alt+Return;Alt+Enter"},
    // Tools
    {"align_top", ID_ALIGN_TOP, "Вверх", "Выравнивание вверх"},
    {"align_left", ID_ALIGN_LEFT, "Влево", "Выравнивание влево"},
    {"align_right", ID_ALIGN_RIGHT, "Вправо", "Выравнивание вправо"},
    {"align_bottom", ID_ALIGN_BOTTOM, "Вниз", "Выравнивание вниз"},
    {"height_simple", ID_HEIGHT_SIMPLE, "Простые типы"},
    {"height_page_ref", ID_HEIGHT_PAGE_REF, "Ссылки"},
    {"tools_copy_picture", ID_COPY_PICTURE, "Скопировать рисунок в буфер обмена"},
    {"groups", ID_GROUPS, "Настроить группы"},
    // View
    {"view_orthogonal", ID_ORTHOGONAL_MODE, "Ортогональные соединители", nullptr, true},
    {"view_auto_distribute", ID_AUTO_DISTRIBUTE, "Автораспределение соединений", nullptr, true},
    {"view_show_ids", ID_SHOW_OBJ_ID, "Отображать идентификаторы", nullptr, true},
    {"view_show_page_numbers", ID_SHOW_PAGE_NUM, "Отображать номера страниц в ссылках", nullptr, true},
    // New features
    {"new_select_frame_style", ID_NEW_SELECT_FRAME_STYLE, "Новый стиль выделения рамкой", nullptr, true},
    {"new_select_color", ID_NEW_SELECT_COLOR, "Новый цвет выделения элементов", nullptr, true},
    {"highlight_item", ID_HIGHLIGHT_ITEM, "Подсвечивать элементы после поиска", nullptr, true},
    {"dynamic_selection", ID_DYNAMIC_SELECTION, "Динамическое выделение объектов", nullptr, true},
    {"show_object_name", ID_SHOW_OBJECT_NAME, "Отображать название объекта", nullptr, true},
    {"show_object_descr", ID_SHOW_OBJECT_DESCR, "Отображать описание объекта", nullptr, true},
    // Main toolbar
    {"nav_go_to_link", ID_GO_TO_LINK, "Перейти к странице по ссылке"},
    {"nav_go_back", ID_GO_BACK, "Вернуться по ссылке"},
    {"zoom_in", ID_ZOOM_IN, "Увеличить изображение"},
    {"zoom_out", ID_ZOOM_OUT, "Уменьшить изображение"},
    {"zoom_fragment", ID_ZOOM_FRAGMENT, "Увеличить фрагмент", nullptr, true},
    {"zoom_fit_window", ID_ZOOM_FIT_WINDOW, "Увеличить окно"},
    {"zoom_all_objects", ID_ZOOM_ALL_OBJECTS, "Все объекты"},
    {"zoom_default", ID_ZOOM_DEFAULT, "Масштаб по умолчанию"},
    {"search_entities", ID_SEARCH_ENTITIES, "Поиск ENTITY"},
    {"search_attributes", ID_SEARCH_ATTRIBUTES, "Поиск атрибутов"},
    {"go_to_page", ID_GO_TO_PAGE, "Перейти на страницу"},
    // Tools toolbar
    {"tool_entity", ID_TOOL_ENTITY, "Сущность", nullptr, true},
    {"tool_defined_type", ID_TOOL_DEFINED_TYPE, "Пользовательские типы данных", nullptr, true},
    {"tool_construct", ID_TOOL_CONSTRUCT, "Конструируемые типы данных", nullptr, true},
    {"tool_simple", ID_TOOL_SIMPLE, "Простые типы данных", nullptr, true},
    {"tool_page_ref", ID_TOOL_PAGE_REF, "Страничные ссылки", nullptr, true},
    {"tool_note", ID_TOOL_NOTE, "Примечание", nullptr, true},
    {"tool_mandatory_attr", ID_TOOL_MANDATORY_ATTR, "Обязательный атрибут", nullptr, true},
    {"tool_optional_attr", ID_TOOL_OPTIONAL_ATTR, "Необязательный атрибут", nullptr, true},
    {"tool_inherit", ID_TOOL_INHERIT, "Наследование", nullptr, true},
    {"tool_oneof", ID_TOOL_ONEOF, "Отношение ONEOF", nullptr, true},
    {"tool_add_node", ID_TOOL_ADD_NODE, "Добавить узел", nullptr, true},
    {"tool_delete_node", ID_TOOL_DELETE_NODE, "Удалить узел", nullptr, true},
    {"tool_break_link", ID_TOOL_BREAK_LINK, "Разорвать связь", nullptr, true},
    {"tool_restore_link", ID_TOOL_RESTORE_LINK, "Восстановить связь", nullptr, true},
    {"object_colour", ID_OBJECT_COLOUR, "Изменить цвет объекта"},
    {"orthogonal_only", ID_ORTHOGONAL_ONLY, "Только ортогональные линии", nullptr, true},
    // Alignment toolbar
    {"distribute_horizontally", ID_DISTRIBUTE_HORIZONTALLY, "Распределить по горизонтали"},
    {"distribute_vertically", ID_DISTRIBUTE_VERTICALLY, "Распределить по вертикали"},
    {"same_width", ID_SAME_WIDTH, "Одинаковая ширина"},
    {"same_height", ID_SAME_HEIGHT, "Одинаковая высота"},
    {"same_size", ID_SAME_SIZE, "Одинаковый размер"},
};

} // namespace

// The order of the calls matters. The toolbars need the view and application actions,
// CreateWindowPartActions needs main_bar and align_bar, and the menus list names that all of these
// steps registered. UpdateRecentFiles comes after BuildMenus, which makes the recent file actions
// and their separator.
CMainFrame::CMainFrame(CVorlinApp &app, QWidget *parent) : QMainWindow(parent), app(app)
{
    setObjectName(QStringLiteral("main_frame"));
    diagram = new CDiagramWidget(&app.View(), this);
    setCentralWidget(diagram);
    CreateViewActions();
    CreateAppActions();
    BuildToolBars();
    CreateWindowPartActions();
    BuildMenus();
    BuildStatusBar();
    // Input handled in the diagram itself triggers no action, so this signal is what refreshes the
    // commands after it.
    connect(diagram, &CDiagramWidget::InputHandled, this, &CMainFrame::UpdateCommandStates);
    // The callback holds a bare pointer to this frame; the destructor has to take it away again.
    app.Document().on_modified_changed = [this] { UpdateTitle(); };
    // A comfortable size that still fits a small or highly scaled screen.
    QSize size(1100, 760);
    // Width and height are limited separately to nine tenths of the free area. A 1024x768 area
    // allows 922x691, so both shrink; a 1920x1080 one allows 1728x972, so 1100x760 stays.
    if (const QScreen *shown_on = screen())
        size = size.boundedTo(shown_on->availableGeometry().size() * 9 / 10);
    resize(size);
    UpdateRecentFiles();
    UpdateCommandStates();
    // Keys go to the diagram from the start.
    diagram->setFocus();
}

// The document is reached through the application and does not belong to the frame, so a later
// change of its modified flag would otherwise call into a destroyed window.
CMainFrame::~CMainFrame()
{
    app.Document().on_modified_changed = nullptr;
}

// Each action is a child of the frame, which deletes it, and is entered in the map under its name.
// Names must be unique: a second action with the same name would take the first one's place in the
// map.
QAction *CMainFrame::NewAction(const QString &name, const QString &text, const QString &tip)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    action->setIcon(ResourceImages::Icon(name));
    actions.insert(name, action);
    return action;
}

// Turns each row of the table into an action. A new view command needs a row here, and its name in
// a toolbar or menu list to become visible there.
void CMainFrame::CreateViewActions()
{
    for (const ViewCommand &command : view_commands) {
        const QString text = QString::fromUtf8(command.text);
        QAction *action = NewAction(QString::fromLatin1(command.name), text,
                                    command.tip ? QString::fromUtf8(command.tip) : text);
        // UpdateCommandStates reads the number back from this property, so it can ask the view
        // about an action without searching the table.
        action->setProperty("command_id", command.id);
        action->setCheckable(command.checkable);
        if (command.shortcuts) {
            QList<QKeySequence> keys;
            // "Alt+Return;Alt+Enter" becomes two key sequences; Qt tells the main Return key from
            // the keypad's Enter, so both are listed.
            for (const QString &key : QString::fromLatin1(command.shortcuts).split(QLatin1Char(';')))
                keys << QKeySequence(key);
            action->setShortcuts(keys);
        }
        const int id = command.id;
        // Connected to triggered, not toggled: setChecked during a refresh sends toggled only, so
        // updating the check marks does not run the commands again.
        connect(action, &QAction::triggered, this, [this, id] { RunViewCommand(id); });
        view_actions << action;
    }
}

// Makes an action for work done outside the view's command table. Such actions are not put in
// view_actions, so the view's states do not enable or disable them. The handler is moved into the
// connection and lives as long as it does.
void CMainFrame::AddAppAction(const QString &name, const QString &text, const QString &tip,
                              const QList<QKeySequence> &shortcuts, std::function<void()> handler)
{
    QAction *action = NewAction(name, text, tip);
    action->setShortcuts(shortcuts);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        handler();
        // A handler may have replaced or changed the document, which alters what the view allows.
        UpdateCommandStates();
    });
}

void CMainFrame::CreateAppActions()
{
    // The handlers capture this reference by reference, which binds them to the application object
    // itself and not to the local name, so they stay valid after this method returns.
    CVorlinApp &a = app;
    AddAppAction(QStringLiteral("file_new"), QStringLiteral("Новый"),
                 QStringLiteral("Создать новый документ"), {QKeySequence::New}, [&a] { a.OnFileNew(); });
    AddAppAction(QStringLiteral("file_open"), QStringLiteral("Открыть..."),
                 QStringLiteral("Открыть существующий документ"), {QKeySequence::Open},
                 [&a] { a.OnFileOpen(); });
    AddAppAction(QStringLiteral("file_save"), QStringLiteral("Сохранить"),
                 QStringLiteral("Сохранить документ"), {QKeySequence::Save}, [&a] { a.OnFileSave(); });
    AddAppAction(QStringLiteral("file_save_as"), QStringLiteral("Сохранить как..."),
                 QStringLiteral("Сохранить документ под другим именем"), {}, [&a] { a.OnFileSaveAs(); });
    AddAppAction(QStringLiteral("export_express"), QStringLiteral("Файл Express"),
                 QStringLiteral("Записать схему на языке EXPRESS"), {},
                 [&a] { ExportCommands::Run(a.Document(), OUTPUT_EXPRESS); });
    // The DICT export saves the document too.
    AddAppAction(QStringLiteral("export_dict"), QStringLiteral("Файл DICT"),
                 QStringLiteral("Записать словарь DICT"), {}, [this, &a] {
                     ExportCommands::Run(a.Document(), OUTPUT_DICT);
                     // The save can change the document's path, so the title and the recent files
                     // are redone here, beyond the refresh of states that follows every handler.
                     DocumentChanged();
                 });
    AddAppAction(QStringLiteral("export_html"), QStringLiteral("Файл HTML"),
                 QStringLiteral("Записать описание схемы в HTML"), {},
                 [&a] { ExportCommands::Run(a.Document(), OUTPUT_HTML); });
    AddAppAction(QStringLiteral("import_express"), QStringLiteral("Импорт EXPRESS..."),
                 QStringLiteral("Нарисовать схему EXPRESS на страницах"), {},
                 [&a] { a.OnFileImportExpress(); });
    // Three menu entries share one handler that only shows a note. Their single text serves as
    // menu text and tip alike.
    for (const auto &[name, text] : {std::pair{"import_qkt", "Импорт из файла qkt"},
                                     std::pair{"dict_load_reference", "Загрузить эталлонный DICT"},
                                     std::pair{"dict_show_lost", "Показать потеряные элементы в DICT"}})
        AddAppAction(QString::fromLatin1(name), QString::fromUtf8(text), QString::fromUtf8(text), {},
                     [] { ExportCommands::ShowPreviousVersionNote(); });
    AddAppAction(QStringLiteral("dict_complex_types"), QStringLiteral("Комплексные типы DICT"),
                 QStringLiteral("Комплексные типы DICT"), {},
                 [&a] { ComplexTypesEditor::EditComplexTypes(a.Document()); });
    AddAppAction(QStringLiteral("file_print"), QStringLiteral("Печать..."), QStringLiteral("Печать"),
                 {QKeySequence(QStringLiteral("Ctrl+P"))},
                 [this, &a] { CPrintCommands::OnFilePrint(a, this); });
    AddAppAction(QStringLiteral("file_print_preview"), QStringLiteral("Предварительный просмотр"),
                 QStringLiteral("Предварительный просмотр"), {},
                 [this, &a] { CPrintCommands::OnFilePrintPreview(a, this); });
    AddAppAction(QStringLiteral("file_print_setup"), QStringLiteral("Установки принтера..."),
                 QStringLiteral("Установки принтера"), {},
                 [this, &a] { CPrintCommands::OnFilePrintSetup(a, this); });
    // Leaves through close(), so closeEvent gets to offer saving the document, just as with the
    // window's own close button.
    AddAppAction(QStringLiteral("app_exit"), QStringLiteral("Выход"),
                 QStringLiteral("Выйти из программы, предложив сохранить документ"), {}, [this] { close(); });
    AddAppAction(QStringLiteral("app_about"), QStringLiteral("О qelKtVorlin..."),
                 QStringLiteral("О программе"), {}, [&a] { a.OnAppAbout(); });
}

// Makes a bar from action names, with "|" standing for a separator, but does not place it in the
// window; BuildToolBars does that. An unknown name yields a null action from the lookup, so every
// entry must have been registered before.
QToolBar *CMainFrame::AddToolBar(const QString &name, const QString &title, QSize icon_size,
                                 const QStringList &entries)
{
    auto *bar = new QToolBar(title, this);
    bar->setObjectName(name);
    bar->setIconSize(icon_size);
    for (const QString &entry : entries) {
        if (entry == QLatin1String("|"))
            bar->addSeparator();
        else
            bar->addAction(actions.value(entry));
    }
    return bar;
}

// Makes and fills the three bars first and places them afterwards, because the order in which they
// are added decides where they stand. The bars are kept in members for the commands that show and
// hide them.
void CMainFrame::BuildToolBars()
{
    tools_bar = AddToolBar(QStringLiteral("toolbar_tools"), QStringLiteral("Инструменты"), QSize(25, 20),
                           {"tool_entity", "tool_defined_type",   "tool_construct",
                            "tool_simple", "tool_page_ref",       "tool_note",
                            "|",           "tool_mandatory_attr", "tool_optional_attr",
                            "|",           "tool_inherit",        "tool_oneof",
                            "|",           "tool_add_node",       "tool_delete_node",
                            "|",           "tool_break_link",     "tool_restore_link",
                            "|",           "object_colour",       "orthogonal_only"});
    align_bar =
        AddToolBar(QStringLiteral("toolbar_align"), QStringLiteral("Панель выравнивания"), QSize(20, 20),
                   {"align_left", "align_right", "align_bottom", "align_top", "distribute_horizontally",
                    "distribute_vertically", "same_width", "same_height", "same_size"});
    main_bar = AddToolBar(QStringLiteral("toolbar_main"), QStringLiteral("Стандартная"), QSize(20, 20),
                          {"file_new",
                           "file_open",
                           "file_save",
                           "|",
                           "edit_undo",
                           "edit_redo",
                           "|",
                           "file_print",
                           "file_print_preview",
                           "|",
                           "edit_properties",
                           "edit_select_all",
                           "|",
                           "nav_go_to_link",
                           "nav_go_back",
                           "|",
                           "zoom_in",
                           "zoom_out",
                           "zoom_fragment",
                           "zoom_fit_window",
                           "zoom_all_objects",
                           "zoom_default",
                           "|",
                           "search_entities",
                           "search_attributes",
                           "|",
                           "go_to_page",
                           "|",
                           "app_about"});
    // Above 8 bits per pixel the main toolbar's disabled buttons are faded
    // copies of the enabled ones; below, the style greys them.
    if (qelGetBitPerPixel(this) > 8)
        UseFadedDisabledIcons(main_bar);
    // The main toolbar on its own row; the tools with the alignment bar just
    // to their right on the next.
    addToolBar(Qt::TopToolBarArea, main_bar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, tools_bar);
    addToolBar(Qt::TopToolBarArea, align_bar);
}

// Has to run after the bar is filled. It replaces the icon of the action and not of the button, so
// a menu showing the same action, such as "edit_undo", gets the new icon too. The object name set
// by NewAction leads back to the image.
void CMainFrame::UseFadedDisabledIcons(QToolBar *bar)
{
    for (QAction *action : bar->actions()) {
        // A toolbar's separators are actions as well and have no image to fade; an action without
        // an icon is left as it is.
        if (!action->isSeparator() && !action->icon().isNull())
            action->setIcon(QIcon(new CFadedIconEngine(ResourceImages::IconPath(action->objectName()),
                                                       faded_percent, faded_transparent)));
    }
}

// Makes the commands that show and hide parts of the window. They work on the bars directly and
// not through the view, so they stay out of view_actions and their check marks are kept up here.
void CMainFrame::CreateWindowPartActions()
{
    // "Панель инструментов" shows and hides the main and the tools toolbar;
    // its check mark follows the main one.
    QAction *toolbar = NewAction(QStringLiteral("view_toolbar"), QStringLiteral("Панель инструментов"),
                                 QStringLiteral("Показать или скрыть панель инструментов"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    // Runs only when the person uses the command. The setChecked call below does not send
    // triggered, so following the main bar's state does not switch the tools bar.
    connect(toolbar, &QAction::triggered, this, [this](bool on) {
        main_bar->setVisible(on);
        tools_bar->setVisible(on);
    });
    // The signal also comes when the whole frame is hidden or minimised. isHidden() is true only
    // for a bar hidden on its own, so the check mark stays on in those cases.
    connect(main_bar, &QToolBar::visibilityChanged, toolbar,
            [this, toolbar] { toolbar->setChecked(!main_bar->isHidden()); });

    QAction *status = NewAction(QStringLiteral("view_status_bar"), QStringLiteral("Статусная строка"),
                                QStringLiteral("Показать или скрыть статусную строку"));
    status->setCheckable(true);
    status->setChecked(true);
    connect(status, &QAction::triggered, this, [this](bool on) { statusBar()->setVisible(on); });

    // The check mark follows the bar however it was hidden, also by the
    // close button of the floating bar.
    QAction *align = align_bar->toggleViewAction();
    // This action is made by the toolbar and not by NewAction, so its name, tips and map entry are
    // given by hand.
    align->setObjectName(QStringLiteral("view_align_bar"));
    align->setText(QStringLiteral("Панель выравнивания"));
    align->setToolTip(QStringLiteral("Панель выравнивания"));
    align->setStatusTip(QStringLiteral("Панель выравнивания"));
    // Without this entry the View menu would not find "view_align_bar".
    actions.insert(align->objectName(), align);
}

// Appends at the menu's end and can be called repeatedly, which lets BuildMenus put submenus
// between two runs of plain entries.
void CMainFrame::Fill(QMenu *menu, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry == QLatin1String("|"))
            menu->addSeparator();
        else
            menu->addAction(actions.value(entry));
    }
}

// A null parent puts the menu on the menu bar; otherwise it becomes a submenu at the parent's
// current end. The call's position among the others therefore decides its place.
QMenu *CMainFrame::AddMenu(QMenu *parent, const QString &name, const QString &text,
                           const QStringList &entries)
{
    QMenu *menu = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
    menu->setObjectName(name);
    Fill(menu, entries);
    // Refreshes the states just before the menu is drawn, which also covers changes that came
    // neither from an action nor from input in the diagram.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    return menu;
}

// Entries appear in the order of the calls. The File menu is built in pieces for this reason:
// "file_new" to "file_save_as", the export submenu, the next entries, the settings submenu, and so
// on down to the exit command.
void CMainFrame::BuildMenus()
{
    QMenu *file = AddMenu(nullptr, QStringLiteral("menu_file"), QStringLiteral("Файл"),
                          {"file_new", "file_open", "file_save", "file_save_as", "|"});
    QMenu *export_menu = AddMenu(file, QStringLiteral("menu_export"), QStringLiteral("Экспорт"),
                                 {"export_express", "export_dict", "export_html"});
    // The icon goes on the action that stands for the submenu in its parent, since "file_export"
    // is not a registered action.
    export_menu->menuAction()->setIcon(ResourceImages::Icon(QStringLiteral("file_export")));
    Fill(file, {"file_save_to_db", "|", "import_express", "import_qkt", "dict_load_reference",
                "dict_show_lost", "|"});
    AddMenu(file, QStringLiteral("menu_settings"), QStringLiteral("Настройки"),
            {"schema_name", "dict_complex_types", "view_settings", "identifiers"});
    Fill(file,
         {"page_setup", "|", "file_print", "file_print_preview", "file_print_setup", "|", "convert_coords"});
    // Kept in a member so that it can be hidden while the list is empty; otherwise it would stand
    // right next to the separator after the list.
    recent_separator = file->addSeparator();
    // All the places of the list are made once, without text. UpdateRecentFiles later fills, shows
    // or hides them, so the menu itself is not rebuilt.
    for (int i = 0; i < CRecentFileList::MAX_FILES; ++i) {
        auto *action = new QAction(this);
        action->setObjectName(QStringLiteral("recent_file_%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, action] {
            // A false result means the current document must stay, so nothing is opened. The path
            // is taken from the action's data, which holds it as the list stored it, and not from
            // the menu text.
            if (app.SaveModified())
                app.OpenDocumentFile(action->data().toString());
            // Done whether or not a file was opened, so the entries match the application's list
            // either way.
            UpdateRecentFiles();
        });
        file->addAction(action);
        recent_actions << action;
    }
    file->addSeparator();
    file->addAction(actions.value(QStringLiteral("app_exit")));

    AddMenu(nullptr, QStringLiteral("menu_edit"), QStringLiteral("Правка"),
            {"edit_undo", "edit_redo", "|", "edit_select_all", "edit_properties"});
    // Starts empty because its two submenus come first; the plain entries are added after them.
    QMenu *tools = AddMenu(nullptr, QStringLiteral("menu_tools"), QStringLiteral("Инструменты"), {});
    AddMenu(tools, QStringLiteral("menu_align_position"), QStringLiteral("Выравнивание по положению"),
            {"align_top", "align_left", "align_right", "align_bottom"});
    AddMenu(tools, QStringLiteral("menu_align_height"), QStringLiteral("Выравнивание по высоте"),
            {"height_simple", "height_page_ref"});
    tools->addSeparator();
    tools->addAction(actions.value(QStringLiteral("tools_copy_picture")));
    tools->addAction(actions.value(QStringLiteral("groups")));
    AddMenu(nullptr, QStringLiteral("menu_view"), QStringLiteral("Вид"),
            {"view_toolbar", "view_status_bar", "view_align_bar", "|", "view_orthogonal",
             "view_auto_distribute", "view_show_ids", "view_show_page_numbers"});
    AddMenu(nullptr, QStringLiteral("menu_new_features"), QStringLiteral("Новые фичи"),
            {"new_select_frame_style", "new_select_color", "highlight_item", "dynamic_selection",
             "show_object_name", "show_object_descr"});
    AddMenu(nullptr, QStringLiteral("menu_help"), QStringLiteral("Помощь"), {"app_about"});
}

void CMainFrame::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("status_bar"));
    // The message pane says "Готово" whenever no status text is shown.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString &message) {
        // Showing the idle text sends messageChanged again, this time with text that is not empty,
        // so the handler does nothing and the cycle ends.
        if (message.isEmpty())
            bar->showMessage(ready);
    });
    // The signal comes only with a change of message, so the first idle text has to be shown
    // explicitly.
    bar->showMessage(ready);
    locks = new CLockIndicators(bar);
}

// One command can change what others allow, so all states are refreshed and not just its own. For
// a checkable action Qt has already flipped the mark on the click; the refresh puts it back to
// what the view reports, even if the command changed nothing.
void CMainFrame::RunViewCommand(int id)
{
    app.View().OnCommand(id);
    UpdateCommandStates();
}

// Takes every state from the view and keeps none here, so it can be called at any time and as
// often as needed. It runs after commands, after input in the diagram and when a menu opens, so
// GetCommandState is called often, once for each view action.
void CMainFrame::UpdateCommandStates()
{
    const CVorlinView &view = app.View();
    // as_const keeps the loop from detaching the Qt container, which could copy it.
    for (QAction *action : std::as_const(view_actions)) {
        const CommandState state = view.GetCommandState(action->property("command_id").toInt());
        action->setEnabled(state.enabled);
        // setChecked has an effect only on checkable actions, so the others are passed over.
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
    UpdateTitle();
}

// Sets only the flag. Qt then shows or drops the asterisk at the "[*]" mark that DocumentChanged
// puts in the title, so the text need not be built anew with each change.
void CMainFrame::UpdateTitle()
{
    setWindowModified(app.Document().modified);
}

// Matches the fixed set of menu places to the current list. With two files the first two actions
// are shown as "&1 ..." and "&2 ..." and the rest are hidden; with none, the separator goes too.
void CMainFrame::UpdateRecentFiles()
{
    const QStringList files = app.RecentFiles().Files();
    for (int i = 0; i < recent_actions.size(); ++i) {
        QAction *action = recent_actions[i];
        const bool used = i < files.size();
        action->setVisible(used);
        if (used) {
            // The ampersand makes the number the entry's access key. The number is put in before
            // the path, so a "%1" inside a path is not taken for a placeholder.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
            // Keeps the path as the list gave it, without the native separators of the menu text,
            // for the handler to open.
            action->setData(files[i]);
        }
    }
    recent_separator->setVisible(!files.isEmpty());
}

// Redoes what depends on the document's path and then the command states. It has to be called when
// the path changes, because the modified callback only updates the flag.
void CMainFrame::DocumentChanged()
{
    const std::string &path = app.Document().path_name;
    // A path ending in "plan.qelb" gives "plan.qelb[*] - Vorlin++", seen as "plan.qelb* -
    // Vorlin++" while modified. A document without a path shows the program's name in that place.
    const QString name =
        path.empty() ? QStringLiteral("Vorlin++") : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + QStringLiteral("[*] - Vorlin++"));
    UpdateRecentFiles();
    UpdateCommandStates();
}

// The last point where closing can be stopped: when SaveModified returns false, the event is
// ignored and the window stays open with its document.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (app.SaveModified())
        event->accept();
    else
        event->ignore();
}
