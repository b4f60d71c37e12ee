#pragma once

#include "platform/QelTAggr.h"
#include "platform/Surface.h"
#include "platform/Types.h"

#include <string>

class CConnector;
class CVorlinDoc;
class CVorlinView;
class CqelInstance;
class ExportArchive;

// Handle codes of HitTest.
constexpr int HANDLE_NONE = 0;
constexpr int HANDLE_INSIDE = 1;
constexpr int HANDLE_TOP = 2;
constexpr int HANDLE_BOTTOM = 3;
constexpr int HANDLE_LEFT = 4;
constexpr int HANDLE_RIGHT = 5;
constexpr int HANDLE_TOP_LEFT = 6;
constexpr int HANDLE_BOTTOM_LEFT = 7;
constexpr int HANDLE_TOP_RIGHT = 8;
constexpr int HANDLE_BOTTOM_RIGHT = 9;

// Sides for DistributeLines.
constexpr int DISTRIBUTE_BOTH = 0;
constexpr int DISTRIBUTE_LEFT = 1;
constexpr int DISTRIBUTE_RIGHT = 2;

// Fill of a selected box when new_select_color is off: the tooltip
// background of the classic Windows palette.
constexpr COLORREF tooltip_background = RGB(255, 255, 225);
constexpr COLORREF new_selection_fill = RGB(255, 241, 95);

// The common base of every box of a diagram: an axis-parallel rectangle
// with a name, two colours and a font, and the lines that start or end at it.
// Stored y grows downwards; drawing passes (x, -y).
class CBaseRect
{
public:
    explicit CBaseRect(CVorlinView *view);
    virtual ~CBaseRect();

    CBaseRect(const CBaseRect &) = delete;
    CBaseRect &operator=(const CBaseRect &) = delete;

    // The bare rectangle in the surface's current pen and brush, with dots
    // of radius 3 on the corners and edge midpoints when selected.
    virtual bool Draw(Surface &surface);
    // No dialog for a plain box.
    virtual bool EditProperties(CVorlinDoc &doc);
    // A plain box writes nothing in any export.
    virtual void Serialize(ExportArchive &archive);

    // A HANDLE_ code; the edge and corner codes only for a selected box, in
    // bands of the view's pick_tolerance either side of the edges.
    int HitTest(int x, int y) const;
    // The box lies strictly inside the rectangle (touching is outside).
    bool IsInsideRect(int left, int top, int right, int bottom) const;
    // The projection of a point inside the box onto its nearest side; ties
    // go to the bottom unless the right side is strictly nearest.
    bool AttachPoint(int x, int y, int *ax, int *ay) const;
    // 1 .. page_rows * page_cols for the page holding the top-left corner,
    // -1 off the sheet. A corner on a page boundary belongs to the page to
    // its right (below); the sheet's right (bottom) edge to the last
    // column (row).
    int PageNumber() const;
    // Moves the box (handle 1) or the edges of the handle by (dx, dy) and
    // drags the attached line ends along. The handle code may change when
    // the box mirrors; the caller passes the returned code on in a drag.
    bool MoveOrResize(int *handle, int dx, int dy);
    // Lays out the boxes joined to this one by two-point lines on the side
    // (DISTRIBUTE_), spaced evenly along it.
    bool DistributeLines(int side);

    int Left() const { return point.x; }
    int Top() const { return point.y; }
    int Right() const { return point.x + size.cx; }
    int Bottom() const { return point.y + size.cy; }
    CVorlinDoc *Document() const;
    // The view's pick_tolerance, 0 without a view.
    int PickTolerance() const;

    char kind = 'r';
    std::string name;
    int is_target = 0;
    CVorlinView *view = nullptr;
    int pulse = 0;
    CqelTAggr<CConnector> attached_lines;
    CPoint point{80, 80};
    CSize size{100, 60};
    bool selected = false;
    CqelInstance *instance = nullptr;
    LOGFONT font;
    COLORREF obj_color = 0;
    COLORREF txt_color = 0;

protected:
    // The drawing rules every box's Draw follows. A typical Draw:
    //
    //   DrawState state(surface);
    //   font = doc->default_font[ClassIndex()];         // most kinds
    //   BeginFrame(state, PenStyle::Solid);             // pen, fill, transparent
    //   surface.Rectangle(...DrawingRect()...);
    //   DrawHandles(surface);
    //   SelectText(state);                              // font and txt_color
    //   CRect text = DrawingRect(Left() + 2, Top() + 2, Right() - 2, Bottom() - 2);
    //   surface.DrawText(name, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    //   state.Restore();                                // text colour, brush, font, pen
    //   DrawPulse(surface);
    //   return true;

    // Saves what a box changes on the surface and puts it back: each Select
    // here keeps the value that was there before the first change. Restore
    // (or the destructor) puts back the text colour, brush, font and pen, in
    // that order, each only if it was changed.
    class DrawState
    {
    public:
        explicit DrawState(Surface &surface) : surface(surface) {}
        ~DrawState() { Restore(); }
        DrawState(const DrawState &) = delete;
        DrawState &operator=(const DrawState &) = delete;

        void SelectPen(const Pen &pen);
        void SelectBrush(const Brush &brush);
        void SelectFont(const LOGFONT &font);
        void SetTextColor(COLORREF color);
        // The page reference leaves its text colour on the surface: call it
        // after its SetTextColor.
        void KeepTextColor() { text_color_changed_ = false; }
        void Restore();

        Surface &surface;

    private:
        Pen old_pen_;
        Brush old_brush_;
        LOGFONT old_font_;
        COLORREF old_text_color_ = 0;
        bool pen_changed_ = false;
        bool brush_changed_ = false;
        bool font_changed_ = false;
        bool text_color_changed_ = false;
    };

    // Class index of the document's per-class defaults: 0 for entity,
    // defined type and note, 1 for the others.
    int ClassIndex() const;
    // The fill of a selected box: new_selection_fill when the program-wide
    // new_select_color is on, else tooltip_background.
    static COLORREF SelectionFill();
    // White, or the selection fill when selected.
    Brush FillBrush() const;
    // The frame pen: the document's obj_width for the class (1 without a
    // document), doubled when selected and the surface is not printing,
    // in obj_color.
    Pen FramePen(const Surface &surface, PenStyle style = PenStyle::Solid) const;
    // Selects FramePen and FillBrush and sets the background transparent.
    void BeginFrame(DrawState &state, PenStyle style = PenStyle::Solid) const;
    // Selects the box's font and its txt_color.
    void SelectText(DrawState &state) const;
    // When selected, not printing and the document's current_box: eight
    // squares in a one-pixel solid obj_color pen, filled with the selection
    // fill, reaching pick_tolerance from the corners and edge midpoints,
    // clockwise from the top-left corner. Puts the pen and brush back.
    void DrawHandles(Surface &surface) const;
    // When selected (printing too): the box filled with translucent green
    // whose opacity is pulse's low byte. Call it last.
    void DrawPulse(Surface &surface) const;
    // The shape of the simple and constructed types: the frame and a
    // vertical bar at bar_x, both in the frame pen of style, the handles,
    // then name on one line centred between the left edge and text_right.
    void DrawBarredFrame(Surface &surface, PenStyle style, int bar_x, int text_right);
    // Copies the font and the colours of the box's class from the document's
    // defaults; kind must be set first.
    void TakeClassDefaults(const CVorlinDoc *doc);

    // Sheet rectangles in drawing coordinates (y negated).
    CRect DrawingRect() const { return DrawingRect(Left(), Top(), Right(), Bottom()); }
    static CRect DrawingRect(int left, int top, int right, int bottom)
    {
        return {left, -top, right, -bottom};
    }

private:
    void AdjustEnd(CPoint &end, const CRect &old_edges, const bool moved[4], int dx, int dy) const;
    void MoveLineEnds(int dx, int dy);
    void ResizeLineEnds(const CRect &old_edges, const bool moved[4], int dx, int dy);
    void LayOutSide(bool right_side);
};
