/*
 * Checks how the page reference dialog turns the state of an editable combo box into a chosen
 * entry. Each entry pairs a text with a number: the incoming selected is a position in the list,
 * while the outgoing chosen is the number of the entry. The tests set the text or the index, press
 * OK and compare chosen, where -1 means no entry. They also cover whether OK closes the dialog and
 * whether typing changes the list.
 */
#include "dialogs/CompositProper.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Entries as the document would give them, already sorted.
CompositProperFields TwoTargets(int selected)
{
    CompositProperFields fields;
    // The numbers run against the positions, so mixing the two up fails: position 1 is "Person"
    // with number 0, position 0 is "Address" with number 1.
    fields.entries = {{"Address", 1}, {"Person", 0}};
    fields.selected = selected;
    return fields;
}

} // namespace

class TestCompositProper : public QObject
{
    Q_OBJECT
private slots:
    void showsTheEntriesAndTheCurrentPartner()
    {
        CCompositProper dialog(TwoTargets(1));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки страничных ссылок"));
        auto *refs = dialog.findChild<QComboBox *>(QStringLiteral("1060"));
        QVERIFY(refs);
        QVERIFY(refs->isEditable());
        QCOMPARE(refs->count(), 2);
        QCOMPARE(refs->itemText(0), QStringLiteral("Address"));
        QCOMPARE(refs->currentText(), QStringLiteral("Person"));
    }

    // Position 1 goes in and number 0 comes out, the number stored with "Person".
    void okWithTheCurrentEntryChoosesIt()
    {
        CCompositProper dialog(TwoTargets(1));
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().chosen, 0);
    }

    // Qt Test calls this first and then runs the test of the same name once for each row. "aDD"
    // begins "Address" when case is ignored and gives its number 1. Text that begins no entry
    // still closes the dialog, with chosen at -1, whereas empty text keeps it open.
    void typedTextPicksTheFirstEntryItBegins_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("chosen");
        QTest::newRow("empty stays open") << QString() << false << -1;
        QTest::newRow("prefix in other case") << QStringLiteral("aDD") << true << 1;
        QTest::newRow("whole name") << QStringLiteral("Person") << true << 0;
        QTest::newRow("no match closes unchanged") << QStringLiteral("Zeta") << true << -1;
    }

    void typedTextPicksTheFirstEntryItBegins()
    {
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(int, chosen);
        // Starting without a selection means that a number in chosen can only come from the typed
        // text.
        CCompositProper dialog(TwoTargets(-1));
        dialog.show();
        dialog.findChild<QComboBox *>(QStringLiteral("1060"))->setEditText(typed);
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.isVisible(), !closes);
        QCOMPARE(dialog.Fields().chosen, chosen);
    }

    // A search by text alone would stop at the first "Person" and give 3. Expecting 5 shows that
    // the index picked in the list counts before the text.
    void okTakesTheSecondOfTwoEqualEntriesWhenItIsPicked()
    {
        CompositProperFields fields;
        fields.entries = {{"Person", 3}, {"Person", 5}};
        CCompositProper dialog(fields);
        dialog.show();
        dialog.findChild<QComboBox *>(QStringLiteral("1060"))->setCurrentIndex(1);
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().chosen, 5);
    }

    void typingNeverAddsAnEntry()
    {
        CCompositProper dialog(TwoTargets(-1));
        dialog.show();
        auto *refs = dialog.findChild<QComboBox *>(QStringLiteral("1060"));
        refs->setFocus();
        QTest::keyClicks(refs, QStringLiteral("New"));
        // By default an editable QComboBox inserts its text as a new entry on Return, so the count
        // of 2 depends on the dialog turning that off.
        QTest::keyClick(refs, Qt::Key_Return);
        QCOMPARE(refs->count(), 2);
    }
};

QTEST_MAIN(TestCompositProper)
#include "tst_CompositProper.moc"
