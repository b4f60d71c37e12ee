#pragma once

#include "platform/Surface.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QTransform>

#include <array>
#include <optional>
#include <vector>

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
    // Leaves the painter with the transform it was given and the selected pen.
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface &) = delete;
    QPainterSurface &operator=(const QPainterSurface &) = delete;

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
    // Drawing for the screen, which repaints often: one-pixel lines and
    // outlines along the axes are drawn unsmoothed, as one crisp row of
    // pixels in the pixel that holds them, several times faster than
    // smoothing them into two grey rows; small ellipses are copied from
    // pictures (EllipseCache). Off by default: pictures and paper are drawn
    // as they are asked for.
    void SetScreenDrawing(bool on) { screen_drawing = on; }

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
    // The painter's state is brought up to date only when something is
    // drawn: a diagram selects far more pens than it strokes with, and a run
    // of labels shares one text transform and one text pen.
    enum class PainterPen
    {
        Stale,
        Shapes,
        Text,
    };
    // The logical mapping, the selected pen and brush, and smoothing unless
    // drawing for the screen, the shape's edges all run along the axes and
    // the pen is one pixel. A line joins the lines waiting to be drawn while
    // that state holds.
    void ForShapes(bool axis_aligned, bool line = false);
    // Lines are drawn in runs: one call of the painter sets up for all.
    void FlushLines();
    void ApplySmoothing(bool on);
    // The text transform (y down from the logical origin) and the text pen.
    void ForText();
    void LeaveTextMode();
    struct MadePen;
    const MadePen &ShapePen();
    // The device pixels one logical unit covers.
    double DeviceScale() const;

    QPainter *painter;
    bool printing;
    double pixel_size = 1.0;
    bool antialiasing = true; // as asked for
    bool screen_drawing = false;
    bool painter_smooth = true; // the painter's hint now
    // The logical mapping, while the painter holds the text transform.
    bool text_mode = false;
    QTransform mapping;
    PainterPen painter_pen = PainterPen::Stale;
    bool brush_applied = false;
    // The device scale when the pen was selected.
    double pen_scale = 1.0;
    // Pens made for the last few pens selected, at their scale and pixel size.
    struct MadePen
    {
        Pen pen;
        double scale = 0;
        double pixel = 0;
        QPen made;
        bool hairline = false; // one pixel of the screen
    };
    std::array<MadePen, 8> made_pens;
    std::size_t next_made_pen = 0;
    QPen text_pen{QColor(0, 0, 0)};
    std::vector<QLineF> pending_lines;
    Pen pen;
    Brush brush;
    LOGFONT font;
    QFont qfont;
    int font_id = 0; // of qfont, for the text cache
    int painter_font_id = -1;
    COLORREF text_color = RGB(0, 0, 0);
    int bk_mode = OPAQUE;
    QPointF position;
    std::optional<QRectF> text_clip;
};
