/*
 * Finds the cheapest path between two boxes with an A* search over grid cells, where a state is a
 * cell together with the direction of travel. Block closes the cells near a box, Ports lists the
 * free cells from which a side can be reached squarely, and Search joins two sets of ports and
 * reduces the path to its corners. Boxes must be blocked before routing, since Ports and Search
 * only look at the cells closed so far. Each found route raises the counts in used_, so the order
 * of routing changes the later results.
 */
#include "import/OrthogonalRouter.h"

#include "model/BaseRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <queue>

namespace {

constexpr int clearance = 15; // a line keeps this far from every box
constexpr int step_cost = 10;
constexpr int bend_cost = 60;
// Charged per line already there, up to four: at most 48, so passing one crowded cell costs less
// than a single bend at 60.
constexpr int crowd_cost = 12; // a cell another line already runs through
// Indexed by direction: 0 right, 1 down, 2 left, 3 up, with y growing downwards. Adding 2 modulo 4
// gives the opposite one, which Search relies on.
constexpr int dx[] = {1, 0, -1, 0};
constexpr int dy[] = {0, 1, 0, -1};

} // namespace

OrthogonalRouter::OrthogonalRouter(CRect area, int cell) : area_(area), cell_(cell)
{
    // Division drops a remainder, so a strip narrower than a cell at the right or bottom edge
    // belongs to no cell, and CellAt gives -1 there.
    columns_ = std::max(1, (area.right - area.left) / cell);
    rows_ = std::max(1, (area.bottom - area.top) / cell);
    blocked_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    used_.assign(blocked_.size(), 0);
}

int OrthogonalRouter::CellAt(int x, int y) const
{
    const int column = (x - area_.left) / cell_;
    const int row = (y - area_.top) / cell_;
    // The coordinates themselves are compared with the left and top edges because division rounds
    // towards zero: 3 units left of the area would otherwise land in column 0.
    if (x < area_.left || y < area_.top || column >= columns_ || row >= rows_)
        return -1;
    return row * columns_ + column;
}

CPoint OrthogonalRouter::Centre(int cell) const
{
    return {area_.left + (cell % columns_) * cell_ + cell_ / 2,
            area_.top + (cell / columns_) * cell_ + cell_ / 2};
}

void OrthogonalRouter::Block(const CBaseRect &box)
{
    Block(CRect{box.Left(), box.Top(), box.Right(), box.Bottom()});
}

void OrthogonalRouter::Block(const CRect &area)
{
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            // A cell is judged by its centre alone, the point routes run through. A centre exactly
            // at the clearance is still blocked, which is why Ports starts one unit further out.
            const CPoint c = Centre(row * columns_ + column);
            if (c.x >= area.left - clearance && c.x <= area.right + clearance &&
                c.y >= area.top - clearance && c.y <= area.bottom + clearance)
                blocked_[static_cast<std::size_t>(row) * columns_ + column] = 1;
        }
}

std::vector<OrthogonalRouter::Port> OrthogonalRouter::Ports(const CBaseRect &box) const
{
    // The index of the first cell whose centre lies at v or beyond, and of
    // the last one at v or before, along one axis.
    const auto first_from = [&](int v, int origin) {
        // With cell 25, origin 0 and a box bottom at 100, v is 116: (116 - 12.5) / 25 = 4.14
        // rounds up to row 5, whose centre is at 137.
        return static_cast<int>(std::ceil((v - origin - cell_ / 2.0) / cell_));
    };
    const auto last_to = [&](int v, int origin) {
        return static_cast<int>(std::floor((v - origin - cell_ / 2.0) / cell_));
    };
    std::vector<Port> ports;
    const auto add = [&](int column, int row, int direction, CPoint border) {
        if (column < 0 || row < 0 || column >= columns_ || row >= rows_)
            return;
        const int cell = row * columns_ + column;
        // A side loses the ports whose cell is blocked by a neighbouring box or lies off the grid;
        // a box may end up with none, and then Search returns no route.
        if (!blocked_[cell])
            ports.push_back({cell, direction, border});
    };
    // The first free cells beyond each side, where a perpendicular from the side arrives.
    for (int column = 0; column < columns_; ++column) {
        const int x = area_.left + column * cell_ + cell_ / 2;
        // Ends stay at least 10 units from the corners. The border point takes the x of the
        // column's centre, so the stub to the cell is exactly vertical.
        if (x < box.Left() + 10 || x > box.Right() - 10)
            continue;
        add(column, first_from(box.Bottom() + clearance + 1, area_.top), 1, {x, box.Bottom()});
        add(column, last_to(box.Top() - clearance - 1, area_.top), 3, {x, box.Top()});
    }
    for (int row = 0; row < rows_; ++row) {
        const int y = area_.top + row * cell_ + cell_ / 2;
        if (y < box.Top() + 10 || y > box.Bottom() - 10)
            continue;
        add(first_from(box.Right() + clearance + 1, area_.left), row, 0, {box.Right(), y});
        add(last_to(box.Left() - clearance - 1, area_.left), row, 2, {box.Left(), y});
    }
    return ports;
}

CPoint OrthogonalRouter::Snap(CPoint p) const
{
    const int cell = CellAt(p.x, p.y);
    return cell < 0 ? p : Centre(cell);
}

std::vector<CPoint> OrthogonalRouter::Route(const CBaseRect &from, const CBaseRect &to)
{
    return Search(Ports(from), to);
}

void OrthogonalRouter::Occupy(const std::vector<CPoint> &points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const CPoint a = points[i];
        const CPoint b = points[i + 1];
        // Samples lie no more than a cell apart: a piece of 100 units with cell 25 gets 5 steps of
        // 20. Remembering the last cell keeps neighbouring samples from counting it twice.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / cell_ + 1;
        int last = -1;
        for (int k = 0; k <= steps; ++k) {
            const int cell = CellAt(a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps);
            // The count stops at 255, since an unsigned char would wrap to 0 and make the busiest
            // cell look empty.
            if (cell >= 0 && cell != last && used_[cell] < 255)
                ++used_[cell];
            last = cell;
        }
    }
}

std::vector<CPoint> OrthogonalRouter::Route(CPoint start, const CBaseRect &to)
{
    const int cell = CellAt(start.x, start.y);
    if (cell < 0 || blocked_[cell])
        return {};
    std::vector<Port> starts;
    // All four directions start at cost 0, so leaving the point is not charged as a bend whichever
    // way the line goes.
    for (int direction = 0; direction < 4; ++direction)
        starts.push_back({cell, direction, Centre(cell)});
    return Search(starts, to);
}

std::vector<CPoint> OrthogonalRouter::Search(const std::vector<Port> &starts, const CBaseRect &to)
{
    const std::vector<Port> ends = Ports(to);
    if (starts.empty() || ends.empty())
        return {};
    // Cell and direction share one number: cell 7 heading left (2) is state 30, and 30 / 4 and 30
    // % 4 give them back. Direction must be part of the state because the price of the next step
    // depends on it.
    const std::size_t states = blocked_.size() * 4;
    std::vector<int> cost(states, std::numeric_limits<int>::max());
    std::vector<int> came(states, -1);
    std::vector<int> end_port(blocked_.size(), -1);
    for (std::size_t i = 0; i < ends.size(); ++i)
        end_port[ends[i].cell] = static_cast<int>(i);
    // A*: the distance to the end box is never more than what is left.
    const auto estimate = [&](int cell) {
        const CPoint c = Centre(cell);
        const int gx = c.x < to.Left() ? to.Left() - c.x : (c.x > to.Right() ? c.x - to.Right() : 0);
        const int gy = c.y < to.Top() ? to.Top() - c.y : (c.y > to.Bottom() ? c.y - to.Bottom() : 0);
        return std::max(0, (gx + gy) / cell_ - 1) * step_cost;
    };
    using Entry = std::pair<int, int>; // priority, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (const Port &port : starts) {
        const int state = port.cell * 4 + port.direction;
        cost[state] = 0;
        open.push({estimate(port.cell), state});
    }
    int best_state = -1;
    int best_cost = std::numeric_limits<int>::max();
    while (!open.empty()) {
        const auto [priority, state] = open.top();
        open.pop();
        // The queue yields the lowest priority first, so nothing left in it promises less than the
        // route already found.
        if (priority >= best_cost)
            break;
        const int cell = state / 4;
        const int direction = state % 4;
        const int here = cost[state];
        // A state is pushed again when a cheaper way to it turns up; the older entry stays queued
        // with its higher cost and is dropped here.
        if (priority - estimate(cell) > here)
            continue; // a stale entry
        if (end_port[cell] >= 0) {
            // Entering the box is a bend unless the line already runs into it.
            const int inward = (ends[end_port[cell]].direction + 2) % 4;
            const int total = here + (direction == inward ? 0 : bend_cost);
            if (total < best_cost) {
                best_cost = total;
                best_state = state;
            }
        }
        const int column = cell % columns_;
        const int row = cell / columns_;
        for (int turn = 0; turn < 4; ++turn) {
            // Turning straight back is not allowed.
            if (turn == (direction + 2) % 4)
                continue;
            const int nc = column + dx[turn];
            const int nr = row + dy[turn];
            if (nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_)
                continue;
            const int next = nr * columns_ + nc;
            if (blocked_[next])
                continue;
            const int next_state = next * 4 + turn;
            // Going straight into a cell that two lines use costs 10 + 24 = 34; turning into it
            // costs 94.
            const int next_cost = here + step_cost + (turn == direction ? 0 : bend_cost) +
                                  crowd_cost * std::min<int>(used_[next], 4);
            if (next_cost < cost[next_state]) {
                cost[next_state] = next_cost;
                came[next_state] = state;
                open.push({next_cost + estimate(next), next_state});
            }
        }
    }
    if (best_state < 0)
        return {};
    std::vector<int> cells;
    // Start states keep -1 in came, as no cost can fall below their 0, and that ends the walk
    // back.
    for (int state = best_state; state >= 0; state = came[state])
        cells.push_back(state / 4);
    std::reverse(cells.begin(), cells.end());
    const Port *start = nullptr;
    for (const Port &port : starts)
        if (port.cell == cells.front())
            start = &port;
    const Port &end = ends[end_port[cells.back()]];
    std::vector<CPoint> points{start->border};
    for (int cell : cells) {
        points.push_back(Centre(cell));
        // Recorded only once the route is final, so the search itself sees just the earlier lines.
        if (used_[cell] < 255)
            ++used_[cell];
    }
    points.push_back(end.border);
    // Keep the corners only.
    std::vector<CPoint> corners;
    for (CPoint p : points) {
        // A route from a bare point begins with its cell centre twice, as border and as first
        // cell; the repeat is dropped here.
        if (!corners.empty() && corners.back().x == p.x && corners.back().y == p.y)
            continue;
        if (corners.size() >= 2) {
            const CPoint a = corners[corners.size() - 2];
            const CPoint b = corners.back();
            // The middle of three points in a row goes: (10,0), (10,25), (10,50) becomes (10,0),
            // (10,50).
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y))
                corners.pop_back();
        }
        corners.push_back(p);
    }
    return corners;
}
