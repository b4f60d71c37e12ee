/*
 * Tests the application object, its main window and its menu. A test creates a CVorlinApp, calls
 * InitInstance where it needs the window, and puts a ScriptedUserInterface in place to supply
 * answers and record the messages shown. Commands are then run through the app's methods or by
 * triggering menu actions found by object name. The configuration folder is temporary and shared
 * by the tests.
 */
#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"
#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The application object on the offscreen platform, with a scripted user
// interface in place of the message boxes and file choosers.
class TestVorlinApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void PrinterStartsInLandscape();
    void StartsWithTheMainWindowAndItsMenu();
    void MenuCommandsHaveNamedActions_data();
    void MenuCommandsHaveNamedActions();
    void StartFailsOnAMissingFile();
    void RecentFilesShowInTheFileMenu();
    void SaveModifiedFollowsTheAnswer_data();
    void SaveModifiedFollowsTheAnswer();
    void NewResetsAfterTheQuestion();
    void CancelledOpenLeavesTheDocument();
    void ClosingAModifiedDocumentCanBeCancelled();
    void AboutBoxShowsTheVersion();
    void NameCheckAsksAboutForbiddenCharacters();
    void QtDialogsSpeakRussian();

private:
    QTemporaryDir config;
};

void TestVorlinApp::initTestCase()
{
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

void TestVorlinApp::PrinterStartsInLandscape()
{
    // InitInstance is not called: the page layout must be right as soon as the object exists, for
    // the app and its printer alike.
    CVorlinApp app;
    QCOMPARE(app.PageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(app.Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

void TestVorlinApp::StartsWithTheMainWindowAndItsMenu()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    QVERIFY(app.MainFrame());
    // [*] is Qt's placeholder for the modified mark, and windowTitle returns it unexpanded. At
    // start the title carries no document name, unlike after OnFileNew.
    QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("Редактор Vorlin++[*]"));
    QVERIFY(app.MainFrame()->isVisible());
    QVERIFY(app.MainFrame()->Diagram());
    QStringList menus;
    for (QAction *action : app.MainFrame()->menuBar()->actions())
        menus << action->text();
    // The whole list is compared, so adding, renaming or moving a menu means changing this line.
    QCOMPARE(menus, QStringList({"Файл", "Правка", "Инструменты", "Вид", "Новые фичи", "Помощь"}));
    QVERIFY(!app.Document().modified);
}

void TestVorlinApp::MenuCommandsHaveNamedActions_data()
{
    // The object name that findChild uses; renaming an action breaks the lookup even if its text
    // stays the same.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The export commands are enabled once their handlers are hooked.
    QTest::addColumn<bool>("always_enabled");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("new") << "file_new"
                         << "Новый" << true << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "file_open"
                          << "Открыть..." << true << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << "file_save"
                          << "Сохранить" << true << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("save as") << "file_save_as"
                             << "Сохранить как..." << true << QKeySequence();
    // False means the enabled state is not checked, not that the command has to be disabled.
    QTest::newRow("express") << "export_express"
                             << "Файл Express" << false << QKeySequence();
    QTest::newRow("dict") << "export_dict"
                          << "Файл DICT" << false << QKeySequence();
    QTest::newRow("html") << "export_html"
                          << "Файл HTML" << false << QKeySequence();
    QTest::newRow("exit") << "app_exit"
                          << "Выход" << true << QKeySequence();
    QTest::newRow("about") << "app_about"
                           << "О qelKtVorlin..." << true << QKeySequence();
}

void TestVorlinApp::MenuCommandsHaveNamedActions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, always_enabled);
    QFETCH(QKeySequence, shortcut);
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    auto *action = app.MainFrame()->findChild<QAction *>(name);
    // Stops here on a null action, before the lines below use it.
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    if (always_enabled)
        QVERIFY(action->isEnabled());
    QCOMPARE(action->shortcut(), shortcut);
}

void TestVorlinApp::StartFailsOnAMissingFile()
{
    ScriptedUserInterface ui;
    CVorlinApp app;
    QVERIFY(!app.InitInstance(config.filePath("absent.qelb").toStdString()));
    // A failed start leaves no main window behind, and the user sees one error.
    QVERIFY(!app.MainFrame());
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ui.messages[0].text).startsWith("Не удалось открыть файл"));
    // The mask keeps the icon bits alone, so the buttons in the box do not matter here.
    QCOMPARE(ui.messages[0].type & MB_ICON_MASK, MB_ICONSTOP);
}

void TestVorlinApp::RecentFilesShowInTheFileMenu()
{
    {
        // The list goes out of scope before the app starts and reads the stored entries. The last
        // one added comes first, so a.qelb becomes entry 1 and b.qelb entry 2.
        CRecentFileList list;
        list.Add(QStringLiteral("/data/b.qelb"));
        list.Add(QStringLiteral("/data/a.qelb"));
    }
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    auto *first = app.MainFrame()->findChild<QAction *>(QStringLiteral("recent_file_1"));
    auto *second = app.MainFrame()->findChild<QAction *>(QStringLiteral("recent_file_2"));
    auto *third = app.MainFrame()->findChild<QAction *>(QStringLiteral("recent_file_3"));
    QVERIFY(first && second && third);
    // The third action exists but is hidden: unused entries are kept as invisible actions.
    QVERIFY(first->isVisible() && second->isVisible() && !third->isVisible());
    // The number after the ampersand is the entry's keyboard mnemonic; the plain path is kept in
    // the action's data.
    QCOMPARE(first->text(), QStringLiteral("&1 /data/a.qelb"));
    QCOMPARE(second->data().toString(), QStringLiteral("/data/b.qelb"));

    // Picking an entry whose file is gone drops it from the list.
    ScriptedUserInterface ui;
    // Once a.qelb is dropped, b.qelb moves up into the first action and the second one is hidden.
    first->trigger();
    QCOMPARE(app.RecentFiles().Files(), QStringList({"/data/b.qelb"}));
    QCOMPARE(first->data().toString(), QStringLiteral("/data/b.qelb"));
    QVERIFY(!second->isVisible());
}

void TestVorlinApp::SaveModifiedFollowsTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("proceed");
    QTest::addColumn<bool>("asked_for_a_file");
    QTest::newRow("no: go on without saving") << IDNO << true << false;
    QTest::newRow("cancel: stay") << IDCANCEL << false << false;
    // Agreeing to save is not enough: with the chooser cancelled nothing is saved, so SaveModified
    // must return false and keep the caller from discarding the document.
    QTest::newRow("yes, then cancel the chooser: stay") << IDYES << false << true;
}

void TestVorlinApp::SaveModifiedFollowsTheAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, proceed);
    QFETCH(bool, asked_for_a_file);
    CVorlinApp app;
    ScriptedUserInterface ui;
    bool asked = false;
    std::string initial_name;
    std::string extension;
    std::string first_pattern;
    ui.on_save_file = [&](const std::string &initial, const std::vector<FileFilter> &filters,
                          const std::string &default_extension) -> std::optional<std::string> {
        asked = true;
        initial_name = initial;
        extension = default_extension;
        first_pattern = filters.empty() ? std::string() : filters.front().pattern;
        // An empty optional stands for a cancelled chooser.
        return std::nullopt;
    };
    // No window is created, so SaveModified has to work without a main frame.
    app.Document().modified = true;
    ui.answers = {answer};
    QCOMPARE(app.SaveModified(), proceed);
    QCOMPARE(asked, asked_for_a_file);
    if (asked) {
        // The document has no path yet, so the suggested name is built from its default title and
        // the extension.
        QCOMPARE(initial_name, std::string("Vorlin++.qelb"));
        QCOMPARE(extension, std::string("qelb"));
        QCOMPARE(first_pattern, std::string("*.qelb"));
    }
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui.messages[0].text), QStringLiteral("Сохранить изменения в Vorlin++?"));
    QCOMPARE(ui.messages[0].type & MB_BUTTON_MASK, MB_YESNOCANCEL);

    // Without changes the method returns true at once, and the message count stays at 1.
    app.Document().modified = false;
    QVERIFY(app.SaveModified());
    QCOMPARE(ui.messages.size(), std::size_t(1));
}

void TestVorlinApp::NewResetsAfterTheQuestion()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    app.Document().modified = true;
    // A marker that shows whether the document was reset: it must survive Cancel and be empty
    // after No.
    app.Document().shema_name = "schema1";
    ui.answers = {IDCANCEL};
    QVERIFY(!app.OnFileNew());
    QCOMPARE(app.Document().shema_name, std::string("schema1"));
    ui.answers = {IDNO};
    QVERIFY(app.OnFileNew());
    QCOMPARE(app.Document().shema_name, std::string());
    QVERIFY(!app.Document().modified);
    // A new document puts its own title in front of the program name, so the start title is gone.
    QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("Vorlin++[*] - Vorlin++"));
}

void TestVorlinApp::CancelledOpenLeavesTheDocument()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    int choosers = 0;
    ui.on_open_file = [&](const std::string &,
                          const std::vector<FileFilter> &) -> std::optional<std::string> {
        ++choosers;
        return std::nullopt;
    };
    // Assigned directly and without setting modified, so the open command reaches the chooser with
    // no unsaved changes to settle.
    app.Document().shema_name = "kept";
    QVERIFY(!app.OnFileOpen());
    QCOMPARE(choosers, 1);
    QCOMPARE(app.Document().shema_name, std::string("kept"));
    // Still the start title, so the cancelled command did not touch the window either.
    QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("Редактор Vorlin++[*]"));
}

void TestVorlinApp::ClosingAModifiedDocumentCanBeCancelled()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    app.Document().modified = true;
    ui.answers = {IDCANCEL};
    // QWidget::close returns false when the close event is refused, so the Cancel answer reaches
    // the caller this way.
    QVERIFY(!app.MainFrame()->close());
    QVERIFY(app.MainFrame()->isVisible());
    ui.answers = {IDNO};
    QVERIFY(app.MainFrame()->close());
}

void TestVorlinApp::AboutBoxShowsTheVersion()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    QString text;
    // Queued before the trigger below, which blocks while the box is open. It looks for the box
    // once and does not try again.
    QTimer::singleShot(0, [&] {
        auto *about = qobject_cast<CAboutDlg *>(QApplication::activeModalWidget());
        if (!about)
            return;
        // Copied out before accept, since the label cannot be relied on after the box closes.
        text = about->findChild<QLabel *>(QStringLiteral("IDC_ABOUT_TEXT"))->text();
        about->accept();
    });
    app.MainFrame()->findChild<QAction *>(QStringLiteral("app_about"))->trigger();
    QVERIFY2(text.contains(QStringLiteral(VORLIN_VERSION)), qPrintable(text));
}

void TestVorlinApp::NameCheckAsksAboutForbiddenCharacters()
{
    ScriptedUserInterface ui;
    QVERIFY(CVorlinApp::CheckObjectName("first_name"));
    QVERIFY(ui.messages.empty());
    // Answers are used in order and work the other way round from what one might expect: No
    // accepts "first-name" and gives true, Yes rejects "first name" and gives false. A valid name
    // asks nothing and uses up no answer.
    ui.answers = {IDNO, IDYES};
    QVERIFY(CVorlinApp::CheckObjectName("first-name"));
    QVERIFY(!CVorlinApp::CheckObjectName("first name"));
    QCOMPARE(ui.messages.size(), std::size_t(2));
    QCOMPARE(ui.messages[0].type & MB_BUTTON_MASK, MB_YESNO);
}

void TestVorlinApp::QtDialogsSpeakRussian()
{
    CVorlinApp::TranslateQtDialogs();
    // The two texts come from different translation contexts, so both lookups must succeed.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Печать"));
}

QTEST_MAIN(TestVorlinApp)
#include "tst_VorlinApp.moc"
