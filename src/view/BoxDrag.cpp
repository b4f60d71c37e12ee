/*
 * Turns a mouse step into a move or resize of the selected boxes that respects the sheet's edges.
 * Step picks the handle, has Clamp cut the step against the rectangle from Extent, and applies the
 * result through MoveOrResize. One box follows its handle; several move together.
 */
#include "view/BoxDrag.h"

#include "model/BaseRect.h"

#include <algorithm>

namespace {

// Orders the edges, so left <= right and top <= bottom hold even for a box with a negative extent.
CRect EdgesOf(const CBaseRect &box)
{
    return {std::min(box.Left(), box.Right()), std::min(box.Top(), box.Bottom()),
            std::max(box.Left(), box.Right()), std::max(box.Top(), box.Bottom())};
}

bool MovesRight(int handle)
{
    return handle == HANDLE_RIGHT || handle == HANDLE_TOP_RIGHT || handle == HANDLE_BOTTOM_RIGHT;
}

bool MovesLeft(int handle)
{
    return handle == HANDLE_LEFT || handle == HANDLE_TOP_LEFT || handle == HANDLE_BOTTOM_LEFT;
}

bool MovesTop(int handle)
{
    return handle == HANDLE_TOP || handle == HANDLE_TOP_LEFT || handle == HANDLE_TOP_RIGHT;
}

bool MovesBottom(int handle)
{
    return handle == HANDLE_BOTTOM || handle == HANDLE_BOTTOM_LEFT || handle == HANDLE_BOTTOM_RIGHT;
}

} // namespace

CBoxDrag::CBoxDrag(const std::vector<CBaseRect *> &selection, CSize sheet_size)
    : boxes(selection), sheet(sheet_size)
{
}

// Reads the first box unconditionally, so callers must rule out an empty selection, as Clamp does.
CRect CBoxDrag::Extent(int handle) const
{
    CRect r = EdgesOf(*boxes.front());
    if (handle != HANDLE_INSIDE)
        return r;
    for (const CBaseRect *box : boxes) {
        const CRect e = EdgesOf(*box);
        r = {std::min(r.left, e.left), std::min(r.top, e.top), std::max(r.right, e.right),
             std::max(r.bottom, e.bottom)};
    }
    return r;
}

CSize CBoxDrag::Clamp(int handle, CSize step) const
{
    if (boxes.empty())
        return step;
    const CRect r = Extent(handle);
    int dx = step.cx;
    int dy = step.cy;
    // A move is shortened to end exactly on the edge: with right at 950 on a sheet 1000 wide, a dx
    // of 80 becomes 50.
    if (handle == HANDLE_INSIDE) {
        if (r.left + dx <= 0)
            dx = -r.left;
        if (r.right + dx >= sheet.cx)
            dx = sheet.cx - r.right;
        if (r.top + dy <= 0)
            dy = -r.top;
        if (r.bottom + dy >= sheet.cy)
            dy = sheet.cy - r.bottom;
        return {dx, dy};
    }
    // A resize step that would reach the edge is dropped whole, 80 becoming 0 rather than 50. Each
    // axis is tested alone, so a corner handle can still move along the other.
    if (MovesRight(handle) && r.right + dx >= sheet.cx)
        dx = 0;
    if (MovesLeft(handle) && r.left + dx <= 0)
        dx = 0;
    if (MovesTop(handle) && r.top + dy <= 0)
        dy = 0;
    if (MovesBottom(handle) && r.bottom + dy >= sheet.cy)
        dy = 0;
    return {dx, dy};
}

bool CBoxDrag::Step(int *handle, CSize step) const
{
    if (boxes.empty())
        return false;
    const CSize d = Clamp(boxes.size() == 1 ? *handle : HANDLE_INSIDE, step);
    if (d.cx == 0 && d.cy == 0)
        return false;
    if (boxes.size() == 1) {
        boxes.front()->MoveOrResize(handle, d.cx, d.cy);
        return true;
    }
    for (CBaseRect *box : boxes) {
        // A fresh handle per box keeps anything MoveOrResize writes to it from reaching the next
        // box or the caller.
        int move = HANDLE_INSIDE;
        box->MoveOrResize(&move, d.cx, d.cy);
    }
    return true;
}

ViewCursor CBoxDrag::CursorOf(int handle)
{
    switch (handle) {
    case HANDLE_INSIDE:
        return ViewCursor::SizeAll;
    case HANDLE_TOP:
    case HANDLE_BOTTOM:
        return ViewCursor::SizeVertical;
    case HANDLE_LEFT:
    case HANDLE_RIGHT:
        return ViewCursor::SizeHorizontal;
    case HANDLE_TOP_LEFT:
    case HANDLE_BOTTOM_RIGHT:
        return ViewCursor::SizeDiagonalDown;
    case HANDLE_BOTTOM_LEFT:
    case HANDLE_TOP_RIGHT:
        return ViewCursor::SizeDiagonalUp;
    default:
        return ViewCursor::Arrow;
    }
}
