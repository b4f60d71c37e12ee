/*
 * Checks how a box is hit, moved, resized, placed on a page and drawn, and how its attached lines
 * follow. The fixture makes boxes and lines with explicit coordinates and enters each line in the
 * boxes at its ends; a test then acts on one box and compares the points of the box, its lines and
 * the boxes at their far ends. Model y grows downwards, while drawing calls receive it negated.
 * Drawing tests compare the calls recorded by a RecordingSurface, so the order of calls matters as
 * well as their values. Behaviour also depends on global options, which the fixture sets around
 * each test.
 */
#include "model/BaseRect.h"

#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

// Holds the program-wide options at their start values for each test.
class BoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Straightening and automatic distribution are off, so a test sees just the effect of the
        // move or resize itself. Tests of those two features switch them on first.
        orthogonal_mode = false;
        auto_distribute = false;
        new_select_color = true;
        doc.view = &view;
    }
    void TearDown() override
    {
        // The options are globals that outlive the fixture. Straightening goes back to true here,
        // unlike the false that SetUp chose, so tests run later in the same process do not inherit
        // the fixture's setting.
        orthogonal_mode = true;
        auto_distribute = false;
        new_select_color = true;
    }

    CBaseRect &Box(int x, int y, int cx, int cy)
    {
        // The vector holds pointers, so a reference returned earlier stays valid when a later call
        // makes the vector grow.
        auto &box = boxes.emplace_back(std::make_unique<CBaseRect>(&view));
        box->point = {x, y};
        box->size = {cx, cy};
        return *box;
    }

    // Points run from the start box to the end box: the first belongs to from, the last to to.
    // Either box may be null for a loose end. Nothing checks that the points lie on the boxes, so
    // the caller must choose coordinates that fit.
    template <class Line = CConnector> Line &Join(CBaseRect *from, CBaseRect *to, std::vector<CPoint> points)
    {
        std::unique_ptr<Line> line;
        if constexpr (std::is_same_v<Line, CNormal>)
            line = std::make_unique<CNormal>(&view, false);
        else
            line = std::make_unique<Line>(&view);
        line->start_rect = from;
        line->end_rect = to;
        line->points = std::move(points);
        // A box reaches its lines through attached_lines; setting start_rect and end_rect alone
        // would not enter the line there.
        if (from)
            from->attached_lines.Add(line.get());
        if (to)
            to->attached_lines.Add(line.get());
        // Taken before the move, which leaves the local pointer null. The line object itself stays
        // where it is, so the reference remains good.
        Line &result = *line;
        lines.push_back(std::move(line));
        return result;
    }

    // Members are destroyed in reverse order: lines, boxes, view, then document. The order matters
    // because lines and boxes hold the view's address, and the view holds the document's.
    CVorlinDoc doc;
    CVorlinView view{&doc};
    std::vector<std::unique_ptr<CBaseRect>> boxes;
    std::vector<std::unique_ptr<CConnector>> lines;
};

} // namespace

TEST_F(BoxTest, ConstructorDefaults)
{
    CBaseRect box(&view);
    EXPECT_EQ(box.kind, 'r');
    EXPECT_EQ(box.point, (CPoint{80, 80}));
    EXPECT_EQ(box.size, (CSize{100, 60}));
    EXPECT_FALSE(box.selected);
    EXPECT_EQ(box.pulse, 0);
    EXPECT_EQ(box.is_target, 0);
    EXPECT_EQ(box.attached_lines.GetSize(), 0);
    // The box was given only a view, so it must find its document through that view.
    EXPECT_EQ(box.Document(), &doc);
    EXPECT_FALSE(box.EditProperties(doc));
}

// The box spans x 80 to 180 and y 80 to 140. Unselected, its borders count as inside and the
// tolerance plays no part, so 181 misses. Selected, the grips reach 10 units to each side of an
// edge, so 190 still hits and 191 does not. The inner limit of the left corner is excluded: x = 90
// already belongs to the top band. The point (180, 140) gives a different answer in each state.
TEST_F(BoxTest, HitTest)
{
    struct Case
    {
        const char *name;
        bool selected;
        int x, y;
        int expected;
    } const cases[] = {
        {"unselected bottom-right corner is inside", false, 180, 140, HANDLE_INSIDE},
        {"unselected one unit right of it misses", false, 181, 140, HANDLE_NONE},
        {"unselected top-left corner is inside", false, 80, 80, HANDLE_INSIDE},
        {"unselected above misses", false, 100, 79, HANDLE_NONE},
        {"selected top-left grip at the tolerance", true, 70, 70, HANDLE_TOP_LEFT},
        {"selected top band at left + tolerance", true, 90, 80, HANDLE_TOP},
        {"selected top-right", true, 190, 75, HANDLE_TOP_RIGHT},
        {"selected bottom-left", true, 85, 145, HANDLE_BOTTOM_LEFT},
        {"selected bottom-right", true, 180, 140, HANDLE_BOTTOM_RIGHT},
        {"selected left edge", true, 80, 110, HANDLE_LEFT},
        {"selected right edge", true, 185, 110, HANDLE_RIGHT},
        {"selected bottom edge", true, 130, 131, HANDLE_BOTTOM},
        {"selected middle", true, 130, 110, HANDLE_INSIDE},
        {"selected beyond the tolerance", true, 191, 110, HANDLE_NONE},
    };
    view.pick_tolerance = 10;
    CBaseRect &box = Box(80, 80, 100, 60);
    for (const Case &c : cases) {
        box.selected = c.selected;
        EXPECT_EQ(box.HitTest(c.x, c.y), c.expected) << c.name;
    }
}

// The first rectangle leaves one unit free on every side. Each later one moves a single side onto
// the box's edge, and touching is enough to fail.
TEST_F(BoxTest, IsInsideRectIsStrict)
{
    const CBaseRect &box = Box(80, 80, 100, 60);
    EXPECT_TRUE(box.IsInsideRect(79, 79, 181, 141));
    EXPECT_FALSE(box.IsInsideRect(80, 79, 181, 141));
    EXPECT_FALSE(box.IsInsideRect(79, 80, 181, 141));
    EXPECT_FALSE(box.IsInsideRect(79, 79, 180, 141));
    EXPECT_FALSE(box.IsInsideRect(79, 79, 181, 140));
}

// The box spans 80 to 180 both ways, and the nearest side wins: (82, 120) is 2 from the left, so x
// becomes 80 and y stays. At the centre all four distances are 50, and the bottom wins the tie. A
// point outside returns false and leaves the output values untouched, which the starting -1 values
// show.
TEST_F(BoxTest, AttachPoint)
{
    struct Case
    {
        const char *name;
        int x, y;
        bool inside;
        CPoint expected;
    } const cases[] = {
        {"centre of a square goes to the bottom", 130, 130, true, {130, 180}},
        {"near the left side", 82, 120, true, {80, 120}},
        {"near the top", 120, 85, true, {120, 80}},
        {"near the right side", 178, 120, true, {180, 120}},
        {"near the bottom", 120, 175, true, {120, 180}},
        {"tie of right and bottom goes to the bottom", 170, 170, true, {170, 180}},
        {"outside", 181, 120, false, {-1, -1}},
    };
    const CBaseRect &box = Box(80, 80, 100, 100);
    for (const Case &c : cases) {
        CPoint out{-1, -1};
        EXPECT_EQ(box.AttachPoint(c.x, c.y, &out.x, &out.y), c.inside) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// A page is 2970 wide and 2100 high, and numbers run along a row first. (100, 2200) lies in the
// first column of the second row, which is page 2 + 1 = 3. An inner boundary belongs to the next
// page, but the sheet's outer right and bottom edges count as the last column and row. The box's
// top-left corner alone decides, even where the rest hangs over the sheet.
TEST_F(BoxTest, PageNumberOnATwoByTwoSheet)
{
    struct Case
    {
        const char *name;
        CPoint corner;
        int page;
    } const cases[] = {
        {"second column", {3000, 100}, 2},
        {"second row", {100, 2200}, 3},
        {"left of the sheet", {-1, 0}, -1},
        {"sheet origin", {0, 0}, 1},
        {"column boundary belongs to the right", {2970, 0}, 2},
        {"row boundary belongs below", {0, 2100}, 3},
        {"sheet's right edge is the last column", {5940, 0}, 2},
        {"sheet's bottom-right corner", {5940, 4200}, 4},
        {"right of the sheet", {5941, 0}, -1},
        {"below the sheet", {0, 4201}, -1},
    };
    CBaseRect &box = Box(0, 0, 100, 60);
    for (const Case &c : cases) {
        box.point = c.corner;
        EXPECT_EQ(box.PageNumber(), c.page) << c.name;
    }
}

// An edge dragged past its opposite would give a negative size, so the box is normalised and the
// handle changed for the next drag step. Left edge 0 + 150 passes 100: the box then starts at 100,
// is 50 wide, and the drag continues with the right handle. A corner handle swaps to the
// diagonally opposite one even if it crossed on one axis. Zero width is not a crossing, so the
// handle stays.
TEST_F(BoxTest, ResizeMirrorsAndSwapsTheHandle)
{
    struct Case
    {
        const char *name;
        int handle, dx, dy;
        CPoint point;
        CSize size;
        int returned;
    } const cases[] = {
        {"left edge past the right one", HANDLE_LEFT, 150, 0, {100, 0}, {50, 100}, HANDLE_RIGHT},
        {"top-left corner past the right edge only",
         HANDLE_TOP_LEFT,
         150,
         10,
         {100, 10},
         {50, 90},
         HANDLE_BOTTOM_RIGHT},
        {"top edge past the bottom", HANDLE_TOP, 0, 130, {0, 100}, {100, 30}, HANDLE_BOTTOM},
        {"bottom-left past the top", HANDLE_BOTTOM_LEFT, 10, -120, {10, -20}, {90, 20}, HANDLE_TOP_RIGHT},
        {"right edge to zero width", HANDLE_RIGHT, -100, 0, {0, 0}, {0, 100}, HANDLE_RIGHT},
        {"bottom-right grows", HANDLE_BOTTOM_RIGHT, 5, 7, {0, 0}, {105, 107}, HANDLE_BOTTOM_RIGHT},
        {"move", HANDLE_INSIDE, -5, 7, {-5, 7}, {100, 100}, HANDLE_INSIDE},
        {"no movement", HANDLE_RIGHT, 0, 0, {0, 0}, {100, 100}, HANDLE_RIGHT},
        {"no handle", HANDLE_NONE, 10, 10, {0, 0}, {100, 100}, HANDLE_NONE},
    };
    for (const Case &c : cases) {
        CBaseRect &box = Box(0, 0, 100, 100);
        // MoveOrResize writes the handle back through the pointer, so it gets a copy and the table
        // entry keeps the starting value.
        int handle = c.handle;
        EXPECT_TRUE(box.MoveOrResize(&handle, c.dx, c.dy)) << c.name;
        EXPECT_EQ(box.point, c.point) << c.name;
        EXPECT_EQ(box.size, c.size) << c.name;
        EXPECT_EQ(handle, c.returned) << c.name;
    }
}

TEST_F(BoxTest, LineEndFollowsTheDraggedEdgeAndIsClampedOntoTheBox)
{
    CBaseRect &box = Box(0, 0, 100, 100);
    CBaseRect &far = Box(-300, 0, 100, 100);
    // The line begins on the left edge that is dragged. After normalising, the box spans 100 to
    // 150, so the clamped end at 100 still touches its left side.
    CConnector &line = Join(&box, &far, {{0, 50}, {-200, 50}});
    int handle = HANDLE_LEFT;
    box.MoveOrResize(&handle, 150, 0);
    // Followed the edge to 150, then clamped to the right edge (100) of the
    // box before it was normalised.
    EXPECT_EQ(line.points[0], (CPoint{100, 50}));
    EXPECT_EQ(line.points[1], (CPoint{-200, 50}));
}

// An end on the moved edge goes with it, and an end left beyond a shrunken edge is pulled back:
// bottom 100 - 60 = 40 takes y from 80 to 40. The last case allows one correction per end, so x
// goes to 50 while y stays 80.
TEST_F(BoxTest, ResizeMovesOnlyTheEndsOnTheBox)
{
    struct Case
    {
        const char *name;
        int handle, dx, dy;
        CPoint start_before, start_after;
    } const cases[] = {
        {"end on the bottom edge follows it", HANDLE_BOTTOM, 0, 20, {50, 100}, {50, 120}},
        {"end on a side stays", HANDLE_BOTTOM, 0, 20, {100, 50}, {100, 50}},
        {"end cut off by the right edge is clamped", HANDLE_RIGHT, -50, 0, {70, 0}, {50, 0}},
        {"end cut off by the bottom edge is clamped", HANDLE_BOTTOM, 0, -60, {100, 80}, {100, 40}},
        {"end on the moved top edge", HANDLE_TOP_RIGHT, 10, -10, {30, 0}, {30, -10}},
        {"one correction only: x first", HANDLE_BOTTOM_RIGHT, -50, -50, {80, 80}, {50, 80}},
    };
    for (const Case &c : cases) {
        CBaseRect &box = Box(0, 0, 100, 100);
        CBaseRect &far = Box(500, 500, 10, 10);
        // The middle point and the far end must come through unchanged; a resize touches the end
        // at the resized box alone.
        CConnector &line = Join(&box, &far, {c.start_before, {300, 300}, {500, 505}});
        int handle = c.handle;
        box.MoveOrResize(&handle, c.dx, c.dy);
        EXPECT_EQ(line.points[0], c.start_after) << c.name;
        EXPECT_EQ(line.points[1], (CPoint{300, 300})) << c.name;
        EXPECT_EQ(line.points[2], (CPoint{500, 505})) << c.name;
    }
}

TEST_F(BoxTest, LinesWithFewPointsInMoveAndResize)
{
    CBaseRect &box = Box(0, 0, 100, 100);
    CConnector &single = Join(&box, nullptr, {{50, 100}});
    // A line with no points must be passed over by both operations, as there is no point 0 to read
    // or adjust.
    CConnector &empty = Join(&box, nullptr, {});
    int handle = HANDLE_INSIDE;
    box.MoveOrResize(&handle, 10, 10);
    EXPECT_EQ(single.points[0], (CPoint{50, 100})) << "a move leaves a one-point line alone";
    single.points[0] = {50, 110}; // on the moved box's bottom edge
    handle = HANDLE_BOTTOM;
    box.MoveOrResize(&handle, 0, 20);
    EXPECT_EQ(single.points[0], (CPoint{50, 130})) << "a resize adjusts its point 0";
    EXPECT_TRUE(empty.points.empty());
}

// The near end moves by dy in every case. The far end follows only if it was below the far box's
// top edge and its new y is at most the bottom, 60. So 55 + 5 = 60 is allowed, 58 + 5 = 63 is
// refused and the line turns slanted, and an end at 0 stays although 5 would lie on the box.
TEST_F(BoxTest, AStraightLineFollowsVerticallyWhileItsFarEndStaysOnTheFarBox)
{
    struct Case
    {
        const char *name;
        int far_y;
        int dy;
        int far_y_after;
    } const cases[] = {
        {"stays within the far box", 30, 5, 35},
        {"would leave the far box", 58, 5, 58},
        {"at the far box's top edge it does not follow", 0, 5, 0},
        {"reaching the bottom edge exactly is allowed", 55, 5, 60},
    };
    for (const Case &c : cases) {
        CBaseRect &near = Box(0, 0, 100, 60);
        CBaseRect &far = Box(300, 0, 100, 60);
        CConnector &line = Join(&near, &far, {{100, c.far_y}, {300, c.far_y}});
        int handle = HANDLE_INSIDE;
        near.MoveOrResize(&handle, 0, c.dy);
        EXPECT_EQ(line.points[0], (CPoint{100, c.far_y + c.dy})) << c.name;
        EXPECT_EQ(line.points[1], (CPoint{300, c.far_y_after})) << c.name;
    }
}

TEST_F(BoxTest, MovingTheEndBoxMovesTheLastPointAndTheStartFollows)
{
    CBaseRect &start = Box(0, 0, 100, 60);
    CBaseRect &end = Box(300, 0, 100, 60);
    CConnector &line = Join(&start, &end, {{100, 30}, {300, 30}});
    int handle = HANDLE_INSIDE;
    end.MoveOrResize(&handle, 10, 5);
    // The start takes over the new y, 35, to keep the line level. Its x stays 100, because it must
    // remain on the right side of a box that did not move.
    EXPECT_EQ(line.points[0], (CPoint{100, 35}));
    EXPECT_EQ(line.points[1], (CPoint{310, 35}));
}

// Both boxes know the line, and each gets its own move call. After the two calls every point must
// have shifted exactly once, the bends included: (200, 30) becomes (210, 50), not (220, 70).
TEST_F(BoxTest, MovingTwoSelectedBoxesTranslatesTheLineBetweenThem)
{
    CBaseRect &start = Box(0, 0, 100, 60);
    CBaseRect &end = Box(300, 100, 100, 60);
    start.selected = end.selected = true;
    CConnector &line = Join(&start, &end, {{100, 30}, {200, 30}, {200, 130}, {300, 130}});
    const std::vector<CPoint> before = line.points;
    int handle = HANDLE_INSIDE;
    start.MoveOrResize(&handle, 10, 20);
    handle = HANDLE_INSIDE;
    end.MoveOrResize(&handle, 10, 20);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(line.points[i], (CPoint{before[i].x + 10, before[i].y + 20})) << "point " << i;
}

TEST_F(BoxTest, OrthogonalModeStraightensTheAttachedLines)
{
    orthogonal_mode = true;
    CBaseRect &start = Box(0, 0, 100, 60);
    CBaseRect &end = Box(300, 200, 100, 60);
    CConnector &line = Join(&start, &end, {{100, 30}, {200, 30}, {200, 230}, {300, 230}});
    int handle = HANDLE_INSIDE;
    start.MoveOrResize(&handle, 0, 10);
    EXPECT_EQ(line.points[0], (CPoint{100, 40}));
    // The start dropped to y 40 while the next point was at y 30, which slants the first segment.
    // Either repair, equal x or equal y, passes the test.
    EXPECT_TRUE(line.points[1].x == line.points[0].x || line.points[1].y == line.points[0].y)
        << "the first segment is axis-parallel again";
}

TEST_F(BoxTest, AutoDistributeRunsAfterAResizeOnly)
{
    auto_distribute = true;
    CBaseRect &box = Box(0, 0, 100, 100);
    CBaseRect &far = Box(400, 0, 100, 100);
    CConnector &line = Join(&box, &far, {{100, 70}, {400, 70}});
    int handle = HANDLE_INSIDE;
    box.MoveOrResize(&handle, 0, 0);
    handle = HANDLE_INSIDE;
    box.MoveOrResize(&handle, 0, 10);
    EXPECT_EQ(line.points[1], (CPoint{400, 80})) << "a move does not distribute";
    handle = HANDLE_BOTTOM;
    // The move left the box at y 10 to 110, and this resize takes its bottom to 120. The middle is
    // 10 + 110 / 2 = 65, and the far box, 100 high, is centred on it with its top at 65 - 50 = 15.
    box.MoveOrResize(&handle, 0, 10);
    // One line: in the middle of the side, the far box 150 to the right.
    EXPECT_EQ(line.points[0], (CPoint{100, 65}));
    EXPECT_EQ(line.points[1], (CPoint{250, 65}));
    EXPECT_EQ(far.point, (CPoint{250, 15}));
}

// The first line is placed 20 below the top and the last 20 above the bottom, with equal steps
// between: on 100 units, three lines get steps of (100 - 40) / 2 = 30. On a side 30 high the
// distance is 30 - 40 = -10, so the second line lands above the first. A single line is a case of
// its own and takes half the height.
TEST_F(BoxTest, DistributeLinesSpacesTheFarEndsAlongTheSide)
{
    struct Case
    {
        const char *name;
        int height;
        int count;
        std::vector<int> far_y; // relative to the box's top
    } const cases[] = {
        {"three lines on a box 100 high", 100, 3, {20, 50, 80}},
        {"one line goes to the middle", 100, 1, {50}},
        {"two lines on a box 30 high step upwards", 30, 2, {20, 10}},
    };
    for (const Case &c : cases) {
        CBaseRect &box = Box(0, 1000, 100, c.height);
        std::vector<CConnector *> joined;
        std::vector<CBaseRect *> far_boxes;
        for (int i = 0; i < c.count; ++i) {
            CBaseRect &far = Box(500, 900 + 100 * i, 80, 40);
            far_boxes.push_back(&far);
            joined.push_back(&Join(&box, &far, {{100, 1000 + i}, {500, 920 + 100 * i}}));
        }
        EXPECT_TRUE(box.DistributeLines(DISTRIBUTE_RIGHT)) << c.name;
        for (int i = 0; i < c.count; ++i) {
            const int y = 1000 + c.far_y[static_cast<std::size_t>(i)];
            EXPECT_EQ(joined[static_cast<std::size_t>(i)]->points[0], (CPoint{100, y})) << c.name;
            EXPECT_EQ(joined[static_cast<std::size_t>(i)]->points[1], (CPoint{250, y})) << c.name;
            // The far box's left side moves to the line end at 100 + 150 = 250, and its height of
            // 40 is centred on the line.
            EXPECT_EQ(far_boxes[static_cast<std::size_t>(i)]->point, (CPoint{250, y - 20})) << c.name;
        }
    }
}

TEST_F(BoxTest, DistributeLinesOnTheLeftWithAnAttributeLineAndAMeasuredName)
{
    RecordingSurface measure(10, 30);
    view.measure_surface = &measure;
    bool erased = false;
    // The callback stores its argument in the local flag, which shows that the layout asked the
    // view for a repaint with erasing.
    view.on_invalidate = [&](bool erase) { erased = erase; };

    CBaseRect &box = Box(1000, 0, 100, 100);
    CBaseRect &far = Box(0, 0, 80, 40);
    // The line runs from the far box to this box's left side.
    auto &line = Join<CNormal>(&far, &box, {{80, 20}, {1000, 90}});
    line.kind = 'N';
    line.name = std::string(20, 'n'); // 200 units wide on this surface
    // The box under test is at the end of the line, so points[1] takes the middle of its side and
    // points[0] is the far end. That goes to 1000 - 250 = 750, and the far box, 80 wide, to 750 -
    // 80 = 670. The measured name makes the distance 250 instead of the 150 used for the plain
    // lines in the other tests.
    EXPECT_TRUE(box.DistributeLines(DISTRIBUTE_LEFT));
    // d = -(200 + 50); the far box's right side touches the line end.
    EXPECT_EQ(line.points[1], (CPoint{1000, 50}));
    EXPECT_EQ(line.points[0], (CPoint{750, 50}));
    EXPECT_EQ(far.point, (CPoint{670, 30}));
    EXPECT_EQ(line.label_moved, 1);
    EXPECT_EQ(line.label_offset, (CPoint{-200, -50}));
    EXPECT_TRUE(erased);

    EXPECT_TRUE(box.DistributeLines(DISTRIBUTE_RIGHT));
    EXPECT_EQ(line.points[0], (CPoint{750, 50})) << "nothing on the right side";
}

// Three lines leave the right side, giving places at 20, 50 and 80. The bent one uses up the place
// at 50 without being moved, so the last still lands on 80. The line on the left takes no place:
// with four to share the side, the steps would be smaller.
TEST_F(BoxTest, DistributeLinesSkipsBentLinesButCountsThem)
{
    CBaseRect &box = Box(0, 0, 100, 100);
    CBaseRect &a = Box(500, 0, 10, 10);
    CBaseRect &b = Box(500, 200, 10, 10);
    CBaseRect &c = Box(500, 400, 10, 10);
    CConnector &first = Join(&box, &a, {{100, 5}, {500, 5}});
    CConnector &bent = Join(&box, &b, {{100, 10}, {300, 10}, {300, 205}, {500, 205}});
    CConnector &last = Join(&box, &c, {{100, 15}, {500, 405}});
    auto &label = Join<CNormal>(&box, &c, {{0, 50}, {-500, 50}}); // on the left: not laid out
    label.kind = 'N';
    box.DistributeLines(DISTRIBUTE_RIGHT);
    EXPECT_EQ(first.points[1].y, 20);
    EXPECT_EQ(bent.points[3], (CPoint{500, 205}));
    EXPECT_EQ(b.point, (CPoint{500, 200}));
    EXPECT_EQ(last.points[1].y, 80);
    EXPECT_EQ(label.label_moved, 0);
    EXPECT_EQ(label.points[1], (CPoint{-500, 50}));
}

TEST_F(BoxTest, BaseDrawIsTheRectangleWithDotsWhenSelected)
{
    CBaseRect &box = Box(80, 80, 100, 60);
    RecordingSurface surface;
    EXPECT_TRUE(box.Draw(surface));
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"Rectangle(80,-80,180,-140)"}));

    box.selected = true;
    surface.calls.clear();
    box.Draw(surface);
    // Stops the test if the count is wrong, since the lines below index into the list. The nine
    // calls are the rectangle and eight dots, each reaching 3 units around its centre: 80 - 3 = 77
    // to 83.
    ASSERT_EQ(surface.calls.size(), 9u);
    EXPECT_EQ(surface.calls[1], "Ellipse(77,-77,83,-83)");
    EXPECT_EQ(surface.calls[5], "Ellipse(177,-137,183,-143)");
}

namespace {

// A box drawn the way the concrete boxes draw, through the shared helpers.
class HelperBox : public CBaseRect
{
public:
    using CBaseRect::CBaseRect;

    // The order shows in the recorded calls. BeginFrame selects pen, brush and background mode
    // before the rectangle needs them, handles come after the frame so they lie over it, and the
    // pulse comes last so its translucent fill covers the finished box.
    bool Draw(Surface &surface) override
    {
        DrawState state(surface);
        BeginFrame(state);
        surface.Rectangle(Left(), -Top(), Right(), -Bottom());
        DrawHandles(surface);
        SelectText(state);
        // Must come before Restore, which otherwise sets the text colour back to black. The flag
        // changes that one call; brush, font and pen are restored either way.
        if (keep_text_color)
            state.KeepTextColor();
        state.Restore();
        DrawPulse(surface);
        return true;
    }

    bool keep_text_color = false;
};

} // namespace

TEST_F(BoxTest, SharedDrawingRules)
{
    struct Case
    {
        const char *name;
        bool selected, current, printing, new_color, keep_text_color;
        std::vector<std::string> expected;
    };
    // Eight squares, clockwise from the top-left corner, each reaching the pick tolerance of 10
    // around its centre: 80 gives 70 to 90. They are drawn with a pen of width 0, and the last
    // entry brings back the doubled frame pen.
    const std::vector<std::string> handles = {
        "SelectPen(solid,0,#0000FF)",   "SelectBrush(#FFF15F)",         "Rectangle(70,-70,90,-90)",
        "Rectangle(120,-70,140,-90)",   "Rectangle(170,-70,190,-90)",   "Rectangle(170,-100,190,-120)",
        "Rectangle(170,-130,190,-150)", "Rectangle(120,-130,140,-150)", "Rectangle(70,-130,90,-150)",
        "Rectangle(70,-100,90,-120)",   "SelectBrush(#FFF15F)",         "SelectPen(solid,2,#0000FF)",
    };
    // The first two calls select the font and colour for text; the other four put back text
    // colour, brush, font and pen.
    const std::vector<std::string> text_and_restore = {
        "SelectFont(Arial,-35,400)", "SetTextColor(#FF0000)", "SetTextColor(#000000)",
        "SelectBrush(#FFFFFF)",      "SelectFont(,0,0)",      "SelectPen(solid,0,#000000)",
    };
    // The first list is taken by value and extended, so the shared lists above can be used again
    // in several cases.
    auto join = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> selected_frame = {"SelectPen(solid,2,#0000FF)", "SelectBrush(#FFF15F)",
                                                     "SetBkMode(transparent)", "Rectangle(80,-80,180,-140)"};
    // Handles need a box that is selected, current and not printed. The doubled pen needs
    // selection without printing, while the pulse needs selection alone and so appears on paper
    // too. Switching the selection colour changes the brush and nothing else.
    const Case cases[] = {
        {"unselected", false, false, false, true, false,
         join({"SelectPen(solid,1,#0000FF)", "SelectBrush(#FFFFFF)", "SetBkMode(transparent)",
               "Rectangle(80,-80,180,-140)"},
              text_and_restore)},
        {"selected and current: doubled pen, handles, pulse", true, true, false, true, false,
         join(join(join(selected_frame, handles), text_and_restore),
              {"FillTranslucent(80,-80,180,-140,#2C00FF00)"})},
        {"selected, not current: no handles", true, false, false, true, false,
         join(join(selected_frame, text_and_restore), {"FillTranslucent(80,-80,180,-140,#2C00FF00)"})},
        {"printing: normal width, no handles, still the pulse", true, true, true, true, false,
         join(join({"SelectPen(solid,1,#0000FF)", "SelectBrush(#FFF15F)", "SetBkMode(transparent)",
                    "Rectangle(80,-80,180,-140)"},
                   text_and_restore),
              {"FillTranslucent(80,-80,180,-140,#2C00FF00)"})},
        {"old selection colour is the tooltip background", true, false, false, false, false,
         join(join({"SelectPen(solid,2,#0000FF)", "SelectBrush(#FFFFE1)", "SetBkMode(transparent)",
                    "Rectangle(80,-80,180,-140)"},
                   text_and_restore),
              {"FillTranslucent(80,-80,180,-140,#2C00FF00)"})},
        {"the text colour may stay",
         false,
         false,
         false,
         true,
         true,
         {"SelectPen(solid,1,#0000FF)", "SelectBrush(#FFFFFF)", "SetBkMode(transparent)",
          "Rectangle(80,-80,180,-140)", "SelectFont(Arial,-35,400)", "SetTextColor(#FF0000)",
          "SelectBrush(#FFFFFF)", "SelectFont(,0,0)", "SelectPen(solid,0,#000000)"}},
    };
    view.pick_tolerance = 10;
    for (const Case &c : cases) {
        HelperBox box(&view);
        box.kind = 'a';
        box.obj_color = RGB(0, 0, 255);
        box.txt_color = RGB(255, 0, 0);
        box.font = doc.default_font[CLASS_ENTITY];
        // Set for every case, including the unselected ones, whose expected calls have no
        // translucent fill. A running pulse is therefore not enough to draw it.
        box.pulse = 300;
        box.selected = c.selected;
        box.keep_text_color = c.keep_text_color;
        doc.current_box = c.current ? &box : nullptr;
        new_select_color = c.new_color;
        RecordingSurface surface;
        surface.printing = c.printing;
        EXPECT_TRUE(box.Draw(surface));
        EXPECT_EQ(surface.calls, c.expected) << c.name;
        // The box dies at the end of this round while the document lives on, so the pointer to it
        // must be cleared first.
        doc.current_box = nullptr;
    }
}

// Two different widths show which class each kind takes its pen from: 'a', 'd' and 'n' use the
// entity width 3, and 's', 'c' and 'm' the simple width 5. The boxes are neither selected nor
// given a colour, so the width is not doubled and the pen is black.
TEST_F(BoxTest, FramePenTakesTheClassWidth)
{
    doc.obj_width[CLASS_ENTITY] = 3;
    doc.obj_width[CLASS_SIMPLE] = 5;
    struct Case
    {
        char kind;
        const char *pen;
    } const cases[] = {{'a', "SelectPen(solid,3,#000000)"}, {'d', "SelectPen(solid,3,#000000)"},
                       {'n', "SelectPen(solid,3,#000000)"}, {'s', "SelectPen(solid,5,#000000)"},
                       {'c', "SelectPen(solid,5,#000000)"}, {'m', "SelectPen(solid,5,#000000)"}};
    for (const Case &c : cases) {
        HelperBox box(&view);
        box.kind = c.kind;
        RecordingSurface surface;
        box.Draw(surface);
        // The frame pen is the first call BeginFrame makes, so later pens, such as the one from
        // Restore, do not affect the check.
        EXPECT_EQ(surface.calls.front(), c.pen) << c.kind;
    }
}
