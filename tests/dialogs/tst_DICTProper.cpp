/*
 * Tests the list of complex types together with the ComplexTypesEditor behind it and a CVorlinDoc.
 * The dialog works on the editor, and the types reach the document only when Commit() is called,
 * so cancelling leaves them alone. The identifier counter max_eid is the exception and moves at
 * once. Nested dialogs are replaced by the callbacks of ScriptedUserInterface, which fill in the
 * fields and return true for OK. Document and editor are declared before the dialog because each
 * is used by the next.
 */
#include "dialogs/DICTProper.h"
#include "FindControl.h"

#include "export/CmplxItemFields.h"
#include "export/ComplexTypesEditor.h"
#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "support/ScriptedUserInterface.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList Items(QDialog &dialog)
{
    QStringList items;
    auto *list = Child<QListWidget>(dialog, "list");
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// The text must match exactly one entry. None or several would leave it open which entry the
// following step acts on, so either case ends the program.
void Select(QDialog &dialog, const QString &text)
{
    auto *list = Child<QListWidget>(dialog, "list");
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no entry %s", qPrintable(text));
    list->setCurrentItem(found.front());
}

// Identifier 31 is stored before 12, the reverse of the expected display order, so the sorting is
// really tested. The counter of 50 lies above both identifiers.
void Prepare(CVorlinDoc &doc)
{
    doc.max_eid = 50;
    doc.complex_types = {{31, {"Beta", "Alpha"}, nullptr}, {12, {"Alpha", "Beta"}, nullptr}};
}

} // namespace

class TestDICTProper : public QObject
{
    Q_OBJECT
private slots:
    // An entry reads as identifier, two blanks and the components joined by "+". The components
    // keep their own order, so Alpha+Beta and Beta+Alpha are different types.
    void listsTheComplexTypesSortedByTheirText()
    {
        CVorlinDoc doc;
        Prepare(doc);
        ComplexTypesEditor editor(doc);
        CDICTProper dialog(editor);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Комплексные типы для формата DICT"));
        QCOMPARE(Items(dialog), (QStringList{"12  Alpha+Beta", "31  Beta+Alpha"}));
    }

    void addWithMaxIdSpendsTheIdentifierEvenWhenCancelled()
    {
        ScriptedUserInterface ui;
        CVorlinDoc doc;
        Prepare(doc);
        bool enabled = false;
        ui.on_cmplx_item = [&](CmplxItemFields &fields) {
            // Copied out because the fields belong to the caller; the check follows once the click
            // has returned.
            enabled = fields.max_id_enabled;
            fields.components = {"Gamma"};
            fields.max_id = true;
            return true;
        };
        ComplexTypesEditor editor(doc);
        CDICTProper dialog(editor);
        dialog.show();
        Child<QPushButton>(dialog, "add")->click();
        QVERIFY(enabled);
        QCOMPARE(Items(dialog), (QStringList{"12  Alpha+Beta", "31  Beta+Alpha", "50  Gamma"}));
        // The new type took 50 and the counter moved to 51 straight away. Cancel drops the type
        // but does not take the counter back, so 50 is not given out again, and the document still
        // counts as unmodified.
        QCOMPARE(doc.max_eid, 51);
        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QCOMPARE(doc.complex_types.size(), size_t(2));
        QCOMPARE(doc.max_eid, 51);
        QVERIFY(!doc.modified);
    }

    // With max_id left unset the type gets identifier 0 and the counter does not move. Prepare is
    // not called, so the 20 expected below comes from the document itself and not from the 50 used
    // elsewhere.
    void addWithoutMaxIdGivesZero()
    {
        ScriptedUserInterface ui;
        CVorlinDoc doc;
        ui.on_cmplx_item = [](CmplxItemFields &fields) {
            fields.components = {"A", "A"};
            return true;
        };
        ComplexTypesEditor editor(doc);
        CDICTProper dialog(editor);
        Child<QPushButton>(dialog, "add")->click();
        QCOMPARE(Items(dialog), QStringList{"0  A+A"});
        QCOMPARE(doc.max_eid, 20);
    }

    void changeAndRemoveWorkOnTheSelectedEntryAndOkKeepsThem()
    {
        ScriptedUserInterface ui;
        CVorlinDoc doc;
        Prepare(doc);
        std::vector<std::string> offered;
        ui.on_cmplx_item = [&](CmplxItemFields &fields) {
            offered = fields.components;
            // Runs inside the nested call, where qFatal stops the program at once if a change were
            // offered a new identifier.
            if (fields.max_id_enabled)
                qFatal("a change may not take a new identifier");
            fields.components = {"Delta"};
            return true;
        };
        ComplexTypesEditor editor(doc);
        CDICTProper dialog(editor);
        dialog.show();
        Child<QPushButton>(dialog, "change")->click(); // no selection: nothing opens
        QVERIFY(offered.empty());
        Select(dialog, "31  Beta+Alpha");
        auto *list = Child<QListWidget>(dialog, "list");
        // A double click opens the same change as the button. The entry keeps identifier 31 and
        // gets only new components, so it reads "31  Delta" from here on.
        emit list->itemDoubleClicked(list->currentItem());
        QCOMPARE(offered, (std::vector<std::string>{"Beta", "Alpha"}));
        Select(dialog, "12  Alpha+Beta");
        Child<QPushButton>(dialog, "remove")->click();
        QCOMPARE(Items(dialog), QStringList{"31  Delta"});
        Child<QPushButton>(dialog, "IDOK")->click();
        // The dialog does not write to the document on OK; the caller commits. One type is left,
        // since 12 was removed and 31 changed, and the document is now marked as modified.
        editor.Commit();
        QCOMPARE(doc.complex_types.size(), size_t(1));
        QCOMPARE(doc.complex_types[0].id, 31);
        QCOMPARE(doc.complex_types[0].comp_list, std::vector<std::string>{"Delta"});
        QVERIFY(doc.modified);
    }

    void idButtonPromptsWithTheCurrentIdentifier()
    {
        ScriptedUserInterface ui;
        CVorlinDoc doc;
        Prepare(doc);
        IntegerPromptFields asked;
        ui.on_integer_prompt = [&](IntegerPromptFields &fields) {
            asked = fields;
            fields.value = 7;
            return true;
        };
        ComplexTypesEditor editor(doc);
        CDICTProper dialog(editor);
        Child<QPushButton>(dialog, "id")->click(); // no selection: no prompt
        // asked is filled only by the callback, so its untouched value 0 shows that no prompt was
        // opened.
        QCOMPARE(asked.value, 0);
        Select(dialog, "31  Beta+Alpha");
        Child<QPushButton>(dialog, "id")->click();
        QCOMPARE(asked.value, 31);
        QCOMPARE(asked.caption, std::string());
        QCOMPARE(asked.label, std::string());
        // The order is that of the text, not of the number: "12" comes before "7" because "1"
        // sorts before "7". The changed entry therefore moves to the end.
        QCOMPARE(Items(dialog), (QStringList{"12  Alpha+Beta", "7  Beta+Alpha"}));
    }
};

QTEST_MAIN(TestDICTProper)
#include "tst_DICTProper.moc"
