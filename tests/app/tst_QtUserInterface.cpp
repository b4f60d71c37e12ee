/*
 * Drives the Qt user interface through its real boxes, choosers, dialogs and menus, and checks
 * what each call returns. A modal call blocks in its own event loop, so a test first queues an
 * action with WhenModalShows or WhenPopupShows, then makes the call; the action runs inside that
 * nested loop, inspects the window and closes it. The actions write what they saw into locals of
 * the test, which are compared after the call has returned. An action serves one window, so a test
 * that expects several windows must queue one for each of them.
 */
#include "app/QtUserInterface.h"

#include "app/controls/SortListCtrl.h"
#include "platform/FontChoice.h"
#include "platform/IntegerPromptFields.h"
#include "platform/PopupMenu.h"
#include "view/EntSearchFields.h"
#include "view/IdentCtrlFields.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <tuple>

class TestQtUserInterface : public QObject
{
    Q_OBJECT
private slots:
    void MessageBoxButtonsAndAnswers_data();
    void MessageBoxButtonsAndAnswers();
    void MessageBoxIconAndCaption();
    void EscapeAnswersCancelOrNo();
    void SaveAppendsTheDefaultExtension();
    void SaveAsksBeforeOverwriting();
    void OpenReturnsTheChosenFile();
    void CancelledChoosersReturnNothing();
    void ClipboardTakesText();
    void SearchAndIdentifiersHandBackTheirStateAfterCancel();
    void FontChooserOffersNoEffects();
    void ContextMenuKeepsEntriesStatesAndSubMenus();
    void ContextMenuAnswersTheChosenEntryOrNothing();
    void ShortcutsWorkAgainOnceABoxOrDialogCloses();
};

namespace {

// Runs action on the next modal window once it shows.
void WhenModalShows(std::function<void(QWidget *)> action)
{
    // The timer fires only once an event loop runs, here the one inside the blocking call. The
    // action is captured by value because this function has returned by then.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // No modal window is up yet, so try again on the next pass of the loop; the polling
            // ends with the first modal window found.
            WhenModalShows(action);
            return;
        }
        action(modal);
    });
}

// Runs action on the popup menu once it shows.
void WhenPopupShows(std::function<void(QMenu *)> action)
{
    QTimer::singleShot(0, [action] {
        // The cast gives null both when no popup is open and when the popup is not a QMenu, so
        // either case leads to another try.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            WhenPopupShows(action);
            return;
        }
        action(menu);
    });
}

// Sample menu whose entries hold text, command id, enabled flag and sub-entries. The empty second
// entry stands for a separator, and the last one has id 0 because it only opens a sub-menu.
PopupMenu NoteLikeMenu()
{
    return {"Note",
            {{"Вид", 32794, true, {}},
             {},
             {"Шрифт", 32998, false, {}},
             {"Добавить", 0, true, {{"Integer", 33025, true, {}}}}}};
}

// Sorted because the order of the buttons in a box depends on the platform style. The expected
// lists must therefore be in sorted order too, with Latin "OK" before the Cyrillic texts.
QStringList ButtonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// Must be called from inside a modal action. A failed QVERIFY here records the failure but leaves
// only this helper, not the calling test.
void TypeFileAndAccept(QWidget *modal, const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    QVERIFY(dialog);
    // This is the object name of the name field in Qt's own file dialog; a native platform dialog
    // would have no such child widget.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    // Queued so that the running action returns first. A direct accept could open a further
    // question in a nested loop and block the caller before it has queued the action that answers
    // it.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

} // namespace

void TestQtUserInterface::MessageBoxButtonsAndAnswers_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("default_text");
    // The casts make each value match the uint column, since QTest requires the exact type of the
    // column.
    QTest::newRow("OK") << uint(MB_OK) << QStringList{"OK"} << "OK" << IDOK << "OK";
    QTest::newRow("OK/Cancel, Cancel")
        << uint(MB_OKCANCEL) << QStringList{"OK", "Отмена"} << "Отмена" << IDCANCEL << "OK";
    // MB_DEFBUTTON2 picks the second button in the order Yes, No, so the default is "Нет". The row
    // presses "Да" instead, which shows that the answer follows the click and not the default.
    QTest::newRow("Yes/No, No by default")
        << uint(MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) << QStringList{"Да", "Нет"} << "Да" << IDYES << "Нет";
    QTest::newRow("Yes/No/Cancel, No")
        << uint(MB_YESNOCANCEL) << QStringList{"Да", "Нет", "Отмена"} << "Нет" << IDNO << "Да";
    QTest::newRow("Yes/No/Cancel, Cancel by default")
        << uint(MB_YESNOCANCEL | MB_DEFBUTTON3) << QStringList{"Да", "Нет", "Отмена"} << "Да" << IDYES
        << "Отмена";
}

void TestQtUserInterface::MessageBoxButtonsAndAnswers()
{
    QFETCH(uint, type);
    QFETCH(QStringList, texts);
    QFETCH(QString, press);
    QFETCH(int, answer);
    QFETCH(QString, default_text);
    QtUserInterface ui;
    QStringList seen;
    QString seen_default;
    // Capturing locals by reference is sound because the call below does not return until the box
    // has been answered.
    WhenModalShows([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        seen = ButtonTexts(box);
        // A box without a default button yields an empty string, which then differs from the
        // expected text instead of dereferencing null.
        seen_default = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    QCOMPARE(ui.MessageBox("Текст", type, {}), answer);
    QCOMPARE(seen, texts);
    QCOMPARE(seen_default, default_text);
}

void TestQtUserInterface::MessageBoxIconAndCaption()
{
    struct Case
    {
        unsigned type;
        QMessageBox::Icon icon;
    };
    // The icon must follow from the type bits alone. MB_OK carries no icon bits and therefore has
    // to give NoIcon.
    for (const Case &c :
         {Case{MB_ICONSTOP, QMessageBox::Critical}, Case{MB_ICONQUESTION, QMessageBox::Question},
          Case{MB_ICONEXCLAMATION, QMessageBox::Warning}, Case{MB_ICONINFORMATION, QMessageBox::Information},
          Case{MB_OK, QMessageBox::NoIcon}}) {
        QtUserInterface ui;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        WhenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            box->buttons().first()->click();
        });
        // The empty caption makes the box fall back to the program title compared below.
        ui.MessageBox("Ошибка загрузки", c.type, {});
        QCOMPARE(icon, c.icon);
        QCOMPARE(title, QStringLiteral("Vorlin++"));
        QCOMPARE(text, QStringLiteral("Ошибка загрузки"));
    }
}

void TestQtUserInterface::EscapeAnswersCancelOrNo()
{
    // Escape means Cancel where that button exists. Without it, Yes/No must answer IDNO and a lone
    // OK must answer IDOK.
    for (const auto &[type, answer] : {std::pair{MB_YESNOCANCEL, IDCANCEL}, std::pair{MB_YESNO, IDNO},
                                       std::pair{MB_OKCANCEL, IDCANCEL}, std::pair{MB_OK, IDOK}}) {
        QtUserInterface ui;
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(ui.MessageBox("?", type, "Заголовок"), answer);
    }
}

void TestQtUserInterface::SaveAppendsTheDefaultExtension()
{
    QTemporaryDir dir;
    QtUserInterface ui;
    // The typed name has no extension, so "schema" has to come back as "schema.qelb". No file of
    // that name exists in the fresh directory, so no overwrite question gets in the way.
    WhenModalShows([&](QWidget *modal) { TypeFileAndAccept(modal, dir.filePath("schema")); });
    const auto path =
        ui.ChooseSaveFile(dir.filePath("start.qelb").toStdString(),
                          {{"Файлы qelb(*.qelb)", "*.qelb"}, {"Все файлы (*.*)", "*.*"}}, "qelb");
    QVERIFY(path);
    QCOMPARE(QString::fromStdString(*path), dir.filePath("schema.qelb"));
}

void TestQtUserInterface::SaveAsksBeforeOverwriting()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.qelb");
    QFile file(existing);
    // Opening for writing creates the empty file, which is what provokes the question later.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QtUserInterface ui;
    int questions = 0;
    // First refuse the overwrite (the chooser comes back), then accept it.
    std::function<void(QWidget *)> step = [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ++questions;
            QVERIFY(box->text().contains("old.qelb"));
            const QString press = questions == 1 ? QStringLiteral("Нет") : QStringLiteral("Да");
            for (QAbstractButton *button : box->buttons())
                if (button->text() == press)
                    button->click();
            // After the second answer no window follows. Another queued action would go on polling
            // and still refer to locals of this test after it ended.
            if (questions == 1)
                WhenModalShows(step);
            return;
        }
        TypeFileAndAccept(modal, existing);
        // Watches for the question that the queued accept is about to raise.
        WhenModalShows(step);
    };
    WhenModalShows(step);
    const auto path = ui.ChooseSaveFile(existing.toStdString(), {{"Файлы qelb(*.qelb)", "*.qelb"}}, "qelb");
    QCOMPARE(questions, 2);
    QVERIFY(path);
    QCOMPARE(QString::fromStdString(*path), existing);
}

void TestQtUserInterface::OpenReturnsTheChosenFile()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("a.qelb");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QtUserInterface ui;
    QString accept_label;
    WhenModalShows([&](QWidget *modal) {
        // The label is read while the chooser is still open, before the name is accepted.
        accept_label = qobject_cast<QFileDialog *>(modal)->labelText(QFileDialog::Accept);
        TypeFileAndAccept(modal, existing);
    });
    const auto path = ui.ChooseOpenFile(dir.path().toStdString(), {{"Файлы qelb(*.qelb)", "*.qelb"}});
    QVERIFY(path);
    QCOMPARE(QString::fromStdString(*path), existing);
    QCOMPARE(accept_label, QStringLiteral("Открыть"));
}

void TestQtUserInterface::CancelledChoosersReturnNothing()
{
    QtUserInterface ui;
    // An action is used up by one window, so the second chooser below needs its own.
    WhenModalShows([](QWidget *modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); });
    QVERIFY(!ui.ChooseOpenFile({}, {{"Файлы qelb(*.qelb)", "*.qelb"}}));
    WhenModalShows([](QWidget *modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); });
    QVERIFY(!ui.ChooseSaveFile({}, {{"Файлы qelb(*.qelb)", "*.qelb"}}, "qelb"));
}

void TestQtUserInterface::ClipboardTakesText()
{
    QtUserInterface ui;
    // Covers Cyrillic letters and a CRLF line end, both of which must reach the clipboard
    // unchanged.
    QVERIFY(ui.SetClipboardText("CqelInstance *Сущность;\r\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("CqelInstance *Сущность;\r\n"));
}

// Cancel makes both calls return false, yet the field structures passed in must still carry the
// state the dialogs had when they closed.
void TestQtUserInterface::SearchAndIdentifiersHandBackTheirStateAfterCancel()
{
    QtUserInterface ui;
    EntSearchFields search;
    search.rows = {{{"Entity1", 1, 'a', 0, 1}, "Entity1"}};
    WhenModalShows([](QWidget *modal) {
        // The tick has to arrive in show_types and the selected row in history, although the
        // dialog is rejected right after.
        modal->findChild<QCheckBox *>(QStringLiteral("1082"))->setChecked(true);
        modal->findChild<CSortListCtrl *>(QStringLiteral("1015"))->SelectRow(0);
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    QVERIFY(!ui.RunEntSearch(search));
    QCOMPARE(search.history, std::vector<std::string>{"Entity1"});
    QVERIFY(search.show_types);

    IdentCtrlFields identifiers;
    identifiers.rows = {{{"Entity1", 1, 1, 0, -1}, 0}};
    // Set beforehand to check that cancelling does not clear the list of changed rows.
    identifiers.changed = {0};
    WhenModalShows([](QWidget *modal) { QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection); });
    QVERIFY(!ui.RunIdentCtrl(identifiers));
    QCOMPARE(identifiers.changed, std::vector<int>{0});
}

void TestQtUserInterface::FontChooserOffersNoEffects()
{
    QtUserInterface ui;
    FontChoice choice{"DejaVu Sans", 120, 700, false};
    // Starts as true so that the check below fails if the action never reaches the visibility
    // loop.
    bool effects_shown = true;
    WhenModalShows([&](QWidget *modal) {
        QVERIFY(qobject_cast<QFontDialog *>(modal));
        effects_shown = false;
        // Hidden check boxes remain children of the dialog, so visibility is tested rather than
        // existence.
        for (QCheckBox *check : modal->findChildren<QCheckBox *>())
            effects_shown = effects_shown || check->isVisible();
        QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
    });
    QVERIFY(ui.ChooseFont(choice));
    QVERIFY(!effects_shown);
    // Size is in tenths of a point: 120 is 12 pt and must survive the round trip through the
    // dialog. The face is only required to be non-empty, as the installed fonts may differ.
    QCOMPARE(choice.point_tenths, 120);
    QCOMPARE(choice.weight, 700);
    QVERIFY(!choice.italic);
    QVERIFY(!choice.face.empty());
}

void TestQtUserInterface::ContextMenuKeepsEntriesStatesAndSubMenus()
{
    // Builds the menu without showing it, so no popup action is needed.
    const std::unique_ptr<QMenu> menu = QtUserInterface::MakeMenu(NoteLikeMenu(), nullptr);
    QCOMPARE(menu->objectName(), QStringLiteral("Note"));
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), QStringLiteral("Вид"));
    // The command id travels in the action's data, from where the chosen entry can be turned into
    // an answer.
    QCOMPARE(actions[0]->data().toInt(), 32794);
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QStringLiteral("Шрифт"));
    QVERIFY(!actions[2]->isEnabled());
    QMenu *sub = actions[3]->menu();
    QVERIFY(sub);
    QCOMPARE(sub->title(), QStringLiteral("Добавить"));
    QCOMPARE(sub->actions().size(), 1);
    QCOMPARE(sub->actions()[0]->data().toInt(), 33025);
}

void TestQtUserInterface::ContextMenuAnswersTheChosenEntryOrNothing()
{
    QtUserInterface ui;
    WhenPopupShows([](QMenu *menu) {
        menu->setActiveAction(menu->actions()[0]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QCOMPARE(ui.TrackPopupMenu(NoteLikeMenu()), 32794);
    WhenPopupShows([](QMenu *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    // Escape yields 0, so 0 cannot serve as the id of a selectable command.
    QCOMPARE(ui.TrackPopupMenu(NoteLikeMenu()), 0);
}

void TestQtUserInterface::ShortcutsWorkAgainOnceABoxOrDialogCloses()
{
    // A window with a focused child and a window-wide Ctrl+Z, as the main
    // frame has; each modal is answered by a click.
    QWidget window;
    auto *child = new QWidget(&window);
    child->setFocusPolicy(Qt::StrongFocus);
    auto *undo = new QAction(&window);
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    // With Qt's default shortcut context, the action fires only while the window it was added to
    // is active, so a lost activation shows up as a dead Ctrl+Z.
    window.addAction(undo);
    int undone = 0;
    connect(undo, &QAction::triggered, [&undone] { ++undone; });
    window.show();
    window.activateWindow();
    child->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QtUserInterface ui;
    ui.SetParent(&window);
    const auto box = [&ui] { ui.MessageBox("Удалить?", MB_YESNO, {}); };
    const auto dialog = [&ui] {
        IntegerPromptFields fields;
        ui.RunIntegerPrompt(fields);
    };
    // From an active window, and from one shown but not yet active, as the
    // main window is when the recovery question opens at start.
    const std::vector<std::tuple<const char *, std::function<void()>, bool>> modals = {
        {"box", box, false}, {"dialog", dialog, false}, {"box at start", box, true}};
    for (const auto &[name, run, at_start] : modals) {
        // Leaves the application with no active window: another window takes the activation and is
        // then hidden. The check at the end confirms this starting state before the box opens.
        if (at_start) {
            QWidget other;
            other.show();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            QCoreApplication::processEvents();
            QVERIFY(!QApplication::activeWindow());
        }
        WhenModalShows([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->buttons().first()->click();
            else
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        });
        run();
        // Lets pending activation and focus events arrive before they are checked.
        QCoreApplication::processEvents();
        QVERIFY2(QApplication::activeWindow() == &window, name);
        QVERIFY2(QApplication::focusWidget() == child, name);
        // The counter runs on through all three cases, so each one is compared with its own
        // starting value.
        const int before = undone;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(undone == before + 1, name);
    }
}

QTEST_MAIN(TestQtUserInterface)
#include "tst_QtUserInterface.moc"
