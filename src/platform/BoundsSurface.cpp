/*
 * Gathers the smallest rectangle around the drawing without painting a pixel. Every shape and text
 * override hands its extent to Cover, which flips y, widens by the pen where there is an outline,
 * and merges the result into bounds. The pen, the font and the current position come from the base
 * class, so they must be set before the call they affect, just as for real painting.
 */
#include "platform/BoundsSurface.h"

#include <algorithm>

BoundsSurface::BoundsSurface(Surface &measure, bool printing) : MeasuredSurface(measure, printing) {}

void BoundsSurface::Cover(int left, int top, int right, int bottom, bool outlined)
{
    // Half the pen reaches beyond the outline; a cosmetic pen's pixel is
    // taken as one unit.
    const int reach =
        outlined && pen.style != PenStyle::Null ? std::max(1, pen.width / 2 + pen.width % 2) : 0;
    // Negating y swaps the roles of top and bottom, so the larger drawing y gives the smaller
    // document top. With a pen 3 wide the reach is 2, and a shape from (0, -5) to (10, -25) covers
    // left -2, top 3, right 12, bottom 27.
    const CRect covered{std::min(left, right) - reach, -std::max(top, bottom) - reach,
                        std::max(left, right) + reach, -std::min(top, bottom) + reach};
    if (!bounds) {
        bounds = covered;
        return;
    }
    bounds->left = std::min(bounds->left, covered.left);
    bounds->top = std::min(bounds->top, covered.top);
    bounds->right = std::max(bounds->right, covered.right);
    bounds->bottom = std::max(bounds->bottom, covered.bottom);
}

void BoundsSurface::Rectangle(int left, int top, int right, int bottom)
{
    Cover(left, top, right, bottom, true);
}

void BoundsSurface::RoundRect(int left, int top, int right, int bottom, int, int)
{
    Cover(left, top, right, bottom, true);
}

void BoundsSurface::Ellipse(int left, int top, int right, int bottom)
{
    Cover(left, top, right, bottom, true);
}

void BoundsSurface::LineTo(int x, int y)
{
    Cover(position.x, position.y, x, y, true);
    // The next LineTo starts here, so a chain of lines needs only one MoveTo, which by itself
    // covers nothing.
    position = {x, y};
}

void BoundsSurface::Polyline(const std::vector<CPoint> &points)
{
    // A single point makes no segment and must not widen the bounds. Otherwise the points are
    // enough, since a rectangle that holds both ends of a segment holds the segment too.
    if (points.size() < 2)
        return;
    for (const CPoint &p : points)
        Cover(p.x, p.y, p.x, p.y, true);
}

void BoundsSurface::FillSolidRect(const CRect &rect, COLORREF)
{
    Cover(rect.left, rect.top, rect.right, rect.bottom, false);
}

void BoundsSurface::FillTranslucent(const CRect &rect, std::uint32_t)
{
    Cover(rect.left, rect.top, rect.right, rect.bottom, false);
}

void BoundsSurface::DrawFocusRect(const CRect &rect)
{
    Cover(rect.left, rect.top, rect.right, rect.bottom, false);
}

void BoundsSurface::TextOut(int x, int y, const std::string &text)
{
    const CSize extent = GetTextExtent(text);
    // The text hangs down from y, and y grows upwards, so the cell's bottom is y minus the height.
    CRect cell{x, y, x + extent.cx, y - extent.cy};
    if (clip) {
        // Both in drawing coordinates: top is the larger y.
        cell.left = std::max(cell.left, std::min(clip->left, clip->right));
        cell.right = std::min(cell.right, std::max(clip->left, clip->right));
        cell.top = std::min(cell.top, std::max(clip->top, clip->bottom));
        cell.bottom = std::max(cell.bottom, std::min(clip->top, clip->bottom));
        if (cell.left >= cell.right || cell.bottom >= cell.top)
            return;
    }
    Cover(cell.left, cell.top, cell.right, cell.bottom, false);
}

void BoundsSurface::SetTextClip(const CRect *rect)
{
    // The rectangle is copied, so the caller's need not outlive the call; only TextOut consults
    // it.
    if (rect)
        clip = *rect;
    else
        clip.reset();
}
