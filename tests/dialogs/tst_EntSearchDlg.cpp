/*
 * Tests the search dialog, which filters a fixed set of rows by kind and text and returns the one
 * to go to. Rows are given once in EntSearchFields; the check boxes 1081 to 1083 and the search
 * box 1084 decide which of them the list 1015 shows. A chosen row is reported by its number in the
 * input, not by its place in the sorted list. Further tests cover the search history, the
 * attribute mode, saving to a file and the layout on resizing.
 */
#include "dialogs/EntSearchDlg.h"
#include "FindControl.h"

#include "app/controls/SortListCtrl.h"
#include "support/ScriptedUserInterface.h"
#include "support/TemporaryFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <iterator>

namespace {

// Entity1 (page 1) and Entity2 (page 3), a SELECT and a page reference.
EntSearchFields Fields(int mode = SEARCH_OBJECTS)
{
    EntSearchFields fields;
    fields.mode = mode;
    // Each row holds a name, an identifier, a kind letter, a number and a page, then the text to
    // display. The fourth value is what Fields().chosen returns, and here it equals the position
    // in this list. Entity2 stands first on purpose: sorted by name it is shown in row 1 but has
    // number 0.
    fields.rows = {{{"Entity2", 22, 'a', 0, 3}, "Entity2"},
                   {{"Entity1", 21, 'a', 1, 1}, "Entity1"},
                   {{"Shape", 0, 'c', 2, 2}, "Shape"},
                   {{"Entity1", 0, 'm', 3, -1}, "Entity1"}};
    fields.history = {"Old"};
    return fields;
}

// Joins the three columns as text, page and identifier. An identifier of 0 is shown as nothing, so
// Shape gives "Shape|2|", and the page reference shows its page as -1.
QStringList Rows(QDialog &dialog)
{
    auto *list = Child<CSortListCtrl>(dialog, "1015");
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, 0) + "|" + list->GetItemText(row, 1) + "|" + list->GetItemText(row, 2);
    return rows;
}

// The row counts in the displayed order, after sorting and filtering.
void SelectRow(QDialog &dialog, int row)
{
    Child<CSortListCtrl>(dialog, "1015")->SelectRow(row);
}

std::string ReadFile(const std::string &path)
{
    // Binary mode keeps line ends as they are in the file, so the comparison covers them exactly.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

class TestEntSearchDlg : public QObject
{
    Q_OBJECT
private slots:
    void showsTheSortedRowsWithPageAndIdentifier()
    {
        CEntSearchDlg dialog(Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Поиск сущностей"));
        // Two of the four rows appear: at first the types and page references are filtered out.
        QCOMPARE(Rows(dialog), (QStringList{"Entity1|1|21", "Entity2|3|22"}));
        QCOMPARE(Child<QComboBox>(dialog, "1084")->count(), 1);
        QCOMPARE(Child<QComboBox>(dialog, "1084")->currentText(), QString());
        QCOMPARE(Child<QPushButton>(dialog, "IDOK")->text(), QStringLiteral("Перейти"));
        QCOMPARE(Child<QPushButton>(dialog, "3")->text(), QStringLiteral("Сохранить"));
    }

    void typingAndTheCheckBoxesFilterAtOnce()
    {
        CEntSearchDlg dialog(Fields());
        dialog.show();
        Child<QCheckBox>(dialog, "1082")->click();
        Child<QCheckBox>(dialog, "1083")->click();
        QCOMPARE(Rows(dialog), (QStringList{"Entity1|1|21", "Entity1|-1|", "Entity2|3|22", "Shape|2|"}));
        // This box starts checked, so the click switches the entities off and leaves the page
        // reference and the type.
        Child<QCheckBox>(dialog, "1081")->click();
        QCOMPARE(Rows(dialog), (QStringList{"Entity1|-1|", "Shape|2|"}));
        // "ha" is found inside "Shape", so the text may match anywhere in a name.
        Child<QComboBox>(dialog, "1084")->setEditText(QStringLiteral("ha"));
        QCOMPARE(Rows(dialog), QStringList{"Shape|2|"});
        // The remaining "Entity1" reference is not found by "ent", which shows that the search
        // distinguishes case.
        Child<QComboBox>(dialog, "1084")->setEditText(QStringLiteral("ent"));
        QCOMPARE(Rows(dialog), QStringList{});
        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QVERIFY(!dialog.Fields().show_entities);
        QVERIFY(dialog.Fields().show_types);
        QVERIFY(dialog.Fields().show_links);
    }

    void choosingAHistoryEntrySearchesForIt()
    {
        EntSearchFields fields = Fields();
        fields.history = {"Old", "Entity2"};
        CEntSearchDlg dialog(fields);
        Child<QComboBox>(dialog, "1084")->setCurrentIndex(1);
        QCOMPARE(Rows(dialog), QStringList{"Entity2|3|22"});
    }

    // Without a selection the button does nothing and the dialog stays open. Displayed row 1 is
    // Entity2, so chosen becomes 0, and its name is added to the end of the history.
    void goNeedsASelectedRow()
    {
        CEntSearchDlg dialog(Fields());
        dialog.show();
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        SelectRow(dialog, 1);
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().chosen, 0);
        QCOMPARE(dialog.Fields().history, (std::vector<std::string>{"Old", "Entity2"}));
    }

    void aDoubleClickGoes()
    {
        CEntSearchDlg dialog(Fields());
        dialog.show();
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        // A real double click selects the row before the signal arrives; emitting the signal by
        // hand does not, so the row is selected first.
        list->SelectRow(0);
        emit list->itemDoubleClicked(list->currentItem(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().chosen, 1);
    }

    // Cancel gives no target, so chosen is -1, but the name of the selected row still enters the
    // history.
    void cancelRemembersTheSelectedRow()
    {
        CEntSearchDlg dialog(Fields());
        dialog.show();
        SelectRow(dialog, 0);
        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.Fields().chosen, -1);
        QCOMPARE(dialog.Fields().history, (std::vector<std::string>{"Old", "Entity1"}));
    }

    void theAttributeSearchHidesTheCheckBoxes()
    {
        EntSearchFields fields = Fields(SEARCH_ATTRIBUTES);
        fields.rows = {{{"Entity1", 30, 'a', 1, 1}, "Name1 (Entity1)"}};
        // The row is listed all the same, so the kind filter does not apply to the attribute
        // search. Its display text is shown instead of the bare name.
        fields.show_entities = false;
        CEntSearchDlg dialog(fields);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Поиск атрибутов"));
        // isVisible() is false for every child of a dialog that is not shown, so the check relies
        // on the show() above.
        for (const char *id : {"1081", "1082", "1083"})
            QVERIFY(!Child<QCheckBox>(dialog, id)->isVisible());
        QCOMPARE(Rows(dialog), QStringList{"Name1 (Entity1)|1|30"});
    }

    void saveWritesTheListInItsCurrentOrder()
    {
        ScriptedUserInterface ui;
        TemporaryFolder folder;
        const std::string path = folder.File("list.csv");
        // Answers the file dialog with a path in the temporary folder. An empty optional would
        // stand for a cancelled one.
        ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &, const std::string &) {
            return std::optional<std::string>(path);
        };
        CEntSearchDlg dialog(Fields());
        dialog.show();
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        emit list->header()->sectionClicked(1); // by page, ascending
        // The second click on the same header reverses the order, so page 3 comes before page 1.
        // The file repeats that order with name and page; the identifier is not written.
        emit list->header()->sectionClicked(1); // and descending
        Child<QPushButton>(dialog, "3")->click();
        QCOMPARE(ReadFile(path), std::string("Entity2;3\nEntity1;1\n"));
        QVERIFY(dialog.isVisible());
    }

    void theListGrowsWithTheDialog()
    {
        CEntSearchDlg dialog(Fields());
        dialog.show();
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        const QSize before = list->size();
        auto *go = Child<QPushButton>(dialog, "IDOK");
        // The distance from the lower edge of the button to that of the dialog, with the point
        // mapped through any parents in between.
        const int gap = dialog.height() - go->mapTo(&dialog, QPoint(0, go->height())).y();
        dialog.resize(dialog.width() + 200, dialog.height() + 150);
        // Layout work is partly done by posted events, so these are handled before any size is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(list->width(), before.width() + 200);
        QCOMPARE(list->height(), before.height() + 150);
        // The buttons keep their distance to the lower edge.
        QCOMPARE(dialog.height() - go->mapTo(&dialog, QPoint(0, go->height())).y(), gap);
        // The shares refer to the viewport, without frame and scroll bar, and are cut to whole
        // pixels: a width of 401 gives 240 and 60.
        const int width = list->viewport()->width();
        QCOMPARE(list->columnWidth(0), width * 60 / 100);
        QCOMPARE(list->columnWidth(1), width * 15 / 100);
    }
};

QTEST_MAIN(TestEntSearchDlg)
#include "tst_EntSearchDlg.moc"
