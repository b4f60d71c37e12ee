/*
 * A seeded generator picks edits and applies them to a small prebuilt diagram, so a seed decides
 * which picks are drawn. The test calls Step in a loop; Step runs one entry of its table and
 * returns that entry's name, and the test then checks the whole document and the mismatch text.
 * Edits that go through a dialog work in two parts: the step stores its answer in a field, and a
 * callback set in the constructor hands it over when the dialog is asked for. An edit that draws
 * an unsuitable box or line does nothing, and the step still counts.
 */
#include "Editor.h"
#include "support/DocumentDump.h"
#include "support/DocumentInvariants.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/CompositProperFields.h"
#include "symbols/EntityProperFields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

// Random recorded edits, undos and redos on one document: after each step
// the invariants hold, and undoing a few steps then redoing as many gives
// back the same diagram.
class UndoSequence
{
public:
    // The callbacks set below capture this, and doc refers to the object's own editor, so a copy
    // would still act on the original.
    UndoSequence(const UndoSequence &) = delete;
    UndoSequence &operator=(const UndoSequence &) = delete;
    UndoSequence(unsigned seed, ScriptedUserInterface &ui) : random(seed)
    {
        ui.on_entity_proper = [this](EntityProperFields &fields) {
            fields.name = next_name;
            return AcceptEntityProper(fields);
        };
        ui.on_composit_proper = [this](CompositProperFields &fields) {
            fields.chosen = next_target;
            return true;
        };
        DiagramBuilder &d = editor.diagram;
        CEntity &a = d.Entity("A", 20);
        CEntity &b = d.Entity("B", 21);
        d.Simple(SIMPLE_STRING);
        d.Note();
        // Three points give the line an inner node from the start, which CreateBranch and the
        // deleting half of EditNode both need.
        d.Inherit(a, b).points = {{100, 100}, {100, 300}, {300, 300}};
        CComposit &jump = d.Jump(a);
        // ChoosePartner does nothing while ref_targets is empty, so one target is listed here.
        doc.ref_targets.Add(jump.ref_to);
        editor.ListNames();
    }

    // The step's name, for the failure message.
    std::string Step()
    {
        struct Edit
        {
            const char *name;
            std::function<void()> run;
        };
        const Edit edits[] = {
            {"create an entity",
             [&] { editor.CreateEntity("E" + std::to_string(++counter), Pick(2000), Pick(2000)); }},
            {"create an attribute", [&] { CreateAttribute(); }},
            {"create an inheritance line", [&] { CreateInherit(); }},
            {"create a ONEOF branch", [&] { CreateBranch(); }},
            {"drag a box",
             [&] {
                 if (CBaseRect *box = AnyBox())
                     editor.Drag({box}, Pick(50), Pick(50));
             }},
            {"delete boxes", [&] { DeleteBoxes(); }},
            {"delete a line",
             [&] {
                 if (CConnector *line = AnyLine())
                     CDiagramEdit(doc).DeleteLine(line);
             }},
            {"rename an entity", [&] { Rename(); }},
            {"choose a partner", [&] { ChoosePartner(); }},
            {"edit a node", [&] { EditNode(); }},
            {"undo",
             [&] {
                 // Pick(4) gives 0 to 3 and the loop includes zero, so this makes one to four
                 // calls. Running past the end of the history is part of the test.
                 for (int i = Pick(4); i >= 0; --i)
                     editor.Undo();
             }},
            {"redo",
             [&] {
                 for (int i = Pick(4); i >= 0; --i)
                     editor.Redo();
             }},
            {"undo and redo", [&] { UndoAndRedo(); }},
            {"save", [&] { editor.Saved(); }},
        };
        // "save" must stay the last entry. With 14 entries, one step in 50 on average takes index
        // 13, and the others draw from 0 to 12, so a new edit belongs above it.
        const std::size_t count = std::size(edits);
        // Saves end the history: rarely.
        const Edit &edit = edits[Pick(50) == 0 ? count - 1 : static_cast<std::size_t>(Pick(count - 1))];
        edit.run();
        return edit.name;
    }

    Editor editor;
    // Must be declared after editor, since members are initialised in declaration order.
    CVorlinDoc &doc = editor.doc;
    // Empty as long as each undo and redo round trip has matched; UndoAndRedo fills it and the
    // test reads it after every step.
    std::string mismatch;

private:
    // Gives 0 to n - 1. n must not be zero, so callers rule out empty lists first.
    int Pick(std::size_t n) { return static_cast<int>(random() % n); }
    CBaseRect *AnyBox() { return doc.boxes.IsEmpty() ? nullptr : doc.boxes[Pick(doc.boxes.GetSize())]; }
    CConnector *AnyLine() { return doc.lines.IsEmpty() ? nullptr : doc.lines[Pick(doc.lines.GetSize())]; }
    // Draws one box and gives null if it is not an entity, without trying again.
    CEntity *AnyEntity()
    {
        CBaseRect *box = AnyBox();
        return box && box->kind == 'a' ? static_cast<CEntity *>(box) : nullptr;
    }

    void CreateAttribute()
    {
        CEntity *from = AnyEntity();
        CBaseRect *to = AnyBox();
        if (from && to && to->kind != 'n' && to->kind != 'm')
            editor.CreateAttribute(*from, *to);
    }

    void CreateInherit()
    {
        CEntity *from = AnyEntity();
        CEntity *to = AnyEntity();
        if (!from || !to)
            return;
        auto *line = new CInherit(&editor.view, false);
        line->start_rect = from;
        line->end_rect = to;
        line->points = {from->point, {from->Left(), to->Top()}, to->point};
        // The line takes the target's current inherit_max as its position and the counter moves
        // on: with inherit_max at 2, my_pos is 2 and the next line gets 3.
        line->my_pos = to->inherit_max++;
        doc.lines.Add(line);
        from->attached_lines.Add(line);
        to->attached_lines.Add(line);
        editor.Created(static_cast<CConnector *>(line));
    }

    void CreateBranch()
    {
        CConnector *line = AnyLine();
        CEntity *to = AnyEntity();
        if (!line || line->kind != 'I' || !to || to == line->start_rect)
            return;
        auto *trunk = static_cast<CInherit *>(line);
        // A branch may have been drawn, so move to its parent: new branches are always added to
        // the trunk.
        if (trunk->parent)
            trunk = trunk->parent;
        // The branch starts at the trunk's points[1], which is an inner node only with three or
        // more points. An entity the trunk or one of its branches already ends at is refused.
        if (trunk->points.size() < 3 || trunk->end_rect == to)
            return;
        for (const CInherit *branch : trunk->branches)
            if (branch->end_rect == to)
                return;
        CInherit &branch = editor.diagram.Branch(*trunk, *to);
        branch.points = {trunk->points[1], to->point};
        editor.Created(static_cast<CConnector *>(&branch));
    }

    void DeleteBoxes()
    {
        CBaseRect *first = AnyBox();
        CBaseRect *second = AnyBox();
        if (!first)
            return;
        if (second == first)
            second = nullptr;
        editor.Select({first});
        if (second) {
            second->selected = true;
            doc.selected_boxes.push_back(second);
        }
        // The count is taken before the loop because the selection is expected to shrink: each
        // pass deletes whichever box is then in front, and each call gets the original total.
        const int n = static_cast<int>(doc.selected_boxes.size());
        for (int i = 0; i < n; ++i)
            CDiagramEdit(doc).DeleteBox(doc.selected_boxes.front(), n);
    }

    void Rename()
    {
        CEntity *entity = AnyEntity();
        if (!entity)
            return;
        // Set before EditProperties, whose dialog callback reads it. The counter is shared with
        // entity creation, so generated names don't repeat: E1, then R2.
        next_name = "R" + std::to_string(++counter);
        entity->EditProperties(doc);
    }

    void ChoosePartner()
    {
        CBaseRect *box = AnyBox();
        if (!box || box->kind != 'm' || box->is_target || doc.ref_targets.IsEmpty())
            return;
        // An index into ref_targets, handed over by the callback as fields.chosen.
        next_target = Pick(doc.ref_targets.GetSize());
        box->EditProperties(doc);
    }

    // The node tools' records: a deletion is recorded before the line may
    // refuse it.
    void EditNode()
    {
        CConnector *line = AnyLine();
        if (!line)
            return;
        if (line->points.size() >= 3) {
            CObjectInfo &record = editor.Push(UNDO_NODE_DELETED, ACTION_NODE, line);
            record.node_index = 1;
            // The points must be stored before DeleteNode changes them.
            record.old_points = line->points;
            line->DeleteNode(1);
            return;
        }
        // A line of two points gets a node at its middle: (100, 100) and (100, 300) give (100,
        // 200). Here the record follows the change, as the index is known only once InsertNode
        // succeeds.
        const CPoint a = line->points[0], b = line->points[1];
        int index = -1;
        if (line->InsertNode((a.x + b.x) / 2, (a.y + b.y) / 2, &index))
            editor.Push(UNDO_NODE_ADDED, ACTION_NODE, line).node_index = index;
    }

    void UndoAndRedo()
    {
        auto history = [this] {
            return " with " + std::to_string(doc.undo_list.GetSize()) + " records to undo and " +
                   std::to_string(doc.redo_list.GetSize()) + " to redo\n";
        };
        // The record counts are compared along with the diagram, so a round trip that restores the
        // drawing but loses a record also fails.
        const std::string before = history() + DocumentDump::Text(doc);
        int undone = 0;
        // Only successful undos are counted: if four are wanted and the third call returns false,
        // undone is 2 and two redos follow.
        for (int wanted = 1 + Pick(5); undone < wanted && editor.Undo(); ++undone) {
        }
        for (int i = 0; i < undone; ++i)
            editor.Redo();
        if (const std::string after = history() + DocumentDump::Text(doc); after != before)
            mismatch =
                "after " + std::to_string(undone) + " undos and redos:\n" + after + "\ninstead of\n" + before;
    }

    std::mt19937 random;
    int counter = 0;
    std::string next_name;
    int next_target = -1;
};

} // namespace

// CI runs three fixed seeds; VORLIN_SEED and VORLIN_STEPS run another seed,
// longer, by hand.
TEST(UndoSequence, RandomEditsUndosAndRedosKeepTheDocumentSound)
{
    std::vector<unsigned> seeds = {1, 2, 3};
    int steps = 2000;
    // Replaces all three seeds with one. To reach a failure reported at step 2500, VORLIN_STEPS
    // must be at least 2501, because steps count from zero.
    if (const char *seed = std::getenv("VORLIN_SEED"))
        seeds = {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    if (const char *count = std::getenv("VORLIN_STEPS"))
        steps = std::atoi(count);
    ScriptedUserInterface ui;
    for (unsigned seed : seeds) {
        UndoSequence sequence(seed, ui);
        for (int step = 0; step < steps; ++step) {
            const std::string name = sequence.Step();
            // ASSERT_EQ leaves the test at the first failure, so the message names the step that
            // broke the document.
            ASSERT_EQ(DocumentInvariants::Check(sequence.doc), "")
                << "seed " << seed << ", step " << step << ": " << name;
            ASSERT_EQ(sequence.mismatch, "") << "seed " << seed << ", step " << step;
        }
    }
}
