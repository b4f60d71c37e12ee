/*
 * Exercises the dialog for constructed types: its kind box, the editing of its item list and the
 * name check on OK. Most tests start from a ConstrutProperFields value, act on controls found by
 * their numeric objectNames and compare the list 1015. Messages are caught by a
 * ScriptedUserInterface, which has to exist before the step that may raise one. On acceptance the
 * name, kind, items and extended name list are read back from Fields().
 */
#include "dialogs/ConstrutProper.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// The controls that follow the kind box 1012: the item edit, add, delete, the list and the two
// move buttons. The kind box itself and the name edit 1009 are not part of the group.
const QStringList item_controls = {"1011", "1013", "1014", "1015", "1016", "1017"};

QStringList Items(QDialog &dialog)
{
    QStringList items;
    auto *list = Child<QListWidget>(dialog, "1015");
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

} // namespace

class TestConstrutProper : public QObject
{
    Q_OBJECT
private slots:
    // The second field, true, stands for SELECT. The item controls are enabled on opening even for
    // this kind; the next test shows that choosing it in the box disables them.
    void selectOpensWithItemControlsEnabled()
    {
        CConstrutProper dialog(ConstrutProperFields{"Shape", true, {"a", "b"}, {}});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Конструируемые типы"));
        QCOMPARE(Child<QComboBox>(dialog, "1012")->currentText(), QStringLiteral("SELECT"));
        for (const QString &id : item_controls)
            QVERIFY2(dialog.findChild<QWidget *>(id)->isEnabled(), qPrintable(id));
        // The dialog is not shown here, so isVisible() would be false for every child. isHidden()
        // tells whether the button itself was hidden.
        QVERIFY(Child<QPushButton>(dialog, "1016")->isHidden());
        QVERIFY(Child<QPushButton>(dialog, "1017")->isHidden());
        QCOMPARE(Items(dialog), (QStringList{"a", "b"}));
    }

    void changingTheKindFollowsTheEnableRule()
    {
        CConstrutProper dialog(ConstrutProperFields{"Shape", false, {"a"}, {}});
        auto *kind = Child<QComboBox>(dialog, "1012");
        // Index 1 is the SELECT kind, since choosing it makes Fields().type true in the OK test.
        // Disabling the controls leaves the items in the list, so changing back loses nothing.
        kind->setCurrentIndex(1);
        for (const QString &id : item_controls)
            QVERIFY2(!dialog.findChild<QWidget *>(id)->isEnabled(), qPrintable(id));
        QCOMPARE(Items(dialog), QStringList{"a"});
        kind->setCurrentIndex(0);
        for (const QString &id : item_controls)
            QVERIFY2(dialog.findChild<QWidget *>(id)->isEnabled(), qPrintable(id));
    }

    // The first click adds the empty edit text as an item of its own, the second a repeated "red".
    // The edit is cleared after adding, ready for the next item.
    void addAppendsEvenEmptyAndRepeatedItems()
    {
        CConstrutProper dialog(ConstrutProperFields{"Colour", false, {"red"}, {}});
        auto *edit = Child<QLineEdit>(dialog, "1011");
        auto *add = Child<QPushButton>(dialog, "1013");
        add->click();
        edit->setText("red");
        add->click();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(Items(dialog), (QStringList{"red", "", "red"}));
    }

    void deleteRemovesTheSelectedItemAndSelectsItsSuccessor()
    {
        CConstrutProper dialog(ConstrutProperFields{"Colour", false, {"red", "green", "blue"}, {}});
        auto *list = Child<QListWidget>(dialog, "1015");
        auto *remove = Child<QPushButton>(dialog, "1014");
        remove->click(); // nothing selected: nothing happens
        QCOMPARE(Items(dialog).size(), 3);
        list->setCurrentRow(1);
        remove->click();
        QCOMPARE(Items(dialog), (QStringList{"red", "blue"}));
        // "blue" has moved up into row 1 and is selected, so a second click deletes it without a
        // new choice. It was the last row and has no successor, hence the empty selection
        // afterwards.
        QCOMPARE(list->currentItem()->text(), QStringLiteral("blue"));
        remove->click();
        QCOMPARE(Items(dialog), QStringList{"red"});
        QVERIFY(list->selectedItems().isEmpty());
    }

    // click() needs a button to be enabled, not visible, so the hidden buttons can be driven like
    // the others. "blue" goes from row 2 to row 1 and back; the selection follows it, and a
    // further move down at the end of the list changes nothing.
    void hiddenButtonsMoveTheSelectedItem()
    {
        CConstrutProper dialog(ConstrutProperFields{"Colour", false, {"red", "green", "blue"}, {}});
        auto *list = Child<QListWidget>(dialog, "1015");
        list->setCurrentRow(2);
        Child<QPushButton>(dialog, "1016")->click();
        QCOMPARE(Items(dialog), (QStringList{"red", "blue", "green"}));
        QCOMPARE(list->currentRow(), 1);
        Child<QPushButton>(dialog, "1017")->click();
        Child<QPushButton>(dialog, "1017")->click(); // already last
        QCOMPARE(Items(dialog), (QStringList{"red", "green", "blue"}));
    }

    void okRefusesATakenName()
    {
        // The dialog is never handed this object, yet its message arrives in ui.messages, so ui
        // must be constructed before OK is pressed and outlive that call.
        ScriptedUserInterface ui;
        CConstrutProper dialog(ConstrutProperFields{"Colour", false, {}, {"Person", "Colour2"}});
        dialog.show();
        Child<QLineEdit>(dialog, "1009")->setText("Person");
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(ui.messages[0].text, std::string("Сущность с таким именем уже существует"));
        QCOMPARE(ui.messages[0].type, MB_OK);
    }

    void okReturnsNameKindItemsAndTheNewNameInUsedNames()
    {
        ScriptedUserInterface ui;
        CConstrutProper dialog(ConstrutProperFields{"Colour", false, {"red", "green"}, {"Person"}});
        dialog.show();
        // A hyphen, a blank and a dollar sign are all accepted without a message: the name is
        // checked against the used names only.
        Child<QLineEdit>(dialog, "1009")->setText("Цвет-1 $");
        Child<QComboBox>(dialog, "1012")->setCurrentIndex(1);
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
        const ConstrutProperFields fields = dialog.Fields();
        QCOMPARE(fields.name, std::string("Цвет-1 $"));
        QVERIFY(fields.type);
        // The items come back although the kind was switched to SELECT and their controls are
        // disabled.
        QCOMPARE(fields.enum_list, (std::vector<std::string>{"red", "green"}));
        QCOMPARE(fields.used_names, (std::vector<std::string>{"Person", "Цвет-1 $"}));
    }
};

QTEST_MAIN(TestConstrutProper)
#include "tst_ConstrutProper.moc"
