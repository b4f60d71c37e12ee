/*
 * Starts a fresh application without a file in each test, finds its actions, menus and toolbars by
 * object name and triggers the actions as a user would. Enabled states and check marks are
 * refreshed at certain moments: when a menu is about to show, when UpdateCommandStates is called,
 * or when a command has run. A test that changes the document directly therefore causes a refresh
 * before it looks at an action. Dialogs that would block are answered by ScriptedUserInterface
 * callbacks.
 */
#include "app/LockIndicators.h"
#include "app/MainFrame.h"
#include "app/VorlinApp.h"
#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "qt/DiagramWidget.h"
#include "support/FlagScope.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "symbols/EntityProperFields.h"
#include "view/CommandIds.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>

// The main window's menus, toolbars and status bar, and how its commands
// reach the view.
class TestMainFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void MenusHoldTheirEntriesInOrder_data();
    void MenusHoldTheirEntriesInOrder();
    void AcceleratorsOfTheMenu();
    void ToolbarsHoldTheirButtonsInOrder_data();
    void ToolbarsHoldTheirButtonsInOrder();
    void TipsAndStatusTextsAreTheCommandStrings();
    void ToolbarsShareARowBelowTheMainOne();
    void ViewCommandsRunThroughTheView();
    void UnregisteredCommandsStayDisabledUntilRegistered();
    void PrintingIsOfferedAndCopyPictureFollowsTheSelection();
    void SelectAllAndPropertiesFollowTheDiagram();
    void CheckMarksFollowTheOptions();
    void AlignmentBarCheckFollowsItsVisibility();
    void ToolbarAndStatusBarCanBeHidden();
    void StatusBarHasTheMessagePaneAndThreeIndicators();
    void TitleNamesTheDocumentAndMarksUnsavedChanges();
    void GoToPageScrollsThePageIntoTheCorner();
    void MainToolbarFadesItsDisabledButtons();

private:
    QTemporaryDir config;
};

namespace {

// The texts of a menu's entries, "|" for a separator, "name>" for a submenu.
QStringList Entries(const QMenu *menu)
{
    // Visibility is looked at for plain entries alone, while separators and submenus are always
    // listed. Hidden entries between two separators thus leave "|", "|" side by side in the
    // result.
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("|");
        else if (action->menu())
            entries << action->text() + QLatin1Char('>');
        else if (action->isVisible())
            entries << action->text();
    }
    return entries;
}

// Gives object names rather than visible texts, so the expected lists use the same keys that the
// tests pass to CMainFrame::Action.
QStringList Names(const QToolBar *bar)
{
    QStringList names;
    for (QAction *action : bar->actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

// Reads the title from the native window, where Qt has already replaced the "[*]" placeholder by a
// star or by nothing; QWidget::windowTitle() would still contain the placeholder. The result is
// empty until the native window exists, so callers wait for exposure first.
QString ShownTitle(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

} // namespace

void TestMainFrame::initTestCase()
{
    QVERIFY(config.isValid());
    // The folder starts out empty, so the settings hold no recent files, on which the expected
    // File menu depends.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestMainFrame::MenusHoldTheirEntriesInOrder_data()
{
    // menu is the object name of the QMenu, not its title. A submenu counts as one entry ending in
    // ">" in its parent's row and has its own contents checked in a separate row.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("file") << "menu_file"
                          << QStringList{"Новый",
                                         "Открыть...",
                                         "Сохранить",
                                         "Сохранить как...",
                                         "|",
                                         "Экспорт>",
                                         "Сохранить в файл БД",
                                         "|",
                                         "Импорт EXPRESS...",
                                         "Импорт из файла qkt",
                                         "Загрузить эталлонный DICT",
                                         "Показать потеряные элементы в DICT",
                                         "|",
                                         "Настройки>",
                                         "Настройки страницы",
                                         "|",
                                         "Печать...",
                                         "Предварительный просмотр",
                                         "Установки принтера...",
                                         "|",
                                         "Конвертировать координаты",
                                         "|",
                                         "|",
                                         "Выход"};
    // The code snippets are in the entity's context menu.
    QTest::newRow("export") << "menu_export" << QStringList{"Файл Express", "Файл DICT", "Файл HTML"};
    QTest::newRow("settings") << "menu_settings"
                              << QStringList{"Параметры схемы", "Комплексные типы DICT",
                                             "Настройка вида объектов", "Идентификаторы"};
    QTest::newRow("edit") << "menu_edit"
                          << QStringList{"Отменить", "Повторить", "|", "Выделить все", "Свойства"};
    // The two alignment submenus show up here with their titles only; their contents are the
    // subject of the "position" and "height" rows.
    QTest::newRow("tools") << "menu_tools"
                           << QStringList{"Выравнивание по положению>", "Выравнивание по высоте>", "|",
                                          "Скопировать рисунок в буфер обмена", "Настроить группы"};
    QTest::newRow("position") << "menu_align_position" << QStringList{"Вверх", "Влево", "Вправо", "Вниз"};
    QTest::newRow("height") << "menu_align_height" << QStringList{"Простые типы", "Ссылки"};
    QTest::newRow("view") << "menu_view"
                          << QStringList{"Панель инструментов",       "Статусная строка",
                                         "Панель выравнивания",       "|",
                                         "Ортогональные соединители", "Автораспределение соединений",
                                         "Отображать идентификаторы", "Отображать номера страниц в ссылках"};
    QTest::newRow("new features") << "menu_new_features" << QStringList{"Новый стиль выделения рамкой",
                                                                        "Новый цвет выделения элементов",
                                                                        "Подсвечивать элементы после поиска",
                                                                        "Динамическое выделение объектов",
                                                                        "Отображать название объекта",
                                                                        "Отображать описание объекта"};
    QTest::newRow("help") << "menu_help" << QStringList{"О qelKtVorlin..."};
}

void TestMainFrame::MenusHoldTheirEntriesInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    // No recent files yet: their entries are hidden.
    auto *found = app.MainFrame()->findChild<QMenu *>(menu);
    // Checked before Entries dereferences the pointer, so a wrong object name fails with that name
    // in the message instead of crashing.
    QVERIFY2(found, qPrintable(menu));
    QCOMPARE(Entries(found), entries);
}

void TestMainFrame::AcceleratorsOfTheMenu()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    // Pairs an action's object name with a key that must trigger it.
    const QList<std::pair<const char *, const char *>> keys = {
        {"edit_select_all", "Ctrl+A"}, {"file_new", "Ctrl+N"},
        {"file_open", "Ctrl+O"},       {"file_print", "Ctrl+P"},
        {"convert_coords", "Ctrl+Q"},  {"file_save", "Ctrl+S"},
        {"edit_undo", "Ctrl+Z"},       {"edit_properties", "Alt+Return"},
        {"edit_redo", "Ctrl+Y"}};
    for (const auto &[name, key] : keys) {
        QAction *action = app.MainFrame()->Action(QString::fromLatin1(name));
        QVERIFY2(action, name);
        // Looks for the key among the action's shortcuts instead of comparing the whole list,
        // because an action may have more than one.
        QVERIFY2(action->shortcuts().contains(QKeySequence(QString::fromLatin1(key))), name);
    }
    // Redo answers to two keys: Ctrl+Y from the table above and Ctrl+Shift+Z.
    QVERIFY(app.MainFrame()
                ->Action(QStringLiteral("edit_redo"))
                ->shortcuts()
                .contains(QKeySequence("Ctrl+Shift+Z")));
}

void TestMainFrame::ToolbarsHoldTheirButtonsInOrder_data()
{
    // bar is the object name of the toolbar, and buttons lists the object names of its actions in
    // order, with "|" for a separator.
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QSize>("icon_size");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("main") << "toolbar_main" << QSize(20, 20)
                          << QStringList{"file_new",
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
                                         "app_about"};
    // This bar has icons 25 wide and 20 high, while the other two use 20 by 20. The size is
    // compared exactly, so swapping width and height fails.
    QTest::newRow("tools") << "toolbar_tools" << QSize(25, 20)
                           << QStringList{"tool_entity", "tool_defined_type",   "tool_construct",
                                          "tool_simple", "tool_page_ref",       "tool_note",
                                          "|",           "tool_mandatory_attr", "tool_optional_attr",
                                          "|",           "tool_inherit",        "tool_oneof",
                                          "|",           "tool_add_node",       "tool_delete_node",
                                          "|",           "tool_break_link",     "tool_restore_link",
                                          "|",           "object_colour",       "orthogonal_only"};
    QTest::newRow("alignment") << "toolbar_align" << QSize(20, 20) << QStringList{"align_left",
                                                                                  "align_right",
                                                                                  "align_bottom",
                                                                                  "align_top",
                                                                                  "distribute_horizontally",
                                                                                  "distribute_vertically",
                                                                                  "same_width",
                                                                                  "same_height",
                                                                                  "same_size"};
}

void TestMainFrame::ToolbarsHoldTheirButtonsInOrder()
{
    QFETCH(QString, bar);
    QFETCH(QSize, icon_size);
    QFETCH(QStringList, buttons);
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    auto *found = app.MainFrame()->findChild<QToolBar *>(bar);
    QVERIFY2(found, qPrintable(bar));
    QCOMPARE(found->iconSize(), icon_size);
    // QCOMPARE on the lists checks order, separators and number at once: an extra button fails
    // just as a missing one does.
    QCOMPARE(Names(found), buttons);
}

void TestMainFrame::TipsAndStatusTextsAreTheCommandStrings()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    const QList<std::pair<const char *, const char *>> tips = {
        {"tool_entity", "Сущность"},
        {"align_left", "Выравнивание влево"},
        {"view_align_bar", "Панель выравнивания"},
        {"zoom_fragment", "Увеличить фрагмент"},
        {"edit_undo", "Отменить последнее действие"},
        {"orthogonal_only", "Только ортогональные линии"},
    };
    // One string serves two places: the tip over the button and the text in the status bar. Both
    // are compared, since Qt stores them separately and setting one does not set the other.
    for (const auto &[name, tip] : tips) {
        QAction *action = app.MainFrame()->Action(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QCOMPARE(action->toolTip(), QString::fromUtf8(tip));
        QCOMPARE(action->statusTip(), QString::fromUtf8(tip));
    }
}

void TestMainFrame::ToolbarsShareARowBelowTheMainOne()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    // Toolbar positions mean something only after the window has been laid out, so the coordinates
    // are read after exposure.
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QCOMPARE(frame->toolBarArea(frame->MainToolBar()), Qt::TopToolBarArea);
    QVERIFY(frame->ToolsToolBar()->y() > frame->MainToolBar()->y());
    // The same y as the tools bar together with a larger x means that the alignment bar stands to
    // the right of it in one row.
    QCOMPARE(frame->AlignToolBar()->y(), frame->ToolsToolBar()->y());
    QVERIFY(frame->AlignToolBar()->x() > frame->ToolsToolBar()->x());
}

void TestMainFrame::ViewCommandsRunThroughTheView()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QAction *zoom_in = frame->Action(QStringLiteral("zoom_in"));
    // The command_id property ties the action to the numeric command that the view knows, so
    // triggering the action ends up in the view.
    QCOMPARE(zoom_in->property("command_id").toInt(), ID_ZOOM_IN);
    QVERIFY(zoom_in->isEnabled());
    zoom_in->trigger();
    QCOMPARE(app.View().zoom, 1.5);

    QAction *fragment = frame->Action(QStringLiteral("zoom_fragment"));
    // The command is a toggle. The first trigger puts the view into zoom mode 1 and checks the
    // button, and the second takes the check mark away again.
    fragment->trigger();
    QCOMPARE(app.View().zoom_mode, 1);
    QVERIFY(fragment->isChecked());
    fragment->trigger();
    QVERIFY(!fragment->isChecked());
}

void TestMainFrame::UnregisteredCommandsStayDisabledUntilRegistered()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QAction *save_to_db = frame->Action(QStringLiteral("file_save_to_db"));
    // Nothing has registered ID_SAVE_TO_DB yet, and a command without a handler must be shown
    // disabled.
    QVERIFY(!save_to_db->isEnabled());

    // A part of the view registers the command: the item lights up when the
    // menu or toolbar state is next refreshed.
    int runs = 0;
    app.View().commands.Add(ID_SAVE_TO_DB, [&] { ++runs; });
    auto *edit = frame->findChild<QMenu *>(QStringLiteral("menu_edit"));
    // The signal is sent by hand because no menu is opened here. It belongs to the Edit menu, yet
    // it must light up an entry of the File menu: the refresh covers more than the menu being
    // shown.
    emit edit->aboutToShow();
    QVERIFY(save_to_db->isEnabled());
    save_to_db->trigger();
    QCOMPARE(runs, 1);

    // A tool button shows its rule's check mark: pressed while the tool is
    // chosen, released when it is chosen again.
    QAction *entity = frame->Action(QStringLiteral("tool_entity"));
    QVERIFY(entity->isEnabled());
    QVERIFY(!entity->isChecked());
    // No menu signal follows this trigger, so running a command must bring the check mark up to
    // date by itself. Choosing the tool twice goes from TOOL_NONE to TOOL_ENTITY and back.
    entity->trigger();
    QVERIFY(entity->isChecked());
    QCOMPARE(app.View().tool, TOOL_ENTITY);
    entity->trigger();
    QVERIFY(!entity->isChecked());
    QCOMPARE(app.View().tool, TOOL_NONE);
}

void TestMainFrame::PrintingIsOfferedAndCopyPictureFollowsTheSelection()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    // The document is still empty, so printing must be on offer without any diagram content.
    for (const char *name : {"file_print", "file_print_preview", "file_print_setup"})
        QVERIFY2(frame->Action(QString::fromLatin1(name))->isEnabled(), name);

    QAction *copy = frame->Action(QStringLiteral("tools_copy_picture"));
    QVERIFY(!copy->isEnabled());
    auto *entity = new CEntity(&app.View(), false);
    entity->name = "Книга";
    app.Document().boxes.Add(entity);
    app.Document().SelectOnly(*entity);
    // SelectOnly changes the document and not the action, so the state has to be refreshed before
    // it is read.
    emit frame->findChild<QMenu *>(QStringLiteral("menu_tools"))->aboutToShow();
    QVERIFY(copy->isEnabled());
    copy->trigger();
    // The copied picture is offered as SVG, and the entity's name appears there as an element id.
    // Finding it proves that the selected entity was drawn and that the clipboard does not merely
    // hold an empty picture.
    QVERIFY(QGuiApplication::clipboard()
                ->mimeData()
                ->data(QStringLiteral("image/svg+xml"))
                .contains("id=\"Книга\""));
}

void TestMainFrame::SelectAllAndPropertiesFollowTheDiagram()
{
    // Locals are destroyed in reverse order, so the scripted answers declared here outlive the
    // application that uses them.
    ScriptedUserInterface ui;
    int dialogs = 0;
    // Just the number of calls matters here: it shows that the properties command got as far as
    // the entity's dialog.
    ui.on_entity_proper = [&](EntityProperFields &) {
        ++dialogs;
        return false;
    };
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QMenu *edit = frame->findChild<QMenu *>(QStringLiteral("menu_edit"));
    QAction *select_all = frame->Action(QStringLiteral("edit_select_all"));
    QAction *properties = frame->Action(QStringLiteral("edit_properties"));
    // The states are read in three situations: with an empty diagram both commands are off, with
    // one unselected entity "select all" is on, and with that entity selected the properties are
    // on as well. Each step sends the signal again, as the document is changed without telling the
    // menu.
    emit edit->aboutToShow();
    QVERIFY(!select_all->isEnabled());
    QVERIFY(!properties->isEnabled());

    auto *entity = new CEntity(&app.View(), false);
    entity->name = "Книга";
    app.Document().boxes.Add(entity);
    // The entity is put straight into boxes, so its name is entered here by hand to keep the two
    // collections in agreement.
    app.Document().used_names = {"Книга"};
    emit edit->aboutToShow();
    QVERIFY(select_all->isEnabled());
    QVERIFY(!properties->isEnabled());
    select_all->trigger();
    QVERIFY(entity->selected);
    emit edit->aboutToShow();
    QVERIFY(properties->isEnabled());
    properties->trigger();
    QCOMPARE(dialogs, 1);
}

void TestMainFrame::CheckMarksFollowTheOptions()
{
    // orthogonal_mode and show_obj_id are globals shared by all tests in this process. They get
    // known values before the application is built, so the first check marks do not depend on an
    // earlier test.
    FlagScope keep_orthogonal(orthogonal_mode, true);
    FlagScope keep_ids(show_obj_id, false);
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QAction *menu = frame->Action(QStringLiteral("view_orthogonal"));
    QAction *button = frame->Action(QStringLiteral("orthogonal_only"));
    QVERIFY(menu->isChecked() && button->isChecked());
    // The menu entry and the toolbar button are two actions for one flag. Triggering either must
    // flip the flag once and update both: the button turns it off here, and the menu entry then
    // turns it back on.
    button->trigger();
    QVERIFY(!orthogonal_mode);
    QVERIFY(!menu->isChecked() && !button->isChecked());
    menu->trigger();
    QVERIFY(orthogonal_mode && button->isChecked());

    QAction *ids = frame->Action(QStringLiteral("view_show_ids"));
    QVERIFY(!ids->isChecked());
    ids->trigger();
    QVERIFY(show_obj_id && ids->isChecked());

    // Unlike the two globals above, this option is a field of the document. Writing to it directly
    // does not reach the action, hence the explicit UpdateCommandStates.
    app.Document().dynamic_selection = false;
    frame->UpdateCommandStates();
    QVERIFY(!frame->Action(QStringLiteral("dynamic_selection"))->isChecked());
    frame->Action(QStringLiteral("dynamic_selection"))->trigger();
    QVERIFY(app.Document().dynamic_selection);
}

void TestMainFrame::AlignmentBarCheckFollowsItsVisibility()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QAction *align = frame->Action(QStringLiteral("view_align_bar"));
    QCOMPARE(align->text(), QStringLiteral("Панель выравнивания"));
    QVERIFY(align->isChecked());
    align->trigger();
    // isHidden() tells whether the bar itself was hidden, whatever the state of its parent window,
    // so it does not depend on what is on the screen.
    QVERIFY(frame->AlignToolBar()->isHidden());
    QVERIFY(!align->isChecked());
    align->trigger();
    QVERIFY(!frame->AlignToolBar()->isHidden());

    // Closed by its own close button, or hidden from the toolbars' menu.
    frame->AlignToolBar()->close();
    // The action was not triggered this time, so its check mark has to follow the visibility of
    // the bar and not the clicks on the menu entry.
    QVERIFY(!align->isChecked());
}

void TestMainFrame::ToolbarAndStatusBarCanBeHidden()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QAction *toolbar = frame->Action(QStringLiteral("view_toolbar"));
    QVERIFY(toolbar->isChecked());
    toolbar->trigger();
    // One action governs two bars: the main one and the tools bar go and come back together. The
    // alignment bar has an action of its own and must stay.
    QVERIFY(frame->MainToolBar()->isHidden() && frame->ToolsToolBar()->isHidden());
    QVERIFY(!frame->AlignToolBar()->isHidden());
    QVERIFY(!toolbar->isChecked());
    toolbar->trigger();
    QVERIFY(!frame->MainToolBar()->isHidden() && !frame->ToolsToolBar()->isHidden());

    QAction *status = frame->Action(QStringLiteral("view_status_bar"));
    status->trigger();
    QVERIFY(frame->statusBar()->isHidden());
    // The check mark must go as soon as the status bar is hidden, with no menu opened in between.
    QVERIFY(!status->isChecked());
}

void TestMainFrame::StatusBarHasTheMessagePaneAndThreeIndicators()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("Готово"));
    // Stands for the hint of a command under the mouse. Clearing a QStatusBar message leaves it
    // empty, so the frame has to put the idle text back for the next check to pass.
    frame->statusBar()->showMessage(QStringLiteral("Сущность"));
    frame->statusBar()->clearMessage();
    QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("Готово"));

    // The states are passed in by hand, in the order caps, num, scroll, so the result does not
    // depend on the real keyboard.
    frame->LockIndicators()->Show({true, false, true});
    const auto text = [&](const char *name) {
        return frame->statusBar()->findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("indicator_caps"), QStringLiteral("CAP"));
    // An indicator that is off keeps its label in the status bar and only loses its text.
    QCOMPARE(text("indicator_num"), QString());
    QCOMPARE(text("indicator_scroll"), QStringLiteral("SCRL"));
    // Reverses all three states, to show that an indicator can go out as well as light up.
    frame->LockIndicators()->Show({false, true, false});
    QCOMPARE(text("indicator_caps"), QString());
    QCOMPARE(text("indicator_num"), QStringLiteral("NUM"));
}

void TestMainFrame::TitleNamesTheDocumentAndMarksUnsavedChanges()
{
    ScriptedUserInterface ui;
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // A document without a file shows just the name of the editor.
    QCOMPARE(ShownTitle(frame), QStringLiteral("Редактор Vorlin++"));
    app.Document().SetModifiedFlag();
    QVERIFY(frame->isWindowModified());
    // The star moves with the kind of title: an untitled document has it at the very end, while a
    // saved one has it right after the file name, as in "plan.qelb* - Vorlin++".
    QCOMPARE(ShownTitle(frame), QStringLiteral("Редактор Vorlin++*"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.qelb"));
    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &, const std::string &) {
        return std::optional<std::string>(path.toStdString());
    };
    QVERIFY(app.OnFileSaveAs());
    // The star is gone, so the save has also reset the modified state that was set above.
    QCOMPARE(ShownTitle(frame), QStringLiteral("plan.qelb - Vorlin++"));
    // A press in the diagram marks it modified.
    QTest::mouseClick(frame->Diagram()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(ShownTitle(frame), QStringLiteral("plan.qelb* - Vorlin++"));
}

void TestMainFrame::GoToPageScrollsThePageIntoTheCorner()
{
    ScriptedUserInterface ui;
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CMainFrame *frame = app.MainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The zoom factor goes into the expected scroll position, so a value other than 1 reveals a
    // page offset that was not scaled.
    app.View().SetZoom(3, true);
    ui.on_integer_prompt = [](IntegerPromptFields &fields) {
        fields.value = 4; // bottom-right of the 2 x 2 sheet
        return true;
    };
    QAction *go = frame->Action(QStringLiteral("go_to_page"));
    QVERIFY(go->isEnabled());
    go->trigger();
    // Pages are counted from 1. Page 4 of the 2 x 2 sheet starts one page width and one page
    // height from the origin, at (2970, 2100), which at zoom 3 gives (8910, 6300).
    QCOMPARE(app.View().ScrollPosition(), CPoint({2970 * 3, 2100 * 3}));
    ui.on_integer_prompt = [](IntegerPromptFields &fields) {
        fields.value = 9;
        return true;
    };
    // The sheet has four pages, so 9 is out of range: the user gets one message and the view stays
    // where page 4 put it.
    go->trigger();
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(app.View().ScrollPosition(), CPoint({2970 * 3, 2100 * 3}));
}

void TestMainFrame::MainToolbarFadesItsDisabledButtons()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    // The disabled look is a pale copy: nothing of it is darker than a quarter
    // of the way from white.
    QAction *undo = app.MainFrame()->Action(QStringLiteral("edit_undo"));
    if (undo->icon().isNull())
        QSKIP("the icons are not in the resources");
    // Both looks are rendered at the button size of the main toolbar and converted to one pixel
    // format, so that their grey values can be compared.
    const auto picture = [&](QIcon::Mode mode) {
        return undo->icon().pixmap(QSize(20, 20), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage disabled = picture(QIcon::Disabled);
    const QImage normal = picture(QIcon::Normal);
    // Both searches start at white, 255. Should an icon have no opaque pixel at all, the value
    // stays there and the check on the normal picture fails instead of passing by accident.
    int darkest_disabled = 255;
    int darkest_normal = 255;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Mostly transparent pixels are left out: a fully transparent one often has black as
            // its colour and would count as the darkest although nobody sees it.
            if (qAlpha(disabled.pixel(x, y)) > 128)
                darkest_disabled = std::min(darkest_disabled, qGray(disabled.pixel(x, y)));
            if (qAlpha(normal.pixel(x, y)) > 128)
                darkest_normal = std::min(darkest_normal, qGray(normal.pixel(x, y)));
        }
    // The normal icon must contain something dark, otherwise a pale disabled copy would prove
    // nothing about fading.
    QVERIFY(darkest_normal < 128);
    // A quarter of the way from white is about 191 on the scale of 255; the limit of 180 leaves
    // some room for rounding and smoothing.
    QVERIFY2(darkest_disabled >= 180, qPrintable(QString::number(darkest_disabled)));
}

QTEST_MAIN(TestMainFrame)
#include "tst_MainFrame.moc"
