#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class CVorlinView;
class Surface;

// What a printed sheet shows for page p of the grid (1-based, row by row
// from the top-left page): the boxes of the page and the lines between
// them, the page number on the page's top edge, and on page 1 only the
// header with the schema's name, version and the date. It draws in the
// sheet's drawing coordinates (x, -y); the printer glue maps PrintArea onto
// the paper.
class CPagePrinter
{
public:
    explicit CPagePrinter(const CVorlinView &view);

    int PageCount() const;
    // The part of the sheet one printed sheet holds for page p, in document
    // units (y down): the page from its top-left corner, with 11.8 mm more
    // across and 8.5 mm more down for the boxes that reach over its edges.
    CRect PrintArea(int page) const;
    // Pages wider than high are printed in landscape.
    bool Landscape() const;

    // "name - Ver:n (date)".
    std::string Header() const;
    // Nothing without a document.
    void PrintPage(Surface &surface, int page) const;

    // What no page prints, one line each: boxes off the sheet, and lines
    // whose boxes are not both on one page.
    std::vector<std::string> Unprinted() const;

    // Today as the header writes dates: "%d.%m.%Y".
    static std::string Today();

    std::string date = Today();

private:
    int Column(int page) const;
    int Row(int page) const;

    const CVorlinView &view;
};
