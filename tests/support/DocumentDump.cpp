#include "support/DocumentDump.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"

#include <sstream>

std::string DocumentDump::Text(const CVorlinDoc &doc)
{
    std::ostringstream out;
    out << "max_eid " << doc.max_eid << '\n';
    for (const CBaseRect *box : doc.boxes) {
        out << box->kind << " [" << box->name << "] " << box->point.x << ',' << box->point.y << ' '
            << box->size.cx << 'x' << box->size.cy << " lines";
        for (const CConnector *line : box->attached_lines)
            out << ' ' << doc.lines.Find(line);
        if (box->kind == 'a') {
            const auto &entity = static_cast<const CEntity &>(*box);
            out << " id " << entity.id << " max " << entity.normal_max << ',' << entity.inherit_max;
        }
        if (box->kind == 'm') {
            const auto &reference = static_cast<const CComposit &>(*box);
            out << " to " << doc.boxes.Find(reference.ref_to) << " target "
                << doc.ref_targets.Find(&reference) << " from";
            for (const CComposit *from : reference.refs_from)
                out << ' ' << doc.boxes.Find(from);
        }
        out << '\n';
    }
    for (const CConnector *line : doc.lines) {
        out << line->kind << " [" << line->name << "] " << doc.boxes.Find(line->start_rect) << '>'
            << doc.boxes.Find(line->end_rect) << " pos " << line->my_pos << " id " << line->id << " points";
        for (const CPoint &point : line->points)
            out << ' ' << point.x << ',' << point.y;
        if (line->kind == 'I') {
            const auto &inherit = static_cast<const CInherit &>(*line);
            out << " parent " << doc.lines.Find(inherit.parent) << " at " << inherit.start_point_index
                << " branches";
            for (const CInherit *branch : inherit.branches)
                out << ' ' << doc.lines.Find(branch);
        }
        out << '\n';
    }
    return out.str();
}

namespace {

// Replaces the value that follows the given number of commas after start.
void MaskValue(std::string &text, std::size_t start, int commas)
{
    std::size_t from = start;
    for (int i = 0; i < commas && from != std::string::npos; ++i)
        from = text.find(',', from + 1);
    if (from == std::string::npos)
        return;
    const std::size_t to = text.find_first_of(",)", from + 1);
    if (to != std::string::npos)
        text.replace(from + 1, to - from - 1, "*");
}

} // namespace

std::string DocumentDump::Comparable(std::string file)
{
    // FILE_NAME('name','time stamp',...
    if (const std::size_t header = file.find("FILE_NAME("); header != std::string::npos)
        MaskValue(file, header, 1);
    // G_GLOBAL_OPTIONS(page_high,page_width,page_rows,page_cols,max_eid,...
    if (const std::size_t options = file.find("G_GLOBAL_OPTIONS("); options != std::string::npos)
        MaskValue(file, options, 4);
    return file;
}
