#pragma once

#include "platform/Types.h"

// The colour dialog: the object and text colours of the selection or of a
// class. mixed: the selection's colours differ, so no swatch is shown until
// a colour is picked.
struct ColorSelectFields
{
    COLORREF obj_color = 0;
    COLORREF txt_color = 0;
    bool mixed = false;
};
