/*
 * Keeps the selected drawing state and returns the previous value from each selection, so callers
 * can restore it. Text measurements are forwarded to the other surface.
 */
#include "platform/MeasuredSurface.h"

#include <utility>

MeasuredSurface::MeasuredSurface(Surface &measure, bool printing) : measure(measure), printing(printing)
{
    // Both surfaces must start with the same font, or text measured before the first SelectFont
    // would use whatever the measuring surface had selected.
    measure.SelectFont(font);
}

Pen MeasuredSurface::SelectPen(const Pen &new_pen)
{
    return std::exchange(pen, new_pen);
}

Brush MeasuredSurface::SelectBrush(const Brush &new_brush)
{
    return std::exchange(brush, new_brush);
}

LOGFONT MeasuredSurface::SelectFont(const LOGFONT &new_font)
{
    measure.SelectFont(new_font);
    return std::exchange(font, new_font);
}

COLORREF MeasuredSurface::SetTextColor(COLORREF color)
{
    return std::exchange(text_color, color);
}

int MeasuredSurface::SetBkMode(int mode)
{
    return std::exchange(bk_mode, mode);
}

void MeasuredSurface::MoveTo(int x, int y)
{
    position = {x, y};
}

CSize MeasuredSurface::GetTextExtent(const std::string &text)
{
    return measure.GetTextExtent(text);
}

int MeasuredSurface::GetTextAscent()
{
    return measure.GetTextAscent();
}
