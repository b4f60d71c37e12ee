/*
 * Drives the complex type dialog through its child controls and checks the two lists and the
 * fields it gives back. Each test builds its own dialog from a CmplxItemFields value, so no state
 * passes between tests. Controls are found by objectName, clicked from code without an event loop,
 * and the result is read from the lists or from dialog.Fields().
 */
#include "dialogs/CmplxItem.h"
#include "FindControl.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList Items(QDialog &dialog, const char *id)
{
    QStringList items;
    auto *list = Child<QListWidget>(dialog, id);
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// The available names are deliberately out of alphabetical order, so a dialog that sorted them
// would fail the first test. The Cyrillic name also checks that text survives the way from
// std::string to the widget and back. max_id keeps its default here; a test that needs it sets it
// afterwards.
CmplxItemFields Fields(std::vector<std::string> components, bool max_id_enabled)
{
    CmplxItemFields fields;
    fields.available = {"Zeta", "Alpha", "Мера"};
    fields.components = std::move(components);
    fields.max_id_enabled = max_id_enabled;
    return fields;
}

} // namespace

class TestCmplxItem : public QObject
{
    Q_OBJECT
private slots:
    void opensWithBothListsInTheirOwnOrder()
    {
        CCmplxItem dialog(Fields({"Мера", "Zeta"}, true));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Добавление комплексного типа"));
        QCOMPARE(Items(dialog, "available"), (QStringList{"Zeta", "Alpha", "Мера"}));
        QCOMPARE(Items(dialog, "components"), (QStringList{"Мера", "Zeta"}));
        QVERIFY(Child<QCheckBox>(dialog, "max_id")->isEnabled());
    }

    // Row 1 is "Alpha", so two clicks append it twice, and the double click on row 0 then appends
    // "Zeta" behind them.
    void takingAppendsAndAllowsRepeats()
    {
        CCmplxItem dialog(Fields({}, true));
        auto *available = Child<QListWidget>(dialog, "available");
        auto *take = Child<QPushButton>(dialog, "take");
        take->click(); // nothing chosen yet
        QVERIFY(Items(dialog, "components").isEmpty());
        available->setCurrentRow(1);
        take->click();
        take->click();
        // Current row and signal argument name the same entry, so the outcome does not depend on
        // which of them the dialog reads.
        available->setCurrentRow(0);
        emit available->itemDoubleClicked(available->item(0));
        QCOMPARE(Items(dialog, "components"), (QStringList{"Alpha", "Alpha", "Zeta"}));
    }

    void removingTakesOutTheChosenEntry()
    {
        CCmplxItem dialog(Fields({"Alpha", "Zeta", "Alpha"}, false));
        auto *components = Child<QListWidget>(dialog, "components");
        components->setCurrentRow(1);
        Child<QPushButton>(dialog, "remove")->click();
        QCOMPARE(Items(dialog, "components"), (QStringList{"Alpha", "Alpha"}));
        // Both entries left are "Alpha", so the expected list is the same whichever of them the
        // double click removes.
        emit components->itemDoubleClicked(components->item(0));
        QCOMPARE(Items(dialog, "components"), QStringList{"Alpha"});
    }

    void okReturnsTheComponentsAndTheMaxIdChoice()
    {
        CCmplxItem dialog(Fields({"Zeta"}, true));
        dialog.show();
        Child<QListWidget>(dialog, "available")->setCurrentRow(2);
        Child<QPushButton>(dialog, "take")->click();
        Child<QCheckBox>(dialog, "max_id")->setChecked(true);
        Child<QPushButton>(dialog, "IDOK")->click();
        // A QDialog starts with the result Rejected, so Accepted shows that the button really
        // ended the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().components, (std::vector<std::string>{"Zeta", "Мера"}));
        QVERIFY(dialog.Fields().max_id);
    }

    void aChangeCannotTakeANewIdentifier()
    {
        CmplxItemFields fields = Fields({"Zeta"}, false);
        // Set on the way in, so the false expected at the end has to come from the dialog and
        // cannot be a default left over.
        fields.max_id = true;
        CCmplxItem dialog(fields);
        dialog.show();
        QVERIFY(!Child<QCheckBox>(dialog, "max_id")->isEnabled());
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(!dialog.Fields().max_id);
    }
};

QTEST_MAIN(TestCmplxItem)
#include "tst_CmplxItem.moc"
