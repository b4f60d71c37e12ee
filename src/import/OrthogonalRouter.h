#pragma once

#include "platform/Types.h"

#include <vector>

class CBaseRect;

// Routes lines between the boxes of one page on a grid of small cells:
// horizontal and vertical pieces only, never through a box, with as few
// bends as it can and a little away from the lines already routed.
class OrthogonalRouter
{
public:
    // area: the page, in document units; every box later blocked lies in it.
    OrthogonalRouter(CRect area, int cell);

    void Block(const CBaseRect &box);
    void Block(const CRect &area);
    // A line drawn by other means: later routes keep a little away from it,
    // as from a routed one.
    void Occupy(const std::vector<CPoint> &points);
    // From the border of from to the border of to; empty when the boxes are
    // walled in. The ends leave and enter their boxes at right angles.
    std::vector<CPoint> Route(const CBaseRect &from, const CBaseRect &to);
    // From start, the centre of a free cell (a corner of a ONEOF trunk), to the border of to.
    std::vector<CPoint> Route(CPoint start, const CBaseRect &to);
    // The centre of the cell p lies in.
    CPoint Snap(CPoint p) const;

private:
    struct Port
    {
        int cell;
        int direction; // the way out of the box: 0 right, 1 down, 2 left, 3 up
        CPoint border;
    };

    std::vector<Port> Ports(const CBaseRect &box) const;
    std::vector<CPoint> Search(const std::vector<Port> &starts, const CBaseRect &to);
    int CellAt(int x, int y) const;
    CPoint Centre(int cell) const;

    CRect area_;
    int cell_;
    int columns_;
    int rows_;
    std::vector<unsigned char> blocked_;
    std::vector<unsigned char> used_; // how many routed lines pass each cell
};
