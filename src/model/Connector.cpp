/*
 * Keeps the geometry of a line that runs as a polyline from start_rect to end_rect, and answers
 * hits, drags and drawing from its points array. In orthogonal mode segments alternate between
 * vertical and horizontal, so the direction of the first one, read from the box side an end
 * touches, settles all the others. Edits change points first and then, for an end drag or a node
 * change, rebuild the bends from point 0. Inserting or deleting a node also renumbers branch
 * starts, which refer to points by index. Stored y grows downwards and is negated for drawing.
 */
#include "model/Connector.h"

#include "model/BaseRect.h"
#include "model/GlobalOptions.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <cmath>

namespace {

double Distance(CPoint a, CPoint b)
{
    // Widening to double before subtracting keeps far-apart coordinates from overflowing int.
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The four side tests compare one coordinate only, so they rely on p already lying on the border.
// A corner passes two of them, which makes the order of the callers' tests matter. A null box is
// on no side.
bool OnLeft(const CBaseRect *box, CPoint p)
{
    return box && p.x == box->Left();
}
bool OnRight(const CBaseRect *box, CPoint p)
{
    return box && p.x == box->Right();
}
bool OnTop(const CBaseRect *box, CPoint p)
{
    return box && p.y == box->Top();
}
bool OnBottom(const CBaseRect *box, CPoint p)
{
    return box && p.y == box->Bottom();
}

} // namespace

CConnector::CConnector(CVorlinView *owner) : view(owner) {}

CConnector::~CConnector() = default;

void CConnector::MoveLabel(int, int) {}

bool CConnector::Draw(Surface &)
{
    return false;
}

void CConnector::Serialize(ExportArchive &) {}

bool CConnector::EditProperties()
{
    return false;
}

CVorlinDoc *CConnector::Document() const
{
    return view ? view->GetDocument() : nullptr;
}

// With 0, HitSegment can't hit at all because its comparison is strict, while HitPoint still
// accepts an exact match.
int CConnector::Tolerance() const
{
    return view ? view->pick_tolerance : 0;
}

// Top is tested before left and right, so a start at a top corner leaves vertically. Without
// points or a start box the answer is vertical.
bool CConnector::IsFirstSegmentVertical() const
{
    if (points.empty())
        return true;
    if (StartsOnLine()) {
        // Point 0 lies on the trunk, so only the end box tells the sides.
        const CPoint last = points.back();
        if (OnTop(end_rect, last))
            return false;
        if (OnLeft(end_rect, last) || OnRight(end_rect, last))
            return true;
        return !OnBottom(end_rect, last);
    }
    const CPoint first = points.front();
    if (OnTop(start_rect, first))
        return true;
    return !(OnLeft(start_rect, first) || OnRight(start_rect, first));
}

// The index is that of the segment's far point, so 1 means points 0 to 1. Use it only after a true
// result: a miss can leave the number of a segment that was measured but too far away.
bool CConnector::HitSegment(int x, int y, int *index) const
{
    if (index)
        *index = -1;
    const double tolerance = Tolerance();
    const CPoint p{x, y};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CPoint a = points[i - 1];
        const CPoint b = points[i];
        // A zero-length segment would divide by zero below.
        const double h = Distance(a, b);
        if (h == 0)
            continue;
        const double l = Distance(p, b);
        const double m = Distance(p, a);
        if (h < l || h < m)
            continue; // beyond the segment's ends, though maybe on its extension
        // Heron's area of the triangle (a, b, p) gives the height over ab;
        // rounding can push the product of a flat triangle below zero.
        const double s = (h + l + m) / 2;
        const double area = std::sqrt(std::max(0.0, s * (s - h) * (s - l) * (s - m)));
        // For a = (0,0), b = (10,0), p = (5,3) the area is 15 and d is 3, so a tolerance of 4 hits
        // and 3 doesn't.
        const double d = 2 * area / h;
        if (index)
            *index = static_cast<int>(i);
        if (tolerance > d)
            return true;
    }
    return false;
}

// Tests a square around each point, borders included; the lowest index wins where squares overlap.
// Unlike HitSegment, a miss leaves index untouched.
bool CConnector::HitPoint(int x, int y, int *index) const
{
    const int tolerance = Tolerance();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CPoint p = points[i];
        if (p.x - tolerance <= x && x <= p.x + tolerance && p.y - tolerance <= y && y <= p.y + tolerance) {
            if (index)
                *index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool CConnector::IsInsideRect(int left, int top, int right, int bottom) const
{
    // all_of is true for an empty range, so a line without points needs its own answer.
    if (points.empty())
        return false;
    return std::all_of(points.begin(), points.end(),
                       [&](CPoint p) { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; });
}

// Returns false only for an index out of range; an end that springs back to its old place still
// gives true.
bool CConnector::MovePoint(int index, int dx, int dy)
{
    const int n = static_cast<int>(points.size());
    if (index < 0 || index >= n)
        return false;

    if (index > 0 && index < n - 1) {
        CPoint &p = points[static_cast<std::size_t>(index)];
        if (!orthogonal_mode) {
            p.x += dx;
            p.y += dy;
            return true;
        }
        // Segment index runs vertically when its parity matches the first one.
        const bool vertical = IsFirstSegmentVertical() == (index % 2 == 0);
        // Here vertical describes the segment leaving p. With a vertical first segment and index 1
        // it is false: p keeps the x of point 0 and moves in y only.
        CPoint &before = points[static_cast<std::size_t>(index - 1)];
        CPoint &after = points[static_cast<std::size_t>(index + 1)];
        if (index == 1) {
            // Point 1 shares one coordinate with the fixed point 0: only the
            // other one moves, taking point 2 along unless it is the end.
            if (vertical) {
                p.x += dx;
                if (n > 3)
                    after.x += dx;
            } else {
                p.y += dy;
                if (n > 3)
                    after.y += dy;
            }
        } else if (index == n - 2) {
            // The next point is the fixed end, so p keeps the coordinate it shares with it and
            // takes the previous point along in the other.
            if (vertical) {
                p.y += dy;
                before.y += dy;
            } else {
                p.x += dx;
                before.x += dx;
            }
        } else {
            p.x += dx;
            p.y += dy;
            // Each neighbour follows only in the coordinate it shares with p, which keeps both
            // segments square.
            if (vertical) {
                before.y += dy;
                after.x += dx;
            } else {
                before.x += dx;
                after.y += dy;
            }
        }
        return true;
    }

    // An end point slides along its box's border: clamped to the rectangle
    // when dragged outside, left where it was when dragged into the box.
    const CBaseRect *box = index == 0 ? start_rect : end_rect;
    CPoint &p = points[static_cast<std::size_t>(index)];
    const CPoint old = p;
    p.x += dx;
    p.y += dy;
    // For a box spanning x 80 to 180 and y 80 to 140, an end at (180,100) dragged by (20,10) is
    // clamped to (180,110); dragged by (-30,0) it would be strictly inside and returns to
    // (180,100).
    if (box) {
        bool inside = true;
        if (p.y < box->Top()) {
            p.y = box->Top();
            inside = false;
        } else if (p.y > box->Bottom()) {
            p.y = box->Bottom();
            inside = false;
        }
        if (p.x < box->Left())
            p.x = box->Left();
        else if (p.x > box->Right())
            p.x = box->Right();
        else if (inside && box->Left() < p.x && p.x < box->Right() && box->Top() < p.y && p.y < box->Bottom())
            p = old;
    }
    if (orthogonal_mode)
        Straighten();
    return true;
}

// Both ends stay put; each bend takes one coordinate from the point before it, so the loop must
// run forwards.
bool CConnector::Straighten()
{
    const std::size_t n = points.size();
    if (n < 3)
        return false;
    bool vertical = IsFirstSegmentVertical();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (vertical)
            points[i].x = points[i - 1].x;
        else
            points[i].y = points[i - 1].y;
        vertical = !vertical;
    }
    // The last bend moves to the approach point, so the last segment meets
    // the end box square when the parity allows and slants by 5 otherwise.
    CPoint approach;
    GetApproachPoint(&approach);
    // After the loop vertical stands for the last segment. Only the coordinate that the segment
    // before it leaves free is changed, so that one stays square.
    if (vertical)
        points[n - 2].x = approach.x;
    else
        points[n - 2].y = approach.y;
    return true;
}

// Left is tested before top, so a top-left corner is approached from the left. Without an end box
// the result is the last point itself.
void CConnector::GetApproachPoint(CPoint *out) const
{
    if (!out || points.empty())
        return;
    const CPoint last = points.back();
    *out = last;
    if (OnLeft(end_rect, last))
        out->x -= approach_offset;
    else if (OnTop(end_rect, last))
        out->y -= approach_offset;
    else if (OnRight(end_rect, last))
        out->x += approach_offset;
    else if (OnBottom(end_rect, last))
        out->y += approach_offset;
}

bool CConnector::InsertNode(int x, int y, int *index)
{
    const double tolerance = Tolerance();
    const CPoint p{x, y};
    for (std::size_t j = 1; j < points.size(); ++j) {
        const CPoint a = points[j - 1];
        const CPoint b = points[j];
        // Measures the detour through p, not its height over the segment: (5,3) beside
        // (0,0)-(10,0) costs about 1.66, so a tolerance of 2 accepts it.
        if (Distance(p, a) + Distance(p, b) - Distance(a, b) < tolerance) {
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(j), p);
            if (index)
                *index = static_cast<int>(j);
            if (orthogonal_mode)
                Straighten();
            // The old point j is now j + 1, and so on up to the end.
            ShiftBranchStarts(static_cast<int>(j), 1);
            return true;
        }
    }
    return false;
}

bool CConnector::DeleteNode(int index)
{
    // Asked before the range check, so a branch start gets the message whatever its position.
    if (IsBranchStart(index)) {
        AppUserInterface().MessageBox("Эту точку удалить нельзя!", MB_OK);
        return false;
    }
    if (index <= 0 || index >= static_cast<int>(points.size()) - 1)
        return false;
    points.erase(points.begin() + index);
    // After deleting point 2 the old point 3 is number 2, hence index + 1 and -1.
    ShiftBranchStarts(index + 1, -1);
    if (orthogonal_mode)
        Straighten();
    return true;
}

// The axes are handled separately, so an end on a corner moves the centre diagonally.
CPoint CConnector::EndMarkCentre() const
{
    if (points.empty())
        return {};
    CPoint centre = points.back();
    if (!end_rect)
        return centre;
    if (centre.x == end_rect->Left())
        centre.x -= end_mark_offset;
    if (centre.x >= end_rect->Right())
        centre.x += end_mark_offset;
    if (centre.y == end_rect->Top())
        centre.y -= end_mark_offset;
    if (centre.y >= end_rect->Bottom())
        centre.y += end_mark_offset;
    return centre;
}

void CConnector::DrawWithEndMark(Surface &surface, const Pen &circle_pen) const
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    surface.MoveTo(points[0].x, -points[0].y);
    for (std::size_t i = 1; i + 1 < n; ++i)
        surface.LineTo(points[i].x, -points[i].y);
    if (!end_rect) {
        surface.LineTo(points[n - 1].x, -points[n - 1].y);
        return;
    }
    // The circle sits just outside the box and overlaps its edge by 1 unit.
    const CPoint centre = EndMarkCentre();
    // The line stops at the centre, and the circle is drawn afterwards, over its end.
    surface.LineTo(centre.x, -centre.y);
    const Pen old_pen = surface.SelectPen(circle_pen);
    const Brush old_brush = surface.SelectBrush(Brush{false, RGB(255, 255, 255)});
    surface.Ellipse(centre.x - end_mark_radius, -(centre.y - end_mark_radius), centre.x + end_mark_radius,
                    -(centre.y + end_mark_radius));
    surface.SelectBrush(old_brush);
    surface.SelectPen(old_pen);
}

// Text starts label_offset away from point 0. The margin widens the left, top and right sides,
// while the bottom ends at the text's height. Without points the previous rectangle stays.
void CConnector::SetLabelRect(CSize extent)
{
    if (points.empty())
        return;
    const int x = points[0].x + label_offset.x;
    const int y = points[0].y + label_offset.y;
    label_rect = {x - label_margin, -(y - label_margin), x + extent.cx + label_margin, -(y + extent.cy)};
}
