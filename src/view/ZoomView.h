#pragma once

#include "platform/Types.h"
#include "view/KeyInput.h"
#include "view/MouseInput.h"
#include "view/ViewWindow.h"

class Surface;

// The scrolling view with a zoom factor: how the sheet maps to the window,
// the scroll range and position, the zoom steps with the point they keep in
// place, the "Увеличить фрагмент" band and the mouse wheel.
//
// Units:
//   document units  0.1 mm on paper, y down: every stored coordinate
//   metric units    0.1 mm on the screen; a document unit covers `zoom` of
//                   them. The scroll range and position count these.
//   pixels          of the window's client area; the window says how many
//                   make a millimetre of its screen.
// The sheet's top-left corner is document point (0, 0); the scroll position
// is the metric point of the sheet at the window's top-left corner.
class CZoomView : public CViewWindow
{
public:
    static constexpr double MIN_ZOOM = 0.25;
    static constexpr double MAX_ZOOM = 2000;
    static constexpr double ZOOM_STEP = 1.5; // "Увеличить/Уменьшить изображение"
    static constexpr double WHEEL_ZOOM_STEP = 1.05; // Ctrl and the wheel
    static constexpr int WHEEL_DELTA = 120;         // one notch of the wheel
    // A scroll-bar arrow moves 5 mm of screen; a wheel notch three times that.
    static constexpr int LINE_STEP = 50;
    static constexpr int WHEEL_LINES = 3;

    CZoomView();

    // Sheet extent in document units.
    int SheetWidth() const { return page_cols * page_width * 10; }
    int SheetHeight() const { return page_rows * page_high * 10; }

    // Applies z clamped to MIN_ZOOM .. MAX_ZOOM (false when it had to be
    // clamped), recomputes the scroll range, ends "Увеличить фрагмент" and
    // shows the default cursor; repaint asks for a new picture.
    bool SetZoom(double z, bool repaint);
    bool ZoomBy(double f);
    bool ZoomDiv(double f);
    // Fits rect (document units) into the window with a small margin and
    // brings its top-left corner to the window's top-left corner. False, and
    // nothing changes, for a rectangle without width and height.
    bool ZoomToRect(const CRect &rect);
    // Zoom in or out by f keeping the document point that lies at (client
    // width / f, client height / f) from the window's top-left corner where
    // it is. A step stopped by the zoom limits leaves the scroll position.
    void ZoomIn(double f);
    void ZoomOut(double f);
    // Zoom 1.0 keeping the point at the window's centre.
    void ZoomToDefault();
    // The whole sheet in the window.
    void ZoomToWindow();
    // Arms or disarms "Увеличить фрагмент" (zoom_mode 1), with its cursor.
    void ToggleZoomFragment();
    // After the page grid changed: the scroll range of the sheet at the
    // current zoom. FollowSheetSize does it only when the range is new.
    void UpdateScrollSizes();
    void FollowSheetSize();

    // The window reports its client area in pixels and its screen's pixels
    // per millimetre.
    void SetClientSize(CSize pixels);
    void SetPixelsPerMm(double pixels);
    CSize ClientSize() const { return client; }
    double PixelsPerMm() const { return pixels_per_mm; }
    // The client area in metric units, truncated.
    CSize ClientMetric() const;
    CPoint ScrollPosition() const { return scroll; }
    // The largest scroll position: the range less the window.
    CSize ScrollLimit() const;
    // Scrolls to a metric point, kept within 0 .. ScrollLimit().
    void ScrollToPosition(CPoint metric);

    CPoint WindowToDocument(CPoint pixel) const;
    CPoint DocumentToWindow(CPoint point) const;
    // The part of the sheet the window shows, in document units (partly
    // shown units included).
    CRect VisibleRect() const;
    // pick_tolerance := 1 mm of screen (pick_tolerance_himetric) in document
    // units at the current zoom; at least 1 unit, so that a hit stays
    // possible when a unit is larger than a millimetre.
    void UpdatePickTolerance();

    // The zoom view's part of the mouse and key input; the diagram view
    // calls these from its own handlers.
    virtual void OnLButtonDown(const MouseInput &input);
    virtual void OnMouseMove(const MouseInput &input);
    virtual void OnLButtonUp(const MouseInput &input);
    virtual void OnRButtonDown(const MouseInput &input);
    // The second press of a double click: a quick second click still
    // starts the fragment band.
    virtual void OnLButtonDblClk(const MouseInput &input);
    // delta: 120 a notch, positive away from the person. False when not
    // handled (while "Увеличить фрагмент" is armed).
    virtual bool OnMouseWheel(const MouseInput &input, int delta);
    virtual void OnKeyDown(const KeyInput &input);

    // The window's paint: the diagram, then the band of "Увеличить фрагмент".
    // The surface maps document points (x, -y) to the window's pixels.
    void OnDraw(Surface &surface);
    virtual void DrawDiagram(Surface &) {}

    int page_cols = 1;
    int page_rows = 1;
    int page_width = 297; // mm
    int page_high = 210;  // mm
    CSize total_size;     // the scroll range, metric units
    double zoom = 1.0;
    int zoom_mode = 0; // 1: "Увеличить фрагмент" armed
    // Window points (pixels): where the band's button went down, and the
    // moving corner of the fragment band and of the selection band.
    CPoint drag_anchor;
    CPoint drag_corner;
    int tool = 0;                      // the editing tool, ToolCodes.h
    int pick_tolerance_himetric = 100; // 0.01 mm
    int pick_tolerance = 0;            // document units at the current zoom, set at every repaint

private:
    // After a zoom step by f that scaled the metric units by scale, from
    // scroll position s with the client c (metric units).
    void KeepPointAfterStep(CPoint s, CSize c, double f, double scale);
    void EndZoomFragment();
    CSize ZoomedSheet() const;
    CRect WindowRectToDocument(CPoint a, CPoint b) const;

    CPoint scroll;
    CSize client;
    double pixels_per_mm = 96 / 25.4;
    bool fragment_band = false; // the button went down with zoom_mode 1
};
