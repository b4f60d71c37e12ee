#include "qt/QPainterSurface.h"

#include "qt/EllipseCache.h"
#include "qt/TextCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The height a font gets when lfHeight is 0: about the twelve pixels a
// device context's default font has, in 0.1 mm at the nominal resolution.
constexpr int DEFAULT_CHAR_HEIGHT = 32;

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor FromArgb(std::uint32_t argb)
{
    return QColor(static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                  static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24));
}

// Rectangles come with top > bottom (y up); Qt wants them ordered.
QRectF Ordered(int left, int top, int right, int bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

QPen MakePen(const Pen &pen, double device_scale, double pixel_size)
{
    if (pen.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen qpen(ToQColor(pen.color));
    // As on a device context, a line is never thinner than one pixel: a
    // geometric width that would come out thinner draws one pixel wide, so
    // thin lines do not fade away when zoomed out.
    const bool thin = pen.width == 0 || (!pen.cosmetic && pen.width * device_scale < pixel_size);
    if (pixel_size == 1.0) {
        qpen.setCosmetic(pen.cosmetic || thin);
        qpen.setWidthF(thin ? 1.0 : pen.width);
    } else {
        // A pixel of a finer device is a length on the paper: drawn as a
        // geometric width, so that what scales the drawing again (the print
        // preview shows the printer's pages at its own zoom) scales it too.
        const double pixel = pixel_size / device_scale; // logical units
        qpen.setWidthF(thin ? pixel : pen.cosmetic ? pen.width * pixel : pen.width);
    }
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    switch (pen.style) {
    case PenStyle::Dash:
        qpen.setStyle(Qt::DashLine);
        qpen.setCapStyle(Qt::FlatCap);
        break;
    case PenStyle::Dot:
        qpen.setStyle(Qt::DotLine);
        qpen.setCapStyle(Qt::FlatCap);
        break;
    case PenStyle::UserDash: {
        QList<qreal> pattern;
        for (std::uint32_t length : pen.dashes)
            pattern << static_cast<qreal>(length);
        // Qt wants on/off pairs; an odd list repeats once to make them.
        if (pattern.size() % 2 != 0)
            pattern << pattern;
        const bool visible = std::any_of(pattern.begin(), pattern.end(), [](qreal v) { return v > 0; });
        if (visible) {
            qpen.setDashPattern(pattern);
            qpen.setCapStyle(Qt::FlatCap);
        }
        break;
    }
    case PenStyle::Solid:
    case PenStyle::Null:
        break;
    }
    return qpen;
}

} // namespace

QPainterSurface::QPainterSurface(QPainter *painter, bool printing) : painter(painter), printing(printing)
{
    const TextCache::Font &made = TextCache::FontOf(font);
    qfont = made.font;
    font_id = made.id;
    pen_scale = DeviceScale();
    SetAntialiasing(true);
}

QPainterSurface::~QPainterSurface()
{
    ForShapes(false);
}

QTransform QPainterSurface::ScreenMapping(double zoom, QPointF scroll, double dpi)
{
    const double pixels_per_unit = dpi / 254.0;
    const double scale = zoom * pixels_per_unit;
    return QTransform(scale, 0, 0, -scale, -scroll.x() * pixels_per_unit, -scroll.y() * pixels_per_unit);
}

void QPainterSurface::SetPixelSize(double device_pixels)
{
    pixel_size = device_pixels;
    if (painter_pen == PainterPen::Shapes)
        painter_pen = PainterPen::Stale;
}

void QPainterSurface::SetAntialiasing(bool on)
{
    FlushLines();
    antialiasing = on;
    painter_smooth = on;
    painter->setRenderHint(QPainter::Antialiasing, on);
    painter->setRenderHint(QPainter::TextAntialiasing, on);
}

QFont QPainterSurface::FontFromLogFont(const LOGFONT &font)
{
    // Without a face, the application's font: a font whose family list is
    // empty brings down the print preview, which records fonts by family.
    QFont result;
    if (font.lfFaceName.empty())
        result.setStyleHint(QFont::SansSerif);
    else
        result.setFamily(QString::fromStdString(font.lfFaceName));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setWeight(font.lfWeight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(font.lfWeight, 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    if (font.lfHeight < 0) {
        // The character height: Qt's pixel size is the em height too.
        result.setPixelSize(-font.lfHeight);
    } else if (font.lfHeight > 0) {
        // The cell height (ascent + descent): scale the em to fit it.
        result.setPixelSize(1000);
        const double cell = QFontMetricsF(result).height();
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.lfHeight * 1000.0 / cell))));
    } else {
        result.setPixelSize(DEFAULT_CHAR_HEIGHT);
    }
    return result;
}

double QPainterSurface::DeviceScale() const
{
    return std::sqrt(std::abs((text_mode ? mapping : painter->transform()).determinant()));
}

const QPainterSurface::MadePen &QPainterSurface::ShapePen()
{
    for (const MadePen &made : made_pens)
        if (made.scale == pen_scale && made.pixel == pixel_size && made.pen == pen)
            return made;
    MadePen &made = made_pens[next_made_pen];
    next_made_pen = (next_made_pen + 1) % made_pens.size();
    made = {pen, pen_scale, pixel_size, MakePen(pen, pen_scale, pixel_size), false};
    made.hairline = pixel_size == 1.0 && made.made.style() != Qt::NoPen && made.made.isCosmetic() &&
                    made.made.widthF() <= 1.0;
    return made;
}

void QPainterSurface::FlushLines()
{
    if (pending_lines.empty())
        return;
    painter->drawLines(pending_lines.data(), static_cast<int>(pending_lines.size()));
    pending_lines.clear();
}

void QPainterSurface::LeaveTextMode()
{
    FlushLines();
    if (!text_mode)
        return;
    painter->setTransform(mapping);
    text_mode = false;
}

void QPainterSurface::ForShapes(bool axis_aligned, bool line)
{
    const MadePen &made = ShapePen();
    const bool smooth = antialiasing && !(screen_drawing && axis_aligned && made.hairline);
    if (!line || text_mode || painter_pen != PainterPen::Shapes || !brush_applied || smooth != painter_smooth)
        FlushLines();
    LeaveTextMode();
    if (painter_pen != PainterPen::Shapes) {
        painter->setPen(made.made);
        painter_pen = PainterPen::Shapes;
    }
    if (!brush_applied) {
        if (brush.hollow)
            painter->setBrush(Qt::NoBrush);
        else
            painter->setBrush(ToQColor(brush.color));
        brush_applied = true;
    }
    ApplySmoothing(smooth);
}

void QPainterSurface::ApplySmoothing(bool on)
{
    if (on == painter_smooth)
        return;
    painter->setRenderHint(QPainter::Antialiasing, on);
    painter_smooth = on;
}

void QPainterSurface::ForText()
{
    FlushLines();
    if (!text_mode) {
        // Below a text cell's top-left corner the text runs y-down: flipped
        // once for a run of labels, each placed at (x, -y) of the flipped
        // mapping, for upright glyphs.
        mapping = painter->transform();
        painter->setTransform(QTransform(1, 0, 0, -1, 0, 0) * mapping);
        text_mode = true;
    }
    if (painter_font_id != font_id) {
        painter->setFont(qfont);
        painter_font_id = font_id;
    }
    // Glyphs take only the pen's colour, and are smoothed by the text hint
    // alone: a solid pen of the text's colour, as a diagram's outlines mostly
    // are, writes as well as the text pen, and the outlines' smoothing stays
    // as it is, sparing the painter changes of state.
    if (painter_pen == PainterPen::Shapes) {
        const QPen &current = painter->pen();
        if (current.style() != Qt::SolidLine || current.brush().style() != Qt::SolidPattern ||
            current.color() != text_pen.color())
            painter_pen = PainterPen::Stale;
    }
    if (painter_pen == PainterPen::Stale) {
        painter->setPen(text_pen);
        painter_pen = PainterPen::Text;
    }
}

Pen QPainterSurface::SelectPen(const Pen &new_pen)
{
    Pen old = pen;
    const double scale = DeviceScale();
    if (new_pen == pen && scale == pen_scale)
        return old;
    pen = new_pen;
    pen_scale = scale;
    if (painter_pen == PainterPen::Shapes)
        painter_pen = PainterPen::Stale;
    return old;
}

Brush QPainterSurface::SelectBrush(const Brush &new_brush)
{
    if (new_brush == brush)
        return brush;
    brush_applied = false;
    return std::exchange(brush, new_brush);
}

LOGFONT QPainterSurface::SelectFont(const LOGFONT &new_font)
{
    LOGFONT old = font;
    if (new_font == font)
        return old;
    font = new_font;
    const TextCache::Font &made = TextCache::FontOf(font);
    qfont = made.font;
    font_id = made.id;
    return old;
}

COLORREF QPainterSurface::SetTextColor(COLORREF color)
{
    if (color != text_color) {
        text_pen = QPen(ToQColor(color));
        if (painter_pen == PainterPen::Text)
            painter_pen = PainterPen::Stale;
    }
    return std::exchange(text_color, color);
}

int QPainterSurface::SetBkMode(int mode)
{
    return std::exchange(bk_mode, mode);
}

void QPainterSurface::Rectangle(int left, int top, int right, int bottom)
{
    ForShapes(true);
    painter->drawRect(Ordered(left, top, right, bottom));
}

void QPainterSurface::RoundRect(int left, int top, int right, int bottom, int ellipse_width,
                                int ellipse_height)
{
    ForShapes(false);
    painter->drawRoundedRect(Ordered(left, top, right, bottom), ellipse_width / 2.0, ellipse_height / 2.0,
                             Qt::AbsoluteSize);
}

void QPainterSurface::Ellipse(int left, int top, int right, int bottom)
{
    ForShapes(false);
    const QRectF rect = Ordered(left, top, right, bottom);
    if (!screen_drawing || !EllipseCache::Draw(*painter, rect))
        painter->drawEllipse(rect);
}

void QPainterSurface::MoveTo(int x, int y)
{
    position = QPointF(x, y);
}

void QPainterSurface::LineTo(int x, int y)
{
    const QPointF to(x, y);
    ForShapes(position.x() == to.x() || position.y() == to.y(), true);
    pending_lines.emplace_back(position, to);
    position = to;
}

void QPainterSurface::Polyline(const std::vector<CPoint> &points)
{
    if (points.size() < 2)
        return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CPoint &p : points)
        polygon << QPointF(p.x, p.y);
    bool axis_aligned = true;
    for (std::size_t i = 1; i < points.size(); ++i)
        axis_aligned = axis_aligned && (points[i].x == points[i - 1].x || points[i].y == points[i - 1].y);
    ForShapes(axis_aligned);
    painter->drawPolyline(polygon);
}

void QPainterSurface::FillSolidRect(const CRect &rect, COLORREF color)
{
    LeaveTextMode();
    painter->fillRect(Ordered(rect.left, rect.top, rect.right, rect.bottom), ToQColor(color));
}

void QPainterSurface::FillTranslucent(const CRect &rect, std::uint32_t argb)
{
    LeaveTextMode();
    painter->fillRect(Ordered(rect.left, rect.top, rect.right, rect.bottom), FromArgb(argb));
}

void QPainterSurface::DrawFocusRect(const CRect &rect)
{
    LeaveTextMode();
    painter->save();
    QPen dotted(Qt::black, pixel_size, Qt::DotLine, Qt::FlatCap);
    dotted.setCosmetic(true);
    painter->setPen(dotted);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(Ordered(rect.left, rect.top, rect.right, rect.bottom));
    painter->restore();
}

void QPainterSurface::FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style)
{
    LeaveTextMode();
    painter->save();
    const double device_scale = DeviceScale();
    QPen outline(FromArgb(argb));
    if (width * device_scale < 1.0) {
        outline.setCosmetic(true);
        outline.setWidthF(1.0);
    } else {
        outline.setWidthF(width);
    }
    outline.setStyle(style == PenStyle::Dash  ? Qt::DashLine
                     : style == PenStyle::Dot ? Qt::DotLine
                                              : Qt::SolidLine);
    outline.setJoinStyle(Qt::MiterJoin);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRect(Ordered(rect.left, rect.top, rect.right, rect.bottom));
    painter->restore();
}

void QPainterSurface::TextOut(int x, int y, const std::string &text)
{
    const TextCache::Entry &entry = TextCache::Get(qfont, font_id, text);
    ForText();
    // In the flipped mapping the cell's top-left corner is (x, -y).
    const QPointF corner(x, -y);
    // A clip that the text keeps well inside of cuts nothing: leave it out,
    // as setting one costs more than drawing a short label.
    bool clipped = false;
    if (text_clip) {
        const QRectF clip(text_clip->left(), -text_clip->bottom(), text_clip->width(), text_clip->height());
        const double margin = 2 / DeviceScale();
        if (!clip.adjusted(margin, margin, -margin, -margin).contains(entry.bounds.translated(corner))) {
            // The clip's edges are smoothed as outlines are.
            ApplySmoothing(antialiasing);
            painter->save();
            painter->setClipRect(clip, Qt::IntersectClip);
            clipped = true;
        }
    }
    if (bk_mode == OPAQUE)
        painter->fillRect(QRectF(corner, QSizeF(entry.extent.cx, entry.extent.cy)), Qt::white);
    painter->drawStaticText(corner, entry.layout);
    if (clipped)
        painter->restore();
}

CSize QPainterSurface::GetTextExtent(const std::string &text)
{
    return TextCache::Get(qfont, font_id, text).extent;
}

int QPainterSurface::GetTextAscent()
{
    return static_cast<int>(std::lround(QFontMetricsF(qfont).ascent()));
}

void QPainterSurface::SetTextClip(const CRect *rect)
{
    if (rect)
        text_clip = Ordered(rect->left, rect->top, rect->right, rect->bottom);
    else
        text_clip.reset();
}
