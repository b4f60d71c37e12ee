/*
 * Keeps a grid of taken cells for one page and searches it for the free rectangle closest to a
 * given box. Take marks cells and discards the summed table; the next Near rebuilds it and then
 * tests each place with four lookups. Near reserves nothing, so the caller must pass the place it
 * uses to Take before asking for another.
 */
#include "import/PageSpots.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int cell = 25; // the router's cell: a place off that grid gains nothing

} // namespace

PageSpots::PageSpots(CRect page, int gap)
    : page_(page), gap_(gap), columns_(std::max(0, (page.right - page.left) / cell)),
      rows_(std::max(0, (page.bottom - page.top) / cell)),
      taken_(static_cast<std::size_t>(columns_) * rows_, 0)
{
}

void PageSpots::Take(const CRect &area)
{
    // Every cell the area and its gap touch.
    const int first_column = std::max(0, (area.left - gap_ - page_.left) / cell);
    // The - 1 keeps an edge lying on a cell border from taking the next cell. With page left 0,
    // gap 30 and an area from 100 to 150, columns 2 to 7 are taken.
    const int last_column = std::min(columns_ - 1, (area.right + gap_ - page_.left - 1) / cell);
    const int first_row = std::max(0, (area.top - gap_ - page_.top) / cell);
    const int last_row = std::min(rows_ - 1, (area.bottom + gap_ - page_.top - 1) / cell);
    for (int r = first_row; r <= last_row; ++r)
        for (int c = first_column; c <= last_column; ++c)
            taken_[static_cast<std::size_t>(r) * columns_ + c] = 1;
    sums_.clear();
}

std::optional<CPoint> PageSpots::Near(const CRect &anchor, CSize size, bool below) const
{
    // The table has an extra row and column of zeros, so it is never empty once built and places
    // at the edge need no special case.
    if (sums_.empty()) {
        // Taken cells above and left of each corner, so that a place is tested at once.
        sums_.assign(static_cast<std::size_t>(columns_ + 1) * (rows_ + 1), 0);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                sums_[(r + 1) * (columns_ + 1) + c + 1] =
                    taken_[static_cast<std::size_t>(r) * columns_ + c] + sums_[r * (columns_ + 1) + c + 1] +
                    sums_[(r + 1) * (columns_ + 1) + c] - sums_[r * (columns_ + 1) + c];
    }
    // Rounded up to whole cells: a width of 60 needs 3 columns.
    const int width = (size.cx + cell - 1) / cell;
    const int height = (size.cy + cell - 1) / cell;
    const int anchor_x = (anchor.left + anchor.right) / 2;
    const int anchor_y = (anchor.top + anchor.bottom) / 2;
    std::optional<CPoint> best;
    long best_distance = std::numeric_limits<long>::max();
    for (int r = 0; r + height <= rows_; ++r)
        for (int c = 0; c + width <= columns_; ++c) {
            const int left = page_.left + c * cell;
            const int top = page_.top + r * cell;
            if (below && top < anchor.bottom)
                continue;
            // Below and beside count alike, above a little more: lines run down.
            const long dx = std::abs(left + size.cx / 2 - anchor_x);
            const long dy = top + size.cy / 2 - anchor_y;
            // A centre 40 units above the anchor's counts like one 80 below. On a tie the upper,
            // then the left place wins.
            const long distance = dx + (dy < 0 ? -2 * dy : dy);
            if (distance >= best_distance)
                continue;
            // Taken cells inside the rectangle: the sum up to its far corner, less the parts above
            // and to the left, plus their overlap, which was subtracted twice.
            const int taken = sums_[(r + height) * (columns_ + 1) + c + width] -
                              sums_[r * (columns_ + 1) + c + width] -
                              sums_[(r + height) * (columns_ + 1) + c] + sums_[r * (columns_ + 1) + c];
            if (taken != 0)
                continue;
            best_distance = distance;
            best = CPoint{left, top};
        }
    return best;
}
