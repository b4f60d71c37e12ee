/*
 * Gives diagram boxes their common geometry, mouse handling and drawing. HitTest names the grip
 * under a point and MoveOrResize applies a drag to it, carrying the ends of the attached lines
 * along and, if set, spreading the lines over the sides again. The box and its lines are changed
 * together, so the order of steps in a drag matters. Drawing goes through DrawState, which
 * remembers the surface's settings until Restore, and vertical coordinates change sign on the way
 * to the surface. A box may exist without a view, and then has no document and a pick tolerance of
 * 0.
 */
#include "model/BaseRect.h"

#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Indexes of the moved-edge flags.
constexpr int EDGE_LEFT = 0;
constexpr int EDGE_RIGHT = 1;
constexpr int EDGE_TOP = 2;
constexpr int EDGE_BOTTOM = 3;

constexpr int min_distribute_width = 100; // document units
// Added to the widest line name to give the length of a laid-out line.
constexpr int distribute_gap = 50;
constexpr int distribute_margin = 20; // first and last line from the box's top and bottom
constexpr CPoint label_offset_right{50, -50};
constexpr int base_dot_radius = 3;

// Any handle that is not one of the eight grips is returned unchanged.
int OppositeHandle(int handle)
{
    switch (handle) {
    case HANDLE_TOP:
        return HANDLE_BOTTOM;
    case HANDLE_BOTTOM:
        return HANDLE_TOP;
    case HANDLE_LEFT:
        return HANDLE_RIGHT;
    case HANDLE_RIGHT:
        return HANDLE_LEFT;
    case HANDLE_TOP_LEFT:
        return HANDLE_BOTTOM_RIGHT;
    case HANDLE_BOTTOM_RIGHT:
        return HANDLE_TOP_LEFT;
    case HANDLE_BOTTOM_LEFT:
        return HANDLE_TOP_RIGHT;
    case HANDLE_TOP_RIGHT:
        return HANDLE_BOTTOM_LEFT;
    default:
        return handle;
    }
}

// A straight line's far end keeps to the far box's side while the near box
// moves vertically: y follows only when it stays within the box's height.
void FollowVertically(CPoint &end, const CBaseRect *far_box, int dy)
{
    // A selected far box is dragged along and moves its own line ends, so following here would
    // move this end twice.
    if (!far_box || far_box->selected)
        return;
    const int y = end.y;
    // For a far box from 100 to 200 and an end at 190, dy = 10 moves the end to 200, but dy = 20
    // would leave the box, so the end stays at 190 and the line slants.
    if (far_box->Top() < y && y < far_box->Bottom() && far_box->Top() <= y + dy &&
        y + dy <= far_box->Bottom())
        end.y += dy;
}

// The corners and edge midpoints, clockwise from the top-left corner.
std::array<CPoint, 8> HandleCentres(const CBaseRect &box)
{
    const int mid_x = box.Left() + box.size.cx / 2;
    const int mid_y = box.Top() + box.size.cy / 2;
    return {{{box.Left(), box.Top()},
             {mid_x, box.Top()},
             {box.Right(), box.Top()},
             {box.Right(), mid_y},
             {box.Right(), box.Bottom()},
             {mid_x, box.Bottom()},
             {box.Left(), box.Bottom()},
             {box.Left(), mid_y}}};
}

} // namespace

CBaseRect::CBaseRect(CVorlinView *owner) : view(owner) {}

CBaseRect::~CBaseRect() = default;

// Null for a box without view; callers have to allow for that.
CVorlinDoc *CBaseRect::Document() const
{
    return view ? view->GetDocument() : nullptr;
}

int CBaseRect::PickTolerance() const
{
    return view ? view->pick_tolerance : 0;
}

bool CBaseRect::Draw(Surface &surface)
{
    // Document y grows from Top to Bottom, and the surface gets the negated value.
    surface.Rectangle(Left(), -Top(), Right(), -Bottom());
    if (selected)
        for (const CPoint &c : HandleCentres(*this))
            surface.Ellipse(c.x - base_dot_radius, -(c.y - base_dot_radius), c.x + base_dot_radius,
                            -(c.y + base_dot_radius));
    return true;
}

bool CBaseRect::EditProperties(CVorlinDoc &)
{
    return false;
}

void CBaseRect::Serialize(ExportArchive &) {}

// The tolerance applies only to a selected box. With t = 0 both bands at the edges are empty, so
// an unselected box reports HANDLE_INSIDE for every point on or within its border and can be moved
// but not resized.
int CBaseRect::HitTest(int x, int y) const
{
    const int t = selected ? PickTolerance() : 0;
    if (x < Left() - t || x > Right() + t || y < Top() - t || y > Bottom() + t)
        return HANDLE_NONE;
    enum class Band
    {
        low,
        middle,
        high
    };
    // With Left 100, Right 300 and t = 5, x from 95 to 104 is low, 105 to 295 middle and 296 to
    // 305 high. In a box narrower than the two bands the low side is tested first and wins.
    const Band column = x < Left() + t ? Band::low : x > Right() - t ? Band::high : Band::middle;
    const Band row = y < Top() + t ? Band::low : y > Bottom() - t ? Band::high : Band::middle;
    switch (column) {
    case Band::low:
        return row == Band::low ? HANDLE_TOP_LEFT : row == Band::high ? HANDLE_BOTTOM_LEFT : HANDLE_LEFT;
    case Band::high:
        return row == Band::low ? HANDLE_TOP_RIGHT : row == Band::high ? HANDLE_BOTTOM_RIGHT : HANDLE_RIGHT;
    case Band::middle:
        break;
    }
    return row == Band::low ? HANDLE_TOP : row == Band::high ? HANDLE_BOTTOM : HANDLE_INSIDE;
}

bool CBaseRect::IsInsideRect(int left, int top, int right, int bottom) const
{
    // All four comparisons are strict: a box touching the rectangle's border is not inside. The
    // rectangle must come with left below right and top below bottom.
    return left < Left() && top < Top() && Right() < right && Bottom() < bottom;
}

// Moves a point within the box straight to the nearest side. In a box 200 wide and 100 high, a
// point 10 from the left and 40 from the top has distances 10, 40, 190 and 60 and goes to the left
// edge at the same y. A tie for the nearest side ends at the bottom edge. For a point outside, the
// outputs are left untouched.
bool CBaseRect::AttachPoint(int x, int y, int *ax, int *ay) const
{
    if (x < Left() || y < Top() || x > Right() || y > Bottom())
        return false;
    const int dl = x - Left();
    const int dt = y - Top();
    const int dr = Right() - x;
    const int db = Bottom() - y;
    if (dl < dt && dl < dr && dl < db) {
        *ax = Left(), *ay = y;
    } else if (dt < dl && dt < dr && dt < db) {
        *ax = x, *ay = Top();
    } else if (dr < dt && dr < dl && dr < db) {
        *ax = Right(), *ay = y;
    } else {
        *ax = x, *ay = Bottom();
    }
    return true;
}

// Pages are numbered from 1, row by row, and only the box's own point counts, not its extent. With
// 3 columns of pages 2000 wide and 3000 high, the point (2500, 3100) is in column 2 of row 2,
// which is page 5. The result is -1 without a view, with an unusable page setup or outside all
// pages.
int CBaseRect::PageNumber() const
{
    if (!view)
        return -1;
    const int w = view->page_width * 10;
    const int h = view->page_high * 10;
    const int cols = view->page_cols;
    const int rows = view->page_rows;
    if (w <= 0 || h <= 0 || cols <= 0 || rows <= 0)
        return -1;
    if (point.x < 0 || point.x > cols * w || point.y < 0 || point.y > rows * h)
        return -1;
    // The clamp puts a point exactly on the outer right or bottom border on the last page instead
    // of one beyond it.
    const int column = std::min(point.x / w, cols - 1) + 1;
    const int row = std::min(point.y / h, rows - 1) + 1;
    return (row - 1) * cols + column;
}

bool CBaseRect::MoveOrResize(int *handle, int dx, int dy)
{
    if ((dx == 0 && dy == 0) || *handle == HANDLE_NONE)
        return true;

    // Taken before the box changes, because AdjustEnd recognises a line end on a moved edge by the
    // edge's old position.
    const CRect old_edges{Left(), Top(), Right(), Bottom()};
    bool moved[4] = {};
    switch (*handle) {
    case HANDLE_INSIDE:
        point.x += dx;
        point.y += dy;
        MoveLineEnds(dx, dy);
        break;
    case HANDLE_TOP:
    case HANDLE_BOTTOM:
    case HANDLE_LEFT:
    case HANDLE_RIGHT:
    case HANDLE_TOP_LEFT:
    case HANDLE_BOTTOM_LEFT:
    case HANDLE_TOP_RIGHT:
    case HANDLE_BOTTOM_RIGHT: {
        const int h = *handle;
        // A corner grip sets two flags, one per axis; a side grip sets one.
        moved[EDGE_TOP] = h == HANDLE_TOP || h == HANDLE_TOP_LEFT || h == HANDLE_TOP_RIGHT;
        moved[EDGE_BOTTOM] = h == HANDLE_BOTTOM || h == HANDLE_BOTTOM_LEFT || h == HANDLE_BOTTOM_RIGHT;
        moved[EDGE_LEFT] = h == HANDLE_LEFT || h == HANDLE_TOP_LEFT || h == HANDLE_BOTTOM_LEFT;
        moved[EDGE_RIGHT] = h == HANDLE_RIGHT || h == HANDLE_TOP_RIGHT || h == HANDLE_BOTTOM_RIGHT;
        // Moving the top or left edge shifts the origin and takes the same amount off the size, so
        // the opposite edge stays put: left 100 and width 80 with dx = 10 give left 110 and width
        // 70, and the right edge remains at 180.
        if (moved[EDGE_TOP])
            point.y += dy, size.cy -= dy;
        if (moved[EDGE_BOTTOM])
            size.cy += dy;
        if (moved[EDGE_LEFT])
            point.x += dx, size.cx -= dx;
        if (moved[EDGE_RIGHT])
            size.cx += dx;
        // Runs before the mirroring below, while the moved flags still describe the box's edges.
        ResizeLineEnds(old_edges, moved, dx, dy);
        break;
    }
    default:
        return true;
    }

    // Mirror a box dragged past its opposite edge; the grip changes sides.
    bool mirrored = false;
    // A width of -30 at x = 200 becomes a width of 30 at x = 170, the same area with its edges in
    // order.
    if (size.cx < 0) {
        point.x += size.cx;
        size.cx = -size.cx;
        mirrored = true;
    }
    if (size.cy < 0) {
        point.y += size.cy;
        size.cy = -size.cy;
        mirrored = true;
    }
    // Written back to the caller, so that the rest of the drag continues with the new grip.
    if (mirrored)
        *handle = OppositeHandle(*handle);

    // After the mirroring, so that the lines are laid out on the box's
    // true left and right sides.
    if (*handle != HANDLE_INSIDE && auto_distribute)
        DistributeLines(DISTRIBUTE_BOTH);

    // Comes last, when the line ends have reached their final places.
    if (orthogonal_mode)
        for (CConnector *line : attached_lines)
            line->Straighten();
    return true;
}

// Moves the ends that touch this box, leaving bends alone unless both boxes move. A line with only
// two points also lets its far end follow vertically where it can, which keeps a horizontal line
// horizontal.
void CBaseRect::MoveLineEnds(int dx, int dy)
{
    for (CConnector *line : attached_lines) {
        std::vector<CPoint> &p = line->points;
        const std::size_t n = p.size();
        if (n < 2)
            continue;
        if (line->start_rect == this) {
            p[0].x += dx, p[0].y += dy;
            if (n == 2)
                FollowVertically(p[1], line->end_rect, dy);
        }
        // A second test rather than an else, because a line may start and end at the same box.
        if (line->end_rect == this) {
            if (line->start_rect && line->start_rect->selected) {
                // The start box moves in the same drag and takes point 0 itself.
                for (std::size_t i = 1; i < n; ++i)
                    p[i].x += dx, p[i].y += dy;
            } else {
                p[n - 1].x += dx, p[n - 1].y += dy;
                if (n == 2)
                    FollowVertically(p[0], line->start_rect, dy);
            }
        }
    }
}

void CBaseRect::ResizeLineEnds(const CRect &old_edges, const bool moved[4], int dx, int dy)
{
    for (CConnector *line : attached_lines) {
        std::vector<CPoint> &p = line->points;
        if (line->start_rect == this && !p.empty())
            AdjustEnd(p.front(), old_edges, moved, dx, dy);
        // A single point counts as the start only; without the size test it could be adjusted
        // twice, as front and as back.
        if (line->end_rect == this && p.size() >= 2)
            AdjustEnd(p.back(), old_edges, moved, dx, dy);
    }
}

// An end on a moved edge goes with it; then the end is put back onto the
// box, one axis only. The box may be mirrored here (left > right): the
// clamp then pulls the end to the edge it crossed.
void CBaseRect::AdjustEnd(CPoint &end, const CRect &old_edges, const bool moved[4], int dx, int dy) const
{
    // If the left edge goes from 100 to 110, an end at x = 100 moves to 110 here. An end on the
    // top edge at x = 104 is not on the moved edge and is pulled to 110 by the clamp below.
    if (moved[EDGE_LEFT] && end.x == old_edges.left)
        end.x += dx;
    if (moved[EDGE_RIGHT] && end.x == old_edges.right)
        end.x += dx;
    if (moved[EDGE_TOP] && end.y == old_edges.top)
        end.y += dy;
    if (moved[EDGE_BOTTOM] && end.y == old_edges.bottom)
        end.y += dy;

    if (end.x < Left())
        end.x = Left();
    else if (end.x > Right())
        end.x = Right();
    else if (end.y > Bottom())
        end.y = Bottom();
    else if (end.y < Top())
        end.y = Top();
}

// A side value other than the three known ones moves nothing and only causes a redraw.
bool CBaseRect::DistributeLines(int side)
{
    if (side == DISTRIBUTE_BOTH || side == DISTRIBUTE_RIGHT)
        LayOutSide(true);
    if (side == DISTRIBUTE_BOTH || side == DISTRIBUTE_LEFT)
        LayOutSide(false);
    if (view)
        view->Invalidate(true);
    return true;
}

//   right side, n = 3, box 100 high:
//   +-----+ y = top + 20 ---------------- [B0]
//   |     | y = top + 50 ---------------- [B1]
//   +-----+ y = top + 80 ---------------- [B2]
//          <------ w + 50 ------>
void CBaseRect::LayOutSide(bool right_side)
{
    const int edge = right_side ? Right() : Left();
    Surface *measure = view ? view->measure_surface : nullptr;
    std::vector<std::pair<CConnector *, CBaseRect *>> pairs;
    int w = min_distribute_width;
    for (CConnector *line : attached_lines) {
        // A line belongs to this side if its first or last point lies exactly on the edge's x.
        if (line->points.empty() || (line->points.front().x != edge && line->points.back().x != edge))
            continue;
        // A line being built has no box at its far end yet: nothing to place.
        if (line->start_rect && line->start_rect != this)
            pairs.emplace_back(line, line->start_rect);
        if (line->end_rect && line->end_rect != this)
            pairs.emplace_back(line, line->end_rect);
        // All lines get the same length, set by the widest name but at least min_distribute_width.
        // Without a view or a measuring surface the minimum is used.
        if (measure)
            w = std::max(w, measure->GetTextExtent(line->name).cx);
    }

    const int n = static_cast<int>(pairs.size());
    if (n == 0)
        return;
    // A single line goes to the middle, which also avoids dividing by n - 1 = 0. Five lines on a
    // box 200 high get a step of (200 - 40) / 4 = 40 and lie 20, 60, 100, 140 and 180 below the
    // top.
    const int y0 = n == 1 ? Top() + size.cy / 2 : Top() + distribute_margin;
    const int step = n == 1 ? 0 : (size.cy - 2 * distribute_margin) / (n - 1);
    const int d = right_side ? w + distribute_gap : -(w + distribute_gap);

    for (int k = 0; k < n; ++k) {
        auto [line, box] = pairs[static_cast<std::size_t>(k)];
        std::vector<CPoint> &p = line->points;
        // A line with bends is not moved, but its slot in the spacing stays reserved because k
        // counts it.
        if (p.size() != 2)
            continue;
        const int y = y0 + k * step;
        // The line may run in either direction, so the end on this box is found through start_rect
        // rather than by index.
        CPoint &own = line->start_rect == this ? p[0] : p[1];
        CPoint &other = line->start_rect == this ? p[1] : p[0];
        own.y = other.y = y;
        other.x = own.x + d;
        // On the right the far box begins at the line's end; on the left it has to end there, so
        // its width is subtracted.
        box->point.x = right_side ? other.x : other.x - box->size.cx;
        // Both ends now have the same y, so p[0] serves for either direction, and the box is
        // centred on the line.
        box->point.y = p[0].y - box->size.cy / 2;
        // On the left the 50 cancels distribute_gap, so the x offset is -w, which is -100 at the
        // minimum width.
        line->PlaceLabel(right_side ? label_offset_right : CPoint{d + 50, -50});
    }
}

// The index into the document's per-class tables of line widths, fonts and colours.
int CBaseRect::ClassIndex() const
{
    return kind == 'a' || kind == 'd' || kind == 'n' ? CLASS_ENTITY : CLASS_SIMPLE;
}

COLORREF CBaseRect::SelectionFill()
{
    return new_select_color ? new_selection_fill : tooltip_background;
}

Brush CBaseRect::FillBrush() const
{
    return {false, selected ? SelectionFill() : RGB(255, 255, 255)};
}

// Selection doubles the width on screen only, so a printout does not show what is selected.
// Without a document the base width is 1.
Pen CBaseRect::FramePen(const Surface &surface, PenStyle style) const
{
    const CVorlinDoc *doc = Document();
    int width = doc ? doc->obj_width[ClassIndex()] : 1;
    if (selected && !surface.IsPrinting())
        width *= 2;
    Pen pen;
    pen.style = style;
    pen.width = width;
    pen.color = obj_color;
    return pen;
}

void CBaseRect::BeginFrame(DrawState &state, PenStyle style) const
{
    state.SelectPen(FramePen(state.surface, style));
    state.SelectBrush(FillBrush());
    // The background mode is not recorded in DrawState, so Restore does not set it back.
    state.surface.SetBkMode(TRANSPARENT);
}

void CBaseRect::SelectText(DrawState &state) const
{
    state.SelectFont(font);
    state.SetTextColor(txt_color);
}

// Only the document's current box shows grips, even when several boxes are selected, and a
// printout shows none.
void CBaseRect::DrawHandles(Surface &surface) const
{
    const CVorlinDoc *doc = Document();
    if (!selected || surface.IsPrinting() || !doc || doc->current_box != this)
        return;
    Pen pen;
    pen.color = obj_color;
    const Pen old_pen = surface.SelectPen(pen);
    const Brush old_brush = surface.SelectBrush({false, SelectionFill()});
    const int t = PickTolerance();
    for (const CPoint &c : HandleCentres(*this))
        surface.Rectangle(c.x - t, -(c.y - t), c.x + t, -(c.y + t));
    // Puts back the caller's pen and brush directly, so this can be called in the middle of a
    // DrawState without disturbing what it remembers.
    surface.SelectBrush(old_brush);
    surface.SelectPen(old_pen);
}

void CBaseRect::DrawPulse(Surface &surface) const
{
    // The low byte of pulse is the opacity of the green overlay, so a counter that runs past 255
    // starts again: 300 gives 44.
    if (selected)
        surface.FillTranslucent(DrawingRect(), ARGB(pulse & 0xff, 0, 255, 0));
}

// Draws the frame with a vertical bar at bar_x and the name centred between the left edge and
// text_right. Both x values are document coordinates.
void CBaseRect::DrawBarredFrame(Surface &surface, PenStyle style, int bar_x, int text_right)
{
    DrawState state(surface);
    BeginFrame(state, style);
    const CRect frame = DrawingRect();
    surface.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    surface.MoveTo(bar_x, -Top());
    surface.LineTo(bar_x, -Bottom());
    DrawHandles(surface);
    SelectText(state);
    CRect text = DrawingRect(Left() + 2, Top() + 2, text_right, Bottom() - 2);
    surface.DrawText(name, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    state.Restore();
    // Comes after the text so that the overlay covers the finished box.
    DrawPulse(surface);
}

// The kind must be set before this call, because ClassIndex chooses the defaults by it. Without a
// document the current font and colours stay.
void CBaseRect::TakeClassDefaults(const CVorlinDoc *doc)
{
    if (!doc)
        return;
    const int index = ClassIndex();
    font = doc->default_font[index];
    obj_color = doc->obj_color[index];
    txt_color = doc->txt_color[index];
}

// Only the first replaced pen is kept. If A and then B are selected over the original O, old_pen_
// stays O, and Restore brings back O rather than A. Brush, font and text colour work the same way.
void CBaseRect::DrawState::SelectPen(const Pen &pen)
{
    Pen old = surface.SelectPen(pen);
    if (!pen_changed_)
        old_pen_ = std::move(old), pen_changed_ = true;
}

void CBaseRect::DrawState::SelectBrush(const Brush &brush)
{
    const Brush old = surface.SelectBrush(brush);
    if (!brush_changed_)
        old_brush_ = old, brush_changed_ = true;
}

void CBaseRect::DrawState::SelectFont(const LOGFONT &font)
{
    LOGFONT old = surface.SelectFont(font);
    if (!font_changed_)
        old_font_ = std::move(old), font_changed_ = true;
}

void CBaseRect::DrawState::SetTextColor(COLORREF color)
{
    const COLORREF old = surface.SetTextColor(color);
    if (!text_color_changed_)
        old_text_color_ = old, text_color_changed_ = true;
}

// Only settings that were changed are put back. Clearing the flags makes a second call do nothing
// and lets the same object record a new set of changes.
void CBaseRect::DrawState::Restore()
{
    if (text_color_changed_)
        surface.SetTextColor(old_text_color_);
    if (brush_changed_)
        surface.SelectBrush(old_brush_);
    if (font_changed_)
        surface.SelectFont(old_font_);
    if (pen_changed_)
        surface.SelectPen(old_pen_);
    text_color_changed_ = brush_changed_ = font_changed_ = pen_changed_ = false;
}
