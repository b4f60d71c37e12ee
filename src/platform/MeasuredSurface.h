#pragma once

#include "platform/Surface.h"

// The drawing state a device context keeps (pen, brush, font, text colour,
// background mode, current position), with text measured through another
// surface whose font follows the fonts selected here: the base of the
// surfaces that write or survey a drawing instead of painting it.
class MeasuredSurface : public Surface
{
public:
    Pen SelectPen(const Pen &new_pen) override;
    Brush SelectBrush(const Brush &new_brush) override;
    LOGFONT SelectFont(const LOGFONT &new_font) override;
    COLORREF SetTextColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    void MoveTo(int x, int y) override;

    CSize GetTextExtent(const std::string &text) override;
    int GetTextAscent() override;

    bool IsPrinting() const override { return printing; }

protected:
    // The measuring surface is not owned and must outlive this one.
    MeasuredSurface(Surface &measure, bool printing);

    Surface &measure;
    bool printing;
    Pen pen;
    Brush brush;
    LOGFONT font;
    COLORREF text_color = RGB(0, 0, 0);
    int bk_mode = OPAQUE;
    CPoint position;
};
