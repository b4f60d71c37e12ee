/*
 * Finds a place for a label by trying candidate rectangles and scoring what each would cover. The
 * constructor turns boxes, end marks and line pieces into plain rectangles once, so a line changed
 * afterwards is not noticed. Place first tries the preferred rectangle, then spots along the line,
 * then rings around its points. A chosen rectangle joins labels_, so the order of the calls
 * decides which label gets a contested spot.
 */
#include "import/LabelPlacer.h"

#include "import/TextExtent.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "symbols/Normal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int gap = 6;       // between a label and its own line
constexpr int clearance = 4; // around everything else

// The comparisons are strict, so rectangles that only share an edge do not meet.
bool Meet(const CRect &a, const CRect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CRect Grown(const CRect &rect, int by)
{
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// How far the label lies from the nearest point of the line, for choosing
// among clear places off the line.
int DistanceTo(const CRect &label, const std::vector<CPoint> &points)
{
    // The gaps along both axes are added: a label spanning 0..40 by 0..10 and a vertical piece at
    // x 60 from y 20 to 100 are 20 + 10 = 30 apart.
    int best = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const CPoint a = points[i];
        const CPoint b = points[i + 1];
        const int dx = std::max({0, std::min(a.x, b.x) - label.right, label.left - std::max(a.x, b.x)});
        const int dy = std::max({0, std::min(a.y, b.y) - label.bottom, label.top - std::max(a.y, b.y)});
        best = std::min(best, dx + dy);
    }
    return best;
}

} // namespace

LabelPlacer::LabelPlacer(CRect page, const std::vector<CBaseRect *> &boxes,
                         const std::vector<CConnector *> &lines)
    : page_(page)
{
    for (const CBaseRect *box : boxes)
        boxes_.push_back({box->Left(), box->Top(), box->Right(), box->Bottom()});
    for (const CConnector *line : lines)
        for (std::size_t i = 0; i + 1 < line->points.size(); ++i) {
            const CPoint a = line->points[i];
            const CPoint b = line->points[i + 1];
            // The extra unit makes a label whose left or top edge lies exactly on the piece count
            // as meeting it.
            segments_.push_back(
                {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
        }
    for (const CConnector *line : lines)
        if (line->end_rect && line->points.size() >= 2) {
            // The end mark is entered as its enclosing square among the boxes, so covering it
            // weighs as much as covering a box.
            const CPoint c = line->EndMarkCentre();
            const int r = CConnector::end_mark_radius;
            boxes_.push_back({c.x - r, c.y - r, c.x + r, c.y + r});
        }
}

int LabelPlacer::Cover(const CRect &rect) const
{
    // Outside the page the score is the largest int, which consider never records because it asks
    // for a strictly smaller one.
    if (rect.left < page_.left || rect.top < page_.top || rect.right > page_.right ||
        rect.bottom > page_.bottom)
        return std::numeric_limits<int>::max();
    const CRect around = Grown(rect, clearance);
    int cover = 0;
    for (const CRect &box : boxes_)
        cover += Meet(around, box) ? 1000 : 0;
    for (const CRect &label : labels_)
        cover += Meet(around, label) ? 100 : 0;
    // Lines are tested against the bare rectangle, without the clearance. The weights add up: one
    // label and three lines make 130, still far below one box at 1000.
    for (const CRect &segment : segments_)
        cover += Meet(rect, segment) ? 10 : 0;
    return cover;
}

void LabelPlacer::Place(CNormal &line, const CRect *preferred)
{
    const std::string text = line.LabelText();
    if (text.empty() || line.points.size() < 2)
        return;
    const CSize size = EstimatedTextExtent(text);
    const auto label_at = [&](int x, int y) { return CRect{x, y, x + size.cx, y + size.cy}; };
    CRect best{};
    int best_cover = std::numeric_limits<int>::max();
    const auto consider = [&](const CRect &rect) {
        const int cover = Cover(rect);
        // Of equally good places the first one tried stays, so the order of the candidates is a
        // preference too.
        if (cover < best_cover) {
            best = rect;
            best_cover = cover;
        }
        return cover == 0;
    };
    const auto pin = [&](const CRect &rect) {
        const CPoint start = line.points[0];
        // The place is handed over as an offset from the line's first point, not as page
        // coordinates.
        line.PlaceLabel({rect.left - start.x, rect.top - start.y});
        labels_.push_back(rect);
    };
    if (preferred != nullptr && consider(*preferred)) {
        pin(*preferred);
        return;
    }
    // Along each piece in turn, from the owner's end, on either side.
    constexpr int step = 25;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const CPoint a = line.points[i];
        const CPoint b = line.points[i + 1];
        const int sign = (a.x < b.x || a.y < b.y) ? 1 : -1;
        if (a.y == b.y) {
            const int length = std::abs(b.x - a.x);
            // Even a piece shorter than the label gets one try. With length 200 and label width 80
            // the offsets are 10, 35, 60, 85 and 110.
            for (int along = 10; along <= std::max(10, length - size.cx - 10); along += step) {
                const int x = sign > 0 ? a.x + along : a.x - along - size.cx;
                if (consider(label_at(x, a.y - size.cy - gap)) || consider(label_at(x, a.y + gap))) {
                    // Here best is the place just tried: an earlier one with cover 0 would already
                    // have returned.
                    pin(best);
                    return;
                }
            }
        } else {
            const int length = std::abs(b.y - a.y);
            for (int along = 0; along <= std::max(0, length - size.cy); along += step) {
                const int y = sign > 0 ? a.y + along : a.y - along - size.cy;
                if (consider(label_at(a.x + gap, y)) || consider(label_at(a.x - gap - size.cx, y))) {
                    pin(best);
                    return;
                }
            }
        }
    }
    // No clear place beside the line: the clear place nearest to it, in
    // rings around its points.
    CRect nearest{};
    int nearest_distance = std::numeric_limits<int>::max();
    // The radius is tested only between rings, so all clear places of the first ring that has one
    // compete by distance.
    for (int radius = step; radius <= 600 && nearest_distance == std::numeric_limits<int>::max();
         radius += step)
        for (const CPoint p : line.points)
            for (int dx : {-radius - size.cx, -size.cx / 2, radius})
                for (int dy : {-radius - size.cy, -size.cy / 2, radius}) {
                    const CRect rect = label_at(p.x + dx, p.y + dy);
                    if (Cover(rect) != 0)
                        continue;
                    const int distance = DistanceTo(rect, line.points);
                    if (distance < nearest_distance) {
                        nearest = rect;
                        nearest_distance = distance;
                    }
                }
    // Without a clear place the least covering one tried earlier is used; if each of those left
    // the page, the label is not pinned.
    if (nearest_distance != std::numeric_limits<int>::max())
        pin(nearest);
    else if (best_cover != std::numeric_limits<int>::max())
        pin(best);
}
