/*
 * Finds the boxes and lines near a rectangle without going through the whole document. It lays a
 * uniform grid over the extent of all objects and stores, for each cell, the list indexes of the
 * objects entered there. Queries rebuild the grid first if it is out of date, then gather the
 * indexes from the cells the rectangle touches. The results are candidates only: sharing a cell
 * doesn't mean touching the rectangle, so the caller still needs an exact test.
 */
#include "view/SpatialIndex.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Cells are at least 1 cm of paper, and there are never more than about
// four million of them, however far apart the objects lie.
constexpr int min_cell_size = 100;
constexpr long long max_cells = 1 << 22;

// Sorts the sides, because Build loops from the first to the last cell and a box with swapped
// sides would get no entries.
CRect BoxRect(const CBaseRect &box)
{
    return {std::min(box.Left(), box.Right()), std::min(box.Top(), box.Bottom()),
            std::max(box.Left(), box.Right()), std::max(box.Top(), box.Bottom())};
}

void Grow(CRect &extent, const CRect &rect)
{
    extent.left = std::min(extent.left, rect.left);
    extent.top = std::min(extent.top, rect.top);
    extent.right = std::max(extent.right, rect.right);
    extent.bottom = std::max(extent.bottom, rect.bottom);
}

} // namespace

bool CSpatialIndex::BoxCandidates(const CVorlinDoc &doc, const CRect &rect, std::vector<int> &out)
{
    Update(doc);
    return Collect(boxes, rect, out);
}

bool CSpatialIndex::LineCandidates(const CVorlinDoc &doc, const CRect &rect, std::vector<int> &out)
{
    Update(doc);
    return Collect(lines, rect, out);
}

// Says no once after the index goes out of date, so that a single query after a change needn't pay
// for a rebuild. The second call says yes, and the query that follows builds.
bool CSpatialIndex::WorthUsing(const CVorlinDoc &doc)
{
    if (!NeedsBuild(doc) || scanned_stale)
        return true;
    scanned_stale = true;
    return false;
}

bool CSpatialIndex::NeedsBuild(const CVorlinDoc &doc) const
{
    // The counts reveal added or removed objects. A moved object, or one exchanged for another,
    // leaves them equal and shows only through the stale flag.
    return stale || box_count != doc.boxes.GetSize() || line_count != doc.lines.GetSize();
}

void CSpatialIndex::Update(const CVorlinDoc &doc)
{
    if (NeedsBuild(doc))
        Build(doc);
}

CSpatialIndex::CellRange CSpatialIndex::RangeOf(const CRect &rect) const
{
    // Multiplying by the inverse is much cheaper than dividing; a coordinate
    // on a cell's edge may go to either neighbour.
    const auto cell = [this](int coordinate, int origin, int count) {
        // Subtracting in double avoids integer overflow for far coordinates. With origin 0, cells
        // of 100 and 3 columns, 250 falls in column 2, 950 is held at 2 and -40 at 0. Build and
        // Collect both use this mapping, and it never decreases as the coordinate grows, so
        // overlapping ranges share a cell. It needs at least one row and column.
        const double offset = static_cast<double>(coordinate) - origin;
        return offset <= 0 ? 0 : std::min(static_cast<int>(offset * per_cell), count - 1);
    };
    return {cell(rect.left, extent.left, cols), cell(rect.top, extent.top, rows),
            cell(rect.right, extent.left, cols), cell(rect.bottom, extent.top, rows)};
}

int CSpatialIndex::CellOf(CPoint point) const
{
    const CellRange range = RangeOf({point.x, point.y, point.x, point.y});
    return range.row0 * cols + range.col0;
}

void CSpatialIndex::Build(const CVorlinDoc &doc)
{
    stale = false;
    scanned_stale = false;
    box_count = doc.boxes.GetSize();
    line_count = doc.lines.GetSize();
    // Zero columns mark an empty index, for which Collect returns at once.
    cols = rows = 0;

    // One pass over the objects, which lie all over memory; the rest works
    // on these compact copies.
    box_rects.clear();
    line_points.clear();
    line_starts.clear();
    // Starts inside out, so the first object replaces all four sides.
    extent = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const CBaseRect *box : doc.boxes) {
        box_rects.push_back(BoxRect(*box));
        Grow(extent, box_rects.back());
    }
    for (const CConnector *line : doc.lines) {
        line_starts.push_back(static_cast<int>(line_points.size()));
        for (const CPoint &p : line->points) {
            line_points.push_back(p);
            Grow(extent, {p.x, p.y, p.x, p.y});
        }
    }
    // The closing entry lets line i run from its own start to the next one: lines of 3 and 2
    // points give 0, 3, 5.
    line_starts.push_back(static_cast<int>(line_points.size()));
    if (box_rects.empty() && line_points.empty())
        return;

    // About one cell per object.
    const double width = static_cast<double>(extent.right) - extent.left + 1;
    const double height = static_cast<double>(extent.bottom) - extent.top + 1;
    const double objects = std::max(1, box_count + line_count);
    // For 10000 by 4000 units and 100 objects the root is about 632.5, so cells are 633 wide,
    // giving 16 columns and 7 rows.
    double cell = std::max<double>(min_cell_size, std::ceil(std::sqrt(width * height / objects)));
    // A long thin extent can need far more cells than there are objects, because its height still
    // takes a whole row.
    while (std::ceil(width / cell) * std::ceil(height / cell) > max_cells)
        cell *= 2;
    cell_size = static_cast<int>(std::min<double>(cell, 1 << 30));
    per_cell = 1.0 / cell_size;
    cols = static_cast<int>(std::ceil(width / cell_size));
    rows = static_cast<int>(std::ceil(height / cell_size));

    // Two passes: count the entries of each cell, then fill them in.
    const auto fill = [&](Cells &cells, auto &&for_each_entry, int count) {
        cells.start.assign(static_cast<std::size_t>(cols) * rows + 1, 0);
        for_each_entry([&](int cell, int) { ++cells.start[cell + 1]; });
        // Running sums turn counts into start positions: counts 2, 0, 1 give 0, 2, 2, 3, so the
        // items of cell c lie from start[c] up to start[c + 1]. Both passes must therefore yield
        // the same entries.
        for (std::size_t c = 1; c < cells.start.size(); ++c)
            cells.start[c] += cells.start[c - 1];
        cells.items.resize(cells.start.back());
        next_entry.assign(cells.start.begin(), cells.start.end() - 1);
        for_each_entry([&](int cell, int item) { cells.items[next_entry[cell]++] = item; });
        cells.seen.assign(count, 0);
        cells.query = 0;
    };
    fill(
        boxes,
        [&](auto &&add) {
            for (int i = 0; i < box_count; ++i) {
                const CellRange range = RangeOf(box_rects[i]);
                for (int r = range.row0; r <= range.row1; ++r)
                    for (int c = range.col0; c <= range.col1; ++c)
                        add(r * cols + c, i);
            }
        },
        box_count);
    fill(
        lines,
        [&](auto &&add) {
            // Only a line's points are entered, not the segments between them, so a line that
            // merely crosses a cell isn't found there. Repeats in a row are dropped: cells 4, 4,
            // 5, 4 are entered as 4, 5, 4.
            for (int i = 0; i < line_count; ++i) {
                int last = -1;
                for (int k = line_starts[i]; k < line_starts[i + 1]; ++k) {
                    const int cell = CellOf(line_points[k]);
                    if (cell != last)
                        add(cell, i);
                    last = cell;
                }
            }
        },
        line_count);
}

// False means that the rectangle covers over half the grid and nothing was collected, so the
// caller has to scan all objects. True with an empty result means there are no candidates. In a
// grid of 112 cells, 56 are still searched and 57 are refused.
bool CSpatialIndex::Collect(Cells &cells, const CRect &rect, std::vector<int> &out) const
{
    out.clear();
    if (cols == 0 || rect.right < extent.left || rect.left > extent.right || rect.bottom < extent.top ||
        rect.top > extent.bottom)
        return true;
    const CellRange range = RangeOf(rect);
    if (2 * range.Count() > static_cast<long long>(cols) * rows)
        return false;
    // Each query has its own number, stamped on items already reported, so nothing needs clearing
    // between queries. When the number wraps to zero, old stamps could match again and are wiped.
    if (++cells.query == 0) {
        std::fill(cells.seen.begin(), cells.seen.end(), 0);
        cells.query = 1;
    }
    for (int r = range.row0; r <= range.row1; ++r)
        for (int c = range.col0; c <= range.col1; ++c) {
            const int cell = r * cols + c;
            for (int k = cells.start[cell]; k < cells.start[cell + 1]; ++k) {
                const int item = cells.items[k];
                if (cells.seen[item] != cells.query) {
                    cells.seen[item] = cells.query;
                    out.push_back(item);
                }
            }
        }
    // Cells are visited row by row, so sorting is what brings the indexes back into document list
    // order.
    std::sort(out.begin(), out.end());
    return true;
}
