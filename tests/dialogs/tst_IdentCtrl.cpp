/*
 * Tests the identifier dialog, which lists rows, finds them by name and changes their identifiers
 * through an integer prompt. The helpers read the list back as text, one string per row with
 * columns joined by '|', so a whole table can be compared at once. The prompt is answered by a
 * callback on the scripted interface. Changes go into the dialog's fields as soon as the prompt is
 * accepted, and the indexes of the changed rows are collected beside them.
 */
#include "dialogs/IdentCtrl.h"
#include "FindControl.h"

#include "app/controls/SortListCtrl.h"
#include "platform/IntegerPromptFields.h"
#include "support/ScriptedUserInterface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// As the rows come from the document: ordered by identifier.
IdentCtrlFields Fields()
{
    IdentCtrlFields fields;
    // The number after the name is the identifier, and the next one shows as E for 1 and A for 0.
    // The number outside the inner braces fills the last column, where 0 shows as blank. Two rows
    // share the identifier 5, so duplicates are covered.
    fields.rows = {{{"Beta", 3, 1, 1, -1}, 0},
                   {{"name", 4, 0, 0, -1}, 5},
                   {{"Alpha", 5, 1, 0, -1}, 0},
                   {{"Alpine", 5, 1, 2, -1}, 0}};
    return fields;
}

QStringList Rows(QDialog &dialog)
{
    auto *list = Child<CSortListCtrl>(dialog, "1015");
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < 4; ++column)
            columns << list->GetItemText(row, column);
        rows << columns.join('|');
    }
    return rows;
}

QString SelectedName(QDialog &dialog)
{
    auto *list = Child<CSortListCtrl>(dialog, "1015");
    // A negative row means that nothing is selected.
    const int row = list->GetSelectedRow();
    return row < 0 ? QString() : list->GetItemText(row, 1);
}

} // namespace

class TestIdentCtrl : public QObject
{
    Q_OBJECT
private slots:
    void listsTheRowsByIdentifierAndSelectsTheFirst()
    {
        CIdentCtrl dialog(Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Редактирование идентификаторов"));
        QCOMPARE(Rows(dialog), (QStringList{"3|Beta|E|", "4|name|A|5", "5|Alpha|E|", "5|Alpine|E|"}));
        QCOMPARE(SelectedName(dialog), QStringLiteral("Beta"));
    }

    void typingSelectsTheFirstNameThatBeginsWithIt()
    {
        CIdentCtrl dialog(Fields());
        auto *search = Child<QLineEdit>(dialog, "1090");
        search->setText(QStringLiteral("Alpi"));
        QCOMPARE(SelectedName(dialog), QStringLiteral("Alpine"));
        search->setText(QStringLiteral("Alpix")); // nothing begins so: the selection stays
        QCOMPARE(SelectedName(dialog), QStringLiteral("Alpine"));
        search->setText(QStringLiteral("alp")); // case counts
        QCOMPARE(SelectedName(dialog), QStringLiteral("Alpine"));
        search->setText(QStringLiteral("Al"));
        QCOMPARE(SelectedName(dialog), QStringLiteral("Alpha"));
        // An empty text is a prefix of every name, so the search returns to the first row.
        search->clear();
        QCOMPARE(SelectedName(dialog), QStringLiteral("Beta"));
    }

    void aChangedIdentifierShowsInTheRowAndOutlivesCancel()
    {
        ScriptedUserInterface ui;
        IntegerPromptFields asked;
        ui.on_integer_prompt = [&](IntegerPromptFields &prompt) {
            // The prompt is copied before its value is overwritten, so the later checks see what
            // the dialog asked with: 4, not the answer 1.
            asked = prompt;
            prompt.value = 1;
            return true;
        };
        CIdentCtrl dialog(Fields());
        dialog.show();
        Child<QLineEdit>(dialog, "1090")->setText(QStringLiteral("name"));
        Child<QPushButton>(dialog, "1001")->click();
        QCOMPARE(asked.caption, std::string("Изменение ID"));
        QCOMPARE(asked.label, std::string("ID объекта:"));
        QCOMPARE(asked.value, 4);
        // The row keeps its place although its new identifier 1 is below the 3 above it; the list
        // is not sorted again after a change.
        QCOMPARE(Rows(dialog).at(1), QStringLiteral("1|name|A|5"));

        auto *list = Child<CSortListCtrl>(dialog, "1015");
        list->SelectRow(3);
        // The signal is emitted by hand to stand for a double click, and it must lead to the same
        // prompt as the button. The identifier 1 is already taken by the row "name", and it is
        // accepted here a second time.
        emit list->itemDoubleClicked(list->currentItem(), 0);
        QCOMPARE(Rows(dialog).at(3), QStringLiteral("1|Alpine|E|"));

        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel closes the dialog but does not undo accepted prompts. The entries in changed are
        // row indexes, 1 for "name" and 3 for "Alpine", not identifiers.
        QCOMPARE(dialog.Fields().changed, (std::vector<int>{1, 3}));
        QCOMPARE(dialog.Fields().rows[1].item.id, 1);
    }

    void aCancelledPromptChangesNothing()
    {
        ScriptedUserInterface ui; // the prompt cancels
        CIdentCtrl dialog(Fields());
        // No row is picked first, because the dialog opens with the first one selected.
        Child<QPushButton>(dialog, "1001")->click();
        QCOMPARE(Rows(dialog).at(0), QStringLiteral("3|Beta|E|"));
        QVERIFY(dialog.Fields().changed.empty());
    }
};

QTEST_MAIN(TestIdentCtrl)
#include "tst_IdentCtrl.moc"
