/*
 * Runs CDiagramEdit's deselect, move-record and delete operations on a diagram built in memory,
 * then compares the document and its undo records with the expected state. The builder, the Editor
 * helper and the edit object work on one shared document, so a change made through one is seen
 * through the others. Tests that delete something call ListNames after building and before
 * editing, because the builder's objects need their name lists filled before names can be taken
 * out again. DocumentInvariants::Check closes these tests as a whole-document check: an empty
 * string means no broken rule was found.
 */
#include "view/DiagramEdit.h"

#include "Editor.h"
#include "support/DocumentInvariants.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DiagramEditTest : public ::testing::Test
{
protected:
    // The record at undo_pos is dereferenced without a test, so an edit must have pushed one
    // before this is called.
    const CObjectInfo &Top() const { return *doc.undo_list.GetAt(doc.undo_pos); }
    // Compares addresses and does not look inside the box.
    bool InTrash(const CBaseRect *box) const
    {
        return std::ranges::find(doc.trash_boxes, box) != doc.trash_boxes.end();
    }
    bool InTrash(const CConnector *line) const
    {
        return std::ranges::find(doc.trash_lines, line) != doc.trash_lines.end();
    }

    // Members are built in this order and destroyed in reverse: ui exists before editor and
    // outlives it, and the references and edit below need editor to be complete.
    ScriptedUserInterface ui;
    Editor editor;
    DiagramBuilder &diagram = editor.diagram;
    CVorlinDoc &doc = editor.doc;
    CDiagramEdit edit{doc};
};

} // namespace

TEST_F(DiagramEditTest, DeselectAllClearsTheFlagsTheArraysAndTheCurrentObjects)
{
    CEntity &a = diagram.Entity("A", 20);
    CEntity &b = diagram.Entity("B", 21);
    CNormal &line = diagram.Attribute(a, "x", b);
    editor.Select({&a, &b});
    line.selected = true;
    doc.current_line = &line; // clicked from a context menu: flagged, not listed

    edit.DeselectAll();

    EXPECT_TRUE(doc.selected_boxes.empty());
    EXPECT_TRUE(doc.selected_lines.empty());
    EXPECT_EQ(doc.current_box, nullptr);
    EXPECT_EQ(doc.current_line, nullptr);
    // The line was flagged but never put in selected_lines, so a walk over that array alone would
    // leave its flag set.
    EXPECT_FALSE(a.selected || b.selected || line.selected);
}

TEST_F(DiagramEditTest, MoveRecordsAreOnePerSelectedBoxWithTheLinesOfEach)
{
    CEntity &a = diagram.Entity("A", 20);
    CEntity &b = diagram.Entity("B", 21);
    CSimple &c = diagram.Simple(SIMPLE_INTEGER);
    CNormal &ab = diagram.Attribute(a, "ab", b);
    CNormal &bc = diagram.Attribute(b, "bc", c);
    // Moved before the records are made, so that old_rect has a position of its own to show.
    b.point = {500, 300};
    editor.Select({&a, &b, &c});

    edit.PushMoveRecords();

    ASSERT_EQ(doc.undo_list.GetSize(), 3);
    const CBaseRect *boxes[] = {&a, &b, &c};
    // A line between two selected boxes is expected in the records of both: ab under a and b, bc
    // under b and c. The order within a record counts too, since whole vectors are compared.
    const std::vector<std::vector<const CConnector *>> lines = {{&ab}, {&ab, &bc}, {&bc}};
    for (int i = 0; i < 3; ++i) {
        const CObjectInfo &record = *doc.undo_list[i];
        EXPECT_EQ(record.obj_kind, UNDO_BOX);
        EXPECT_EQ(record.action, ACTION_MOVED);
        // Each record carries the size of the whole group, not its own place in it.
        EXPECT_EQ(record.group_size, 3);
        EXPECT_EQ(record.Box(), boxes[i]);
        std::vector<const CConnector *> recorded;
        for (const auto &c : record.line_records) {
            recorded.push_back(c->line);
            // Nothing has moved yet, so the recorded points must still equal the line's present
            // ones.
            EXPECT_EQ(c->points, c->line->points);
        }
        EXPECT_EQ(recorded, lines[static_cast<std::size_t>(i)]) << i;
    }
    // The last two numbers are width and height, not a right and bottom edge, which could not be
    // smaller than 500 and 300.
    EXPECT_EQ(doc.undo_list[1]->old_rect, (CRect{500, 300, 200, 100}));
}

TEST_F(DiagramEditTest, DeletingABoxTrashesItWithItsLinesAndRecordsThemAll)
{
    CEntity &person = diagram.Entity("Person", 20);
    CEntity &name = diagram.Entity("Name", 21);
    CSimple &text = diagram.Simple(SIMPLE_STRING);
    CNormal &first = diagram.Attribute(person, "first", name);
    CNormal &second = diagram.Attribute(person, "second", text);
    // Two lines end at text, so deleting that box has to take both along, while first, which runs
    // to name, must survive.
    CNormal &third = diagram.Attribute(person, "third", text);
    editor.ListNames();
    editor.Select({&text, &name});

    // The 2 is the group size the caller announces. It is stored in the record as given, although
    // this call deletes one box.
    edit.DeleteBox(&text, 2);

    const CObjectInfo &record = Top();
    EXPECT_EQ(record.obj_kind, UNDO_SIMPLE);
    EXPECT_EQ(record.action, ACTION_DELETED);
    EXPECT_EQ(record.group_size, 2);
    ASSERT_EQ(record.line_records.size(), 2u);
    EXPECT_EQ(record.line_records[0]->line, &second);
    EXPECT_EQ(record.line_records[0]->start_rect, &person);
    EXPECT_EQ(record.line_records[0]->end_rect, &text);
    EXPECT_TRUE(record.line_records[0]->points.empty()) << "a trashed line keeps its own points";
    EXPECT_EQ(record.line_records[1]->line, &third);
    EXPECT_EQ(doc.undo_list.GetSize(), 1) << "the box's lines leave no records of their own";

    EXPECT_TRUE(InTrash(&text) && InTrash(&second) && InTrash(&third));
    EXPECT_FALSE(doc.boxes.Contains(&text));
    EXPECT_EQ(doc.lines.GetSize(), 1);
    EXPECT_EQ(person.attached_lines.GetSize(), 1);
    EXPECT_EQ(first.my_pos, 0);
    // Person had three attributes at positions 0 to 2. With 1 and 2 gone, the counter falls from 3
    // to 1 and first keeps position 0.
    EXPECT_EQ(person.normal_max, 1);
    EXPECT_EQ(person.attr_names, (std::vector<std::string>{"first"}));
    EXPECT_EQ(doc.selected_boxes, (std::vector<CBaseRect *>{&name}));
    EXPECT_EQ(doc.current_box, &name) << "the current box was deleted: the last one left takes over";
    EXPECT_EQ(DocumentInvariants::Check(doc), "");
}

TEST_F(DiagramEditTest, DeletingAnAttributeRenumbersTheLaterOnesOfItsEntity)
{
    CEntity &owner = diagram.Entity("Owner", 20);
    CSimple &type = diagram.Simple(SIMPLE_REAL);
    CNormal &a = diagram.Attribute(owner, "a", type);
    CNormal &b = diagram.Attribute(owner, "b", type);
    CNormal &c = diagram.Attribute(owner, "c", type);
    editor.ListNames();
    // A consistent selection needs the array and the flag to agree, so both are set by hand,
    // together with the current line.
    doc.selected_lines = {&b};
    b.selected = true;
    doc.current_line = &b;

    edit.DeleteLine(&b);

    EXPECT_EQ(a.my_pos, 0);
    // The line c moves from position 2 to 1 to close the gap left by b, and normal_max falls from
    // 3 to 2, so positions stay below the counter.
    EXPECT_EQ(c.my_pos, 1);
    EXPECT_EQ(owner.normal_max, 2);
    EXPECT_EQ(Top().obj_kind, UNDO_NORMAL);
    EXPECT_EQ(Top().group_size, 1);
    EXPECT_TRUE(doc.selected_lines.empty());
    EXPECT_EQ(doc.current_line, nullptr);
    EXPECT_EQ(owner.attr_names, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(DocumentInvariants::Check(doc), "");
}

TEST_F(DiagramEditTest, DeletingATrunkDeletesItsBranchesInOneGroup)
{
    CEntity &super = diagram.Entity("Super", 20);
    CEntity &one = diagram.Entity("One", 21);
    CEntity &two = diagram.Entity("Two", 22);
    CEntity &three = diagram.Entity("Three", 23);
    CInherit &trunk = diagram.Inherit(super, one);
    trunk.points = {{100, 100}, {100, 300}, {300, 300}};
    CInherit &left = diagram.Branch(trunk, two);
    CInherit &right = diagram.Branch(trunk, three);
    editor.ListNames();

    edit.DeleteLine(&trunk);

    // One call leaves three records, the trunk first and then its branches in the order they were
    // added. All three carry group size 3.
    ASSERT_EQ(doc.undo_list.GetSize(), 3);
    EXPECT_EQ(doc.undo_list[0]->Line(), &trunk);
    EXPECT_EQ(doc.undo_list[1]->Line(), &left);
    EXPECT_EQ(doc.undo_list[2]->Line(), &right);
    for (const CObjectInfo *record : doc.undo_list) {
        EXPECT_EQ(record->obj_kind, UNDO_INHERIT);
        EXPECT_EQ(record->group_size, 3);
    }
    EXPECT_TRUE(doc.lines.IsEmpty());
    EXPECT_TRUE(trunk.branches.IsEmpty());
    EXPECT_EQ(two.inherit_max, 0);
    EXPECT_EQ(DocumentInvariants::Check(doc), "");
}

TEST_F(DiagramEditTest, DeletingAPageReferenceCutsItsPartnersAndItsPlaceAmongTheTargets)
{
    CEntity &owner = diagram.Entity("Owner", 20);
    CEntity &far = diagram.Entity("Far", 21);
    CComposit &arriving = diagram.Jump(far);
    diagram.Attribute(owner, "far", arriving);
    // Jump makes a pair: arriving points to target through ref_to, and target has the line to far.
    auto &target = *arriving.ref_to;
    doc.ref_targets.Add(&target);
    doc.nav_history = {&arriving, &target};
    doc.nav_pos = 1;
    editor.ListNames();

    edit.DeleteBox(&target, 1);

    EXPECT_EQ(arriving.ref_to, nullptr);
    EXPECT_TRUE(doc.ref_targets.IsEmpty());
    // The history keeps the deleted reference while it is in the trash, so
    // that going back to it can say it was deleted.
    EXPECT_EQ(doc.nav_history, (std::vector<CComposit *>{&arriving, &target}));
    EXPECT_EQ(doc.nav_pos, 1);
    const CObjectInfo &record = Top();
    EXPECT_EQ(record.obj_kind, UNDO_COMPOSIT);
    EXPECT_EQ(record.old_referrers, (std::vector<CComposit *>{&arriving}));
    // This is the place target had in ref_targets. The record keeps it, with the referrers,
    // because both links are already cut in the document.
    EXPECT_EQ(record.ref_index, 0);
    ASSERT_EQ(record.line_records.size(), 1u);
    // The line's record holds the same two facts about its start box, which here is the deleted
    // target.
    EXPECT_EQ(record.line_records[0]->start_ref_index, 0);
    EXPECT_EQ(record.line_records[0]->start_referrers, (std::vector<CComposit *>{&arriving}));
    EXPECT_EQ(DocumentInvariants::Check(doc), "");

    // Destroyed with the trash, it leaves the history.
    doc.ClearUndo();
    doc.purge();
    EXPECT_EQ(doc.nav_history, (std::vector<CComposit *>{&arriving}));
    // The position was 1, on the entry that has just gone, so it steps back to the remaining entry
    // 0.
    EXPECT_EQ(doc.nav_pos, 0);
    EXPECT_EQ(DocumentInvariants::Check(doc), "");

    // This reference has already lost its partner, so the deletion must cope with a null ref_to
    // and still take the owner's line away.
    edit.DeleteBox(&arriving, 1);
    EXPECT_TRUE(owner.attached_lines.IsEmpty());
    EXPECT_EQ(DocumentInvariants::Check(doc), "");
}

TEST_F(DiagramEditTest, DeletingALineFromATargetLeavesNoPartnerListedThatNoLongerPointsBack)
{
    CEntity &far = diagram.Entity("Far", 20);
    CComposit &arriving = diagram.Jump(far);
    auto &target = *arriving.ref_to;
    doc.ref_targets.Add(&target);
    editor.ListNames();

    edit.DeleteLine(target.attached_lines[0]);

    // The link is held on both sides, ref_to here and refs_from on the target, and both have to be
    // cleared together.
    EXPECT_EQ(arriving.ref_to, nullptr);
    EXPECT_TRUE(target.refs_from.IsEmpty());
    EXPECT_FALSE(doc.ref_targets.Contains(&target));
    EXPECT_EQ(DocumentInvariants::Check(doc), "");
}

TEST_F(DiagramEditTest, OnlyEntitiesAndTypesGiveTheirNamesBackToTheNameList)
{
    diagram.Entity("Remark", 20);
    CNote &note = diagram.Note();
    // The note shares the entity's name. Removing a name for any deleted box would strike out the
    // entity's entry.
    note.name = "Remark";
    editor.ListNames();

    edit.DeleteBox(&note, 1);

    EXPECT_EQ(doc.used_names, (std::vector<std::string>{"Remark"})) << "the entity keeps its name";
}

TEST_F(DiagramEditTest, TheCheckerReportsABrokenDocument)
{
    CEntity &a = diagram.Entity("A", 20);
    CEntity &b = diagram.Entity("B", 21);
    CNormal &line = diagram.Attribute(a, "x", b);
    editor.ListNames();
    // Starting from an empty report ties each later message to the damage done by its own case.
    ASSERT_EQ(DocumentInvariants::Check(doc), "");

    // Break does one kind of damage and Mend undoes exactly that, so the next case starts from a
    // consistent document. The text in expected has to occur somewhere in the report, not equal
    // it.
    struct Case
    {
        const char *name;
        std::function<void()> Break;
        std::function<void()> Mend;
        const char *expected;
    };
    const Case cases[] = {
        {"line missing from its end box", [&] { b.attached_lines.Remove(&line); },
         [&] { b.attached_lines.Add(&line); }, "missing from its end box's list"},
        {"box in two lists", [&] { doc.trash_boxes.push_back(&b); }, [&] { doc.trash_boxes.clear(); },
         "2 owning lists"},
        {"selection flag without the array", [&] { a.selected = true; }, [&] { a.selected = false; },
         "flagged but not in selected_boxes"},
        {"name list out of step", [&] { doc.used_names.push_back("C"); }, [&] { doc.used_names.pop_back(); },
         "used_names differ"},
        {"a position beyond the counter", [&] { a.normal_max = 0; }, [&] { a.normal_max = 1; },
         "beyond normal_max"},
    };
    for (const Case &c : cases) {
        c.Break();
        EXPECT_NE(DocumentInvariants::Check(doc).find(c.expected), std::string::npos) << c.name;
        c.Mend();
        EXPECT_EQ(DocumentInvariants::Check(doc), "") << c.name;
    }
}
