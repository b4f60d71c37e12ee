/*
 * Converts between a font's height in tenths of a millimetre and the dialog's tenths of a point,
 * in both directions.
 */
#include "platform/FontChoice.h"

#include <algorithm>
#include <cmath>

namespace {

// One point is 1/72 inch, 254/72 tenths of a millimetre.
constexpr double units_per_point = 254.0 / 72.0;
// Far beyond any font, and small enough that no conversion overflows.
constexpr double largest_points = 10000;

} // namespace

FontChoice ChoiceOfFont(const LOGFONT &font)
{
    FontChoice choice;
    choice.face = font.lfFaceName;
    // The sign of the height is dropped, and converting to double first keeps abs from overflowing
    // on INT_MIN. A height of -35 is 9.92 points, rounded to 10 and stored as 100; FontOfChoice
    // turns that back into -35.
    const double points =
        std::min(std::abs(static_cast<double>(font.lfHeight)) / units_per_point, largest_points);
    choice.point_tenths = static_cast<int>(std::lround(points)) * 10;
    choice.weight = font.lfWeight > 0 ? font.lfWeight : 400;
    choice.italic = font.lfItalic != 0;
    return choice;
}

LOGFONT FontOfChoice(const FontChoice &choice, const LOGFONT &previous)
{
    LOGFONT font;
    const double points = std::clamp(choice.point_tenths / 10.0, 0.0, largest_points);
    font.lfHeight = -static_cast<int>(std::lround(points * units_per_point));
    font.lfWeight = choice.weight;
    font.lfItalic = choice.italic ? 1 : 0;
    font.lfCharSet = previous.lfCharSet;
    font.lfFaceName = choice.face;
    return font;
}
