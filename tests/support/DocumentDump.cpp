/*
 * Turns a document, or the text of a saved one, into a string that tests can compare for equality.
 * Text walks the boxes and then the lines in list order and writes pointers as list indexes, so
 * addresses never enter the result. Comparable works on file text alone: it sorts the referrer
 * lists, then masks two header values through the helpers.
 */
#include "support/DocumentDump.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"

#include <algorithm>
#include <sstream>
#include <vector>

std::string DocumentDump::Text(const CVorlinDoc &doc, Referrers order)
{
    std::ostringstream out;
    out << "max_eid " << doc.max_eid << '\n';
    for (const CBaseRect *box : doc.boxes) {
        out << box->kind << " [" << box->name << "] " << box->point.x << ',' << box->point.y << ' '
            << box->size.cx << 'x' << box->size.cy << " lines";
        for (const CConnector *line : box->attached_lines)
            out << ' ' << doc.lines.Find(line);
        // The kind letter decides the cast, so it must match the object's real class.
        if (box->kind == 'a') {
            const auto &entity = static_cast<const CEntity &>(*box);
            out << " id " << entity.id << " max " << entity.normal_max << ',' << entity.inherit_max;
        }
        if (box->kind == 'm') {
            const auto &reference = static_cast<const CComposit &>(*box);
            out << " to " << doc.boxes.Find(reference.ref_to) << " target "
                << doc.ref_targets.Find(&reference) << " from";
            std::vector<int> referrers;
            for (const CComposit *from : reference.refs_from)
                referrers.push_back(doc.boxes.Find(from));
            // Sorting the indexes hides a changed order but still shows a missing, added or
            // repeated referrer.
            if (order == Referrers::AnyOrder)
                std::ranges::sort(referrers);
            for (int from : referrers)
                out << ' ' << from;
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
    // Each step moves to the next comma, and the value behind the last one becomes an asterisk.
    // With commas = 1, FILE_NAME('a','t',... turns into FILE_NAME('a',*,... and text with too few
    // commas stays as it is.
    std::size_t from = start;
    for (int i = 0; i < commas && from != std::string::npos; ++i)
        from = text.find(',', from + 1);
    if (from == std::string::npos)
        return;
    const std::size_t to = text.find_first_of(",)", from + 1);
    if (to != std::string::npos)
        text.replace(from + 1, to - from - 1, "*");
}

// Sorts the instances of a page reference's refs_from list, its last value.
void SortReferrers(std::string &text, std::size_t start)
{
    // In =G_COMPOSIT(1,(#7,#12)); end is the outer closing bracket, the character before it closes
    // the list, and open is the list's own bracket. Without a bracket just before end the last
    // value is no list, and the text is left alone.
    const std::size_t end = text.find(");", start);
    const std::size_t open = text.rfind('(', end);
    if (end == std::string::npos || open == std::string::npos || open < start || text[end - 1] != ')')
        return;
    std::vector<std::string> referrers;
    std::istringstream list(text.substr(open + 1, end - 1 - open - 1));
    for (std::string item; std::getline(list, item, ',');)
        referrers.push_back(item);
    // The order is that of text, not numbers: #7,#12 becomes #12,#7. That is enough, since both
    // compared files are sorted the same way.
    std::ranges::sort(referrers);
    std::string joined;
    for (const std::string &item : referrers)
        joined += (joined.empty() ? "" : ",") + item;
    text.replace(open + 1, end - 1 - open - 1, joined);
}

} // namespace

// Takes the text by value and edits that copy. Masking can change the length, so each position is
// searched afresh before its use.
std::string DocumentDump::Comparable(std::string file)
{
    // An open rebuilds refs_from from the other sides' ref_to, in the order
    // of the file.
    for (std::size_t at = file.find("=G_COMPOSIT("); at != std::string::npos;
         at = file.find("=G_COMPOSIT(", at + 1))
        SortReferrers(file, at);
    // FILE_NAME('name','time stamp',...
    if (const std::size_t header = file.find("FILE_NAME("); header != std::string::npos)
        MaskValue(file, header, 1);
    // G_GLOBAL_OPTIONS(page_high,page_width,page_rows,page_cols,max_eid,...
    if (const std::size_t options = file.find("G_GLOBAL_OPTIONS("); options != std::string::npos)
        MaskValue(file, options, 4);
    return file;
}
