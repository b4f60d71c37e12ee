#pragma once

#include "platform/Surface.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QTransform>

#include <optional>

class QPainter;

// Surface on a QPainter: the screen widget, the printer, PDF, SVG and PNG
// all draw the diagram through it. Coordinates are logical with y upwards;
// the painter's transform (see ScreenMapping) takes them to the device.
//
// Text: lfHeight is in logical units, so fonts scale with the zoom, and
// text is measured without hinting so that an extent in logical units is
// the same on every device and at every zoom. lfEscapement is not applied.
class QPainterSurface : public Surface
{
public:
    // The screen's nominal resolution, as the metric mapping assumes.
    static constexpr double NOMINAL_DPI = 96.0;

    // The painter is not owned and must outlive the surface. The surface
    // starts as a fresh device context does: black one-pixel pen, white
    // brush, black text on an opaque white background.
    // Set the painter's transform before selecting pens: a pen takes the
    // device scale into account when it is selected.
    explicit QPainterSurface(QPainter *painter, bool printing = false);

    // Logical units (0.1 mm, y up) to device pixels at dpi: one unit covers
    // zoom * 0.1 mm, and scroll (in 0.1 mm of screen, the units of the
    // scroll range) is the sheet point at the device's top-left corner.
    static QTransform ScreenMapping(double zoom, QPointF scroll, double dpi = NOMINAL_DPI);

    // The device pixels one pixel of the nominal resolution covers: 1 on
    // the screen. Widths counted in pixels (cosmetic pens and their dash
    // patterns, the one-pixel floor of thin lines, the focus rectangle) are
    // scaled by it, so that a printer or a finer picture shows them as
    // thick as the screen does; above 1 they are drawn as lengths on the
    // paper, not as pixels of the device.
    void SetPixelSize(double device_pixels);

    // Smooth edges for lines, outlines and text; on by default.
    void SetAntialiasing(bool on);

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
    // A dotted one-pixel outline. It is drawn, not inverted: the callers
    // repaint the whole picture, so nothing needs erasing by a second call.
    void DrawFocusRect(const CRect &rect) override;
    void FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style) override;

    void TextOut(int x, int y, const std::string &text) override;
    CSize GetTextExtent(const std::string &text) override;
    int GetTextAscent() override;
    void SetTextClip(const CRect *rect) override;

    bool IsPrinting() const override { return printing; }

    // The Qt font a LOGFONT stands for (pixel size in logical units).
    static QFont FontFromLogFont(const LOGFONT &font);

private:
    void ApplyPen();
    void ApplyBrush();

    QPainter *painter;
    bool printing;
    double pixel_size = 1.0;
    Pen pen;
    Brush brush;
    LOGFONT font;
    QFont qfont;
    int font_id = 0; // of qfont, for the text cache
    COLORREF text_color = RGB(0, 0, 0);
    int bk_mode = OPAQUE;
    QPointF position;
    std::optional<QRectF> text_clip;
};
