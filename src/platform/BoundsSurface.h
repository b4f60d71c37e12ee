#pragma once

#include "platform/MeasuredSurface.h"

#include <optional>

// A surface that draws nothing and finds the rectangle the drawing covers,
// outlines and texts included, so that a picture can be cut to what it
// shows.
class BoundsSurface : public MeasuredSurface
{
public:
    // The measuring surface is not owned and must outlive this one.
    explicit BoundsSurface(Surface &measure, bool printing = false);

    // What was drawn, in document units (y down, top < bottom); nullopt
    // when nothing was.
    std::optional<CRect> Bounds() const { return bounds; }

    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<CPoint> &points) override;
    void FillSolidRect(const CRect &rect, COLORREF color) override;
    void FillTranslucent(const CRect &rect, std::uint32_t argb) override;
    void DrawFocusRect(const CRect &rect) override;

    void TextOut(int x, int y, const std::string &text) override;
    void SetTextClip(const CRect *rect) override;

private:
    // Takes in a rectangle of drawing coordinates (y up), in either order,
    // widened by the reach of the pen when outlined.
    void Cover(int left, int top, int right, int bottom, bool outlined);

    std::optional<CRect> clip; // drawing coordinates
    std::optional<CRect> bounds;
};
