#pragma once

#include "platform/Types.h"

#include <optional>
#include <vector>

// The free room of one page: where a box that must stay on this page (the
// end of a line that may not cross the page's edge) can go, near the box it
// belongs to, clear of the boxes already there by a gap lines can pass.
class PageSpots
{
public:
    // page: the part of the page boxes may take, inside its margin.
    PageSpots(CRect page, int gap);

    void Take(const CRect &area);
    // The top left corner of the free place for size nearest to anchor,
    // below it only if asked; none when the page is full. The place is not taken.
    std::optional<CPoint> Near(const CRect &anchor, CSize size, bool below = false) const;

private:
    CRect page_;
    int gap_;
    int columns_;
    int rows_;
    std::vector<unsigned char> taken_; // by cell of the router's size
    mutable std::vector<int> sums_;    // of taken cells, made again after a take
};
