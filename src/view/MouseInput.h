#pragma once

#include "platform/Types.h"

// One mouse event as the view takes it: where it happened and which buttons
// and keys were held.
struct MouseInput
{
    CPoint point;        // document units (0.1 mm on paper, y down)
    CPoint window_point; // pixels from the top-left corner of the window's client area
    bool left_button = false;
    bool shift = false;
    bool ctrl = false;
};
