/*
 * Converts between window pixels, metric units and document units, and carries out what changes
 * that mapping. Zoom steps go through SetZoom, which clamps the factor and refreshes the scroll
 * range and pick tolerance; scroll changes go through ScrollToPosition, which clamps and notifies.
 * Methods that keep a point in place must read the old scroll position before SetZoom and scroll
 * after it. The fragment band is kept as two window points from press to release, and only then
 * turned into a zoom.
 */
#include "view/ZoomView.h"

#include "platform/Surface.h"
#include "view/ToolCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// Scroll ranges stay well inside int, whatever the page grid and zoom.
constexpr double max_extent = 1 << 30;

int Truncated(double value)
{
    // Clamped before the cast, because converting a double outside int's range is undefined.
    return static_cast<int>(std::trunc(std::clamp(value, -max_extent, max_extent)));
}

int Rounded(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, -max_extent, max_extent)));
}

} // namespace

CZoomView::CZoomView()
{
    UpdateScrollSizes();
    // Hits work before the first repaint too.
    UpdatePickTolerance();
}

bool CZoomView::SetZoom(double z, bool repaint)
{
    bool within = true;
    zoom = z;
    // Written as a negated comparison because each comparison with NaN is false.
    if (!(z >= MIN_ZOOM)) { // also catches NaN
        zoom = MIN_ZOOM;
        within = false;
    } else if (z > MAX_ZOOM) {
        zoom = MAX_ZOOM;
        within = false;
    }
    // Both updates read zoom, so they must follow the clamping.
    UpdateScrollSizes();
    UpdatePickTolerance();
    if (repaint)
        InvalidateWindow();
    EndZoomFragment();
    return within;
}

bool CZoomView::ZoomBy(double f)
{
    return SetZoom(zoom * f, true);
}

bool CZoomView::ZoomDiv(double f)
{
    return SetZoom(zoom / f, true);
}

bool CZoomView::ZoomToRect(const CRect &rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 && height <= 0)
        return false;
    const CSize c = ClientMetric();
    // A band of one pixel's height (or width) is fitted by its other side.
    const double fit_height = height > 0 ? static_cast<double>(c.cy) / height : MAX_ZOOM;
    const double fit_width = width > 0 ? static_cast<double>(c.cx) / width : MAX_ZOOM;
    SetZoom(std::min(fit_height, fit_width) * 0.95, false);
    // Uses the zoom as SetZoom clamped it and the new scroll range. A client of 2000 x 1500 and a
    // rect of 1000 x 500 give factors 2 and 3, so the zoom is 2 * 0.95 = 1.9.
    ScrollToPosition({Truncated(rect.left * zoom), Truncated(rect.top * zoom)});
    InvalidateWindow();
    return true;
}

void CZoomView::ZoomIn(double f)
{
    // Saved before the step, since SetZoom may already move the scroll position into the new
    // range.
    const CPoint s = scroll;
    const CSize c = ClientMetric();
    if (ZoomBy(f))
        KeepPointAfterStep(s, c, f, f);
}

void CZoomView::ZoomOut(double f)
{
    const CPoint s = scroll;
    const CSize c = ClientMetric();
    if (ZoomDiv(f))
        KeepPointAfterStep(s, c, f, 1 / f);
}

void CZoomView::KeepPointAfterStep(CPoint s, CSize c, double f, double scale)
{
    // The point at (w / f, h / f) from the window's corner stays there.
    const int dx = Truncated(c.cx / f);
    const int dy = Truncated(c.cy / f);
    // With a client width of 1500, f = 1.5 and s.x = 200, dx is 1000; zooming in gives 1.5 * 1200
    // - 1000 = 800, so the point is still 1000 from the window's edge.
    ScrollToPosition({Truncated(scale * (s.x + dx)) - dx, Truncated(scale * (s.y + dy)) - dy});
    InvalidateWindow();
}

void CZoomView::ZoomToDefault()
{
    const double old_zoom = zoom;
    const CPoint s = scroll;
    const CSize c = ClientMetric();
    SetZoom(1.0, true);
    // Dividing by the old zoom gives the centre in document units, which equal metric units at
    // zoom 1.0. From zoom 2, scroll 1000 and client 800: 1400 / 2 - 400 = 300.
    ScrollToPosition({Truncated((s.x + c.cx / 2) / old_zoom) - c.cx / 2,
                      Truncated((s.y + c.cy / 2) / old_zoom) - c.cy / 2});
    InvalidateWindow();
}

void CZoomView::ZoomToWindow()
{
    if (total_size.cx <= 0 || total_size.cy <= 0)
        return;
    const CSize c = ClientMetric();
    const double fit =
        std::min(static_cast<double>(c.cy) / total_size.cy, static_cast<double>(c.cx) / total_size.cx);
    // total_size already contains the current zoom, so fit is a factor on it, not a zoom of its
    // own.
    SetZoom(zoom * fit, true);
}

void CZoomView::ToggleZoomFragment()
{
    if (zoom_mode == 0) {
        zoom_mode = 1;
        cursor = ViewCursor::Zoom;
        ShowCursor();
    } else {
        EndZoomFragment();
    }
}

void CZoomView::EndZoomFragment()
{
    // Safe to repeat: SetZoom comes here on every call, and the window is invalidated only if a
    // band was up.
    zoom_mode = 0;
    if (fragment_band) {
        fragment_band = false;
        InvalidateWindow();
    }
    cursor = default_cursor;
    ShowCursor();
}

CSize CZoomView::ZoomedSheet() const
{
    // Starting with page_width * zoom keeps the whole product in double, so a large sheet cannot
    // overflow int before Truncated limits it.
    return {Truncated(page_width * zoom * page_cols * 10), Truncated(page_high * zoom * page_rows * 10)};
}

void CZoomView::UpdateScrollSizes()
{
    total_size = ZoomedSheet();
    // Scrolling to the same position pulls it back inside a range that has shrunk.
    ScrollToPosition(scroll);
}

void CZoomView::FollowSheetSize()
{
    if (ZoomedSheet() != total_size)
        UpdateScrollSizes();
}

void CZoomView::SetClientSize(CSize pixels)
{
    client = {std::max(0, pixels.cx), std::max(0, pixels.cy)};
    ScrollToPosition(scroll);
}

void CZoomView::SetPixelsPerMm(double pixels)
{
    // Other methods divide by this value, so zero and negative reports are ignored.
    if (pixels > 0)
        pixels_per_mm = pixels;
    ScrollToPosition(scroll);
}

CSize CZoomView::ClientMetric() const
{
    return {Truncated(client.cx * 10 / pixels_per_mm), Truncated(client.cy * 10 / pixels_per_mm)};
}

CSize CZoomView::ScrollLimit() const
{
    const CSize c = ClientMetric();
    // Zero when the sheet is smaller than the window; this also keeps the clamp in
    // ScrollToPosition valid.
    return {std::max(0, total_size.cx - c.cx), std::max(0, total_size.cy - c.cy)};
}

void CZoomView::ScrollToPosition(CPoint metric)
{
    const CSize limit = ScrollLimit();
    scroll = {std::clamp(metric.x, 0, limit.cx), std::clamp(metric.y, 0, limit.cy)};
    // Called even when the position stayed the same, as the range may have changed.
    if (on_scroll_changed)
        on_scroll_changed();
}

CPoint CZoomView::WindowToDocument(CPoint pixel) const
{
    const double metric_per_pixel = 10 / pixels_per_mm;
    // At 4 pixels per mm, scroll 1000 and zoom 2, pixel 100 is (1000 + 250) / 2 = 625. Points off
    // the sheet are not clamped.
    return {Rounded((scroll.x + pixel.x * metric_per_pixel) / zoom),
            Rounded((scroll.y + pixel.y * metric_per_pixel) / zoom)};
}

CPoint CZoomView::DocumentToWindow(CPoint point) const
{
    const double pixels_per_metric = pixels_per_mm / 10;
    return {Rounded((point.x * zoom - scroll.x) * pixels_per_metric),
            Rounded((point.y * zoom - scroll.y) * pixels_per_metric)};
}

CRect CZoomView::VisibleRect() const
{
    const double metric_per_pixel = 10 / pixels_per_mm;
    return {static_cast<int>(std::floor(scroll.x / zoom)), static_cast<int>(std::floor(scroll.y / zoom)),
            static_cast<int>(std::ceil((scroll.x + client.cx * metric_per_pixel) / zoom)),
            static_cast<int>(std::ceil((scroll.y + client.cy * metric_per_pixel) / zoom))};
}

void CZoomView::UpdatePickTolerance()
{
    // 100 himetric gives 10 units at zoom 1 and 3 at zoom 4; above zoom 20 it would round to 0.
    pick_tolerance = std::max(1, Rounded(pick_tolerance_himetric / 10.0 / zoom));
}

CRect CZoomView::WindowRectToDocument(CPoint a, CPoint b) const
{
    const CPoint p = WindowToDocument(a);
    const CPoint q = WindowToDocument(b);
    // Sorted, so a band may be dragged in any direction.
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

void CZoomView::OnLButtonDown(const MouseInput &input)
{
    if (zoom_mode != 1)
        return;
    drag_anchor = drag_corner = input.window_point;
    fragment_band = true;
}

void CZoomView::OnMouseMove(const MouseInput &input)
{
    if (zoom_mode != 1 || !fragment_band || !input.left_button)
        return;
    drag_corner = input.window_point;
    RepaintWindow();
}

void CZoomView::OnLButtonUp(const MouseInput &input)
{
    if (zoom_mode != 1)
        return;
    // Copied first, because EndZoomFragment clears the flag. A click without movement gives an
    // empty rectangle, which ZoomToRect refuses.
    const bool band = fragment_band;
    EndZoomFragment();
    if (band)
        ZoomToRect(WindowRectToDocument(drag_anchor, input.window_point));
}

void CZoomView::OnLButtonDblClk(const MouseInput &input)
{
    // The qualified name bypasses virtual dispatch, so a derived class's press handler does not
    // run here.
    CZoomView::OnLButtonDown(input);
}

void CZoomView::OnRButtonDown(const MouseInput &)
{
    if (zoom_mode == 0)
        return;
    tool = TOOL_NONE;
    EndZoomFragment();
}

bool CZoomView::OnMouseWheel(const MouseInput &input, int delta)
{
    if (zoom_mode != 0)
        return false;
    if (input.shift) {
        // Away from the person moves the view to the right.
        ScrollToPosition({scroll.x + delta, scroll.y});
        RepaintWindow();
        if (input.left_button) {
            drag_corner = input.window_point;
            RepaintWindow();
        }
    } else if (input.ctrl) {
        if (delta > 0)
            ZoomIn(WHEEL_ZOOM_STEP);
        else
            ZoomOut(WHEEL_ZOOM_STEP);
    } else {
        // Multiplying before dividing keeps partial notches: 120 scrolls 150 units, 30 scrolls 37.
        ScrollToPosition({scroll.x, scroll.y - delta * WHEEL_LINES * LINE_STEP / WHEEL_DELTA});
        if (tool == TOOL_RUBBER_BAND)
            drag_corner = input.window_point;
        RepaintWindow();
    }
    return true;
}

void CZoomView::OnKeyDown(const KeyInput &input)
{
    // Escape disarms "Увеличить фрагмент", as the right button does.
    if (input.key == VK_ESCAPE && zoom_mode != 0)
        EndZoomFragment();
}

void CZoomView::OnDraw(Surface &surface)
{
    DrawDiagram(surface);
    if (zoom_mode != 1 || !fragment_band)
        return;
    const CRect band = WindowRectToDocument(drag_anchor, drag_corner);
    // The y values are negated because the surface's y axis points up.
    surface.DrawFocusRect({band.left, -band.top, band.right, -band.bottom});
}
