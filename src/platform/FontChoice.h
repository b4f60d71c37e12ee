#pragma once

#include "platform/Types.h"

#include <string>

// What the system font dialog shows and returns: screen fonts without the
// effects part, so a face, a size, a weight and the italic flag.
struct FontChoice
{
    std::string face;
    int point_tenths = 0; // the size in tenths of a point
    int weight = 400;     // 100 .. 900, as lfWeight
    bool italic = false;
};

// The dialog's starting point for a font: its size rounded to whole points.
FontChoice ChoiceOfFont(const LOGFONT &font);

// The font of a choice, sized like the document's default fonts: a
// negative character height in document units (0.1 mm on paper), so that
// 10 points become -35. The character set is kept from previous, since the
// dialog does not offer one; every other member not named here is 0.
LOGFONT FontOfChoice(const FontChoice &choice, const LOGFONT &previous);
