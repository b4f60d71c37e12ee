#pragma once

#include "platform/Types.h"

class CVorlinDoc;

// The live rubber band: with the document's dynamic_selection on, the
// selection follows the band at every repaint while it is dragged.
class CBandSelection
{
public:
    // band in document units, ordered. Boxes strictly inside it are
    // selected and, unless keep_others (Shift), the other boxes deselected;
    // the current box is the last one selected, or the last one left. Lines
    // with every point inside are selected; lines are never deselected here.
    static void Follow(CVorlinDoc &doc, const CRect &band, bool keep_others);
};
