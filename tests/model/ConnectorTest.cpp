/*
 * Exercises the geometry of a polyline that joins two boxes: straightening, hit testing, dragging,
 * inserting and deleting points, label placement and drawing. Cases set the points directly, call
 * a method and compare the points or values that come out. The global orthogonal_mode decides
 * whether an edit keeps the segments horizontal and vertical or touches just the point concerned,
 * so cases that depend on it pin it with a FlagScope. A second fixture hangs two branches on a
 * trunk, whose edits must also keep the branches' start indices right. In the model y grows
 * downwards; the drawing surface gets it negated.
 */
#include "model/Connector.h"

#include "model/BaseRect.h"
#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Inherit.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<CPoint>;

// Start box: x 0..100, y 0..60. End box: x 200..300, y -300..-240.
class ConnectorTest : public ::testing::Test
{
protected:
    ConnectorTest()
    {
        view.pick_tolerance = 10;
        start.point = {0, 0};
        start.size = {100, 60};
        end.point = {200, -300};
        end.size = {100, 60};
        line.start_rect = &start;
        line.end_rect = &end;
    }

    // Declared first so that it is constructed before, and destroyed after, the boxes and the line
    // that hold its address.
    CVorlinView view;
    CBaseRect start{&view};
    CBaseRect end{&view};
    CConnector line{&view};
};

// Straighten keeps both end points and rewrites the bends. The edge under the first point sets the
// first direction, vertical from top or bottom and horizontal from left or right, and the
// directions then alternate. Each bend takes one coordinate from the point before it; the last
// bend takes the other from the approach point, 5 units outside the end box.
TEST_F(ConnectorTest, Straighten)
{
    struct Case
    {
        const char *name;
        Points points;
        // False for two points, where there is no bend to adjust.
        bool result;
        Points expected;
    };
    // With four points from (50,0), point 1 becomes (50,-100) and point 2 takes y = -100 from it.
    // Its x comes from the approach point, 200 - 5 = 195, so the last segment slants from 195 to
    // 200. In the cases with three or five points the last bend takes the coordinate that the
    // approach point shares with the end point, and the corner is square.
    const Case cases[] = {
        {"two points stay slanted", {{50, 0}, {200, -270}}, false, {{50, 0}, {200, -270}}},
        {"3 points, top edge to left edge: square corner",
         {{50, 0}, {120, -150}, {200, -270}},
         true,
         {{50, 0}, {50, -270}, {200, -270}}},
        {"4 points, top edge to left edge: last segment slanted by the approach offset",
         {{50, 0}, {60, -100}, {150, -200}, {200, -270}},
         true,
         {{50, 0}, {50, -100}, {195, -100}, {200, -270}}},
        {"3 points, left edge to bottom edge",
         {{0, 30}, {100, -100}, {250, -240}},
         true,
         {{0, 30}, {250, 30}, {250, -240}}},
        {"3 points, right edge to top edge",
         {{100, 30}, {150, -100}, {250, -300}},
         true,
         {{100, 30}, {250, 30}, {250, -300}}},
        {"5 points, bottom edge to right edge",
         {{50, 60}, {40, 100}, {400, 110}, {420, -250}, {300, -270}},
         true,
         {{50, 60}, {50, 100}, {400, 100}, {400, -270}, {300, -270}}},
    };
    for (const Case &c : cases) {
        line.points = c.points;
        EXPECT_EQ(line.Straighten(), c.result) << c.name;
        EXPECT_EQ(line.points, c.expected) << c.name;
    }
}

// A branch starts on its trunk, so no box edge gives its first direction. It is worked back from
// the end box: with one bend, arriving at a top edge vertically means leaving horizontally, and a
// left edge means the reverse.
TEST_F(ConnectorTest, BranchTakesItsFirstDirectionFromTheEndBox)
{
    CInherit trunk(&view, true);
    CInherit branch(&view, true);
    branch.start_rect = &start;
    branch.end_rect = &end;
    // Point 0 on the trunk, on no edge of the supertype; the end on the top edge.
    const Points route{{500, 500}, {550, 560}, {250, -300}};

    // The start touches no edge, so a plain line falls back to vertical first. The bend takes its
    // y from the approach point, -300 - 5 = -305.
    branch.points = route;
    ASSERT_TRUE(branch.Straighten());
    EXPECT_EQ(branch.points, (Points{{500, 500}, {500, -305}, {250, -300}})) << "plain line: vertical first";

    // The parent pointer is the only difference from the run above. The points are set again
    // because that run rewrote them.
    branch.parent = &trunk;
    branch.points = route;
    ASSERT_TRUE(branch.Straighten());
    EXPECT_EQ(branch.points, (Points{{500, 500}, {250, 500}, {250, -300}})) << "branch: horizontal first";

    branch.points = {{500, 500}, {550, 560}, {200, -270}};
    ASSERT_TRUE(branch.Straighten());
    EXPECT_EQ(branch.points, (Points{{500, 500}, {500, -270}, {200, -270}})) << "branch to a left edge";
}

// MovePoint has to follow the same direction rule as Straighten. The first segment is horizontal,
// so the bend's y is tied to the fixed start and the -20 is dropped, while x becomes 250 + 10 =
// 260. The end stays at 250, so the last segment slants.
TEST_F(ConnectorTest, DraggingABranchBendKeepsItOrthogonal)
{
    const FlagScope mode(orthogonal_mode, true);
    CInherit trunk(&view, true);
    CInherit branch(&view, true);
    branch.parent = &trunk;
    branch.start_rect = &start;
    branch.end_rect = &end;
    branch.points = {{500, 500}, {250, 500}, {250, -300}}; // horizontal, then down to the top edge
    EXPECT_TRUE(branch.MovePoint(1, 10, -20));
    EXPECT_EQ(branch.points, (Points{{500, 500}, {260, 500}, {250, -300}}));
}

// The approach point is the last point pushed 5 units outwards from the edge it touches. A corner
// touches two edges but is pushed along one axis only; a point on no edge comes back unchanged.
TEST_F(ConnectorTest, ApproachPoint)
{
    struct Case
    {
        const char *name;
        CPoint last;
        CPoint expected;
    };
    const Case cases[] = {
        {"left edge", {200, -270}, {195, -270}},
        {"top edge", {250, -300}, {250, -305}},
        {"right edge", {300, -270}, {305, -270}},
        {"bottom edge", {250, -240}, {250, -235}},
        {"top-left corner: left wins", {200, -300}, {195, -300}},
        {"off the box", {260, -100}, {260, -100}},
    };
    for (const Case &c : cases) {
        line.points = {{50, 0}, c.last};
        // No case expects (1,1), so an output that was never written shows up.
        CPoint out{1, 1};
        line.GetApproachPoint(&out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
    line.points.clear();
    CPoint untouched{7, 8};
    line.GetApproachPoint(&untouched);
    EXPECT_EQ(untouched, (CPoint{7, 8}));
}

// The distance is the height of the triangle between p and the segment's ends. For sides 48, 26
// and 26 the half-perimeter is 50, the area sqrt(50 * 2 * 24 * 24) = 240 and the height 2 * 240 /
// 48 = 10, which misses because the distance must be below the tolerance. The index is that of the
// segment's later point.
TEST_F(ConnectorTest, HitSegment)
{
    struct Case
    {
        const char *name;
        Points points;
        CPoint p;
        bool hit;
        // A miss can still write an index: exactly at the tolerance, beside the segment, it is 1,
        // while beyond either end it is -1. Callers must go by the return value.
        int index;
    };
    // For (3,3) on the diagonal the triangle is flat. Its squared area is zero on paper but can
    // round to just below zero, and a square root of that would give NaN and lose the hit.
    const Case cases[] = {
        {"near the segment", {{0, 0}, {100, 0}}, {50, 5}, true, 1},
        // Sides 48, 26, 26: Heron's formula gives the height 10 without rounding.
        {"just inside the tolerance", {{0, 0}, {48, 0}}, {24, 9}, true, 1},
        {"exactly at the tolerance misses", {{0, 0}, {48, 0}}, {24, 10}, false, 1},
        {"on the extension line beyond the end", {{0, 0}, {100, 0}}, {110, 0}, false, -1},
        {"on the extension line before the start", {{0, 0}, {100, 0}}, {-5, 0}, false, -1},
        {"second segment gives index 2", {{0, 0}, {100, 0}, {100, 100}}, {103, 50}, true, 2},
        {"on a slanted segment, where rounding makes the area negative",
         {{0, 0}, {100, 100}},
         {3, 3},
         true,
         1},
        {"zero-length segment is skipped", {{40, 40}, {40, 40}}, {40, 40}, false, -1},
        {"single point", {{40, 40}}, {40, 40}, false, -1},
    };
    for (const Case &c : cases) {
        line.points = c.points;
        // 99 is no expected index, so it shows that HitSegment writes the index on a miss too.
        int index = 99;
        EXPECT_EQ(line.HitSegment(c.p.x, c.p.y, &index), c.hit) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(line.HitSegment(c.p.x, c.p.y, nullptr), c.hit) << c.name;
    }
}

// A node is hit inside a square, border included: (110,-10) is 10 away from (100,0) on each axis,
// about 14 in a straight line, and still counts. The limit for segments, by contrast, is
// exclusive.
TEST_F(ConnectorTest, HitPoint)
{
    line.points = {{0, 0}, {100, 0}, {100, 100}};
    struct Case
    {
        const char *name;
        CPoint p;
        bool hit;
        int index;
    };
    const Case cases[] = {
        {"on a node", {100, 100}, true, 2},
        {"on the tolerance square's corner", {110, -10}, true, 1},
        {"first node in order wins", {5, 5}, true, 0},
        {"just outside", {111, 0}, false, -1},
        {"on a segment between nodes", {50, 0}, false, -1},
    };
    for (const Case &c : cases) {
        int index = -1;
        EXPECT_EQ(line.HitPoint(c.p.x, c.p.y, &index), c.hit) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

// The arguments are left, top, right and bottom. Each point must lie inside or on the border; an
// empty line has to be refused explicitly, as it has no point that could fail the check.
TEST_F(ConnectorTest, IsInsideRect)
{
    EXPECT_FALSE(line.IsInsideRect(-1000, -1000, 1000, 1000)) << "no points";
    line.points = {{0, 0}, {100, 0}, {100, 100}};
    EXPECT_TRUE(line.IsInsideRect(0, 0, 100, 100)) << "edges included";
    EXPECT_FALSE(line.IsInsideRect(0, 0, 99, 100)) << "one point outside";
    EXPECT_FALSE(line.IsInsideRect(0, 1, 100, 100)) << "one point above";
}

// A dragged bend takes its neighbours along, in y across a horizontal segment and in x across a
// vertical one. The two end points stay fixed, so a bend next to one keeps the coordinate it
// shares with it. A single bend keeps just the one shared with the start, and its last segment may
// slant.
TEST_F(ConnectorTest, MoveInnerPointKeepsTheLineOrthogonal)
{
    const FlagScope mode(orthogonal_mode, true);
    // Vertical first segment from the top edge, ends on the end box's left edge.
    const Points five{{50, 0}, {50, -100}, {150, -100}, {150, -270}, {200, -270}};
    struct Case
    {
        const char *name;
        Points points;
        int index;
        CPoint delta;
        Points expected;
    };
    // Point 2 of five, moved by (10,-20), goes to (160,-120); point 1 follows in y to (50,-120)
    // and point 3 in x to (160,-270). Point 3 shares y = -270 with the end, so moving it changes x
    // alone, and point 2 follows to x = 160.
    const Case cases[] = {
        {"point 1 moves along its free axis, with point 2",
         five,
         1,
         {7, -20},
         {{50, 0}, {50, -120}, {150, -120}, {150, -270}, {200, -270}}},
        {"a middle point drags both neighbours",
         five,
         2,
         {10, -20},
         {{50, 0}, {50, -120}, {160, -120}, {160, -270}, {200, -270}}},
        {"the last bend moves with the point before it",
         five,
         3,
         {10, -20},
         {{50, 0}, {50, -100}, {160, -100}, {160, -270}, {200, -270}}},
        {"3 points: the end stays, the last segment slants",
         {{50, 0}, {50, -270}, {200, -270}},
         1,
         {10, -20},
         {{50, 0}, {50, -290}, {200, -270}}},
        {"4 points: point 1 is also n-2",
         {{50, 0}, {50, -100}, {195, -100}, {200, -270}},
         1,
         {10, -20},
         {{50, 0}, {50, -120}, {195, -120}, {200, -270}}},
    };
    for (const Case &c : cases) {
        line.points = c.points;
        EXPECT_TRUE(line.MovePoint(c.index, c.delta.x, c.delta.y)) << c.name;
        EXPECT_EQ(line.points, c.expected) << c.name;
    }
}

TEST_F(ConnectorTest, MoveInnerPointFreely)
{
    const FlagScope mode(orthogonal_mode, false);
    line.points = {{50, 0}, {50, -100}, {150, -100}, {200, -270}};
    EXPECT_TRUE(line.MovePoint(2, 7, 9));
    EXPECT_EQ(line.points, (Points{{50, 0}, {50, -100}, {157, -91}, {200, -270}}));
}

// Index 3 is the first one past three points. Out-of-range indices are refused, not clamped to the
// nearest point.
TEST_F(ConnectorTest, MovePointOutOfRangeChangesNothing)
{
    line.points = {{50, 0}, {50, -270}, {200, -270}};
    const Points before = line.points;
    EXPECT_FALSE(line.MovePoint(-1, 5, 5));
    EXPECT_FALSE(line.MovePoint(3, 5, 5));
    EXPECT_EQ(line.points, before);
}

// An end point must stay on its box's outline. The new position is clamped to the box in x and y
// separately; one that falls inside the box would be on no edge, so the point keeps its old place.
TEST_F(ConnectorTest, MoveEndPointSlidesAlongItsBox)
{
    const FlagScope mode(orthogonal_mode, false);
    struct Case
    {
        const char *name;
        int index;
        CPoint from;
        CPoint delta;
        CPoint expected;
    };
    // From (50,0), a move by (100,-50) reaches (150,-50), and clamping both coordinates gives the
    // corner (100,0). A move by (-80,20) reaches (-30,20), where just x is clamped, giving (0,20).
    const Case cases[] = {
        {"along the top edge", 0, {50, 0}, {20, 0}, {70, 0}},
        {"into the box: stays where it was", 0, {50, 0}, {0, 30}, {50, 0}},
        {"from the left edge into the box", 0, {0, 30}, {40, 5}, {0, 30}},
        {"above the box: pulled back to the top edge", 0, {50, 0}, {20, -40}, {70, 0}},
        {"past the top-right corner: on the corner", 0, {50, 0}, {100, -50}, {100, 0}},
        {"past the bottom-left corner: on the corner", 0, {0, 30}, {-30, 80}, {0, 60}},
        {"out to the right of the right edge", 0, {100, 30}, {50, 5}, {100, 35}},
        {"onto the left edge from outside", 0, {50, 0}, {-80, 20}, {0, 20}},
        {"the last point into the end box: stays", 1, {200, -270}, {30, 10}, {200, -270}},
        {"the last point past the end box's bottom-right corner", 1, {250, -240}, {90, 40}, {300, -240}},
    };
    for (const Case &c : cases) {
        line.points = {{50, 0}, {250, -240}};
        line.points[static_cast<std::size_t>(c.index)] = c.from;
        // The result is true even where the point stays put, so it does not tell whether anything
        // moved.
        EXPECT_TRUE(line.MovePoint(c.index, c.delta.x, c.delta.y)) << c.name;
        EXPECT_EQ(line.points[static_cast<std::size_t>(c.index)], c.expected) << c.name;
    }
}

// In orthogonal mode the bend follows the start from x = 50 to 70. The second block continues from
// that result with the mode off: the start goes on to 90 and the bend stays at 70.
TEST_F(ConnectorTest, MovingAnEndPointStraightensInOrthogonalMode)
{
    line.points = {{50, 0}, {50, -270}, {200, -270}};
    {
        const FlagScope mode(orthogonal_mode, true);
        EXPECT_TRUE(line.MovePoint(0, 20, 0));
        EXPECT_EQ(line.points, (Points{{70, 0}, {70, -270}, {200, -270}}));
    }
    {
        const FlagScope mode(orthogonal_mode, false);
        EXPECT_TRUE(line.MovePoint(0, 20, 0));
        EXPECT_EQ(line.points, (Points{{90, 0}, {70, -270}, {200, -270}}));
    }
}

// The new point goes in at the index of the hit segment's later point, at the position given and
// not projected onto the segment. In orthogonal mode straightening follows: (52,-100) is pulled to
// x = 50, and the old corner takes y = -100 and x = 200 - 5 = 195.
TEST_F(ConnectorTest, InsertNode)
{
    struct Case
    {
        const char *name;
        bool orthogonal;
        CPoint p;
        bool result;
        int index;
        Points expected;
    };
    const Points route{{50, 0}, {50, -270}, {200, -270}};
    const Case cases[] = {
        {"far from every segment", false, {400, 400}, false, -7, route},
        {"on the first segment", false, {52, -100}, true, 1, {{50, 0}, {52, -100}, {50, -270}, {200, -270}}},
        {"on the second segment",
         false,
         {120, -268},
         true,
         2,
         {{50, 0}, {50, -270}, {120, -268}, {200, -270}}},
        {"orthogonal: straightened after insertion",
         true,
         {52, -100},
         true,
         1,
         {{50, 0}, {50, -100}, {195, -100}, {200, -270}}},
    };
    for (const Case &c : cases) {
        const FlagScope mode(orthogonal_mode, c.orthogonal);
        line.points = route;
        // -7 must survive a miss: InsertNode leaves the index alone then, although HitSegment
        // writes -1.
        int index = -7;
        EXPECT_EQ(line.InsertNode(c.p.x, c.p.y, &index), c.result) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(line.points, c.expected) << c.name;
    }
}

// The first and last points tie the line to its boxes, so they are refused like indices out of
// range. Deleting point 2 leaves (50,-100) as the only bend, which orthogonal mode then moves to
// (50,-270), level with the end.
TEST_F(ConnectorTest, DeleteNode)
{
    ScriptedUserInterface ui;
    const Points route{{50, 0}, {50, -100}, {195, -100}, {200, -270}};
    struct Case
    {
        const char *name;
        bool orthogonal;
        int index;
        bool result;
        Points expected;
    };
    const Case cases[] = {
        {"point 0 is never deleted", false, 0, false, route},
        {"the last point is never deleted", false, 3, false, route},
        {"beyond the end", false, 7, false, route},
        {"negative", false, -1, false, route},
        {"an inner point", false, 2, true, {{50, 0}, {50, -100}, {200, -270}}},
        {"orthogonal: straightened after deletion", true, 2, true, {{50, 0}, {50, -270}, {200, -270}}},
    };
    for (const Case &c : cases) {
        const FlagScope mode(orthogonal_mode, c.orthogonal);
        line.points = route;
        EXPECT_EQ(line.DeleteNode(c.index), c.result) << c.name;
        EXPECT_EQ(line.points, c.expected) << c.name;
    }
    EXPECT_TRUE(ui.messages.empty()) << "refusals on a plain line are silent";
}

// A trunk of four points with branches at its points 1 and 2.
class OneofTreeTest : public ConnectorTest
{
protected:
    // The links run both ways: a branch finds its trunk through parent, and the trunk lists its
    // branches so that it can renumber their start indices when its own points shift.
    OneofTreeTest()
    {
        trunk.start_rect = &start;
        trunk.end_rect = &end;
        trunk.points = {{50, 0}, {50, -100}, {195, -100}, {200, -270}};
        for (CInherit *branch : {&first, &second}) {
            branch->parent = &trunk;
            branch->start_rect = &start;
            trunk.branches.Add(branch);
        }
        first.start_point_index = 1;
        second.start_point_index = 2;
    }

    // Resolves a branch's start index to a position on the trunk. The index may change during an
    // edit, but this position must not.
    CPoint StartOf(const CInherit &branch) const
    {
        return trunk.points[static_cast<std::size_t>(branch.start_point_index)];
    }

    CInherit trunk{&view, true};
    CInherit first{&view, true};
    CInherit second{&view, true};
};

// Inserting at index k raises the start indices from k upwards by one, k included, because the
// point that stood there has moved on. Deleting k lowers the indices above it.
TEST_F(OneofTreeTest, BranchesStayPutThroughInsertionAndDeletion)
{
    const FlagScope mode(orthogonal_mode, false);
    ScriptedUserInterface ui;
    const CPoint first_start = StartOf(first);
    const CPoint second_start = StartOf(second);

    int index = -1;
    ASSERT_TRUE(trunk.InsertNode(50, -40, &index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(first.start_point_index, 2);
    EXPECT_EQ(second.start_point_index, 3);
    EXPECT_EQ(StartOf(first), first_start);
    EXPECT_EQ(StartOf(second), second_start);

    // The last segment runs from (195,-100) to (200,-270) and passes near x = 198 at y = -200, so
    // the point is within the tolerance.
    ASSERT_TRUE(trunk.InsertNode(197, -200, &index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(first.start_point_index, 2) << "a node after both branches moves neither";
    EXPECT_EQ(second.start_point_index, 3);

    ASSERT_TRUE(trunk.DeleteNode(1));
    EXPECT_EQ(first.start_point_index, 1);
    EXPECT_EQ(second.start_point_index, 2);
    EXPECT_EQ(StartOf(first), first_start);
    EXPECT_EQ(StartOf(second), second_start);
    EXPECT_TRUE(ui.messages.empty());
}

// Deleting this point would take away the start of the second branch. The refusal comes before any
// change and, unlike those on a plain line, is shown to the user.
TEST_F(OneofTreeTest, BranchStartCannotBeDeleted)
{
    ScriptedUserInterface ui;
    const Points before = trunk.points;
    EXPECT_FALSE(trunk.DeleteNode(2));
    EXPECT_EQ(trunk.points, before);
    EXPECT_EQ(second.start_point_index, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Эту точку удалить нельзя!");
    EXPECT_EQ(ui.messages[0].type & MB_BUTTON_MASK, MB_OK);
}

// The normal flag switches the renumbering: when it is false, the listed branches keep their
// indices although the trunk's points shift.
TEST_F(OneofTreeTest, PlainInheritanceLineShiftsNoBranchIndex)
{
    const FlagScope mode(orthogonal_mode, false);
    trunk.normal = false;
    ASSERT_TRUE(trunk.InsertNode(50, -40, nullptr));
    EXPECT_EQ(first.start_point_index, 1);
    EXPECT_EQ(second.start_point_index, 2);
}

// The centre lies 9 units outside the edge the last point touches. Each axis is handled on its
// own, so a corner moves in both, whereas GetApproachPoint moves the top-left corner in x alone.
TEST_F(ConnectorTest, EndMarkCentre)
{
    struct Case
    {
        const char *name;
        CPoint last;
        CPoint expected;
    };
    const Case cases[] = {
        {"left edge", {200, -270}, {191, -270}},
        {"right edge", {300, -270}, {309, -270}},
        {"top edge", {250, -300}, {250, -309}},
        {"bottom edge", {250, -240}, {250, -231}},
        {"top-left corner: out in x and y", {200, -300}, {191, -309}},
        {"bottom-right corner: out in x and y", {300, -240}, {309, -231}},
    };
    for (const Case &c : cases) {
        line.points = {{50, 0}, c.last};
        EXPECT_EQ(line.EndMarkCentre(), c.expected) << c.name;
    }
    line.end_rect = nullptr;
    line.points = {{50, 0}, {200, -270}};
    EXPECT_EQ(line.EndMarkCentre(), (CPoint{200, -270})) << "without an end box: the last point";
}

// The line runs to the mark's centre, x = 200 - 9 = 191, and the circle comes afterwards so that
// its white fill covers the line's end. With radius 10 and y negated, the bounds are 181..201 and
// 280..260.
TEST_F(ConnectorTest, DrawWithEndMark)
{
    RecordingSurface surface;
    const Pen circle_pen{PenStyle::Solid, 5, false, RGB(0, 0, 255), {}};
    line.points = {{50, 0}, {50, -270}, {200, -270}};
    line.DrawWithEndMark(surface, circle_pen);
    // No pen is selected before MoveTo, so the line is drawn with the pen the caller has selected.
    // The two selections after the ellipse keep circle_pen from staying in force.
    const std::vector<std::string> expected{
        "MoveTo(50,0)",         "LineTo(50,270)",
        "LineTo(191,270)",      "SelectPen(solid,5,#0000FF)",
        "SelectBrush(#FFFFFF)", "Ellipse(181,280,201,260)",
        "SelectBrush(#FFFFFF)", "SelectPen(solid,0,#000000)",
    };
    EXPECT_EQ(surface.calls, expected);

    surface.calls.clear();
    line.end_rect = nullptr;
    line.DrawWithEndMark(surface, circle_pen);
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"MoveTo(50,0)", "LineTo(50,270)", "LineTo(200,270)"}))
        << "without an end box: no circle";

    surface.calls.clear();
    line.points = {{50, 0}};
    line.DrawWithEndMark(surface, circle_pen);
    EXPECT_TRUE(surface.calls.empty()) << "a single point draws nothing";
}

// The label offset is the default (20,0). From the first point, left is 100 + 20 - 5 = 115, right
// 100 + 20 + 50 + 5 = 175, top -200 + 5 = -195 and bottom -200 - 30 = -230: a margin of 5 on three
// sides and none below.
TEST_F(ConnectorTest, LabelRect)
{
    line.points = {{100, 200}, {300, 200}};
    line.SetLabelRect({50, 30});
    EXPECT_EQ(line.label_rect, (CRect{115, -195, 175, -230}));
    // With y negated the axis points upwards, so top has to be the larger value.
    EXPECT_GT(line.label_rect.top, line.label_rect.bottom);
}

// A null view must be accepted. The constructor's second argument ends up in normal.
TEST(InheritTest, TakesTheInheritanceClassDefaults)
{
    CInherit line(nullptr, false);
    EXPECT_EQ(line.kind, 'I');
    EXPECT_FALSE(line.normal);
    EXPECT_TRUE(line.branches.IsEmpty());
    EXPECT_EQ(line.parent, nullptr);
    EXPECT_EQ(line.start_point_index, 0);
    EXPECT_TRUE(line.name.empty());
    EXPECT_EQ(line.label_offset, (CPoint{20, 0}));
    EXPECT_TRUE(CInherit(nullptr, true).normal);
}

TEST(InheritTest, TakesFontAndColoursOfClassTwoFromTheDocument)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.default_font[CLASS_INHERIT].lfFaceName = "Tahoma";
    doc.obj_color[CLASS_INHERIT] = RGB(1, 2, 3);
    doc.txt_color[CLASS_INHERIT] = RGB(4, 5, 6);
    // Set to another colour so that reading the wrong class's entry would be noticed.
    doc.obj_color[CLASS_NORMAL] = RGB(9, 9, 9);
    const CInherit line(&view, false);
    EXPECT_EQ(line.font, doc.default_font[CLASS_INHERIT]);
    EXPECT_EQ(line.obj_color, RGB(1, 2, 3));
    EXPECT_EQ(line.txt_color, RGB(4, 5, 6));
    EXPECT_EQ(line.Document(), &doc);
}

TEST(ConnectorDefaultsTest, Construction)
{
    CVorlinView view;
    CConnector line(&view);
    EXPECT_EQ(line.view, &view);
    EXPECT_EQ(line.kind, 0);
    EXPECT_EQ(line.id, 0);
    EXPECT_EQ(line.label_offset, (CPoint{20, 0}));
    EXPECT_TRUE(line.points.empty());
    EXPECT_EQ(line.obj_color, RGB(0, 128, 0));
    EXPECT_EQ(line.label_rect, CRect{});
    EXPECT_FALSE(line.EditProperties());
    // Reads the global itself, so it also fails if an earlier test in the same process left the
    // mode off.
    EXPECT_TRUE(orthogonal_mode) << "on at start";
}

} // namespace
