/*
 * Paints one frame of the view: Draw takes the visible document rectangle once and hands it to the
 * steps that skip objects outside it. Boxes and lines go through DrawShown, which walks either the
 * whole list or the positions the spatial index put in candidates. FollowBand runs between the
 * two, so the live selection is updated during painting and the later steps use its result. The
 * visibility tests work in document units with y down; y is negated only for the points passed to
 * the surface.
 */
#include "view/DiagramRenderer.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "view/BandSelection.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr COLORREF grid_color = RGB(64, 64, 64);
constexpr std::uint32_t new_band_outline = ARGB(255, 0, 255, 255);
constexpr double new_band_outline_width = 1.5;
constexpr std::uint32_t new_band_fill = ARGB(100, 0, 97, 211);
constexpr std::uint32_t old_band_outline = ARGB(255, 0, 0, 0);
constexpr COLORREF feedback_color = RGB(0, 64, 0);

// Orders each pair of edges first, so a box whose Right is less than its Left is still tested by
// its true extent. Touching counts: a box ending at x = 100 meets a window starting at 100.
bool Meets(const CBaseRect &box, const CRect &visible)
{
    return std::min(box.Left(), box.Right()) <= visible.right &&
           std::max(box.Left(), box.Right()) >= visible.left &&
           std::min(box.Top(), box.Bottom()) <= visible.bottom &&
           std::max(box.Top(), box.Bottom()) >= visible.top;
}

bool Contains(const CRect &rect, CPoint p)
{
    return rect.left <= p.x && p.x <= rect.right && rect.top <= p.y && p.y <= rect.bottom;
}

bool HasPointIn(const CConnector &line, const CRect &visible)
{
    return std::any_of(line.points.begin(), line.points.end(),
                       [&](CPoint p) { return Contains(visible, p); });
}

bool HasCornerIn(const CBaseRect &box, const CRect &visible)
{
    return Contains(visible, {box.Left(), box.Top()}) || Contains(visible, {box.Right(), box.Top()}) ||
           Contains(visible, {box.Left(), box.Bottom()}) || Contains(visible, {box.Right(), box.Bottom()});
}

} // namespace

CDiagramRenderer::CDiagramRenderer(CVorlinView &view) : view(view) {}

void CDiagramRenderer::Draw(Surface &surface)
{
    const CRect visible = view.VisibleRect();
    view.UpdatePickTolerance();
    DrawPageGrid(view, surface);
    // The grid and page numbers need only the sheet, so they are drawn without a document too; the
    // steps inside dereference view.doc unchecked and must stay under this test.
    if (view.doc) {
        indexed = view.index.WorthUsing(*view.doc);
        DrawBoxes(surface, visible);
        FollowBand();
        DrawLines(surface, visible);
        DrawSelectedBoxes(surface, visible);
        DrawCurrentLines(surface);
        DrawBand(surface);
    }
    DrawPageNumbers(surface, visible);
}

void CDiagramRenderer::DrawPageGrid(const CZoomView &view, Surface &surface)
{
    // Only the right and bottom edge of each page: the sheet's own left
    // and top edges stay undrawn.
    const Pen old_pen = surface.SelectPen(Pen{PenStyle::Dot, 1, true, grid_color, {}});
    for (int i = 1; i <= view.page_cols; ++i) {
        surface.MoveTo(i * view.page_width * 10, 0);
        surface.LineTo(i * view.page_width * 10, -view.SheetHeight());
    }
    for (int i = 1; i <= view.page_rows; ++i) {
        surface.MoveTo(0, -i * view.page_high * 10);
        surface.LineTo(view.SheetWidth(), -i * view.page_high * 10);
    }
    surface.SelectPen(old_pen);
}

// candidates holds positions in list, so the call that fills it must be made for the same list
// just before. The shown test is repeated on candidates, so the index may offer too many objects
// but must not leave out one that belongs.
template <typename Object, typename Shown>
void CDiagramRenderer::DrawShown(CqelTAggr<Object> &list, bool narrowed, Shown shown, Surface &surface) const
{
    if (!narrowed) {
        for (Object *object : list)
            if (shown(*object))
                object->Draw(surface);
        return;
    }
    for (int i : candidates)
        if (shown(*list[i]))
            list[i]->Draw(surface);
}

void CDiagramRenderer::DrawBoxes(Surface &surface, const CRect &visible)
{
    // With indexed false the && skips the lookup, and narrowed false makes DrawShown ignore
    // whatever candidates still holds.
    const bool narrowed = indexed && view.index.BoxCandidates(*view.doc, visible, candidates);
    DrawShown(
        view.doc->boxes, narrowed, [&](const CBaseRect &box) { return Meets(box, visible); }, surface);
}

void CDiagramRenderer::FollowBand()
{
    if (view.doc->dynamic_selection && view.tool == TOOL_RUBBER_BAND)
        CBandSelection::Follow(*view.doc, Band(), view.shift_held);
}

void CDiagramRenderer::DrawLines(Surface &surface, const CRect &visible)
{
    const bool narrowed = indexed && view.index.LineCandidates(*view.doc, visible, candidates);
    DrawShown(
        view.doc->lines, narrowed, [&](const CConnector &line) { return HasPointIn(line, visible); },
        surface);
}

void CDiagramRenderer::DrawSelectedBoxes(Surface &surface, const CRect &visible)
{
    for (CBaseRect *box : view.doc->selected_boxes)
        if (HasCornerIn(*box, visible))
            box->Draw(surface);
}

void CDiagramRenderer::DrawCurrentLines(Surface &surface)
{
    if (view.doc->current_line)
        view.doc->current_line->Draw(surface);
    if (!view.line_in_progress)
        return;
    view.line_in_progress->Draw(surface);
    if (!IsLineTool(view.tool))
        return;
    // The segment that follows the mouse from the last fixed point.
    const Pen old_pen = surface.SelectPen(Pen{PenStyle::Solid, 1, true, feedback_color, {}});
    // Here anchor_point and last_point are used as document points with only y negated, whereas
    // Band converts anchor_point from window coordinates. What the field holds thus depends on the
    // tool.
    surface.MoveTo(view.anchor_point.x, -view.anchor_point.y);
    surface.LineTo(view.last_point.x, -view.last_point.y);
    surface.SelectPen(old_pen);
}

CRect CDiagramRenderer::Band() const
{
    // Both corners are converted before ordering, so the drag may run in any direction: document
    // corners (300, 50) and (100, 200) give left 100, top 50, right 300, bottom 200.
    const CPoint a = view.WindowToDocument(view.anchor_point);
    const CPoint b = view.WindowToDocument(view.drag_corner);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CDiagramRenderer::DrawBand(Surface &surface)
{
    if (view.tool != TOOL_RUBBER_BAND || view.drag_corner == view.anchor_point)
        return;
    const CRect band = Band();
    // Negation turns the vertical order round: top 50 and bottom 200 become -50 and -200, so
    // drawn.top is the larger number.
    const CRect drawn{band.left, -band.top, band.right, -band.bottom};
    if (view.doc->new_select_frame_style) {
        surface.FrameRectSmooth(drawn, new_band_outline, new_band_outline_width, PenStyle::Solid);
        surface.FillTranslucent(drawn, new_band_fill);
    } else {
        surface.FrameRectSmooth(drawn, old_band_outline, 1, PenStyle::Dash);
    }
}

void CDiagramRenderer::DrawPageNumbers(Surface &surface, const CRect &visible)
{
    // A point font made without a reference surface: its height is the
    // screen's pixel height for the points, taken as document units.
    LOGFONT font;
    font.lfFaceName = "Arial";
    // 20 points are 20 / 72 * 25.4 = 7.06 mm; at 4 pixels per mm that rounds to 28, stored as -28
    // because a negative lfHeight asks for character height rather than cell height.
    font.lfHeight = -static_cast<int>(std::lround(page_number_points / 72.0 * 25.4 * view.PixelsPerMm()));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    const LOGFONT old_font = surface.SelectFont(font);
    // A number whose cell cannot reach the window is left out: a large sheet
    // has hundreds of pages. The cell is at most two lines high and five
    // figures of the font's height wide.
    const int height = -font.lfHeight;
    for (int row = 1; row <= view.page_rows; ++row)
        for (int col = 1; col <= view.page_cols; ++col) {
            const int x = col * view.page_width * 10 - page_number_inset;
            const int y = row * view.page_high * 10 - page_number_inset;
            if (x > visible.right || x + 5 * height < visible.left || y > visible.bottom ||
                y + 2 * height < visible.top)
                continue;
            // Numbers run row by row from 1: with 4 columns, row 2, column 3 is page 7.
            surface.TextOut(x, -y, std::to_string((row - 1) * view.page_cols + col));
        }
    surface.SelectFont(old_font);
}
