#include "view/PagePrinter.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "view/DiagramPicture.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <ctime>

namespace {

// What a printed sheet holds beyond a page, in document units.
constexpr int overhang_across = 118;
constexpr int overhang_down = 85;

} // namespace

CPagePrinter::CPagePrinter(const CVorlinView &view) : view(view) {}

int CPagePrinter::PageCount() const
{
    return std::max(0, view.page_rows) * std::max(0, view.page_cols);
}

int CPagePrinter::Column(int page) const
{
    return view.page_cols > 0 ? (page - 1) % view.page_cols : 0;
}

int CPagePrinter::Row(int page) const
{
    return view.page_cols > 0 ? (page - 1) / view.page_cols : 0;
}

CRect CPagePrinter::PrintArea(int page) const
{
    const int left = Column(page) * view.page_width * 10;
    const int top = Row(page) * view.page_high * 10;
    return {left, top, left + view.page_width * 10 + overhang_across,
            top + view.page_high * 10 + overhang_down};
}

bool CPagePrinter::Landscape() const
{
    return view.page_width > view.page_high;
}

std::string CPagePrinter::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    return std::string(text, std::strftime(text, sizeof text, "%d.%m.%Y", &local));
}

std::string CPagePrinter::Header() const
{
    const CVorlinDoc *doc = view.GetDocument();
    if (!doc)
        return {};
    return doc->shema_name + " - Ver:" + std::to_string(doc->shema_ver) + " (" + date + ")";
}

void CPagePrinter::PrintPage(Surface &surface, int page) const
{
    const CVorlinDoc *doc = view.GetDocument();
    if (!doc)
        return;
    // The header and the page number share the simple types' font: the
    // surface's own default is no font a document chose.
    const LOGFONT old_font = surface.SelectFont(doc->default_font[CLASS_SIMPLE]);
    if (page == 1) {
        const std::string header = Header();
        // The header ends page_width + 190 units from the page's left edge
        // (48.7 mm on an A4 landscape page); a longer one starts at the edge
        // instead of running off the paper.
        const int x = std::max(0, view.page_width + 190 - surface.GetTextExtent(header).cx);
        surface.TextOut(x, 0, header);
    }
    // On the page's top edge, 5 mm left of its right edge.
    const COLORREF old_color = surface.SetTextColor(RGB(0, 0, 0));
    surface.TextOut(((Column(page) + 1) * view.page_width - 5) * 10, -Row(page) * view.page_high * 10,
                    std::to_string(page));
    surface.SetTextColor(old_color);
    surface.SelectFont(old_font);

    CDiagramPicture::Page(*doc, page).Draw(surface);
}

std::vector<std::string> CPagePrinter::Unprinted() const
{
    std::vector<std::string> lines;
    const CVorlinDoc *doc = view.GetDocument();
    if (!doc)
        return lines;
    const auto where = [](const CBaseRect *box) {
        const int page = box->PageNumber();
        return std::string(CDiagramPicture::KindName(box->kind)) + " \"" + box->name + "\" (" +
               (page > 0 ? "page " + std::to_string(page) : std::string("off the sheet")) + ")";
    };
    for (const CBaseRect *box : doc->boxes)
        if (box->PageNumber() < 1)
            lines.push_back(where(box) + " is printed on no page");
    for (const CConnector *line : doc->lines) {
        if (!line->start_rect || !line->end_rect)
            continue;
        const int page = line->start_rect->PageNumber();
        if (page < 1 || page != line->end_rect->PageNumber())
            lines.push_back(std::string(CDiagramPicture::KindName(line->kind)) + " \"" + line->name +
                            "\" from " + where(line->start_rect) + " to " + where(line->end_rect) +
                            " is printed on no page: page references carry a line to another page");
    }
    return lines;
}
