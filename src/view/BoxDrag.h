#pragma once

#include "platform/Types.h"
#include "view/ViewCursor.h"

#include <vector>

class CBaseRect;

// A drag of the selected boxes, by the pointer or the arrow keys: the clamp
// that keeps them on the sheet and one step of the drag.
class CBoxDrag
{
public:
    // The sheet: width x height document units from (0, 0).
    CBoxDrag(const std::vector<CBaseRect *> &boxes, CSize sheet);

    // The step (dx, dy) of a drag by handle, cut so that the boxes stay on
    // the sheet. A move (handle 1) stops with the union of the boxes flush
    // against an edge; a resize drops the axis whose edge would cross one,
    // judged by the first box.
    CSize Clamp(int handle, CSize step) const;
    // Clamps the step and applies it: one box moves or resizes by *handle,
    // which follows the box when it turns over; several boxes only move.
    // False when the clamped step is empty and nothing moved.
    bool Step(int *handle, CSize step) const;

    // The cursor that shows what a press on the handle would drag.
    static ViewCursor CursorOf(int handle);

private:
    // The union of the boxes for a move, else the first box; each box
    // taken with its edges in order.
    CRect Extent(int handle) const;

    const std::vector<CBaseRect *> &boxes;
    CSize sheet;
};
