/*
 * Drives an editor's view with pointer, key, timer and command input, then checks the effect on
 * the document: selection, current box or line, geometry, undo records and the questions or
 * dialogs raised. Boxes and lines come mostly from the diagram builder, which leaves the undo list
 * empty, so record counts reflect the gestures. The fixture gives a test one editor and a scripted
 * user interface; table-driven tests that change geometry or delete build a fresh editor for each
 * case, so cases do not build on each other. At the end a seeded random walk mixes the same
 * gestures, once with orthogonal mode off and once with it on.
 */
#include "view/SelectionGestures.h"

#include "Editor.h"
#include "model/GlobalOptions.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/EntityProperFields.h"
#include "symbols/NormalProperFields.h"
#include "view/HighlightPulse.h"
#include "view/KeyInput.h"
#include "view/ToolCodes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The view's sheet: 2 x 2 pages of 297 x 210 mm.
constexpr int sheet_width = 5940;
// Coordinates are tenths of a millimetre: two pages of 210 mm make 2 * 210 * 10 = 4200, as two of
// 297 mm make the width of 5940.
constexpr int sheet_height = 4200;

class SelectionGesturesTest : public ::testing::Test
{
protected:
    // With dynamic selection off, a band selects when the button is released; the live band test
    // turns it on for itself.
    SelectionGesturesTest() { doc.dynamic_selection = false; }

    // The default 100 x 60 size is built into the press points of the tests: a box at (100, 100)
    // has its right edge at 200, its bottom at 160 and its middle at (150, 130).
    CSimple &Box(int x, int y, int cx = 100, int cy = 60)
    {
        CSimple &box = editor.diagram.Simple(SIMPLE_INTEGER);
        box.point = {x, y};
        box.size = {cx, cy};
        return box;
    }

    // Sets the same 100 x 60 size as Box, so entities and simple boxes can be pressed at the same
    // offsets.
    CEntity &Entity(const std::string &name, int x, int y)
    {
        CEntity &entity = editor.diagram.Entity(name, 0);
        entity.point = {x, y};
        entity.size = {100, 60};
        // The name is entered in the document's list here; tests that build their own diagram with
        // named entities call ListNames instead.
        doc.used_names.push_back(name);
        return entity;
    }

    // An attribute line along the given points.
    CNormal &Line(CEntity &from, CBaseRect &to, std::vector<CPoint> points, const std::string &name = "a")
    {
        CNormal &line = editor.diagram.Attribute(from, name, to);
        line.points = std::move(points);
        // Keeps attr_names in the order the lines are added, so that an entry stands at its line's
        // position. The renumbering test depends on this when it expects p, r after q is deleted.
        from.attr_names.push_back(name);
        return line;
    }

    // The order counts: comparisons with this vector also check the sequence in which boxes
    // entered the selection.
    std::vector<CBaseRect *> Selected() const { return doc.selected_boxes; }
    int Records() const { return doc.undo_list.GetSize(); }

    // Members are initialised in the order they are declared. The mode flag and the scripted
    // interface are therefore in place before the editor is built, and doc and view can bind to an
    // editor that already exists.
    FlagScope straight{orthogonal_mode, false};
    ScriptedUserInterface ui;
    Editor editor;
    CVorlinDoc &doc = editor.doc;
    CVorlinView &view = editor.view;
};

// The box's left, top, width and height.
CRect Geometry(const CBaseRect &box)
{
    // The right and bottom fields of this rectangle carry the width and height, not coordinates.
    // Expected values must be written the same way: a box at (100, 100) of 200 x 60 is {100, 100,
    // 200, 60}.
    return {box.point.x, box.point.y, box.size.cx, box.size.cy};
}

} // namespace

// Creating an entity and undoing it leaves an empty undo list with one step to redo. That makes
// both halves visible: a click that recorded something would raise the count, and one that counted
// as an edit would disable redo.
TEST_F(SelectionGesturesTest, AClickSelectsTheBoxAndLeavesNoUndoRecordNorLosesTheRedoStep)
{
    CSimple &box = Box(100, 100);
    editor.CreateEntity("Entity1", 1000, 1000);
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Enabled(ID_EDIT_REDO));

    editor.Click({150, 130});

    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&box});
    EXPECT_EQ(doc.current_box, &box);
    EXPECT_TRUE(box.selected);
    EXPECT_EQ(Records(), 0);
    EXPECT_TRUE(editor.Enabled(ID_EDIT_REDO));
    EXPECT_EQ(view.tool, TOOL_NONE);
    EXPECT_TRUE(doc.modified);

    // A drag that comes back to where it started leaves none either.
    editor.DragAlong({150, 130}, {{200, 180}, {150, 130}});
    EXPECT_EQ(Records(), 0);
    EXPECT_EQ(Geometry(box), (CRect{100, 100, 100, 60}));
}

// The two moves add up to (40, 20) from the press point, so the entity goes from (100, 100) to
// (140, 120) and the line's first point from (200, 120) to (240, 140).
TEST_F(SelectionGesturesTest, ADragMovesTheBoxWithItsLinesAndOneUndoTakesItBack)
{
    CEntity &from = Entity("A", 100, 100);
    CSimple &to = Box(600, 100);
    CNormal &line = Line(from, to, {{200, 120}, {600, 120}});
    editor.CreateEntity("Entity1", 1000, 1000);

    editor.DragAlong({150, 130}, {{170, 140}, {190, 150}});

    EXPECT_EQ(from.point, (CPoint{140, 120}));
    EXPECT_EQ(line.points.front(), (CPoint{240, 140}));
    // Creating the entity made the first record and the whole drag the second, however many moves
    // it had. Index 1 is therefore the drag.
    ASSERT_EQ(Records(), 2);
    EXPECT_EQ(doc.undo_list[1]->action, ACTION_MOVED);
    EXPECT_FALSE(editor.Enabled(ID_EDIT_REDO)) << "a drag is a new edit";

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(from.point, (CPoint{100, 100}));
    EXPECT_EQ(line.points, (std::vector<CPoint>{{200, 120}, {600, 120}}));
}

// The press at (500, 130) lies exactly on the right edge of b, which spans 400 to 500. With
// several boxes selected the handles do not count, so all three shift by (30, 20) and keep their
// sizes.
TEST_F(SelectionGesturesTest, APressOnOneOfSeveralSelectedBoxesMovesThemAllAndNeverResizes)
{
    CSimple &a = Box(100, 100);
    CSimple &b = Box(400, 100);
    CSimple &c = Box(700, 100);
    editor.Select({&a, &b, &c});

    // On b's right edge, where a single selected box would be resized.
    editor.DragAlong({500, 130}, {{530, 150}});

    EXPECT_EQ(Geometry(a), (CRect{130, 120, 100, 60}));
    EXPECT_EQ(Geometry(b), (CRect{430, 120, 100, 60}));
    EXPECT_EQ(Geometry(c), (CRect{730, 120, 100, 60}));
    // One record per box, each carrying the size of the group; a single undo then takes back all
    // three moves.
    ASSERT_EQ(Records(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.undo_list[i]->group_size, 3);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Geometry(a), (CRect{100, 100, 100, 60}));
    EXPECT_EQ(Geometry(c), (CRect{700, 100, 100, 60}));
}

// The box spans (100, 100) to (300, 160) and each drag is (30, 20). An edge follows only its own
// axis: the right edge gives width 230 and leaves the height at 60. For the top-left corner the
// opposite corner stays fixed, since 130 + 170 = 300 and 120 + 40 = 160.
TEST_F(SelectionGesturesTest, TheHandlesOfTheOneSelectedBoxResizeIt)
{
    struct Case
    {
        const char *name;
        CPoint press;
        CRect expected;
    };
    const Case cases[] = {
        {"right", {300, 130}, {100, 100, 230, 60}},
        {"bottom", {200, 160}, {100, 100, 200, 80}},
        {"top-left", {100, 100}, {130, 120, 170, 40}},
        {"inside", {150, 130}, {130, 120, 200, 60}},
    };
    for (const Case &c : cases) {
        // A new editor for each case, so that every press meets the box at its starting size.
        Editor other;
        CSimple &box = other.diagram.Simple(SIMPLE_REAL);
        box.point = {100, 100};
        box.size = {200, 60};
        other.Select({&box});
        other.DragAlong(c.press, {{c.press.x + 30, c.press.y + 20}});
        EXPECT_EQ(Geometry(box), c.expected) << c.name;
    }
}

// A move is shortened to what still fits, while a resize that would cross the edge is dropped on
// that axis. In the left edge case the pointer goes 200 to the left but the box has only 50 to
// give, so it stops at 0. In the right edge resize, width 100 + 70 would end at 5960, past 5940;
// the width stays 100 rather than growing to the 150 that would fit, while the height still takes
// its 10.
TEST_F(SelectionGesturesTest, TheDragClampKeepsTheBoxesOnTheSheet)
{
    struct Case
    {
        const char *name;
        std::vector<CRect> boxes; // left, top, width, height; all selected
        CPoint press;
        CPoint to;
        std::vector<CRect> expected;
    };
    const Case cases[] = {
        {"left edge", {{50, 300, 100, 60}}, {100, 330}, {-100, 330}, {{0, 300, 100, 60}}},
        {"top edge", {{300, 30, 100, 60}}, {350, 60}, {350, -500}, {{300, 0, 100, 60}}},
        {"right edge",
         {{sheet_width - 150, 300, 100, 60}},
         {sheet_width - 100, 330},
         {sheet_width + 400, 330},
         {{sheet_width - 100, 300, 100, 60}}},
        {"bottom edge",
         {{300, sheet_height - 100, 100, 60}},
         {350, sheet_height - 70},
         {350, sheet_height + 70},
         {{300, sheet_height - 60, 100, 60}}},
        {"the union of several stops at the edge",
         {{40, 300, 100, 60}, {400, 500, 100, 60}},
         {450, 530},
         {300, 530},
         {{0, 300, 100, 60}, {360, 500, 100, 60}}},
        {"a resize across the right edge is dropped",
         {{sheet_width - 150, 300, 100, 60}},
         {sheet_width - 50, 360},
         {sheet_width + 20, 370},
         {{sheet_width - 150, 300, 100, 70}}},
        {"a resize across the top edge is dropped",
         {{300, 10, 100, 60}},
         {350, 10},
         {380, -20},
         {{300, 10, 100, 60}}},
    };
    for (const Case &c : cases) {
        Editor other;
        std::vector<CBaseRect *> boxes;
        for (const CRect &r : c.boxes) {
            CSimple &box = other.diagram.Simple(SIMPLE_REAL);
            box.point = {r.left, r.top};
            // Here right and bottom are read as width and height, matching the table and Geometry.
            box.size = {r.right, r.bottom};
            boxes.push_back(&box);
            // A selected box is both listed in the document and flagged on itself, so setup by
            // hand has to do both.
            other.doc.selected_boxes.push_back(&box);
            box.selected = true;
        }
        other.doc.current_box = boxes.back();
        // In the case with two boxes the press is on the second, but the first, at 40, limits the
        // move. Both shift by 40 instead of 150, which keeps the 360 between them.
        other.DragAlong(c.press, {c.to});
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(Geometry(*boxes[i]), c.expected[i]) << c.name << ", box " << i;
    }
}

// In the calls below the flag after the points stands for Shift. The press toggles what lies under
// it and no drag follows, even when the pointer then moves as it does over b.
TEST_F(SelectionGesturesTest, ShiftTogglesBoxesAndLinesWithoutStartingADrag)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(400, 100);
    CNormal &line = Line(a, b, {{200, 120}, {400, 120}});
    editor.Click({150, 130});

    editor.DragAlong({450, 130}, {{500, 200}}, true);
    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&a, &b}));
    EXPECT_EQ(doc.current_box, &b);
    EXPECT_EQ(b.point, (CPoint{400, 100})) << "a Shift press moves nothing";

    editor.Click({450, 130}, true);
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&a});
    EXPECT_FALSE(b.selected);
    // Once b is taken out, the current box falls back to the one still selected instead of
    // pointing at a box outside the selection.
    EXPECT_EQ(doc.current_box, &a);

    editor.Click({300, 120}, true);
    EXPECT_EQ(doc.selected_lines, std::vector<CConnector *>{&line});
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&a}) << "the boxes stay selected";
    editor.Click({300, 120}, true);
    EXPECT_TRUE(doc.selected_lines.empty());
    EXPECT_FALSE(line.selected);
    EXPECT_EQ(Records(), 0);
}

// The second flag of Click is Ctrl. Only the current box changes; the selection keeps both its
// members and their order, and nothing is recorded.
TEST_F(SelectionGesturesTest, CtrlMakesTheBoxUnderThePointerTheReferenceOfTheSelection)
{
    CSimple &a = Box(100, 100);
    CSimple &b = Box(400, 100);
    editor.Select({&a, &b});
    ASSERT_EQ(doc.current_box, &b);

    editor.Click({150, 130}, false, true);

    EXPECT_EQ(doc.current_box, &a);
    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&a, &b}));
    EXPECT_EQ(Records(), 0);
}

// The click at (304, 200) is 4 units beside the vertical segment at x = 300, so it also shows that
// a line can be hit slightly off its path.
TEST_F(SelectionGesturesTest, AClickOnALineMakesItTheOnlySelectionAndTheCurrentLine)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(400, 100);
    CNormal &line = Line(a, b, {{200, 120}, {300, 120}, {300, 300}, {400, 300}});
    editor.Select({&a, &b});

    editor.Click({304, 200});

    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(doc.current_line, &line);
    EXPECT_EQ(doc.selected_lines, std::vector<CConnector *>{&line});
    EXPECT_TRUE(line.selected);
    EXPECT_EQ(Records(), 0);
}

TEST_F(SelectionGesturesTest, ANodeDragMovesTheNodeOfTheCurrentLineAndUndoPutsItBack)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(400, 400);
    CNormal &line = Line(a, b, {{200, 120}, {300, 120}, {300, 420}, {400, 420}});
    const std::vector<CPoint> before = line.points;
    // The line has to be current before its nodes can be dragged, so this click lands on its first
    // segment, away from the nodes.
    editor.Click({250, 120});

    editor.Click({300, 120});
    EXPECT_EQ(Records(), 0) << "a click on a node moves nothing";

    // The press hits the node at index 1. Its final place is the last pointer position, and the
    // two moves share one undo record of the line kind.
    editor.DragAlong({300, 120}, {{320, 110}, {340, 100}});
    EXPECT_EQ(line.points[1], (CPoint{340, 100}));
    EXPECT_EQ(view.tool, TOOL_NONE);
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(doc.undo_list[0]->obj_kind, UNDO_LINE);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(line.points, before);
}

// The label's offset is measured from the first point of the line. Dragging the label changes that
// offset alone and leaves the line's points as they were.
TEST_F(SelectionGesturesTest, TheLabelOfTheCurrentLineFollowsTheDrag)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CNormal &line = Line(a, b, {{200, 120}, {600, 120}}, "width");
    line.SetLabelRect({60, 30});
    editor.Click({400, 120});
    // Taken after the click has made the line current, so the expected offsets start from the
    // value the drag itself starts from.
    const CPoint offset = line.label_offset;
    // Inside the label, clear of the line.
    const CPoint grip{line.points[0].x + offset.x + 20, line.points[0].y + offset.y + 20};

    // Both moves are given relative to the grip, so the total is the last one, (40, 30), and not
    // the sum of the two.
    editor.DragAlong(grip, {{grip.x + 15, grip.y + 5}, {grip.x + 40, grip.y + 30}});

    EXPECT_EQ(line.label_offset, (CPoint{offset.x + 40, offset.y + 30}));
    EXPECT_EQ(line.points, (std::vector<CPoint>{{200, 120}, {600, 120}}));
    EXPECT_EQ(doc.current_line, &line);
}

// The band ends at (600, 500). The box called partly runs from 550 to 650 and is cut by it, while
// target ends at (300, 460) and fits. The box selected beforehand is dropped because Shift is not
// held.
TEST_F(SelectionGesturesTest, TheBandSelectsWhatLiesWhollyInsideItAtTheRelease)
{
    CEntity &inside = Entity("A", 200, 200);
    CSimple &partly = Box(550, 200);
    CSimple &target = Box(200, 400);
    CNormal &line = Line(inside, target, {{250, 260}, {250, 400}});
    CSimple &outside = Box(1000, 1000);
    editor.Select({&outside});

    editor.DragAlong({100, 100}, {{400, 400}, {600, 500}});

    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&inside, &target}));
    EXPECT_FALSE(partly.selected) << "a box the band covers only in part";
    EXPECT_FALSE(outside.selected);
    EXPECT_EQ(doc.selected_lines, std::vector<CConnector *>{&line});
    EXPECT_EQ(doc.current_box, &target);
    EXPECT_EQ(view.tool, TOOL_NONE);

    // With Shift the band adds and never lists a box twice.
    editor.DragAlong({150, 150}, {{1200, 1200}}, true);
    // New finds are appended behind the existing selection, so partly follows target although it
    // was added to the diagram earlier. The line, already selected, is neither listed again nor
    // toggled off.
    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&inside, &target, &partly, &outside}));
    EXPECT_EQ(doc.selected_lines.size(), 1u);
    EXPECT_EQ(Records(), 0);
}

// The band first reaches x = 800 and takes in both boxes, then shrinks to 400, which leaves out
// the one spanning 600 to 700. The selection has to follow in both directions before the button is
// released.
TEST_F(SelectionGesturesTest, TheLiveBandSelectsAndDeselectsAsItIsDrawn)
{
    doc.dynamic_selection = true;
    CSimple &near = Box(200, 200);
    CSimple &far = Box(600, 200);
    RecordingSurface surface;
    // Redraws requested by the view run the real drawing code against a recording surface, so
    // drawing takes place while the band is still changing the selection.
    view.on_redraw = [&] { view.DrawDiagram(surface); };

    editor.Press({100, 100});
    editor.MoveTo({800, 400});
    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&near, &far}));
    editor.MoveTo({400, 400});
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&near});
    EXPECT_FALSE(far.selected);
    editor.Release({400, 400});
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&near});
}

// Each selection is tried with both answers. The diagram starts with three boxes and two lines,
// both lines running from a to b; deleting a alone therefore leaves two boxes and no lines, and
// deleting one line leaves three boxes and one line.
TEST_F(SelectionGesturesTest, DeleteAsksFirstAndNoChangesNothing)
{
    struct Case
    {
        const char *name;
        int selection; // 0 one box, 1 one line, 2 two boxes
        const char *question;
        int boxes_left;
        int lines_left;
    };
    const Case cases[] = {
        {"one box", 0, "Вы действительно хотите удалить объект ?", 2, 0},
        {"one line", 1, "Вы действительно хотите удалить связь ?", 3, 1},
        {"several boxes", 2, "Вы действительно хотите удалить несколько объектов ?", 1, 0},
    };
    for (const Case &c : cases)
        for (int answer : {IDNO, IDYES}) {
            // A separate script for each run keeps the message count at exactly one for that run.
            ScriptedUserInterface script;
            Editor other;
            CEntity &a = other.diagram.Entity("A", 1);
            a.point = {100, 100};
            CSimple &b = other.diagram.Simple(SIMPLE_REAL);
            b.point = {400, 100};
            other.diagram.Simple(SIMPLE_STRING).point = {800, 800};
            CNormal &ab = other.diagram.Attribute(a, "x", b);
            ab.points = {{180, 120}, {400, 120}};
            other.diagram.Attribute(a, "y", b).points = {{180, 140}, {400, 140}};
            other.ListNames();
            if (c.selection == 0)
                other.Click({120, 110});
            else if (c.selection == 1)
                other.Click({300, 120});
            else
                other.Select({&a, &b});
            // Building and selecting may have marked the document as modified. Clearing the mark
            // here lets the No branch prove that the refused deletion did not set it.
            other.doc.SetModifiedFlag(false);
            script.answers = {answer};

            other.Key(VK_DELETE);

            const std::string name = std::string(c.name) + (answer == IDYES ? ", yes" : ", no");
            ASSERT_EQ(script.messages.size(), 1u) << name;
            EXPECT_EQ(script.messages[0].text, c.question) << name;
            // The second button of a Yes/No box is No, so pressing Enter at once keeps the
            // objects.
            EXPECT_EQ(script.messages[0].type, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) << name;
            if (answer == IDNO) {
                EXPECT_EQ(other.doc.boxes.GetSize(), 3) << name;
                EXPECT_EQ(other.doc.lines.GetSize(), 2) << name;
                EXPECT_TRUE(other.doc.undo_list.IsEmpty()) << name;
                EXPECT_FALSE(other.doc.modified) << name;
            } else {
                EXPECT_EQ(other.doc.boxes.GetSize(), c.boxes_left) << name;
                EXPECT_EQ(other.doc.lines.GetSize(), c.lines_left) << name;
                EXPECT_TRUE(other.doc.modified) << name;
                EXPECT_TRUE(other.doc.selected_boxes.empty()) << name;
                // One undo must bring back the boxes together with the lines that went with them.
                EXPECT_TRUE(other.Undo()) << name;
                EXPECT_EQ(other.doc.boxes.GetSize(), 3) << name;
                EXPECT_EQ(other.doc.lines.GetSize(), 2) << name;
            }
        }
}

// Three selections raise no question: an empty one, a box together with the current line, and two
// lines without a box. The script is given no answers, and both lines must still be there at the
// end.
TEST_F(SelectionGesturesTest, DeleteAsksNothingForSelectionsItDoesNotDelete)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(400, 100);
    CNormal &x = Line(a, b, {{200, 120}, {400, 120}}, "x");
    CNormal &y = Line(a, b, {{200, 140}, {400, 140}}, "y");

    editor.Key(VK_DELETE); // nothing selected
    editor.Click({300, 120});
    editor.Click({150, 130}, true); // a box with the current line
    editor.Key(VK_DELETE);
    editor.Select({});
    doc.selected_lines = {&x, &y}; // two lines, no box
    // The flags are set along with the list so that the two agree, as they do after a real
    // selection.
    x.selected = y.selected = true;
    editor.Key(VK_DELETE);

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc.lines.GetSize(), 2);
}

// A band puts the line in the selection without making it the current line, so Delete has to work
// from the selected lines. The second Delete finds nothing selected and must stay silent, which is
// why one answer is enough.
TEST_F(SelectionGesturesTest, DeleteTakesTheLineABandSelectedAndAskedOnlyOnce)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(400, 100);
    Line(a, b, {{250, 300}, {300, 300}});
    editor.DragAlong({230, 280}, {{320, 320}});
    ASSERT_EQ(doc.selected_lines.size(), 1u);
    ASSERT_EQ(doc.current_line, nullptr);
    ui.answers = {IDYES};

    editor.Key(VK_DELETE);
    editor.Key(VK_DELETE);

    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(doc.lines.IsEmpty());
}

// Positions count from 0 and normal_max is their number. Removing q at position 1 moves r from 2
// to 1, lowers normal_max from 3 to 2 and takes the name out of attr_names, so positions and names
// stay aligned.
TEST_F(SelectionGesturesTest, DeletingAnAttributeLineRenumbersTheLaterPositions)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CNormal &first = Line(a, b, {{200, 110}, {600, 110}}, "p");
    CNormal &second = Line(a, b, {{200, 130}, {600, 130}}, "q");
    CNormal &third = Line(a, b, {{200, 150}, {600, 150}}, "r");
    ASSERT_EQ(a.normal_max, 3);
    editor.Click({400, 130});
    ui.answers = {IDYES};

    editor.Key(VK_DELETE);

    EXPECT_FALSE(doc.lines.Contains(&second));
    EXPECT_EQ(first.my_pos, 0);
    EXPECT_EQ(third.my_pos, 1);
    EXPECT_EQ(a.normal_max, 2);
    EXPECT_EQ(a.attr_names, (std::vector<std::string>{"p", "r"}));
}

// One key press moves by 5 units. The box at x = 3 has only 3 left before the edge, so Left moves
// the whole selection by 3 and the other box goes from 400 to 397, keeping the distance. The
// document is marked as modified but no undo record is made.
TEST_F(SelectionGesturesTest, TheArrowKeysMoveTheSelectionHalfAMillimetreAndStopAtTheEdges)
{
    struct Case
    {
        int key;
        CPoint first; // where the box at (3, 100) goes
    };
    const Case cases[] = {
        {VK_LEFT, {0, 100}},
        {VK_RIGHT, {8, 100}},
        {VK_UP, {3, 95}},
        {VK_DOWN, {3, 105}},
    };
    for (const Case &c : cases) {
        Editor other;
        CSimple &a = other.diagram.Simple(SIMPLE_REAL);
        a.point = {3, 100};
        CSimple &b = other.diagram.Simple(SIMPLE_REAL);
        b.point = {400, 200};
        other.Select({&a, &b});
        other.doc.SetModifiedFlag(false);

        other.Key(c.key);

        EXPECT_EQ(a.point, c.first) << c.key;
        // The step actually taken is the difference between the first box's expected place and its
        // start at (3, 100); the second box must have moved by the same amount.
        EXPECT_EQ(b.point, (CPoint{400 + c.first.x - 3, 200 + c.first.y - 100})) << c.key;
        EXPECT_TRUE(other.doc.undo_list.IsEmpty()) << c.key;
        EXPECT_TRUE(other.doc.modified) << c.key;
    }
}

TEST_F(SelectionGesturesTest, ADoubleClickOpensThePropertiesOfTheBoxOrTheLine)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CNormal &line = Line(a, b, {{200, 120}, {600, 120}}, "size");
    CComposit &target = editor.diagram.PageReference(1);
    target.point = {100, 600};
    target.size = {100, 60};
    int entity_dialogs = 0;
    int line_dialogs = 0;
    // Stands in for an accepted dialog: it changes the name, adds it to the list of used names and
    // returns true. The line dialog returns false, which is a cancel, so the line keeps its name
    // and adds no record.
    ui.on_entity_proper = [&](EntityProperFields &fields) {
        ++entity_dialogs;
        fields.name = "Renamed";
        fields.used_names.push_back(fields.name);
        return true;
    };
    ui.on_normal_proper = [&](NormalProperFields &) {
        ++line_dialogs;
        return false;
    };
    doc.SetModifiedFlag(false);

    editor.DoubleClick({150, 130});
    EXPECT_EQ(entity_dialogs, 1);
    EXPECT_EQ(a.name, "Renamed");
    EXPECT_EQ(Records(), 1);
    EXPECT_TRUE(doc.modified);

    editor.DoubleClick({400, 120});
    EXPECT_EQ(line_dialogs, 1);
    EXPECT_EQ(line.name, "size");

    editor.DoubleClick({150, 630});
    EXPECT_EQ(entity_dialogs + line_dialogs, 2) << "a target page reference opens nothing";
    EXPECT_EQ(Records(), 1);
}

// The neighbours are the boxes at the other ends of the box's lines, and those lines are selected
// as well. With Shift the double click must not open the properties dialog.
TEST_F(SelectionGesturesTest, AShiftDoubleClickSelectsTheBoxWithItsNeighbours)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CSimple &c = Box(100, 600);
    CSimple &lonely = Box(1000, 1000);
    CNormal &ab = Line(a, b, {{200, 120}, {600, 120}}, "x");
    CNormal &ac = Line(a, c, {{150, 160}, {150, 600}}, "y");
    bool opened = false;
    ui.on_entity_proper = [&](EntityProperFields &) { return opened = true; };

    // The sequence is spelled out by hand: a plain click, then the double click with Shift, then
    // its release. Shift is left out of the first click, which therefore selects the box normally.
    editor.Click({150, 130});
    view.OnLButtonDblClk(editor.Mouse({150, 130}, true, true, false));
    editor.Release({150, 130});

    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&a, &b, &c}));
    EXPECT_EQ(doc.selected_lines, (std::vector<CConnector *>{&ab, &ac}));
    EXPECT_FALSE(lonely.selected);
    EXPECT_FALSE(opened);
}

// Without boxes the command is disabled. The line is selected before the command runs, so the
// check that it is listed once also covers duplicates; the last box becomes the current one.
TEST_F(SelectionGesturesTest, SelectAllTakesEveryBoxAndLineAndNeedsABox)
{
    EXPECT_FALSE(editor.Enabled(ID_SELECT_ALL));
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CNormal &line = Line(a, b, {{200, 120}, {600, 120}});
    editor.Click({400, 120});

    ASSERT_TRUE(editor.Run(ID_SELECT_ALL));

    EXPECT_EQ(Selected(), (std::vector<CBaseRect *>{&a, &b}));
    EXPECT_EQ(doc.selected_lines, std::vector<CConnector *>{&line});
    EXPECT_EQ(doc.current_box, &b);
    EXPECT_TRUE(a.selected && b.selected && line.selected);
}

TEST_F(SelectionGesturesTest, PropertiesAreOfferedForOneBoxOrOneLineThatHasADialog)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    CNormal &attribute = Line(a, b, {{200, 120}, {600, 120}});
    CInherit &inherit = editor.diagram.Inherit(a, b);
    CComposit &lineless = editor.diagram.PageReference(0);
    CComposit &arriving = editor.diagram.Jump(b);
    // The far end of the jump, which is the page reference that has no dialog of its own.
    CBaseRect &target = *arriving.ref_to;
    editor.diagram.Attribute(a, "z", arriving);
    // The builder is called directly for this line, so the name is added here as the Line helper
    // would do.
    a.attr_names.push_back("z");
    struct Case
    {
        const char *name;
        std::vector<CBaseRect *> boxes;
        std::vector<CConnector *> lines;
        bool enabled;
    };
    // A box on its own does not suffice: a page reference is accepted only when it is an arriving
    // one with a line attached, and an inheritance line is refused. A box and a line selected
    // together still enable the command.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, false},
        {"one entity", {&a}, {}, true},
        {"two boxes", {&a, &b}, {}, false},
        {"a target page reference", {&target}, {}, false},
        {"an arriving page reference without a line", {&lineless}, {}, false},
        {"an arriving page reference with its line", {&arriving}, {}, true},
        {"one attribute line", {}, {&attribute}, true},
        {"one inheritance line", {}, {&inherit}, false},
        {"a box and a line", {&b}, {&attribute}, true},
    };
    for (const Case &c : cases) {
        editor.Select({});
        for (CBaseRect *box : c.boxes) {
            box->selected = true;
            doc.selected_boxes.push_back(box);
        }
        for (CConnector *line : c.lines) {
            line->selected = true;
            doc.selected_lines.push_back(line);
        }
        EXPECT_EQ(editor.Enabled(ID_PROPERTIES), c.enabled) << c.name;
    }
}

// Both dialogs share one counter, so the total of 2 covers the box and the line. Both are
// cancelled, and that must leave the undo list empty.
TEST_F(SelectionGesturesTest, ThePropertiesCommandOpensTheDialogOfTheOneSelectedObject)
{
    CEntity &a = Entity("A", 100, 100);
    CSimple &b = Box(600, 100);
    Line(a, b, {{200, 120}, {600, 120}});
    int dialogs = 0;
    ui.on_entity_proper = [&](EntityProperFields &) {
        ++dialogs;
        return false;
    };
    ui.on_normal_proper = [&](NormalProperFields &) {
        ++dialogs;
        return false;
    };

    editor.Click({150, 130});
    ASSERT_TRUE(editor.Run(ID_PROPERTIES));
    editor.Click({400, 120});
    ASSERT_TRUE(editor.Run(ID_PROPERTIES));

    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(Records(), 0) << "cancelled dialogs record nothing";
}

// The test calls the timer handler itself, so the flash advances by calls and not by real time.
// The pulse climbs by 20 for twelve ticks up to 240, then turns and comes down by 20: 220, 200,
// 180.
TEST_F(SelectionGesturesTest, AFoundBoxFlashesUntilTheTimeIsUpOrTheNextPress)
{
    CSimple &box = Box(100, 100);
    editor.Select({&box});
    view.highlight.Start(box);
    ASSERT_TRUE(view.HasTimer(CHighlightPulse::pulse_timer_id));

    std::vector<int> pulses;
    for (int i = 0; i < 15; ++i) {
        view.OnTimer(CHighlightPulse::pulse_timer_id);
        pulses.push_back(box.pulse);
    }
    EXPECT_EQ(pulses,
              (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 220, 200, 180}));

    // The end timer has to stop both timers and reset the pulse to 0, or the box would stay drawn
    // in the middle of a flash.
    view.OnTimer(CHighlightPulse::end_timer_id);
    EXPECT_FALSE(view.HasTimer(CHighlightPulse::pulse_timer_id));
    EXPECT_FALSE(view.HasTimer(CHighlightPulse::end_timer_id));
    EXPECT_EQ(box.pulse, 0);

    view.highlight.Start(box);
    view.OnTimer(CHighlightPulse::pulse_timer_id);
    // A press on the empty sheet ends the second flash early, with the same clean-up of timer and
    // pulse.
    editor.Click({2000, 2000});
    EXPECT_FALSE(view.HasTimer(CHighlightPulse::pulse_timer_id));
    EXPECT_EQ(box.pulse, 0);
}

// The box spans (100, 100) to (200, 160), so (200, 130) is its right edge and (200, 160) its lower
// right corner. With two boxes selected an edge shows the move cursor, in agreement with the drag,
// which then moves and never resizes.
TEST_F(SelectionGesturesTest, TheHoverCursorShowsWhatAPressWouldDrag)
{
    CSimple &a = Box(100, 100);
    CSimple &b = Box(400, 100);
    struct Case
    {
        std::vector<CBaseRect *> selected;
        CPoint at;
        ViewCursor cursor;
    };
    const std::vector<Case> cases = {
        {{&a}, {150, 130}, ViewCursor::SizeAll},        {{&a}, {200, 130}, ViewCursor::SizeHorizontal},
        {{&a}, {150, 100}, ViewCursor::SizeVertical},   {{&a}, {200, 160}, ViewCursor::SizeDiagonalDown},
        {{&a}, {100, 160}, ViewCursor::SizeDiagonalUp}, {{&a}, {300, 300}, ViewCursor::Arrow},
        {{&a, &b}, {500, 130}, ViewCursor::SizeAll},
    };
    for (const Case &c : cases) {
        editor.Select({});
        for (CBaseRect *box : c.selected) {
            box->selected = true;
            doc.selected_boxes.push_back(box);
        }
        // The false means that no button is held, so this is hovering and not a drag.
        editor.MoveTo(c.at, false);
        EXPECT_EQ(view.cursor, c.cursor) << c.at.x << ", " << c.at.y;
    }
}

namespace {

// Random pointer work on a small diagram: clicks and drags with and without
// Shift and Ctrl, on boxes, their handles, lines, nodes and the empty
// sheet, double clicks, Delete answered either way, arrow keys, "Выделить все",
// undos and redos. The editor checks the document's invariants after every
// event; under the sanitizers this also finds any use of a freed record or
// of an object that left the diagram.
class PointerWork
{
public:
    // A seed fixes the generator's sequence, but the distribution's mapping and the order in which
    // call arguments are evaluated depend on the library and compiler. A failing seed is therefore
    // sure to repeat only with the same build setup.
    explicit PointerWork(unsigned seed) : random(seed)
    {
        DiagramBuilder &d = editor.diagram;
        CEntity &a = d.Entity("A", 1);
        a.point = {200, 200};
        CEntity &b = d.Entity("B", 2);
        b.point = {800, 200};
        CSimple &s = d.Simple(SIMPLE_STRING);
        s.point = {800, 700};
        d.Attribute(a, "x", s).points = {{300, 230}, {500, 230}, {500, 720}, {800, 720}};
        d.Attribute(a, "y", b).points = {{300, 210}, {800, 210}};
        CInherit &trunk = d.Inherit(a, b);
        trunk.points = {{250, 260}, {250, 400}, {850, 400}, {850, 260}};
        CComposit &arriving = d.Jump(a);
        arriving.point = {1500, 1500};
        editor.doc.ref_targets.Add(arriving.ref_to);
        d.Note().point = {100, 1000};
        editor.ListNames();
        // Dialogs are always cancelled, so double clicks exercise opening them without editing any
        // properties.
        ui.on_entity_proper = [](EntityProperFields &) { return false; };
        ui.on_normal_proper = [](NormalProperFields &) { return false; };
    }

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Step();
    }

private:
    // Gives 0 to n - 1. It needs n of at least 1, since the distribution requires a range that is
    // not empty; callers check for empty lists first.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool Coin() { return Below(2) == 0; }

    // A box's corner, edge or inside, a node, or a place on the sheet.
    CPoint Target()
    {
        const CVorlinDoc &doc = editor.doc;
        // When the chosen list is empty, because everything in it was deleted, control falls
        // through to a random place on the sheet.
        const int choice = Below(3);
        if (choice == 0 && !doc.boxes.IsEmpty()) {
            const CBaseRect &box = *doc.boxes[Below(doc.boxes.GetSize())];
            // Multiplying before halving yields the start, middle or end of a side: for a width of
            // 100 that is 0, 50 or 100. Together the two axes give the corners, the edge middles
            // and the centre.
            return {box.Left() + box.size.cx * Below(3) / 2, box.Top() + box.size.cy * Below(3) / 2};
        }
        if (choice == 1 && !doc.lines.IsEmpty()) {
            const CConnector &line = *doc.lines[Below(doc.lines.GetSize())];
            return line.points[static_cast<std::size_t>(Below(static_cast<int>(line.points.size())))];
        }
        // The range reaches about 200 units beyond the sheet on each side, so presses and drags
        // also begin or end outside it.
        return {Below(sheet_width + 400) - 200, Below(sheet_height + 400) - 200};
    }

    void Step()
    {
        const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        // Repeated labels act as weights: clicks and drags get two chances in nine each, the other
        // actions one.
        switch (Below(9)) {
        case 0:
        case 1:
            editor.Click(Target(), Below(4) == 0, Below(4) == 0);
            break;
        case 2:
        case 3: {
            const CPoint from = Target();
            // The first move stays within about 100 units of the press and the second jumps to any
            // target, so short and long drags are both covered. One drag in four holds Shift.
            editor.DragAlong(from, {{from.x + Below(200) - 100, from.y + Below(200) - 100}, Target()},
                             Below(4) == 0);
            break;
        }
        case 4:
            editor.DoubleClick(Target());
            break;
        case 5:
            ui.answers = {Coin() ? IDYES : IDNO};
            editor.Key(VK_DELETE);
            // Delete may ask nothing, for example with an empty selection. An answer left over
            // would then be used up by a later question, so it is removed.
            ui.answers.clear();
            break;
        case 6:
            editor.Key(keys[Below(4)]);
            break;
        case 7:
            // The result is ignored because the command is disabled once the last box has been
            // deleted; undo and redo below may likewise have nothing to do.
            editor.Run(ID_SELECT_ALL);
            break;
        default:
            if (Coin())
                editor.Undo();
            else
                editor.Redo();
            break;
        }
    }

    std::mt19937 random;
    ScriptedUserInterface ui;
    Editor editor;
};

} // namespace

TEST(SelectionGestures, RandomPointerWorkKeepsTheDocumentWhole)
{
    // Two modes, twenty seeds and 300 steps make 12,000 steps in all. Each seed starts on a fresh
    // diagram, and the trace names the seed and mode of a failure.
    for (const bool orthogonal : {false, true}) {
        FlagScope mode{orthogonal_mode, orthogonal};
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (orthogonal ? " orthogonal" : ""));
            PointerWork(seed).Run(300);
        }
    }
}
