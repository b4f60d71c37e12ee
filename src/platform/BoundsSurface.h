#pragma once

#include "platform/Surface.h"

#include <optional>

// A surface that draws nothing and finds the rectangle the drawing covers,
// outlines and texts included, so that a picture can be cut to what it
// shows. Text is measured through another surface, whose font follows the
// fonts selected here.
class BoundsSurface : public Surface
{
public:
    // The measuring surface is not owned and must outlive this one.
    explicit BoundsSurface(Surface &measure, bool printing = false);

    // What was drawn, in document units (y down, top < bottom); nullopt
    // when nothing was.
    std::optional<CRect> Bounds() const { return bounds; }

    Pen SelectPen(const Pen &pen) override;
    Brush SelectBrush(const Brush &brush) override;
    LOGFONT SelectFont(const LOGFONT &font) override;
    COLORREF SetTextColor(COLORREF color) override;
    int SetBkMode(int mode) override;

    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint> &points) override;
    void FillSolidRect(const CRect &rect, COLORREF color) override;
    void FillTranslucent(const CRect &rect, std::uint32_t argb) override;
    void DrawFocusRect(const CRect &rect) override;

    void TextOut(int x, int y, const std::string &text) override;
    CSize GetTextExtent(const std::string &text) override;
    int GetTextAscent() override;
    void SetTextClip(const CRect *rect) override;

    bool IsPrinting() const override { return printing; }

private:
    // Takes in a rectangle of drawing coordinates (y up), in either order,
    // widened by the reach of the pen when outlined.
    void Cover(int left, int top, int right, int bottom, bool outlined);

    Surface &measure;
    bool printing;
    Pen pen;
    Brush brush;
    LOGFONT font;
    COLORREF text_color = RGB(0, 0, 0);
    int bk_mode = OPAQUE;
    CPoint position;
    std::optional<CRect> clip; // drawing coordinates
    std::optional<CRect> bounds;
};
