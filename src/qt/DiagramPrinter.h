#pragma once

#include <QPageLayout>

#include <string>

class CVorlinView;
class QPagedPaintDevice;
class QPrinter;

// Prints the sheet through Qt, one printed sheet per page of the grid as
// CPagePrinter draws it, onto a printer, the print preview or a PDF file.
// A page's print area is fitted into the paper's printable rectangle at its
// top-left corner, keeping its proportions.
class CDiagramPrinter
{
public:
    // The layout printing starts from: A4 in landscape, margins of 10 mm.
    static QPageLayout DefaultPageLayout();
    // Before printing or previewing: pages wider than high go landscape.
    static void SetOrientation(QPrinter &printer, const CVorlinView &view);

    // The pages of the printer's range, or every page when none is set.
    // False when the printer cannot be started.
    static bool Print(QPrinter &printer, const CVorlinView &view);
    // Pages first .. last (1-based, cut to the sheet) onto any paged device.
    static bool PrintPages(QPagedPaintDevice &device, const CVorlinView &view, int first, int last);

    // Every page (only page, one of the sheet's, when it is not 0) into a PDF file on the
    // default layout, written so that a failure leaves the old file whole.
    // False with the reason in error.
    static bool WritePdf(const CVorlinView &view, int page, const std::string &path, std::string &error);
};
