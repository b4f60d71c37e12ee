/*
 * Drives undo and redo through a scripted editor and checks the diagram, the name list, the
 * page-reference targets and the saved file. Each test fills an Editor from Schema, makes an edit
 * that leaves one or more records in undo_list, then undoes and redoes it. Records pushed as a
 * group go back in one step. Saving ends the history in both directions, so a test that needs the
 * saved file as well as undo saves last or works on a second copy built by the same steps.
 */
#include "view/UndoCommands.h"

#include "Editor.h"
#include "model/GlobalOptions.h"
#include "support/DocumentInvariants.h"
#include "support/FlagScope.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/CompositProperFields.h"
#include "symbols/ConstrutProperFields.h"
#include "symbols/DefProperFields.h"
#include "symbols/EntityProperFields.h"
#include "symbols/NormalProperFields.h"
#include "symbols/NotePropertyFields.h"
#include "symbols/SimpleProperFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A small schema with one of everything: entities with attributes, a ONEOF
// tree, simple, defined and constructed types, a note and two page-reference
// pairs, as a file would open it.
struct Schema
{
    // The positions and points set here are the numbers the tests compare with after an undo, so
    // moving anything means updating those expectations too.
    explicit Schema(Editor &editor)
    {
        DiagramBuilder &d = editor.diagram;
        party = &d.Entity("Party", 20);
        person = &d.Entity("Person", 21);
        company = &d.Entity("Company", 22);
        address = &d.Entity("Address", 23);
        text = &d.Simple(SIMPLE_STRING);
        number = &d.Simple(SIMPLE_INTEGER);
        money = &d.DefinedType("Money");
        choice = &d.Select("Choice");
        note = &d.Note();
        person->point = {600, 80};
        company->point = {600, 400};
        text->point = {1200, 80};
        // Person gets exactly two attributes, name and then employer, at positions 0 and 1.
        // Several tests count on that number and order.
        name = &d.Attribute(*person, "name", *text, 24);
        name->points = {{800, 100}, {1000, 100}, {1000, 105}, {1200, 105}};
        employer = &d.Attribute(*person, "employer", *company, 25);
        d.Attribute(*company, "staff", *number, 26);
        d.Attribute(*choice, "", *money);
        trunk = &d.Inherit(*party, *person);
        trunk->points = {{180, 180}, {180, 300}, {600, 300}};
        branch = &d.Branch(*trunk, *company);
        // The branch starts at {180, 300}, which is point 1 of the trunk. Tests that change the
        // trunk's points must keep the branch's start_point_index in step.
        branch->points = {{180, 300}, {180, 450}, {600, 450}};
        to_address = &d.Jump(*address);
        d.Attribute(*company, "seat", *to_address, 27);
        to_party = &d.Jump(*party);
        // The order sets the reference numbers: the partner of to_address lands at index 0 and
        // that of to_party at index 1. A target added later by a test comes third, at index 2.
        for (CComposit *arriving : {to_address, to_party})
            editor.doc.ref_targets.Add(arriving->ref_to);
        // The builder calls above do not do this bookkeeping for the tests. The names must be
        // listed before renames are checked, and the highest identifier must be known before
        // CreateEntity hands out the next one.
        editor.ListNames();
        editor.doc.UpdateMaxEid();
    }

    CEntity *party, *person, *company, *address, *money;
    CSimple *text, *number;
    CConstruct *choice;
    CNote *note;
    CNormal *name, *employer;
    CInherit *trunk, *branch;
    CComposit *to_address, *to_party;
};

// An attribute line drawn from a page reference, as the tool leaves it:
// the box becomes a target.
void DrawLineFrom(Editor &editor, CComposit &reference, CBaseRect &to)
{
    // The line has to be in the document's list and attached to both ends before Created is told
    // of it. The target entry is made by hand here too, so redo has to reproduce it along with the
    // line.
    auto *line = new CNormal(&editor.view, false);
    line->start_rect = &reference;
    line->end_rect = &to;
    line->points = {{reference.Right(), reference.Top()}, {to.Left(), to.Top()}};
    editor.doc.lines.Add(line);
    reference.attached_lines.Add(line);
    to.attached_lines.Add(line);
    editor.doc.ref_targets.Add(&reference);
    editor.Created(static_cast<CConnector *>(line));
}

class UndoTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a handler assigned to ui in one test is
    // not there in the next.
    ScriptedUserInterface ui;
    FlagScope orthogonal{orthogonal_mode, true};
};

} // namespace

TEST_F(UndoTest, DisabledWithoutHistoryAndAfterASave)
{
    Editor editor;
    Schema schema(editor);
    EXPECT_FALSE(editor.Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(editor.Enabled(ID_EDIT_REDO));
    EXPECT_FALSE(editor.Undo()) << "a disabled command does not run";

    editor.CreateEntity("Contract");
    EXPECT_TRUE(editor.Enabled(ID_EDIT_UNDO));
    // A save drops the history, which shows both in the disabled command and in undo_pos going
    // back to -1.
    editor.Saved();
    EXPECT_FALSE(editor.Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(editor.doc.undo_pos, -1);

    // Creating and undoing leaves a step that can only be redone, so the second save is tested on
    // the redo side alone.
    editor.CreateEntity("Invoice");
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Enabled(ID_EDIT_REDO));
    editor.Saved();
    EXPECT_FALSE(editor.Enabled(ID_EDIT_REDO)) << "the save destroyed what redo would bring back";
}

// The three boxes include both ends of the name line and of the trunk, while company stays where
// it is. The lines' points must therefore come back from the records as well as the boxes'
// positions.
TEST_F(UndoTest, ThreeBoxesMovedTogetherComeBackWithTheirLines)
{
    Editor editor;
    Schema s(editor);
    const std::vector<CPoint> name_points = s.name->points;
    const std::vector<CPoint> trunk_points = s.trunk->points;
    editor.Drag({s.person, s.text, s.party}, 40, 30);
    ASSERT_NE(s.name->points, name_points);

    ASSERT_TRUE(editor.Undo());

    EXPECT_EQ(s.person->point, (CPoint{600, 80}));
    EXPECT_EQ(s.text->point, (CPoint{1200, 80}));
    EXPECT_EQ(s.party->point, (CPoint{80, 80}));
    EXPECT_EQ(s.name->points, name_points);
    EXPECT_EQ(s.trunk->points, trunk_points);
    EXPECT_TRUE(editor.doc.undo_list.IsEmpty()) << "one undo takes the whole group";
    EXPECT_TRUE(editor.doc.modified);

    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(s.person->point, (CPoint{640, 110}));
    EXPECT_EQ(s.party->point, (CPoint{120, 110}));
    // The redo puts back one record per box, so the group of three can be undone again in one
    // step.
    EXPECT_EQ(editor.doc.undo_list.GetSize(), 3);
}

TEST_F(UndoTest, TwoDeletedBoxesComeBackDeselectedWithAllTheirLines)
{
    Editor editor;
    Schema s(editor);
    const int lines = editor.doc.lines.GetSize();
    editor.Select({s.company, s.text});
    // The 2 is the size of the group, which lets one undo restore both boxes. Each pass takes the
    // front of the selection, so the deletion itself must remove the box from it.
    for (int i = 0; i < 2; ++i)
        CDiagramEdit(editor.doc).DeleteBox(editor.doc.selected_boxes.front(), 2);
    // Company takes employer, staff, seat and its branch with it, and text takes name: five lines
    // in all.
    ASSERT_EQ(editor.doc.lines.GetSize(), lines - 5);

    ASSERT_TRUE(editor.Undo());

    EXPECT_TRUE(editor.doc.boxes.Contains(s.company) && editor.doc.boxes.Contains(s.text));
    EXPECT_FALSE(s.company->selected || s.text->selected);
    EXPECT_EQ(editor.doc.lines.GetSize(), lines);
    EXPECT_TRUE(s.trunk->branches.Contains(s.branch));
    // The seat line ran to this page reference, so its link to its partner is checked as well.
    // Exactly one entry in refs_from shows that the undo did not add the link twice.
    ASSERT_NE(s.to_address->ref_to, nullptr);
    EXPECT_EQ(s.to_address->ref_to->refs_from.GetSize(), 1);
    EXPECT_TRUE(editor.doc.trash_boxes.empty() && editor.doc.trash_lines.empty());
    EXPECT_TRUE(editor.doc.undo_list.IsEmpty());
}

TEST_F(UndoTest, ARestoredAttributeTakesTheLastPositionOfItsEntity)
{
    Editor editor;
    Schema s(editor);
    // Deleting text takes the name attribute along, and employer moves up from position 1 to 0.
    CDiagramEdit(editor.doc).DeleteBox(s.text, 1);
    EXPECT_EQ(s.employer->my_pos, 0);

    ASSERT_TRUE(editor.Undo());

    EXPECT_EQ(s.person->normal_max, 2) << "the number of its attribute lines";
    EXPECT_EQ(s.employer->my_pos, 0);
    // The undo does not put name back at its old position 0. It is appended, so employer keeps 0
    // and name gets 1, and it is also last in the attached lines and in the document's lines.
    EXPECT_EQ(s.name->my_pos, 1);
    EXPECT_EQ(s.person->attached_lines[s.person->attached_lines.GetSize() - 1], s.name);
    EXPECT_EQ(editor.doc.lines[editor.doc.lines.GetSize() - 1], s.name);
}

TEST_F(UndoTest, ADeletedEntityNumbersItsOwnAttributesAfresh)
{
    Editor editor;
    Schema s(editor);
    // The undo must count the attributes anew and not go on from this value: with 5 kept, the
    // positions would not come out as 0 and 1 with a maximum of 2.
    s.person->normal_max = 5; // advanced by undone creations
    CDiagramEdit(editor.doc).DeleteBox(s.person, 1);

    ASSERT_TRUE(editor.Undo());

    EXPECT_EQ(s.person->normal_max, 2);
    EXPECT_EQ(s.name->my_pos, 0);
    EXPECT_EQ(s.employer->my_pos, 1);
    EXPECT_EQ(s.person->attr_names, (std::vector<std::string>{"name", "employer"}));
}

TEST_F(UndoTest, ATrunkWithTwoBranchesComesBackWhole)
{
    struct Case
    {
        const char *name;
        std::function<void(Editor &, Schema &)> Delete;
    };
    // Both ways remove the trunk together with its branches, once directly and once through the
    // box it starts from. One undo has to bring back all three lines in either case.
    const Case cases[] = {
        {"the trunk deleted", [](Editor &e, Schema &s) { CDiagramEdit(e.doc).DeleteLine(s.trunk); }},
        {"the supertype deleted", [](Editor &e, Schema &s) { CDiagramEdit(e.doc).DeleteBox(s.party, 1); }},
    };
    for (const Case &c : cases) {
        // Each case needs a document of its own, since the deletion and its undo change the one
        // they work on.
        Editor editor;
        Schema s(editor);
        CInherit &second = editor.diagram.Branch(*s.trunk, *s.address);
        second.points = {{180, 300}, {180, 700}, {80, 700}};
        c.Delete(editor, s);
        ASSERT_FALSE(editor.doc.lines.Contains(&second)) << c.name;

        ASSERT_TRUE(editor.Undo()) << c.name;

        EXPECT_TRUE(editor.doc.lines.Contains(s.trunk)) << c.name;
        EXPECT_EQ(s.trunk->branches.GetSize(), 2) << c.name;
        EXPECT_TRUE(s.trunk->branches.Contains(s.branch) && s.trunk->branches.Contains(&second)) << c.name;
        EXPECT_TRUE(s.company->attached_lines.Contains(s.branch)) << c.name;
        EXPECT_TRUE(editor.doc.undo_list.IsEmpty()) << c.name;
    }
}

// With next_id at n, Contract uses n and leaves max_eid at n + 1. The undo frees the name but does
// not lower max_eid, so Invoice gets n + 1 and n is not given out again.
TEST_F(UndoTest, ACreatedEntityLeavesItsNameButNotItsIdentifier)
{
    Editor editor;
    Schema s(editor);
    const int next_id = editor.doc.max_eid;
    CEntity &contract = editor.CreateEntity("Contract");

    ASSERT_TRUE(editor.Undo());

    EXPECT_FALSE(editor.doc.boxes.Contains(&contract));
    EXPECT_EQ(std::ranges::count(editor.doc.used_names, "Contract"), 0);
    EXPECT_EQ(editor.doc.max_eid, next_id + 1);
    EXPECT_EQ(editor.CreateEntity("Invoice").id, next_id + 1);
}

TEST_F(UndoTest, ARenamedEntityGetsItsOldNameBackInTheNameList)
{
    Editor editor;
    Schema s(editor);
    // The handler plays the part of the dialog: it changes the fields and returns what
    // AcceptEntityProper decides about them.
    ui.on_entity_proper = [](EntityProperFields &fields) {
        fields.name = "Human";
        fields.description = "a person";
        return AcceptEntityProper(fields);
    };
    s.person->EditProperties(editor.doc);
    ASSERT_EQ(s.person->name, "Human");

    ASSERT_TRUE(editor.Undo());

    EXPECT_EQ(s.person->name, "Person");
    EXPECT_EQ(s.person->description, "");
    // A count of exactly 1 catches both a name that was not put back and one that was listed
    // twice.
    EXPECT_EQ(std::ranges::count(editor.doc.used_names, "Person"), 1);
    EXPECT_EQ(std::ranges::count(editor.doc.used_names, "Human"), 0);

    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(s.person->name, "Human");
    EXPECT_EQ(std::ranges::count(editor.doc.used_names, "Human"), 1);
    EXPECT_EQ(std::ranges::count(editor.doc.used_names, "Person"), 0);
}

TEST_F(UndoTest, ADeletedTargetGetsItsPartnersAndItsNumberBack)
{
    Editor editor;
    Schema s(editor);
    // Read the partner before the deletion, which sets ref_to to null.
    CComposit *target = s.to_address->ref_to;
    CDiagramEdit(editor.doc).DeleteBox(target, 1);
    ASSERT_EQ(s.to_address->ref_to, nullptr);

    ASSERT_TRUE(editor.Undo());

    EXPECT_EQ(s.to_address->ref_to, target);
    EXPECT_TRUE(target->refs_from.Contains(s.to_address));
    // Unlike a restored attribute line, the target returns to its old place in the list. Appending
    // it would put it after the partner of to_party and change the reference numbers.
    EXPECT_EQ(editor.doc.ref_targets.Find(target), 0) << "reference number 1 again";
}

TEST_F(UndoTest, AnUndoneCreationTakesAPageReferenceOutOfTheTargets)
{
    Editor editor;
    Schema s(editor);
    auto *reference = new CComposit(&editor.view, 0);
    editor.doc.boxes.Add(reference);
    // The record is made before the box becomes a target, so the undo cannot rely on the record
    // alone and has to look at the target list as it is now.
    editor.Created(reference);
    // Its line was drawn and undone: the box stays a target without a line.
    editor.doc.ref_targets.Add(reference);
    reference->is_target = 1;

    ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.doc.ref_targets.Contains(reference));

    ASSERT_TRUE(editor.Redo());
    // Schema's two targets hold indexes 0 and 1, so the redone box is back at 2.
    EXPECT_EQ(editor.doc.ref_targets.Find(reference), 2);
}

// The target's first line deleted, a second drawn; both undone and redone:
// redoing the deletion takes the box off the targets, redoing the new line
// must put it back, as drawing it did.
TEST_F(UndoTest, ARedoneLineFromAPageReferenceMakesItATargetAgain)
{
    Editor editor;
    Schema s(editor);
    CComposit *target = s.to_address->ref_to;
    // This is the target's only line, which is why deleting it also takes the target off the list.
    CConnector *first = target->attached_lines[0];
    CDiagramEdit(editor.doc).DeleteLine(first);
    ASSERT_FALSE(editor.doc.ref_targets.Contains(target));
    DrawLineFrom(editor, *target, *s.party);

    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Redo());
    ASSERT_TRUE(editor.Redo());

    // After two undos and two redos the first line is deleted again and the drawn one is back,
    // which leaves one line attached.
    EXPECT_EQ(target->attached_lines.GetSize(), 1);
    EXPECT_TRUE(editor.doc.ref_targets.Contains(target));
}

// The same, the second line undone before the deletion is undone and
// redone: the box stays the target its undone line left, at its number.
TEST_F(UndoTest, ARedoneDeletionKeepsATargetWhoseLaterLineWasUndone)
{
    Editor editor;
    Schema s(editor);
    CComposit *target = s.to_address->ref_to;
    CDiagramEdit(editor.doc).DeleteLine(target->attached_lines[0]);
    DrawLineFrom(editor, *target, *s.party);
    ASSERT_TRUE(editor.Undo());
    // The number is read here and not assumed: the deletion took the target off and the drawing
    // added it at the end, so it need not be the number it started with.
    const int number = editor.doc.ref_targets.Find(target);
    ASSERT_GE(number, 0);

    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Redo());

    EXPECT_TRUE(target->attached_lines.IsEmpty());
    EXPECT_EQ(editor.doc.ref_targets.Find(target), number);
}

// Two lines from one target to a box that is deleted: the target leaves the
// list with them, and a redone deletion takes it off again.
TEST_F(UndoTest, ARedoneDeletionTakesATargetOffWithAllItsLines)
{
    Editor editor;
    // Built without Schema, so that the target's two lines both lead to the one box that is
    // deleted. Losing a single line would not be enough to take it off the list.
    DiagramBuilder &d = editor.diagram;
    CEntity &end = d.Entity("End", 20);
    CComposit &target = d.PageReference(1);
    d.Attribute(target, "", end);
    d.Attribute(target, "", end);
    editor.doc.ref_targets.Add(&target);
    editor.ListNames();
    CDiagramEdit(editor.doc).DeleteBox(&end, 1);
    ASSERT_FALSE(editor.doc.ref_targets.Contains(&target));

    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.doc.ref_targets.Contains(&target));
    ASSERT_TRUE(editor.Redo());
    EXPECT_FALSE(editor.doc.ref_targets.Contains(&target));
}

TEST_F(UndoTest, AnUndoneCreatedBoxTakesTheLinesItGotWithoutRecords)
{
    Editor editor;
    Schema s(editor);
    CEntity &contract = editor.CreateEntity("Contract");
    // A line the split tool would add records nothing.
    CNormal &line = editor.diagram.Attribute(*s.person, "contract", contract);
    // The builder's line is not recorded, so the entity's list of attribute names is brought in
    // step by hand.
    s.person->attr_names.push_back("contract");

    ASSERT_TRUE(editor.Undo());
    EXPECT_FALSE(editor.doc.lines.Contains(&line));
    // Only Schema's two attributes remain. The undo found the third through the box it was
    // attached to, as no record mentions it.
    EXPECT_EQ(s.person->normal_max, 2);

    ASSERT_TRUE(editor.Redo());
    // The redo has to bring back the unrecorded line with the box, and the same objects return, so
    // the references taken before the undo can still be compared.
    EXPECT_TRUE(editor.doc.lines.Contains(&line));
    EXPECT_TRUE(contract.attached_lines.Contains(&line));
}

TEST_F(UndoTest, ADeletedNodeComesBackWithTheBranchesOnTheirPoint)
{
    Editor editor;
    Schema s(editor);
    // A node before the branch point: the branch starts at point 2.
    s.trunk->points = {{180, 180}, {180, 240}, {180, 300}, {600, 300}};
    s.branch->start_point_index = 2;
    const std::vector<CPoint> before = s.trunk->points;
    // The test writes the record itself and copies the points before DeleteNode changes them.
    // Taken afterwards, they would lack the node that the undo has to restore.
    CObjectInfo &record = editor.Push(UNDO_NODE_DELETED, ACTION_NODE, s.trunk);
    record.node_index = 1;
    record.node_x = 180;
    record.node_y = 240;
    record.old_points = before;
    ASSERT_TRUE(s.trunk->DeleteNode(1));
    // Removing point 1 shifts {180, 300} from index 2 to 1, and the branch must follow to stay on
    // its point. The undo shifts it back to 2 and the redo to 1 again.
    ASSERT_EQ(s.branch->start_point_index, 1);

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(s.trunk->points, before);
    EXPECT_EQ(s.branch->start_point_index, 2);

    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(s.trunk->points.size(), 3u);
    EXPECT_EQ(s.branch->start_point_index, 1);
}

TEST_F(UndoTest, ANewEditDropsWhatWasLeftToRedo)
{
    Editor editor;
    Schema s(editor);
    // Two creations, two undos and one redo leave the history in the middle, with Contract present
    // and Invoice still to redo. The note edit then has something on each side of it.
    editor.CreateEntity("Contract");
    editor.CreateEntity("Invoice");
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_TRUE(editor.Enabled(ID_EDIT_REDO)) << "one step is left to redo";

    ui.on_note_property = [](NotePropertyFields &fields) {
        fields.text = "edited";
        return true;
    };
    s.note->EditProperties(editor.doc);

    EXPECT_FALSE(editor.Enabled(ID_EDIT_REDO));
    EXPECT_TRUE(editor.doc.redo_list.IsEmpty());
    EXPECT_EQ(DocumentInvariants::Check(editor.doc), "");
}

TEST_F(UndoTest, StepsUndoneOneByOneAreRedoneInTheirOrder)
{
    Editor editor;
    Schema s(editor);
    CEntity &contract = editor.CreateEntity("Contract");
    CNormal &party = editor.CreateAttribute(contract, *s.party);
    editor.Drag({&contract}, 100, 0);
    CDiagramEdit(editor.doc).DeleteBox(s.party, 1);
    // A second document goes through the same four steps and is never undone. Its saved file is
    // what the first one must match after all its steps were undone and redone.
    Editor expected;
    Schema s2(expected);
    CEntity &contract2 = expected.CreateEntity("Contract");
    expected.CreateAttribute(contract2, *s2.party);
    expected.Drag({&contract2}, 100, 0);
    CDiagramEdit(expected.doc).DeleteBox(s2.party, 1);

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(editor.Undo()) << i;
    EXPECT_FALSE(editor.doc.boxes.Contains(&contract));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(editor.Redo()) << i;
    // A fifth redo must be refused, as only four steps were made.
    EXPECT_FALSE(editor.Redo());
    // The attribute ran from Contract to Party, so the redone deletion of Party, the last step,
    // takes it away again.
    EXPECT_FALSE(editor.doc.lines.Contains(&party));

    // Saving comes last because it ends the history.
    EXPECT_EQ(editor.Saved(), expected.Saved());
}

// Undo followed by redo leaves the very file the step had made, for every
// kind of record; where the undo rules restore everything the file holds,
// the undo alone gives back the file from before the step.
TEST_F(UndoTest, UndoThenRedoGivesTheSameFile)
{
    struct Case
    {
        const char *name;
        std::function<void(Editor &, Schema &, ScriptedUserInterface &)> Edit;
        // False where an undo may leave the document arranged differently from before. A restored
        // attribute line, for example, goes to the end of its lists, so only the file after the
        // redo is compared.
        bool undo_restores_the_file;
    };
    const Case cases[] = {
        {"three boxes moved",
         [](Editor &e, Schema &s, auto &) {
             e.Drag({s.person, s.text, s.party}, 40, 30);
         },
         true},
        {"a node dragged",
         [](Editor &e, Schema &s, auto &) {
             // The old points are stored before MovePoint changes them; the other hand-made
             // records that keep old values follow the same order.
             e.Push(UNDO_LINE, ACTION_MOVED, s.name).old_points = s.name->points;
             s.name->MovePoint(1, 20, 0);
         },
         true},
        {"colours of a box and a line",
         [](Editor &e, Schema &s, auto &) {
             // Both records carry a group size of 2, so the single undo below must give the box
             // and the line their old colours together.
             CObjectInfo &box = e.Push(UNDO_BOX, ACTION_COLORS, s.person, 2);
             box.old_obj_color = s.person->obj_color;
             box.old_txt_color = s.person->txt_color;
             CObjectInfo &line = e.Push(UNDO_LINE, ACTION_COLORS, s.name, 2);
             line.old_obj_color = s.name->obj_color;
             line.old_txt_color = s.name->txt_color;
             s.person->obj_color = s.name->obj_color = RGB(255, 0, 0);
             s.person->txt_color = s.name->txt_color = RGB(0, 0, 255);
         },
         true},
        {"a node added",
         [](Editor &e, Schema &s, auto &) {
             // ASSERT_TRUE in a lambda returns from the lambda only, not from the test. If it
             // fails here, no record is pushed and the check for an empty undo list further down
             // ends the test.
             int index = -1;
             ASSERT_TRUE(
                 s.employer->InsertNode(s.employer->points[0].x, s.employer->points[0].y + 1, &index));
             // This record comes after the change, because the index of the new node is known only
             // once InsertNode has set it.
             CObjectInfo &record = e.Push(UNDO_NODE_ADDED, ACTION_NODE, s.employer);
             record.node_index = index;
         },
         false},
        {"a node deleted",
         [](Editor &e, Schema &s, auto &) {
             CObjectInfo &record = e.Push(UNDO_NODE_DELETED, ACTION_NODE, s.name);
             // Point 2 is {1000, 105}, an inner point of the four that Schema gives the line.
             record.node_index = 2;
             record.old_points = s.name->points;
             ASSERT_TRUE(s.name->DeleteNode(2));
         },
         true},
        {"an identifier changed",
         [](Editor &e, Schema &s, auto &) {
             e.Push(UNDO_BOX, ACTION_IDENTIFIER, s.person).old_id = s.person->id;
             s.person->id = 99;
         },
         true},
        {"entity properties",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             ui.on_entity_proper = [](EntityProperFields &f) {
                 f.name = "Human";
                 f.abstract = true;
                 f.prefix = "h";
                 return AcceptEntityProper(f);
             };
             s.person->EditProperties(e.doc);
         },
         true},
        {"defined type properties",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             ui.on_def_proper = [](DefProperFields &f) {
                 f.name = "Amount";
                 return AcceptDefProper(f);
             };
             s.money->EditProperties(e.doc);
         },
         true},
        {"simple type properties",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             ui.on_simple_proper = [](SimpleProperFields &f) {
                 f.type = SIMPLE_REAL;
                 return true;
             };
             s.number->EditProperties(e.doc);
         },
         true},
        {"constructed type properties",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             ui.on_construt_proper = [](ConstrutProperFields &f) {
                 f.name = "Colour";
                 f.type = false;
                 f.enum_list = {"red", "green"};
                 return ConstrutProperAccept(f);
             };
             s.choice->EditProperties(e.doc);
         },
         true},
        {"note text",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             ui.on_note_property = [](NotePropertyFields &f) {
                 f.text = "see page 2";
                 return true;
             };
             s.note->EditProperties(e.doc);
         },
         true},
        {"attribute properties",
         [](Editor &, Schema &s, ScriptedUserInterface &ui) {
             ui.on_normal_proper = [](NormalProperFields &f) {
                 f.name = "full_name";
                 f.aggregate = true;
                 f.aggr_type = AGGR_LIST;
                 f.is_bound_on = true;
                 f.bound_low = 1;
                 f.bound_hi = 3;
                 return AcceptNormalProper(f);
             };
             s.name->EditProperties();
         },
         true},
        {"a page reference's partner",
         [](Editor &e, Schema &s, ScriptedUserInterface &ui) {
             // The handler looks the partner up in the document being edited, so it captures that
             // editor and schema. Each call of Edit installs a new handler, which keeps one copy
             // from using the targets of another. Here chosen becomes 1, the index of the partner
             // of to_party.
             ui.on_composit_proper = [&e, &s](CompositProperFields &f) {
                 f.chosen = e.doc.ref_targets.Find(s.to_party->ref_to);
                 return true;
             };
             s.to_address->EditProperties(e.doc);
         },
         true},
        {"an entity created", [](Editor &e, Schema &, auto &) { e.CreateEntity("Contract", 900, 900); },
         false},
        {"an attribute created",
         [](Editor &e, Schema &s, auto &) { e.CreateAttribute(*s.address, *s.number); }, false},
        {"an entity created before a box that came without a record (the split tool's)",
         [](Editor &e, Schema &, auto &) {
             // Contract stands ahead of the simple type in the list of boxes. A redo that simply
             // appended it would swap the two.
             e.CreateEntity("Contract", 900, 900);
             e.diagram.Simple(SIMPLE_BOOLEAN);
         },
         false},
        {"a box with lines deleted",
         [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteBox(s.company, 1); }, false},
        {"two boxes deleted",
         [](Editor &e, Schema &s, auto &) {
             // The group is deleted through the selection, as both passes read selected_boxes;
             // without Select the list would have no front to take.
             e.Select({s.person, s.address});
             for (int i = 0; i < 2; ++i)
                 CDiagramEdit(e.doc).DeleteBox(e.doc.selected_boxes.front(), 2);
         },
         false},
        {"an attribute deleted", [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteLine(s.name); },
         false},
        {"a branch deleted", [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteLine(s.branch); },
         false},
        {"a trunk deleted", [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteLine(s.trunk); },
         false},
        {"a target deleted",
         [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteBox(s.to_address->ref_to, 1); }, false},
        {"an arriving page reference deleted",
         [](Editor &e, Schema &s, auto &) { CDiagramEdit(e.doc).DeleteBox(s.to_address, 1); }, false},
    };
    for (const Case &c : cases) {
        // Three equal documents: before is never edited, after is edited and saved, and again goes
        // through undo and redo. The edited file must come from after, since saving again at that
        // point would destroy the history under test.
        Editor before, after, again;
        Schema sb(before), sa(after), sg(again);
        c.Edit(after, sa, ui);
        c.Edit(again, sg, ui);
        // An edit that left no record would make the undo below meaningless, so the case stops
        // here.
        ASSERT_FALSE(again.doc.undo_list.IsEmpty()) << c.name;
        const std::string original = before.Saved();
        const std::string edited = after.Saved();
        // If the edit did not show in the file, the comparisons below would pass even when undo
        // and redo did nothing.
        ASSERT_NE(edited, original) << c.name << ": the step changes the file";

        ASSERT_TRUE(again.Undo()) << c.name;
        if (c.undo_restores_the_file) {
            // A second copy to save, since a save ends the history.
            Editor undone;
            Schema su(undone);
            c.Edit(undone, su, ui);
            ASSERT_TRUE(undone.Undo()) << c.name;
            EXPECT_EQ(undone.Saved(), original) << c.name;
        }
        ASSERT_TRUE(again.Redo()) << c.name;
        // One redo must use up the whole step, including the cases that push several records.
        EXPECT_FALSE(again.Enabled(ID_EDIT_REDO)) << c.name;
        EXPECT_EQ(again.Saved(), edited) << c.name;
    }
}
