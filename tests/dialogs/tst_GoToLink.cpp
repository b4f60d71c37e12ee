/*
 * Tests the dialog that picks a page to jump to from a list of candidates. Each test builds a
 * dialog from the same three candidates, works its controls by id, and reads the outcome from the
 * visible rows, the dialog result and the returned fields. No event loop is entered, since clicks
 * and signals act directly.
 */
#include "dialogs/GoToLink.h"
#include "FindControl.h"

#include "app/controls/SortListCtrl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestGoToLink : public QObject
{
    Q_OBJECT
private slots:
    void listsTheCandidatesByNameWithTheirPages()
    {
        CGoToLink dialog(Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Переход по ссылке"));
        QVERIFY(dialog.findChild<QLabel *>()->text() == QStringLiteral("Выберите страницу для перехода:"));
        // The candidates go in as Order, Customer, order_line, so this also checks the sorting.
        QCOMPARE(Rows(dialog), QStringList({"Customer 5", "Order 2", "order_line 3"}));
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Имя"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Стр"));
    }

    void typingFiltersTheRows()
    {
        CGoToLink dialog(Fields());
        Child<QLineEdit>(dialog, "1001")->setText(QStringLiteral("rder"));
        // The filter matches inside a name and respects case: "rder" finds two rows, while "O"
        // leaves out "order_line".
        QCOMPARE(Rows(dialog), QStringList({"Order 2", "order_line 3"}));
        Child<QLineEdit>(dialog, "1001")->setText(QStringLiteral("O"));
        QCOMPARE(Rows(dialog), QStringList({"Order 2"}));
    }

    void okTakesTheSelectedRowAndStaysOpenWithoutOne()
    {
        CGoToLink dialog(Fields());
        dialog.show();
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        // Without a selection OK leaves the page at 0.
        QCOMPARE(dialog.Fields().page, 0);

        Child<QLineEdit>(dialog, "1001")->setText(QStringLiteral("line"));
        // Row 0 counts within the filtered list, where only "order_line" remains.
        Child<CSortListCtrl>(dialog, "1015")->SelectRow(0);
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().page, 3);
        QCOMPARE(dialog.Fields().name, std::string("order_line"));
    }

    void doubleClickChoosesTheRow()
    {
        CGoToLink dialog(Fields());
        dialog.show();
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        list->SelectRow(0);
        // Emits the signal directly, without mouse events; row 0 is "Customer" after sorting.
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().name, std::string("Customer"));
        QCOMPARE(dialog.Fields().page, 5);
    }

private:
    static GoToLinkFields Fields()
    {
        GoToLinkFields fields;
        fields.candidates = {{"Order", 2}, {"Customer", 5}, {"order_line", 3}};
        return fields;
    }

    // Joins name and page of each row, as in "Customer 5", so one comparison covers both columns
    // and the order.
    static QStringList Rows(CGoToLink &dialog)
    {
        auto *list = Child<CSortListCtrl>(dialog, "1015");
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + QLatin1Char(' ') + list->GetItemText(row, 1);
        return rows;
    }
};

QTEST_MAIN(TestGoToLink)
#include "tst_GoToLink.moc"
