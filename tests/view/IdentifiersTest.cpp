/*
 * Checks the dialog that lists and changes the identifiers of entities and their attributes. Rows
 * are built from the document and changed one at a time through an integer prompt; the document
 * takes the new identifiers when the dialog closes with OK. Undo records and the document's
 * max_eid are watched along with the identifiers, because a cancelled dialog treats them
 * differently. The fixture's rows, ordered by identifier, are 0 for B, 1 for n, 2 for A and 3 for
 * C, and the tests address them by these numbers.
 */
#include "view/IdentCtrlFields.h"

#include "export/DiagramBuilder.h"
#include "model/ObjectInfo.h"
#include "platform/IntegerPromptFields.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// B (3), an attribute line n of A (4), A (5), C (5); a defined type's line
// and an inheritance line are not listed.
class Identifiers : public ::testing::Test
{
protected:
    Identifiers()
    {
        // The order of creation matters: the boxes are A, B, C and Length at 0 to 3, and the lines
        // are underlying, n and the inheritance at 0 to 2. A and C share the identifier 5 to show
        // how ties are ordered.
        CEntity &a = d.Entity("A", 5);
        d.Entity("B", 3);
        CEntity &c = d.Entity("C", 5);
        CEntity &type = d.DefinedType("Length");
        d.Attribute(type, "underlying", a, 1);
        d.Attribute(a, "n", c, 4);
        d.Inherit(a, c);
    }

    // Turns the rows into the texts of their columns. The third is "E" for an entity and the name
    // of the owning entity for an attribute.
    std::vector<std::vector<std::string>> Columns(const IdentCtrlFields &fields) const
    {
        std::vector<std::vector<std::string>> columns;
        for (const IdentRow &row : fields.rows)
            columns.push_back(IdentColumns(row));
        return columns;
    }

    DiagramBuilder d;
};

} // namespace

TEST_F(Identifiers, RowsAreOrderedByIdentifierAndEqualOnesKeepDocumentOrder)
{
    const IdentCtrlFields fields = MakeIdentCtrlFields(d.doc);
    EXPECT_EQ(Columns(fields),
              (std::vector<std::vector<std::string>>{
                  {"3", "B", "E", ""}, {"4", "n", "A", "5"}, {"5", "A", "E", ""}, {"5", "C", "E", ""}}));
    EXPECT_EQ(fields.rows[1].item.index, 1); // the line's place in lines
    EXPECT_EQ(fields.rows[3].item.index, 2); // the box's place in boxes
}

TEST_F(Identifiers, AChangeConfirmedReachesTheObjectWithAnUndoRecord)
{
    ScriptedUserInterface ui;
    IntegerPromptFields asked;
    ui.on_integer_prompt = [&](IntegerPromptFields &prompt) {
        asked = prompt;
        prompt.value = 42;
        return true;
    };
    // The result of the change serves as the dialog's result, so the dialog ends with OK only if
    // the change was made.
    ui.on_ident_ctrl = [](IdentCtrlFields &fields) { return ChangeIdentifier(fields, 1); };
    int redraws = 0;
    d.view.on_redraw = [&] { ++redraws; };

    ASSERT_TRUE(d.view.OnCommand(ID_IDENTIFIERS));

    EXPECT_EQ(asked.caption, "Изменение ID");
    EXPECT_EQ(asked.label, "ID объекта:");
    EXPECT_EQ(asked.value, 4);
    CConnector *line = d.doc.lines[1];
    EXPECT_EQ(line->id, 42);
    // One past the largest identifier in use, which is now 42.
    EXPECT_EQ(d.doc.max_eid, 43);
    EXPECT_TRUE(d.doc.modified);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(d.doc.undo_list.GetSize(), 1);
    const CObjectInfo &record = *d.doc.undo_list[0];
    EXPECT_EQ(record.action, ACTION_IDENTIFIER);
    EXPECT_EQ(record.obj_kind, UNDO_LINE);
    EXPECT_EQ(record.Line(), line);
    EXPECT_EQ(record.old_id, 4);
    EXPECT_EQ(record.group_size, 1);
}

TEST_F(Identifiers, CancelKeepsTheIdentifiersButNotTheRecords)
{
    ScriptedUserInterface ui;
    ui.on_integer_prompt = [](IntegerPromptFields &prompt) {
        prompt.value = 9;
        return true;
    };
    ui.on_ident_ctrl = [](IdentCtrlFields &fields) {
        // The same row is changed twice, so two records are expected for one entity.
        ChangeIdentifier(fields, 0);
        ChangeIdentifier(fields, 0);
        return false;
    };
    // A value that the identifiers here would not give, so a recalculation on cancel would show.
    d.doc.max_eid = 77;

    ASSERT_TRUE(d.view.OnCommand(ID_IDENTIFIERS));

    auto *b = static_cast<CEntity *>(d.doc.boxes[1]);
    EXPECT_EQ(b->id, 3);
    EXPECT_EQ(d.doc.max_eid, 77);
    EXPECT_FALSE(d.doc.modified);
    // Each change left its record with the identifier the entity still has.
    ASSERT_EQ(d.doc.undo_list.GetSize(), 2);
    for (const CObjectInfo *record : d.doc.undo_list) {
        EXPECT_EQ(record->obj_kind, UNDO_BOX);
        EXPECT_EQ(record->Box(), b);
        EXPECT_EQ(record->old_id, 3);
    }
}

TEST_F(Identifiers, OkSetsMaxEidAfterTheLargestEvenWhenThatLowersIt)
{
    ScriptedUserInterface ui;
    ui.on_ident_ctrl = [](IdentCtrlFields &) { return true; };
    d.doc.max_eid = 100;
    ASSERT_TRUE(d.view.OnCommand(ID_IDENTIFIERS));
    // The largest identifier is 5, so the next one is 6 even though max_eid stood at 100.
    EXPECT_EQ(d.doc.max_eid, 6);
    EXPECT_FALSE(d.doc.modified); // no identifier changed
    EXPECT_TRUE(d.doc.undo_list.IsEmpty());
}

TEST(IdentifiersEmpty, OkWithoutRowsChangesNothing)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    // A select type is neither an entity nor an attribute, so it gives the dialog no row.
    d.Select("Shape");
    bool opened = false;
    ui.on_ident_ctrl = [&](IdentCtrlFields &fields) {
        opened = true;
        return fields.rows.empty();
    };
    ASSERT_TRUE(d.view.OnCommand(ID_IDENTIFIERS));
    EXPECT_TRUE(opened);
    // With no rows there is no largest identifier to count from, so max_eid keeps its value.
    EXPECT_EQ(d.doc.max_eid, 20);
}

TEST_F(Identifiers, ACancelledPromptChangesNoRow)
{
    ScriptedUserInterface ui; // the prompt cancels
    IdentCtrlFields fields = MakeIdentCtrlFields(d.doc);
    EXPECT_FALSE(ChangeIdentifier(fields, 2));
    // The four rows are numbered 0 to 3, so 4 is the first number past the end.
    EXPECT_FALSE(ChangeIdentifier(fields, 4)); // no such row
    EXPECT_EQ(fields.rows[2].item.id, 5);
    EXPECT_TRUE(fields.changed.empty());
}
