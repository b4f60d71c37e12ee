#include "export/HtmlWriter.h"

#include "export/ExportArchive.h"
#include "export/SchemaGraph.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/TextCodec.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

const char *const aggr_labels[] = {"<B>ARRAY&nbsp;</B>", "<b>BAG&nbsp;</b>", "<b>LIST&nbsp;</b>",
                                   "<b>SET&nbsp;</b>"};

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    if (c >= U'\u0410' && c <= U'\u042F') // А .. Я
        return c + 0x20;
    // Ё and ё sort as Е, as Russian dictionaries do.
    if (c == U'\u0401' || c == U'\u0451')
        return U'\u0435';
    if (c >= U'\u0400' && c <= U'\u040F') // Ѐ .. Џ
        return c + 0x50;
    return c;
}

std::string EndName(const CBaseRect *box, bool followed)
{
    if (box == nullptr)
        return "NONE";
    return followed ? SchemaGraph::FollowedName(*box) : box->name;
}

} // namespace

std::string HtmlWriter::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string HtmlWriter::Color(unsigned colorref)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colorref & 0xffu, (colorref >> 8) & 0xffu,
                  (colorref >> 16) & 0xffu);
    return text;
}

std::string HtmlWriter::Link(const std::string &name)
{
    const std::string escaped = Escape(name);
    return "<a href=\"#" + escaped + "\" >" + escaped + "</a>";
}

bool HtmlWriter::NameLess(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldCase(DecodeUtf8(a, i));
        const char32_t cb = FoldCase(DecodeUtf8(b, j));
        if (ca != cb)
            return ca < cb;
    }
    return i == a.size() && j < b.size();
}

std::string HtmlWriter::Frameset(const std::string &base)
{
    const std::string escaped = Escape(base);
    return "<HTML><HEAD><TITLE>EXPRESS</TITLE></HEAD>\r\n\t<FRAMESET COLS=\"20, 80\">\r\n"
           "<FRAME name=\"list\" src=\"" +
           escaped + "_list.html\" > \r\n" + "<FRAME name=\"data\" src=\"" + escaped + "_data.html\" > \r\n" +
           "</FRAMESET></HTML>\r\n";
}

// kind 't' stands for the types section (defined and constructed types);
// for entities, group null selects those without a group.
std::string HtmlWriter::ListSection(const CVorlinDoc &doc, const std::string &base, char kind,
                                    const std::string *group)
{
    std::vector<const CBaseRect *> listed;
    for (const CBaseRect *box : doc.boxes) {
        if (box == nullptr)
            continue;
        if (kind == 't' ? (box->kind == 'd' || box->kind == 'c')
                        : box->kind == 'a' &&
                              static_cast<const CEntity *>(box)->group == (group ? *group : std::string()))
            listed.push_back(box);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const CBaseRect *a, const CBaseRect *b) { return NameLess(a->name, b->name); });
    std::string text;
    const std::string page = Escape(base) + "_data.html#";
    for (const CBaseRect *box : listed) {
        const std::string name = Escape(box->name);
        text += "<A TARGET=\"data\" HREF=\"" + page + name + "\">" + name + "</A><BR>";
    }
    return text;
}

std::string HtmlWriter::ListPage(const CVorlinDoc &doc, const std::string &base)
{
    std::string text = "<HTML><HEAD><TITLE>Entities</TITLE></HEAD>\r\n";
    text += "<BODY bgcolor=#ffffff>\r\n<H1>Types</H1>\r\n";
    text += ListSection(doc, base, 't', nullptr);
    text += "<BODY bgcolor=#ffffff>\r\n<H1>Entities</H1>\r\n";
    for (const std::string &group : doc.groups)
        text += "<H2>" + Escape(group) + ":</H2>" + ListSection(doc, base, 'a', &group);
    text += "<H2>Прочее:</H2>" + ListSection(doc, base, 'a', nullptr);
    return text;
}

std::string HtmlWriter::DataPage(const CVorlinDoc &doc)
{
    const std::string schema = Escape(doc.shema_name);
    std::string text =
        "<HTML><HEAD><TITLE>Schema " + schema + "</TITLE>" +
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></HEAD>" +
        "<H1>Schema " + schema + "</H1>\r\n";
    for (const CBaseRect *box : doc.boxes) {
        if (box == nullptr)
            continue;
        switch (box->kind) {
        case 'a':
            text += EntityBlock(static_cast<const CEntity &>(*box));
            break;
        case 'd':
            text += DefinedTypeBlock(static_cast<const CEntity &>(*box));
            break;
        case 'c':
            text += ConstructBlock(static_cast<const CConstruct &>(*box));
            break;
        default:
            break;
        }
    }
    text += "</HTML>\n";
    return text;
}

std::string HtmlWriter::SupertypeList(const CEntity &entity)
{
    std::string list;
    bool first = true;
    for (const CConnector *line : SchemaGraph::Outgoing(entity, 'I')) {
        if (!first)
            list += " ANDOR ";
        first = false;
        const std::string link = Link(EndName(line->end_rect, true));
        const CInherit *trunk = SchemaGraph::AsInherit(line);
        if (!trunk->normal) {
            list += link;
            continue;
        }
        std::string entry = link;
        for (const CInherit *branch : trunk->branches)
            if (branch != nullptr)
                entry += " ," + Link(EndName(branch->end_rect, false));
        list += "<B>ONEOF( " + entry + " )</B>";
    }
    return list;
}

std::string HtmlWriter::EntityBlock(const CEntity &entity)
{
    const std::string name = Escape(entity.name);
    const std::string color = Color(entity.obj_color);
    std::string text = "<a NAME = \"" + name + "\">\n" + "<FONT color=" + color + ">\n";
    if (!entity.api_var.empty())
        text += "   // Переменная в API:  " + Escape(entity.api_var) + " //   \r\n";
    if (!entity.description.empty())
        text += "(* " + Escape(entity.description) + " *)\r\n";
    const bool subtype = SchemaGraph::IsSubtype(entity);
    const bool supertype = SchemaGraph::OwnsSupertypeClause(entity);
    text += "ENTITY\t<B>" + name + "</B>" + (subtype || supertype ? "\r\n" : ";\r\n");
    if (supertype) {
        text += entity.abstract ? "<B>ABSTRACT</B>" : "";
        text += "<B> SUPERTYPE OF ( " + SupertypeList(entity) + " );</B>\r\n";
    }
    if (entity.inherit_max >= 1) {
        std::string list;
        for (const SchemaGraph::Positioned &entry : SchemaGraph::SupertypeLinesByPosition(entity)) {
            if (entry.pos > 0)
                list += " , ";
            if (entry.line->start_rect != nullptr)
                list += Link(entry.line->start_rect->name);
        }
        text += "<B>SUBTYPE OF (" + list + " );</B><BR>";
    }
    text += "</FONT><TABLE border=0 cellspacing=0 cellpadding=0>\r\n";
    for (const SchemaGraph::Positioned &entry : SchemaGraph::AttributesByPosition(entity)) {
        const CNormal &attribute = *SchemaGraph::AsNormal(entry.line);
        if (attribute.is_der_on)
            text += "<TR BGCOLOR=\"#bbbbbb\"><TD>DERIVE</TD><TD></TD><TD></TD></TR>\r\n";
        text += AttributeText(attribute);
    }
    text += "</TABLE>\r\n<FONT color=" + color + ">\nEND_ENTITY;</FONT>\n<hr>\n";
    return text;
}

std::string HtmlWriter::DefinedTypeBlock(const CEntity &type)
{
    const std::string name = Escape(type.name);
    std::string text = "<a NAME = \"" + name + "\">\n<FONT color=" + Color(type.obj_color) + ">\nTYPE\t<B>" +
                       name + "</B> = ";
    const std::vector<const CConnector *> underlying = SchemaGraph::Outgoing(type, 'N');
    if (underlying.empty())
        text += "<B>NONE;</B>\r\n";
    for (const CConnector *line : underlying)
        text += AttributeText(*SchemaGraph::AsNormal(line));
    text += "<br>END_TYPE;</FONT>\n<hr>";
    return text;
}

std::string HtmlWriter::ConstructBlock(const CConstruct &construct)
{
    std::string items;
    if (construct.type) {
        for (const CConnector *line : construct.attached_lines) {
            if (line == nullptr || line->start_rect != &construct)
                continue;
            items += (items.empty() ? "" : ", ") + Link(EndName(line->end_rect, true));
        }
    } else {
        for (std::size_t i = 0; i < construct.enum_list.size(); ++i)
            items += (i > 0 ? ", " : "") + Escape(construct.enum_list[i]);
    }
    const std::string name = Escape(construct.name);
    return "<a NAME = " + name + ">\r\nTYPE <B>" + name +
           "</B> = " + (construct.type ? "SELECT" : "ENUMERATION OF") + " ( " + items +
           " );\n<br>END_TYPE;\n<hr>\n";
}

std::string HtmlWriter::AttributeText(const CNormal &line)
{
    const bool row = SchemaGraph::IsEntity(line.start_rect);
    std::string text;
    if (row)
        text += "<TR ><TD><FONT color=" + Color(line.obj_color) + ">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" +
                Escape(line.name) + "&nbsp;&nbsp;&nbsp;</FONT></TD><TD>";
    if (line.optional_rel)
        text += "<B>OPTIONAL&nbsp;&nbsp;&nbsp;</B>";
    if (!line.is_aggr) {
        text += line.aggr_type >= 0 && line.aggr_type <= 3 ? aggr_labels[line.aggr_type] : "";
        text += "[" + std::to_string(line.bound_low) + ":" +
                (line.is_bound_on ? std::to_string(line.bound_hi) : std::string("?")) + "] ";
        if (line.aggr_opt)
            text += "<b>OPTIONAL&nbsp;&nbsp;</b>";
        if (line.unique)
            text += "<b>UNIQUE&nbsp;</b>";
    }
    const CBaseRect *end = line.end_rect;
    if (end == nullptr)
        text += "NONE";
    else if (end->kind == 's')
        text += "<b>" + Escape(end->name) + "</b>";
    else if (end->kind != 'm')
        text += Link(end->name);
    else if (SchemaGraph::IsPageReferenceWithTarget(*end))
        text += Link(SchemaGraph::FollowedName(*end));
    else
        text += "NONE";
    if (line.is_der_on)
        text += " := " + Escape(line.der_string);
    text += ";";
    if (row) {
        text += "</TD><TD>";
        text += line.description.empty() ? "&nbsp;" : "&nbsp;&nbsp;(*" + Escape(line.description) + "*)";
        if (!line.api_var.empty())
            text += "   // Переменная в API: " + Escape(line.api_var) + " //";
        text += "</TD></TR>";
    }
    text += "\r\n";
    return text;
}

std::string HtmlWriter::PageBase(const std::string &file)
{
    return std::filesystem::path(file).stem().string();
}

std::string HtmlWriter::ListPagePath(const std::string &file)
{
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + "_list.html")).string();
}

std::string HtmlWriter::DataPagePath(const std::string &file)
{
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + "_data.html")).string();
}

bool HtmlWriter::WritePages(const CVorlinDoc &doc, const std::string &file, std::string &error)
{
    ExportArchive list;
    list.WriteString(ListPage(doc, PageBase(file)));
    ExportArchive data;
    data.WriteString(DataPage(doc));
    return list.SaveToFile(ListPagePath(file), error) && data.SaveToFile(DataPagePath(file), error);
}
