/*
 * Checks the arithmetic of CZoomView: zoom limits, scroll range, fitting a rectangle, the fragment
 * band, the wheel and the mapping of coordinates. Three units meet here: window pixels, metric
 * units of which 254 make 96 pixels, and document units. A document coordinate times the zoom,
 * minus the scroll position, gives metric units from the window's corner. Scroll positions are
 * therefore zoomed values, and the tests set the zoom before they scroll. Mouse input goes
 * directly to the handlers, in the order a drag would produce: arm, press, move, release.
 */
#include "view/ZoomView.h"

#include "support/RecordingSurface.h"
#include "view/ToolCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A window of 800 x 600 pixels at 96 dpi: 2116 x 1587 metric units.
struct Window
{
    // The page counts must be in place before UpdateScrollSizes derives total_size from them. The
    // default 4 x 4 pages give 11880 x 8400 at zoom 1, which leaves a scroll range of 9764 x 6813
    // for the tests that scroll.
    Window(int cols = 4, int rows = 4)
    {
        view.page_cols = cols;
        view.page_rows = rows;
        view.UpdateScrollSizes();
        view.SetClientSize({800, 600});
    }

    // Where a document point lies in metric units from the window's corner.
    double MetricFromCorner(double doc, bool vertical) const
    {
        return doc * view.zoom - (vertical ? view.ScrollPosition().y : view.ScrollPosition().x);
    }

    CZoomView view;
};

// Only window_point is filled in, so the handlers tested here have to work from pixels. The left
// argument is the state of the button during a move or a wheel turn; presses and releases leave it
// false.
MouseInput At(int x, int y, bool shift = false, bool ctrl = false, bool left = false)
{
    MouseInput input;
    input.window_point = {x, y};
    input.shift = shift;
    input.ctrl = ctrl;
    input.left_button = left;
    return input;
}

} // namespace

TEST(ZoomView, ClientAreaAndScrollRangeInMetricUnits)
{
    Window window(1, 1);
    EXPECT_EQ(window.view.ClientMetric(), (CSize{2116, 1587}));
    EXPECT_EQ(window.view.total_size, (CSize{2970, 2100}));
    EXPECT_EQ(window.view.ScrollLimit(), (CSize{2970 - 2116, 2100 - 1587}));
    window.view.SetZoom(0.5, false);
    // Half the sheet is 1485 x 1050, smaller than the client area, so the limit stops at 0 instead
    // of going negative.
    EXPECT_EQ(window.view.ScrollLimit(), (CSize{0, 0})); // the sheet fits
}

TEST(ZoomView, SetZoomClampsAndSaysSo)
{
    // The within column is SetZoom's result: true when the value asked for was used as it stands,
    // false when it was replaced by a limit. NaN compares false with both limits, so it needs a
    // rule of its own and ends at the lower one.
    struct Case
    {
        const char *name;
        double asked;
        double zoom;
        bool within;
    } cases[] = {
        {"in range", 1.5, 1.5, true},
        {"at the lower limit", 0.25, 0.25, true},
        {"below", 0.1, 0.25, false},
        {"above", 3000, 2000, false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.25, false},
    };
    for (const Case &c : cases) {
        Window window;
        EXPECT_EQ(window.view.SetZoom(c.asked, false), c.within) << c.name;
        EXPECT_DOUBLE_EQ(window.view.zoom, c.zoom) << c.name;
    }
}

TEST(ZoomView, SetZoomEndsTheFragmentModeAndRecomputesTheRange)
{
    Window window(2, 2);
    window.view.ToggleZoomFragment();
    ASSERT_EQ(window.view.cursor, ViewCursor::Zoom);
    window.view.SetZoom(0.333, false);
    EXPECT_EQ(window.view.zoom_mode, 0);
    EXPECT_EQ(window.view.cursor, ViewCursor::Arrow);
    EXPECT_EQ(window.view.total_size, (CSize{1978, 1398})); // 1978.02 and 1398.6, toward zero
}

TEST(ZoomView, ZoomingInStopsAt2000AndTheStepThatReachesItDoesNotScroll)
{
    Window window;
    window.view.ScrollToPosition({500, 400});
    // Steps of 1.5 from zoom 1 stop at about 1478, since the next would give 2217. The ZoomIn
    // after the loop is thus the one that is cut to 2000.
    while (window.view.zoom * CZoomView::ZOOM_STEP < CZoomView::MAX_ZOOM)
        window.view.ZoomIn(CZoomView::ZOOM_STEP);
    const CPoint before = window.view.ScrollPosition();
    window.view.ZoomIn(CZoomView::ZOOM_STEP);
    EXPECT_DOUBLE_EQ(window.view.zoom, 2000);
    EXPECT_EQ(window.view.ScrollPosition(), before);
    window.view.ZoomIn(CZoomView::ZOOM_STEP);
    EXPECT_DOUBLE_EQ(window.view.zoom, 2000);
    EXPECT_EQ(window.view.ScrollPosition(), before);
}

TEST(ZoomView, ZoomingOutStopsAtAQuarter)
{
    Window window;
    // The fourth step would give 0.1975 and is held at 0.25; the other six must leave it there.
    for (int i = 0; i < 10; ++i)
        window.view.ZoomOut(CZoomView::ZOOM_STEP);
    EXPECT_DOUBLE_EQ(window.view.zoom, 0.25);
}

TEST(ZoomView, ZoomStepsKeepThePointAtTheWindowSizeOverTheFactor)
{
    for (const bool in : {true, false}) {
        Window window;
        window.view.SetZoom(2, false);
        window.view.ScrollToPosition({3000, 2000});
        const double f = CZoomView::ZOOM_STEP;
        const CSize c = window.view.ClientMetric();
        // The document point at (w / f, h / f) from the window's corner.
        const double x = (3000 + c.cx / f) / window.view.zoom;
        // The fixed point lies at two thirds of the client area, not at its centre. Across, 2116 /
        // 1.5 is 1410.7, so x is (3000 + 1410.7) / 2 = 2205.3. Zooming in to 3 must then scroll to
        // about 6616 - 1410.7 = 5205.
        const double y = (2000 + c.cy / f) / window.view.zoom;
        if (in)
            window.view.ZoomIn(f);
        else
            window.view.ZoomOut(f);
        EXPECT_DOUBLE_EQ(window.view.zoom, in ? 3 : 2 / f);
        // The allowance of 2 absorbs the truncation of scroll positions to whole units.
        EXPECT_NEAR(window.MetricFromCorner(x, false), c.cx / f, 2) << (in ? "in" : "out");
        EXPECT_NEAR(window.MetricFromCorner(y, true), c.cy / f, 2) << (in ? "in" : "out");
    }
}

TEST(ZoomView, DefaultScaleKeepsTheCentreOfTheWindow)
{
    // The values lie on both sides of 1, so the default is reached by zooming in as well as out.
    // The scroll positions are chosen so that the range's ends do not shift the centre.
    for (const double zoom : {0.3, 2.5, 7.0}) {
        Window window;
        window.view.SetZoom(zoom, false);
        window.view.ScrollToPosition({static_cast<int>(1500 * zoom), static_cast<int>(1000 * zoom)});
        const CSize c = window.view.ClientMetric();
        const CPoint s = window.view.ScrollPosition();
        const double x = (s.x + c.cx / 2) / zoom;
        const double y = (s.y + c.cy / 2) / zoom;
        window.view.ZoomToDefault();
        EXPECT_DOUBLE_EQ(window.view.zoom, 1.0);
        EXPECT_NEAR(window.MetricFromCorner(x, false), c.cx / 2, 2) << zoom;
        EXPECT_NEAR(window.MetricFromCorner(y, true), c.cy / 2, 2) << zoom;
    }
}

TEST(ZoomView, EnlargeWindowFitsTheWholeSheet)
{
    Window window(2, 2);
    // Unlike ZoomToRect, this fit takes off no 5 percent: the sheet fills the width exactly.
    window.view.ZoomToWindow();
    const CSize c = window.view.ClientMetric();
    EXPECT_LE(window.view.total_size.cx, c.cx);
    EXPECT_LE(window.view.total_size.cy, c.cy);
    // The width limits it: 2116 / 5940.
    EXPECT_NEAR(window.view.zoom, 2116.0 / 5940, 1e-9);
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{0, 0}));
}

TEST(ZoomView, ZoomToRectBringsItsCornerToTheWindowsCorner)
{
    Window window;
    EXPECT_TRUE(window.view.ZoomToRect({1000, 500, 1400, 800}));
    // min(1587 / 300, 2116 / 400) * 0.95
    EXPECT_NEAR(window.view.zoom, 5.0255, 1e-3);
    // Both ratios are 5.29 here, so the zoom is 5.0255 and the corner lands at (5025, 2512) after
    // truncation.
    EXPECT_EQ(window.view.ScrollPosition(),
              (CPoint{static_cast<int>(1000 * window.view.zoom), static_cast<int>(500 * window.view.zoom)}));
}

TEST(ZoomView, ZoomToRectFitsAFlatBandByItsLengthAndRefusesAPoint)
{
    Window window;
    // A height of 0 cannot be divided by, so the width of 400 alone sets the zoom.
    EXPECT_TRUE(window.view.ZoomToRect({100, 300, 500, 300}));
    EXPECT_NEAR(window.view.zoom, 2116.0 / 400 * 0.95, 1e-9);
    const double zoom = window.view.zoom;
    // With both sides 0 there is nothing to fit: the call returns false and the zoom stays as it
    // was.
    EXPECT_FALSE(window.view.ZoomToRect({100, 300, 100, 300}));
    EXPECT_DOUBLE_EQ(window.view.zoom, zoom);
}

TEST(ZoomView, FragmentBandZoomsTheSameWhicheverWayItIsDragged)
{
    const CPoint a{60, 50};
    const CPoint b{300, 210};
    Window forward;
    Window backward;
    // The tuples hold pointers, so the loop works on the two windows themselves and they can be
    // compared after it.
    for (auto [window, from, to] : {std::tuple{&forward, a, b}, std::tuple{&backward, b, a}}) {
        window->view.ScrollToPosition({200, 100});
        window->view.ToggleZoomFragment();
        window->view.OnLButtonDown(At(from.x, from.y));
        window->view.OnMouseMove(At((from.x + to.x) / 2, to.y, false, false, true));
        window->view.OnLButtonUp(At(to.x, to.y));
        EXPECT_EQ(window->view.zoom_mode, 0);
        EXPECT_EQ(window->view.cursor, ViewCursor::Arrow);
    }
    // The band is 240 x 160 pixels. The width limits the zoom: 800 / 240 * 0.95 is about 3.17.
    EXPECT_GT(forward.view.zoom, 2);
    EXPECT_DOUBLE_EQ(forward.view.zoom, backward.view.zoom);
    EXPECT_EQ(forward.view.ScrollPosition(), backward.view.ScrollPosition());
}

TEST(ZoomView, FragmentBandIsDrawnAsAFocusRectangleWhileDragged)
{
    Window window;
    window.view.ToggleZoomFragment();
    window.view.OnLButtonDown(At(96, 96));
    window.view.OnMouseMove(At(48, 192, false, false, true));
    RecordingSurface surface;
    window.view.OnDraw(surface);
    // Window pixels 48 .. 96 across and 96 .. 192 down, in drawing units.
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"DrawFocusRect(127,-254,254,-508)"}));
}

TEST(ZoomView, FragmentModeEndsWithoutZoomingOnTheRightButtonOrEscape)
{
    for (const bool right : {true, false}) {
        Window window;
        window.view.tool = TOOL_ENTITY;
        window.view.ToggleZoomFragment();
        EXPECT_EQ(window.view.cursor, ViewCursor::Zoom);
        window.view.OnLButtonDown(At(10, 10));
        if (right)
            window.view.OnRButtonDown(At(10, 10));
        else
            window.view.OnKeyDown({VK_ESCAPE, false, false});
        EXPECT_EQ(window.view.zoom_mode, 0);
        EXPECT_EQ(window.view.cursor, ViewCursor::Arrow);
        // The right button also drops the tool, while Escape ends only the fragment mode and keeps
        // it.
        EXPECT_EQ(window.view.tool, right ? TOOL_NONE : TOOL_ENTITY);
        // A release after the mode has ended must do nothing; a band from (10, 10) to here would
        // otherwise have zoomed in.
        window.view.OnLButtonUp(At(200, 200));
        EXPECT_DOUBLE_EQ(window.view.zoom, 1.0);
    }
}

TEST(ZoomView, ToggleTwiceDisarms)
{
    Window window;
    window.view.ToggleZoomFragment();
    window.view.ToggleZoomFragment();
    EXPECT_EQ(window.view.zoom_mode, 0);
    EXPECT_EQ(window.view.cursor, ViewCursor::Arrow);
}

TEST(ZoomView, WheelRules)
{
    // A wheel delta of 120 scrolls 150 units vertically, so -240 takes y from 600 to 900. With
    // Shift the delta itself is added to x, so 120 gives 720. With Ctrl the zoom is multiplied or
    // divided by 1.05.
    struct Case
    {
        const char *name;
        MouseInput input;
        int delta;
        int tool;
        CPoint scroll;
        double zoom;
        CPoint drag_corner;
    } cases[] = {
        // From scroll (600, 600) at zoom 1, drag_corner (1, 1).
        {"away scrolls up three lines", At(5, 6), 120, TOOL_NONE, {600, 450}, 1, {1, 1}},
        {"towards scrolls down", At(5, 6), -240, TOOL_NONE, {600, 900}, 1, {1, 1}},
        {"Shift: away moves right by the delta", At(5, 6, true), 120, TOOL_NONE, {720, 600}, 1, {1, 1}},
        {"Shift: towards moves left", At(5, 6, true), -120, TOOL_NONE, {480, 600}, 1, {1, 1}},
        {"Shift with the button: the band's corner follows",
         At(5, 6, true, false, true),
         120,
         TOOL_NONE,
         {720, 600},
         1,
         {5, 6}},
        {"Ctrl: away zooms in", At(5, 6, false, true), 120, TOOL_NONE, {-1, -1}, 1.05, {1, 1}},
        {"Ctrl: towards zooms out", At(5, 6, false, true), -120, TOOL_NONE, {-1, -1}, 1 / 1.05, {1, 1}},
        {"rubber band: the corner follows", At(5, 6), -120, TOOL_RUBBER_BAND, {600, 750}, 1, {5, 6}},
    };
    for (const Case &c : cases) {
        Window window;
        window.view.ScrollToPosition({600, 600});
        window.view.tool = c.tool;
        // The start value differs from the pointer's (5, 6), so it shows whether the wheel moved
        // the corner. That happens only while a band is being dragged: Shift with the left button
        // down, or the rubber band tool.
        window.view.drag_corner = {1, 1};
        EXPECT_TRUE(window.view.OnMouseWheel(c.input, c.delta)) << c.name;
        EXPECT_DOUBLE_EQ(window.view.zoom, c.zoom) << c.name;
        // A scroll of -1 marks the Ctrl rows, where the position is not compared.
        if (c.scroll.x >= 0) {
            EXPECT_EQ(window.view.ScrollPosition(), c.scroll) << c.name;
        }
        EXPECT_EQ(window.view.drag_corner, c.drag_corner) << c.name;
    }
}

TEST(ZoomView, WheelIsNotHandledWhileTheFragmentIsArmed)
{
    Window window;
    window.view.ToggleZoomFragment();
    // Ctrl with this delta would normally zoom to 1.05. While armed, the view returns false and
    // changes neither the zoom nor the mode.
    EXPECT_FALSE(window.view.OnMouseWheel(At(5, 5, false, true), 120));
    EXPECT_DOUBLE_EQ(window.view.zoom, 1.0);
    EXPECT_EQ(window.view.zoom_mode, 1);
}

TEST(ZoomView, ScrollPositionStaysInTheRange)
{
    Window window;
    window.view.ScrollToPosition({-5, 1000000});
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{0, window.view.ScrollLimit().cy}));
    // A larger window pulls the position back.
    window.view.ScrollToPosition({window.view.ScrollLimit().cx, 0});
    // 1600 pixels are 4233 metric units, so the horizontal limit falls from 9764 to 7647 and the
    // old position would lie beyond it.
    window.view.SetClientSize({1600, 600});
    EXPECT_EQ(window.view.ScrollPosition().x, window.view.ScrollLimit().cx);
}

TEST(ZoomView, MapsBetweenWindowPixelsAndDocumentUnits)
{
    Window window;
    window.view.SetZoom(2, false);
    window.view.ScrollToPosition({254, 508});
    // 96 pixels are 254 metric units; at zoom 2, 127 document units.
    EXPECT_EQ(window.view.WindowToDocument({0, 0}), (CPoint{127, 254}));
    EXPECT_EQ(window.view.WindowToDocument({96, 192}), (CPoint{254, 508}));
    EXPECT_EQ(window.view.DocumentToWindow({254, 508}), (CPoint{96, 192}));
    const CRect visible = window.view.VisibleRect();
    EXPECT_EQ(visible.left, 127);
    EXPECT_EQ(visible.top, 254);
    EXPECT_EQ(visible.right, 127 + 1059); // 800 pixels: 1058.3 units, the part shown counts
    // 600 pixels are 793.75 document units at zoom 2, rounded up to 794 so that a partly shown
    // unit is included.
    EXPECT_EQ(visible.bottom, 254 + 794);
}

TEST(ZoomView, PickToleranceIsOneMillimetreOfScreenAtEveryZoom)
{
    struct Case
    {
        double zoom;
        int tolerance;
    } cases[] = {{0.25, 40}, {0.5, 20}, {1, 10}, {2, 5}, {3, 3}, {8, 1}, {2000, 1}};
    for (const Case &c : cases) {
        Window window;
        window.view.SetZoom(c.zoom, false);
        // Clearing the field first makes sure the value read below comes from UpdatePickTolerance.
        // Ten units are divided by the zoom, so 3 gives 3.33 and then 3, and the result never
        // drops below 1: at 2000 the quotient is only 0.005.
        window.view.pick_tolerance = 0;
        window.view.UpdatePickTolerance();
        EXPECT_EQ(window.view.pick_tolerance, c.tolerance) << c.zoom;
    }
}

TEST(ZoomView, TheLargestSheetAtTheLargestZoomKeepsItsRangeInsideInt)
{
    Window window;
    // The plain product is 10000 * 100 * 2000 = 2,000,000,000, more than the 1 << 30 allowed
    // below, so the range has to be capped.
    window.view.page_width = window.view.page_high = 10000;
    window.view.page_cols = window.view.page_rows = 100;
    window.view.SetZoom(2000, false);
    EXPECT_GT(window.view.total_size.cx, 0);
    EXPECT_LE(window.view.total_size.cx, 1 << 30);
    window.view.ScrollToPosition({1 << 29, 1 << 29});
    // Half of the cap must still be reachable, so the position comes back unchanged.
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{1 << 29, 1 << 29}));
}

TEST(ZoomView, HitsWorkBeforeTheFirstRepaint)
{
    // The bare view has had no size, zoom or drawing call, so the constructor alone must supply
    // the tolerance that belongs to zoom 1.
    CZoomView view;
    EXPECT_EQ(view.pick_tolerance, 10);
}
