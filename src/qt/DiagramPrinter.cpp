/*
 * Lays the pages of a view onto a paged Qt device, one painter serving the whole run. Print and
 * WritePdf only choose the device and the page range; both draw through PrintPages, which cuts the
 * range and scales each page to the paper. A PDF is built in memory first, and the target file is
 * written only after drawing succeeded.
 */
#include "qt/DiagramPrinter.h"

#include "model/VorlinDoc.h"
#include "platform/AtomicFileWriter.h"
#include "qt/QPainterSurface.h"
#include "view/PagePrinter.h"
#include "view/VorlinView.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

QPageLayout CDiagramPrinter::DefaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

void CDiagramPrinter::SetOrientation(QPrinter &printer, const CVorlinView &view)
{
    printer.setPageOrientation(CPagePrinter(view).Landscape() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
}

bool CDiagramPrinter::Print(QPrinter &printer, const CVorlinView &view)
{
    const int count = CPagePrinter(view).PageCount();
    // Any other range mode, or a first page of 0, prints everything. The range itself is cut to
    // the existing pages in PrintPages.
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    return PrintPages(printer, view, ranged ? printer.fromPage() : 1, ranged ? printer.toPage() : count);
}

bool CDiagramPrinter::PrintPages(QPagedPaintDevice &device, const CVorlinView &view, int first, int last)
{
    const CPagePrinter pages(view);
    first = std::max(first, 1);
    last = std::min(last, pages.PageCount());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = first; page <= last; ++page) {
        // The device already stands on a blank page when painting begins, so a new one is asked
        // for only from the second page on.
        if (page != first && !device.newPage())
            return false;
        // The device's size is its printable rectangle, where the painter
        // starts; the page's top-left corner goes there.
        const CRect area = pages.PrintArea(page);
        // The smaller ratio lets both sides fit: a 2000 x 1000 area on a 4000 x 3000 device gives
        // min(2, 3) = 2, leaving space at the bottom.
        const double scale =
            std::min(device.width() / double(area.Width()), device.height() / double(area.Height()));
        // The vertical scale is negative: a painter y of -area.top lands on device row 0, and
        // smaller values go down the page.
        painter.setTransform(QTransform(scale, 0, 0, -scale, -area.left * scale, -area.top * scale));
        QPainterSurface surface(&painter, true);
        surface.SetPixelSize(device.logicalDpiX() / QPainterSurface::NOMINAL_DPI);
        pages.PrintPage(surface, page);
    }
    return painter.end();
}

bool CDiagramPrinter::WritePdf(const CVorlinView &view, int page, const std::string &path, std::string &error)
{
    const CPagePrinter pages(view);
    QBuffer buffer;
    // This scope destroys the writer before the buffer is read below.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        QPageLayout layout = DefaultPageLayout();
        layout.setOrientation(pages.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
        pdf.setPageLayout(layout);
        pdf.setCreator(QStringLiteral("Vorlin++ " VORLIN_VERSION));
        if (const CVorlinDoc *doc = view.GetDocument())
            pdf.setTitle(QString::fromStdString(doc->shema_name));
        // Page 0 stands for all pages; page 3 gives the range 3 to 3.
        if (!PrintPages(pdf, view, page ? page : 1, page ? page : pages.PageCount())) {
            error = "the pages could not be drawn";
            return false;
        }
    }
    return AtomicFileWriter::WriteFile(
        path, std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size())),
        error);
}
