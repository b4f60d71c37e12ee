/*
 * Draws small scenes onto a surface that records its calls as text, then checks which calls were
 * made and in what order; a later call paints over an earlier one. A Scene joins a document and a
 * view, and its window size, zoom and scroll position decide which document units are visible.
 * Document y grows downwards while drawing y is negated, so expected strings carry negative y
 * values. Drawing can also change state: it sets the pick tolerance and, with a live rubber band,
 * the selection, so some tests inspect the document after Draw.
 */
#include "view/DiagramRenderer.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A line that draws its points as one polyline (drawing coordinates).
class PlainLine : public CConnector
{
public:
    PlainLine(CVorlinView *view, std::vector<CPoint> at) : CConnector(view) { points = std::move(at); }

    bool Draw(Surface &surface) override
    {
        std::vector<CPoint> drawn;
        // Turns the document's downward y into drawing y: (100, 300) is recorded as (100,-300).
        for (const CPoint &p : points)
            drawn.push_back({p.x, -p.y});
        surface.Polyline(drawn);
        return true;
    }
};

// A window of 800 x 600 pixels at zoom 1 shows document units 0 .. 2117
// across and 0 .. 1588 down.
struct Scene
{
    // The document and the view point at each other. The view gets the document's address when it
    // is built, so the way back can be set only here.
    Scene()
    {
        doc.view = &view;
        view.SetClientSize({800, 600});
    }

    // Takes edges but stores a position and a size: (100, 100, 300, 200) becomes point (100, 100)
    // and size 200 x 100.
    CBaseRect &Box(int left, int top, int right, int bottom)
    {
        auto *box = new CBaseRect(&view);
        box->point = {left, top};
        box->size = {right - left, bottom - top};
        doc.boxes.Add(box);
        return *box;
    }

    PlainLine &Line(std::vector<CPoint> points)
    {
        auto *line = new PlainLine(&view, std::move(points));
        doc.lines.Add(line);
        return *line;
    }

    // Each call uses a new surface, so the result holds one drawing, while changes to the document
    // and view carry over to the next call.
    std::vector<std::string> Draw()
    {
        RecordingSurface surface;
        view.DrawDiagram(surface);
        return surface.calls;
    }

    // Must stand before view, whose initializer takes its address.
    CVorlinDoc doc;
    CVorlinView view{&doc};
};

// Builds the text a plain box records, with y negated: Rect(100, 100, 300, 200) gives
// "Rectangle(100,-100,300,-200)".
std::string Rect(int left, int top, int right, int bottom)
{
    return "Rectangle(" + std::to_string(left) + "," + std::to_string(-top) + "," + std::to_string(right) +
           "," + std::to_string(-bottom) + ")";
}

// Where call is in calls; -1 when missing.
int Position(const std::vector<std::string> &calls, const std::string &call)
{
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

// Searches from the back and turns the reverse iterator into a forward index. In a list of 5 with
// the last match at index 3, rend() - it is 4, and subtracting 1 gives 3.
int LastPosition(const std::vector<std::string> &calls, const std::string &call)
{
    const auto it = std::find(calls.rbegin(), calls.rend(), call);
    return it == calls.rend() ? -1 : static_cast<int>(calls.rend() - it) - 1;
}

int Count(const std::vector<std::string> &calls, const std::string &call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

} // namespace

TEST(DiagramRenderer, AOnePageSheetShowsTwoDottedEdgesAndItsNumber)
{
    Scene scene;
    scene.view.page_cols = scene.view.page_rows = 1;
    // At zoom 0.5 the window shows twice as many units each way, about 4233 x 3175, so a page of
    // 2970 x 2100 fits.
    scene.view.SetZoom(0.5, false); // the whole page in the window
    // The whole list is compared, so an extra call or a changed order fails as well. The number
    // stands 50 units in from the right and bottom edges: 2970 - 50 and 2100 - 50.
    EXPECT_EQ(scene.Draw(), (std::vector<std::string>{
                                // One pixel wide at every zoom.
                                "SelectPen(dot,1,#404040,cosmetic)",
                                "MoveTo(2970,0)",
                                "LineTo(2970,-2100)",
                                "MoveTo(0,-2100)",
                                "LineTo(2970,-2100)",
                                "SelectPen(solid,0,#000000)",
                                // 20 points at 96 dpi are 27 pixels, taken as document units.
                                "SelectFont(Arial,-27,400)",
                                "TextOut(2920,-2050,\"1\")",
                                "SelectFont(,0,0)",
                            }));
}

TEST(DiagramRenderer, PagesAreNumberedRowByRowNearTheirBottomRightCorners)
{
    Scene scene;
    scene.view.page_cols = 3;
    scene.view.page_rows = 2;
    scene.view.SetZoom(0.25, false);
    scene.view.SetClientSize({1600, 1200}); // the whole sheet in the window
    const std::vector<std::string> calls = scene.Draw();
    // The recording ends with six numbers and the call that puts the font back, so the range
    // starts seven from the end and leaves out the last. Page 5, in column 2 of row 2, is at 2 *
    // 2970 - 50 = 5890 and 2 * 2100 - 50 = 4150.
    const std::vector<std::string> numbers(calls.end() - 7, calls.end() - 1);
    EXPECT_EQ(numbers, (std::vector<std::string>{"TextOut(2920,-2050,\"1\")", "TextOut(5890,-2050,\"2\")",
                                                 "TextOut(8860,-2050,\"3\")", "TextOut(2920,-4150,\"4\")",
                                                 "TextOut(5890,-4150,\"5\")", "TextOut(8860,-4150,\"6\")"}));
}

TEST(DiagramRenderer, DrawsOnlyTheBoxesThatMeetTheWindow)
{
    Scene scene;
    scene.Box(100, 100, 300, 200);
    scene.Box(2000, 1500, 2300, 1700); // partly shown
    // Its left edge at 2200 lies past the window's right edge at 2117, just as the next box's top
    // at 1600 lies past 1588.
    scene.Box(2200, 100, 2400, 200);   // right of the window
    scene.Box(100, 1600, 300, 1700);   // below it
    const std::vector<std::string> calls = scene.Draw();
    EXPECT_EQ(Count(calls, Rect(100, 100, 300, 200)), 1);
    EXPECT_EQ(Count(calls, Rect(2000, 1500, 2300, 1700)), 1);
    EXPECT_EQ(Count(calls, Rect(2200, 100, 2400, 200)), 0);
    EXPECT_EQ(Count(calls, Rect(100, 1600, 300, 1700)), 0);
}

TEST(DiagramRenderer, ALineIsDrawnOnlyWithAPointInTheWindow)
{
    Scene scene;
    scene.Line({{100, 100}, {3000, 100}});    // starts inside
    // A point exactly on the border counts as inside.
    scene.Line({{2117, 1588}, {4000, 4000}}); // a point on the window's corner
    scene.Line({{-500, 800}, {3000, 800}});   // crosses the window, no point inside
    scene.view.ScrollToPosition({0, 0});
    const std::vector<std::string> calls = scene.Draw();
    EXPECT_EQ(Count(calls, "Polyline((100,-100),(3000,-100))"), 1);
    EXPECT_EQ(Count(calls, "Polyline((2117,-1588),(4000,-4000))"), 1);
    // The test looks at the line's points, not at its segments, so a line that passes right
    // through is left out when both its ends are outside.
    EXPECT_EQ(Count(calls, "Polyline((-500,-800),(3000,-800))"), 0);
}

TEST(DiagramRenderer, ASelectedBoxIsDrawnAboveTheLinesAndAnUnselectedOneBelow)
{
    Scene scene;
    scene.Box(100, 100, 300, 200);
    CBaseRect &selected = scene.Box(500, 100, 700, 200);
    selected.selected = true;
    // The flag and the array describe the same selection, so a test that selects by hand sets
    // both.
    scene.doc.selected_boxes.push_back(&selected);
    scene.Line({{50, 150}, {800, 150}});
    const std::vector<std::string> calls = scene.Draw();
    const int line = Position(calls, "Polyline((50,-150),(800,-150))");
    // A missing line would give -1, and the later check that the box comes after it would then
    // pass for nothing.
    ASSERT_GE(line, 0);
    EXPECT_LT(Position(calls, Rect(100, 100, 300, 200)), line);
    // Drawn in list order, then once more on top.
    EXPECT_EQ(Count(calls, Rect(500, 100, 700, 200)), 2);
    EXPECT_GT(LastPosition(calls, Rect(500, 100, 700, 200)), line);
}

TEST(DiagramRenderer, ASelectedBoxComesOnTopOnlyWithACornerInTheWindow)
{
    Scene scene;
    CBaseRect &large = scene.Box(-100, -100, 3000, 3000); // the window lies inside it
    large.selected = true;
    scene.doc.selected_boxes.push_back(&large);
    // The box meets the window and so is drawn in the normal pass, but its four corners are all
    // outside, which keeps it out of the second pass on top.
    EXPECT_EQ(Count(scene.Draw(), Rect(-100, -100, 3000, 3000)), 1);
}

TEST(DiagramRenderer, TheCurrentLineAndTheLineBeingDrawnComeLast)
{
    Scene scene;
    PlainLine &current = scene.Line({{100, 100}, {200, 100}});
    scene.Line({{100, 300}, {200, 300}});
    scene.doc.current_line = &current;
    // This line belongs to the view and is not in doc.lines, so the pass over the document's lines
    // does not draw it.
    scene.view.line_in_progress =
        std::make_unique<PlainLine>(&scene.view, std::vector<CPoint>{{5, 5}, {9, 9}});
    const std::vector<std::string> calls = scene.Draw();
    const int other = Position(calls, "Polyline((100,-300),(200,-300))");
    EXPECT_EQ(Count(calls, "Polyline((100,-100),(200,-100))"), 2);
    const int drawing = Position(calls, "Polyline((5,-5),(9,-9))");
    EXPECT_GT(drawing, other);
    // The entry just before the line in progress is the second drawing of the current line, which
    // puts the two in a fixed order at the end.
    EXPECT_EQ(calls[drawing - 1], "Polyline((100,-100),(200,-100))");
}

TEST(DiagramRenderer, RubberBandFrameInBothStyles)
{
    for (const bool new_style : {true, false}) {
        Scene scene;
        scene.doc.new_select_frame_style = new_style;
        // Keeps the drawing from changing the selection, so that only the frame is under test.
        scene.doc.dynamic_selection = false;
        scene.view.tool = TOOL_RUBBER_BAND;
        // The anchor is the top right corner and the drag corner the bottom left, so the frame
        // must sort the coordinates itself. A pixel is 254 / 96 units: 96 gives 254 and 192 gives
        // 508.
        scene.view.anchor_point = {192, 96}; // window pixels
        scene.view.drag_corner = {96, 192};
        const std::vector<std::string> calls = scene.Draw();
        // Pixels 96 .. 192 are document units 254 .. 508.
        if (new_style) {
            const int frame = Position(calls, "FrameRectSmooth(254,-254,508,-508,#FF00FFFF,1.5,solid)");
            ASSERT_GE(frame, 0);
            // The fill has to follow the frame directly; the other style has no fill at all.
            EXPECT_EQ(calls[frame + 1], "FillTranslucent(254,-254,508,-508,#640061D3)");
        } else {
            EXPECT_GE(Position(calls, "FrameRectSmooth(254,-254,508,-508,#FF000000,1,dash)"), 0);
            EXPECT_EQ(Count(calls, "FillTranslucent(254,-254,508,-508,#640061D3)"), 0);
        }
    }
}

TEST(DiagramRenderer, NoFrameBeforeTheBandHasSizeOrWithoutABand)
{
    Scene scene;
    scene.view.tool = TOOL_RUBBER_BAND;
    // Equal corners make an empty band, which must draw no frame even with the tool active.
    scene.view.anchor_point = scene.view.drag_corner = {50, 50};
    for (const std::string &call : scene.Draw())
        EXPECT_EQ(call.find("FrameRectSmooth"), std::string::npos) << call;
    scene.view.tool = TOOL_NONE;
    // Now the band has a size, 50 to 90, but the tool is off, so the tool alone must suppress the
    // frame.
    scene.view.drag_corner = {90, 90};
    for (const std::string &call : scene.Draw())
        EXPECT_EQ(call.find("FrameRectSmooth"), std::string::npos) << call;
}

TEST(DiagramRenderer, TheLiveBandSelectsWhatLiesStrictlyInside)
{
    for (const bool shift : {false, true}) {
        Scene scene;
        CBaseRect &inside = scene.Box(300, 300, 400, 400);
        // Runs from 450 to 700 across, past the band's edge at 508, so overlapping is not enough
        // to be selected.
        CBaseRect &partly = scene.Box(450, 300, 700, 400);
        CBaseRect &before = scene.Box(1500, 1000, 1600, 1100);
        before.selected = true;
        scene.doc.selected_boxes.push_back(&before);
        PlainLine &line = scene.Line({{320, 450}, {380, 450}});
        scene.doc.dynamic_selection = true;
        scene.view.tool = TOOL_RUBBER_BAND;
        scene.view.shift_held = shift;
        // The band is kept in window pixels, so the document corners are converted: 254 units
        // become pixel 96 at zoom 1.
        scene.view.anchor_point = scene.view.DocumentToWindow({254, 254});
        scene.view.drag_corner = scene.view.DocumentToWindow({508, 508});
        const std::vector<std::string> calls = scene.Draw();
        EXPECT_TRUE(inside.selected);
        EXPECT_FALSE(partly.selected);
        // Without shift the band replaces the earlier selection; with shift it adds to it, so the
        // box far outside stays selected.
        EXPECT_EQ(before.selected, shift);
        EXPECT_TRUE(line.selected);
        EXPECT_EQ(scene.doc.current_box, &inside);
        EXPECT_EQ(scene.doc.selected_lines, (std::vector<CConnector *>{&line}));
        // The new selection shows at once: the inside box comes again on top.
        EXPECT_EQ(Count(calls, Rect(300, 300, 400, 400)), 2);
    }
}

TEST(DiagramRenderer, WithoutDynamicSelectionTheBandSelectsNothingWhileDrawn)
{
    Scene scene;
    CBaseRect &inside = scene.Box(300, 300, 400, 400);
    scene.doc.dynamic_selection = false;
    scene.view.tool = TOOL_RUBBER_BAND;
    scene.view.anchor_point = scene.view.DocumentToWindow({254, 254});
    scene.view.drag_corner = scene.view.DocumentToWindow({508, 508});
    // The calls do not matter here. Drawing is what would run the live selection, so it has to
    // happen before the checks.
    scene.Draw();
    EXPECT_FALSE(inside.selected);
    EXPECT_TRUE(scene.doc.selected_boxes.empty());
}

TEST(DiagramRenderer, EveryDrawSetsThePickTolerance)
{
    Scene scene;
    scene.view.SetZoom(2, false);
    // Starting from 0 proves that the value checked below was set by the drawing.
    scene.view.pick_tolerance = 0;
    scene.Draw();
    EXPECT_EQ(scene.view.pick_tolerance, 5);
}

TEST(DiagramRenderer, ZoomedInOnAFewOfManyBoxesDrawsJustThose)
{
    Scene scene;
    scene.view.page_cols = scene.view.page_rows = 10;
    // The page counts are plain fields, so the scroll sizes have to be brought up to date before
    // scrolling far into the sheet.
    scene.view.UpdateScrollSizes();
    for (int row = 0; row < 100; ++row)
        for (int col = 0; col < 100; ++col)
            scene.Box(col * 300, row * 200, col * 300 + 200, row * 200 + 100);
    scene.view.SetZoom(10, false);
    // Scroll positions are document units times the zoom, hence the factor 10.
    scene.view.ScrollToPosition({3000 * 10, 2000 * 10}); // from document point (3000, 2000)
    const auto rectangles = [&] {
        const std::vector<std::string> calls = scene.Draw();
        // A match at position 0 means the call starts with this text, so boxes are counted
        // whatever their coordinates.
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string &call) { return call.rfind("Rectangle(", 0) == 0; });
    };
    // 212 x 159 units: boxes at columns 10 .. 10 and rows 10 .. 10, and the
    // column and row whose edges the window reaches.
    EXPECT_EQ(rectangles(), 1);

    // A box moved into the window shows at the next redraw.
    scene.doc.boxes[0]->point = {3050, 2050};
    // Writing to point does not tell the view anything, so a redraw has to be requested after the
    // change.
    scene.view.Redraw();
    EXPECT_EQ(rectangles(), 2);
}

TEST(DiagramRenderer, PageNumbersFarFromTheWindowAreLeftOut)
{
    Scene scene;
    scene.view.page_cols = scene.view.page_rows = 20;
    scene.view.UpdateScrollSizes();
    // Document units 4970 .. 7087 across and 1000 .. 2588 down.
    scene.view.ScrollToPosition({4970, 1000});
    int numbers = 0;
    for (const std::string &call : scene.Draw())
        numbers += call.rfind("TextOut(", 0) == 0;
    // The neighbours fall outside: page 1's number is at x 2920, page 3's at 8860, and the row
    // below has its numbers at y 4150.
    EXPECT_EQ(numbers, 1); // page 2's, at (5890, 2050)
}

TEST(DiagramRenderer, TestingEveryObjectOrLookingThemUpDrawsTheSame)
{
    // A sheet far larger than the window: the first drawing after a change
    // tests every object, the next ones look them up.
    Scene scene;
    scene.view.page_cols = 10;
    scene.view.page_rows = 10;
    scene.view.UpdateScrollSizes();
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 60; ++col) {
            scene.Box(col * 400, row * 300, col * 400 + 200, row * 300 + 100);
            // Joins a box's right edge to the left edge of the next column at mid-height, so lines
            // as well as boxes go through both ways of finding objects.
            scene.Line({{col * 400 + 200, row * 300 + 50}, {col * 400 + 400, row * 300 + 50}});
        }
    scene.view.ScrollToPosition({8000, 6000});
    const std::vector<std::string> scanned = scene.Draw();
    // Whole lists are compared, so the lookup must find the same objects and also keep the order
    // in which they are painted.
    EXPECT_EQ(scene.Draw(), scanned);
    EXPECT_EQ(scene.Draw(), scanned);
    const int boxes =
        static_cast<int>(std::count_if(scanned.begin(), scanned.end(), [](const std::string &call) {
            return call.rfind("Rectangle(", 0) == 0;
        }));
    // Equal drawings would prove little if they were empty or held all 3600 boxes. The window,
    // 8000 to 10117 by 6000 to 7588, meets columns 20 to 25 and rows 20 to 25, which makes 36.
    EXPECT_GT(boxes, 10);
    EXPECT_LT(boxes, 100);

    // A box moved into the window shows at once, scanned, and stays when looked up.
    scene.doc.boxes[0]->point = {9000, 6500};
    // Makes the next drawing test the objects afresh; the one after it must find the moved box by
    // lookup at its new place.
    scene.view.Invalidate();
    const std::vector<std::string> moved = scene.Draw();
    EXPECT_EQ(Count(moved, Rect(9000, 6500, 9200, 6600)), 1);
    EXPECT_EQ(scene.Draw(), moved);
}
