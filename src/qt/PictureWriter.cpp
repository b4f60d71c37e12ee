/*
 * Builds pictures of a sheet, a page or the selection and turns them into SVG text, PNG images,
 * files or clipboard data. A Picture pairs a frame with a draw function, so choosing what to show
 * is separate from encoding it. Svg and Png each run that function on their own surface, and
 * drawing happens only then.
 */
#include "qt/PictureWriter.h"

#include "model/VorlinDoc.h"
#include "platform/AtomicFileWriter.h"
#include "platform/SvgSurface.h"
#include "qt/QPainterSurface.h"
#include "view/DiagramPicture.h"
#include "view/PagePrinter.h"
#include "view/VorlinView.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Space left around the selection on the clipboard, document units.
constexpr int selection_margin = 20;
// The largest picture drawn: a side of at most 16384 pixels (what common
// viewers open) and 50 million pixels (200 MB) in all.
constexpr double max_side = 16384;
constexpr double max_pixels = 50e6;

// Measures text as the screen does; nothing is drawn on it.
class Measure
{
public:
    Measure() : image(1, 1, QImage::Format_ARGB32), painter(&image), surface(&painter) {}
    Surface &operator*() { return surface; }

private:
    // The order of these members matters: the painter starts on the image and the surface uses the
    // painter, so they are built in this order and destroyed in reverse.
    QImage image;
    QPainter painter;
    QPainterSurface surface;
};

// The smallest rectangle holding both: (0, 0, 100, 100) with (-5, 10, 80, 120) gives (-5, 0, 100,
// 120). An empty rectangle gets no special treatment and still stretches the result.
CRect Union(const CRect &a, const CRect &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

std::string Title(const CVorlinView &view)
{
    const CVorlinDoc *doc = view.GetDocument();
    return doc ? doc->shema_name : std::string();
}

CPictureWriter::Picture Chosen(const CVorlinView &view, int page)
{
    return page ? CPictureWriter::Page(view, page) : CPictureWriter::Sheet(view);
}

// WritePng takes an empty result as a failure to encode.
QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

CPictureWriter::Picture CPictureWriter::Sheet(const CVorlinView &view)
{
    Picture picture;
    const CRect sheet{0, 0, view.SheetWidth(), view.SheetHeight()};
    // The frame starts as the sheet and can only grow. Without a document it stays so and draw
    // stays empty, which gives a blank picture.
    picture.frame = sheet;
    picture.title = Title(view);
    if (const CVorlinDoc *doc = view.GetDocument()) {
        const CDiagramPicture objects = CDiagramPicture::Whole(*doc);
        Measure measure;
        if (const std::optional<CRect> bounds = objects.Bounds(*measure, false))
            picture.frame = Union(sheet, *bounds);
        picture.draw = [objects](Surface &surface) { objects.Draw(surface); };
    }
    return picture;
}

CPictureWriter::Picture CPictureWriter::Page(const CVorlinView &view, int page)
{
    const CPagePrinter printer(view);
    Picture picture;
    picture.frame = printer.PrintArea(page);
    picture.printing = true;
    picture.title = Title(view);
    // The page printer is captured by value because the function runs after this method has
    // returned.
    picture.draw = [printer, page](Surface &surface) { printer.PrintPage(surface, page); };
    return picture;
}

std::optional<CPictureWriter::Picture> CPictureWriter::Selection(const CVorlinDoc &doc)
{
    const CDiagramPicture objects = CDiagramPicture::Selection(doc);
    Measure measure;
    const std::optional<CRect> bounds = objects.Bounds(*measure, false);
    if (!bounds)
        return std::nullopt;
    Picture picture;
    // Bounds from 100 to 300 become 80 to 320, a margin of 2 mm on each side.
    picture.frame = {bounds->left - selection_margin, bounds->top - selection_margin,
                     bounds->right + selection_margin, bounds->bottom + selection_margin};
    picture.title = doc.shema_name;
    picture.draw = [objects](Surface &surface) { objects.Draw(surface); };
    return picture;
}

std::string CPictureWriter::Svg(const Picture &picture)
{
    Measure measure;
    SvgSurface svg(*measure, picture.frame, picture.printing);
    if (picture.draw)
        picture.draw(svg);
    return svg.Document(picture.title);
}

QImage CPictureWriter::Png(const Picture &picture, double dpi)
{
    // An inch holds 254 units of 0.1 mm. A side counts as at least one unit, so the divisions
    // below never meet zero.
    const double width = std::max(1, picture.frame.Width()) / 254.0;   // inches
    const double height = std::max(1, picture.frame.Height()) / 254.0; // inches
    // The tightest limit wins. For a frame 100 inches square the side limit allows 163.84 dpi and
    // the pixel limit sqrt(50e6 / 10000) = 70.7, so the image is 7072 pixels a side.
    dpi = std::min({dpi, max_side / width, max_side / height, std::sqrt(max_pixels / (width * height))});
    QImage image(std::max(1, static_cast<int>(std::ceil(width * dpi))),
                 std::max(1, static_cast<int>(std::ceil(height * dpi))), QImage::Format_RGB32);
    // Records the resolution really used, in dots per metre: 192 dpi becomes 7559. Programs that
    // honour it show the picture at its paper size.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the frame's top-left corner to the image's origin at zoom 1.
    painter.setTransform(
        QPainterSurface::ScreenMapping(1.0, QPointF(picture.frame.left, picture.frame.top), dpi));
    QPainterSurface surface(&painter, picture.printing);
    surface.SetPixelSize(dpi / QPainterSurface::NOMINAL_DPI);
    if (picture.draw)
        picture.draw(surface);
    return image;
}

bool CPictureWriter::CopySelection(const CVorlinDoc &doc)
{
    const std::optional<Picture> picture = Selection(doc);
    if (!picture)
        return false;
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    // Both forms are offered together, and the program that pastes picks the one it can read.
    data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(Svg(*picture)));
    data->setImageData(Png(*picture));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool CPictureWriter::WriteSvg(const CVorlinView &view, int page, const std::string &path, std::string &error)
{
    return AtomicFileWriter::WriteFile(path, Svg(Chosen(view, page)), error);
}

bool CPictureWriter::WritePng(const CVorlinView &view, int page, const std::string &path, std::string &error)
{
    const QByteArray png = PngBytes(Png(Chosen(view, page)));
    if (png.isEmpty()) {
        error = "the picture could not be encoded";
        return false;
    }
    // The string view points into png, which has to live until the write returns.
    return AtomicFileWriter::WriteFile(
        path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), error);
}
