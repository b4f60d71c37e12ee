/*
 * Renders the diagram as linked HTML pages. ListPage sorts the boxes into types and entity groups
 * and points each name at an anchor in the data page; DataPage gets its body from
 * SchemaGraph::Blocks, whose callbacks write those anchors and link type names to one another. The
 * links hold only while both sides pass a name through the same Escape and the page names keep the
 * same suffixes. WritePages builds both texts in memory before it saves either.
 */
#include "export/HtmlWriter.h"

#include "export/ExportArchive.h"
#include "export/NameOrder.h"
#include "export/SchemaGraph.h"
#include "export/TextList.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// By aggr_type, AGGR_ARRAY to AGGR_SET; ARRAY alone in upper-case tags.
const char *const aggr_labels[] = {"<B>ARRAY&nbsp;</B>", "<b>BAG&nbsp;</b>", "<b>LIST&nbsp;</b>",
                                   "<b>SET&nbsp;</b>"};

// The items marked up one by one and joined.
std::string JoinMarked(const std::vector<std::string> &items, std::string (*mark)(std::string_view),
                       const char *separator)
{
    // Marking comes before joining, so mark sees one item at a time and the separator goes out as
    // given: "a<b" and "c" with Escape give "a&lt;b, c".
    std::vector<std::string> marked;
    marked.reserve(items.size());
    for (const std::string &item : items)
        marked.push_back(mark(item));
    return TextList::Join(marked, separator);
}

} // namespace

std::string HtmlWriter::Escape(std::string_view text)
{
    // One pass over the source means the ampersand of a reference just added is not escaped again.
    // Bytes of multi-byte UTF-8 characters match no case and are copied unchanged.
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
    // A COLORREF keeps red in its lowest byte while HTML wants red first, so the bytes are written
    // from the low end: 0x00FF8000 gives "0080FF". Eight chars hold the six digits and the
    // terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colorref & 0xffu, (colorref >> 8) & 0xffu,
                  (colorref >> 16) & 0xffu);
    return text;
}

// The escaped name serves as both target and visible text. The target has to equal the anchor name
// that the block functions write, so a change to the form of one needs the same change in the
// other.
std::string HtmlWriter::Link(std::string_view name)
{
    const std::string escaped = Escape(name);
    return "<a href=\"#" + escaped + "\" >" + escaped + "</a>";
}

// For the base "plan" the frames load plan_list.html and plan_data.html. These are bare names, so
// the pages have to lie in the frameset's folder, and the suffixes must match those given to
// PagePath. ListLinks targets the frame name "data".
std::string HtmlWriter::Frameset(const std::string &base)
{
    const std::string escaped = Escape(base);
    return "<HTML><HEAD><TITLE>EXPRESS</TITLE></HEAD>\r\n\t<FRAMESET COLS=\"20, 80\">\r\n"
           "<FRAME name=\"list\" src=\"" +
           escaped + "_list.html\" > \r\n" + "<FRAME name=\"data\" src=\"" + escaped + "_data.html\" > \r\n" +
           "</FRAMESET></HTML>\r\n";
}

// The boxes arrive by value, so sorting leaves the caller's order alone. The stable sort keeps
// names that compare equal in the order they came in, which makes repeated exports of the same
// document agree.
std::string HtmlWriter::ListLinks(std::vector<const CBaseRect *> boxes, const std::string &base)
{
    std::stable_sort(boxes.begin(), boxes.end(), [](const CBaseRect *a, const CBaseRect *b) {
        return NameOrder::Less(a->name, b->name);
    });
    std::string text;
    const std::string page = Escape(base) + "_data.html#";
    for (const CBaseRect *box : boxes) {
        const std::string name = Escape(box->name);
        text += "<A TARGET=\"data\" HREF=\"" + page + name + "\">" + name + "</A><BR>";
    }
    return text;
}

std::string HtmlWriter::ListPage(const CVorlinDoc &doc, const std::string &base)
{
    std::vector<const CBaseRect *> types;
    // The keys are views of the entities' own group texts and the values plain pointers, so the
    // map is usable only while the document stays unchanged.
    std::unordered_map<std::string_view, std::vector<const CBaseRect *>> entities_by_group;
    for (const CBaseRect *box : doc.boxes) {
        if (SchemaGraph::IsEntity(box))
            entities_by_group[static_cast<const CEntity *>(box)->group].push_back(box);
        else if (box != nullptr && (box->kind == 'd' || box->kind == 'c'))
            types.push_back(box);
    }
    // Uses find, since indexing would insert a missing group. A group without entities yields an
    // empty vector, and its heading then stands with no links below it.
    auto entities_of = [&entities_by_group](const std::string &group) {
        auto found = entities_by_group.find(group);
        return found != entities_by_group.end() ? found->second : std::vector<const CBaseRect *>();
    };

    std::string text = "<HTML><HEAD><TITLE>Entities</TITLE></HEAD>\r\n";
    text += "<BODY bgcolor=#ffffff>\r\n<H1>Types</H1>\r\n" + ListLinks(types, base);
    text += "<BODY bgcolor=#ffffff>\r\n<H1>Entities</H1>\r\n";
    for (const std::string &group : doc.groups)
        text += "<H2>" + Escape(group) + ":</H2>" + ListLinks(entities_of(group), base);
    // The closing heading collects the entities whose group is empty.
    text += "<H2>Прочее:</H2>" + ListLinks(entities_of(std::string()), base);
    return text;
}

std::string HtmlWriter::DataPage(const CVorlinDoc &doc)
{
    const std::string schema = Escape(doc.shema_name);
    // The page declares windows-1251 because SaveToFile converts the UTF-8 text to that code page;
    // the two have to change together.
    std::string text =
        "<HTML><HEAD><TITLE>Schema " + schema + "</TITLE>" +
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></HEAD>" +
        "<H1>Schema " + schema + "</H1>\r\n";
    text += SchemaGraph::Blocks(doc, {EntityBlock, DefinedTypeBlock, ConstructBlock});
    text += "</HTML>\n";
    return text;
}

// Only names go through Link; the operators and brackets are fixed text. A group is bold from
// ONEOF to its closing bracket, whereas a plain subtype is just its link.
std::string HtmlWriter::SupertypeList(const CEntity &entity)
{
    std::vector<std::string> entries;
    for (const SchemaGraph::SubtypeEntry &subtype : SchemaGraph::SupertypeClause(entity)) {
        if (!subtype.oneof) {
            entries.push_back(Link(subtype.name));
            continue;
        }
        std::string oneof = "<B>ONEOF( " + Link(subtype.name);
        for (const std::string &branch : subtype.branches)
            oneof += " ," + Link(branch);
        entries.push_back(oneof + " )</B>");
    }
    return TextList::Join(entries, " ANDOR ");
}

std::string HtmlWriter::EntityBlock(const CEntity &entity)
{
    const std::string name = Escape(entity.name);
    const std::string color = Color(entity.obj_color);
    // The anchor opens the block so that Link and the list page land on the entity's head. The
    // colour set here covers the head only.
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
        // Positions may have gaps (a file's, or one left by a deletion):
        // the separator goes between the entries written, whatever they fill.
        std::vector<std::string> names;
        for (const SchemaGraph::Positioned &entry : SchemaGraph::SupertypeLinesByPosition(entity)) {
            const CBaseRect *supertype = SchemaGraph::FollowedStart(*entry.line);
            names.push_back(supertype != nullptr ? Link(supertype->name) : "");
        }
        const std::string list = TextList::Join(names, " , ");
        text += "<B>SUBTYPE OF (" + list + " );</B><BR>";
    }
    // The font ends before the table because each row sets the colour of its own line; it is
    // opened again for END_ENTITY.
    text += "</FONT><TABLE border=0 cellspacing=0 cellpadding=0>\r\n";
    for (const SchemaGraph::Positioned &entry : SchemaGraph::AttributesByPosition(entity)) {
        const CNormal &attribute = *SchemaGraph::AsNormal(entry.line);
        // The grey DERIVE row belongs to a single attribute, so two derived attributes produce two
        // such rows.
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
    // AttributeText finishes this line. It writes no table cells here, because they depend on the
    // line starting at an entity.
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
    // Select items name other types, so they become links. Enumeration values have no block of
    // their own to jump to and are only escaped.
    const std::string items = construct.type ? JoinMarked(SchemaGraph::SelectItems(construct), Link, ", ")
                                             : JoinMarked(construct.enum_list, Escape, ", ");
    const std::string name = Escape(construct.name);
    return "<a NAME = " + name + ">\r\nTYPE <B>" + name +
           "</B> = " + (construct.type ? "SELECT" : "ENUMERATION OF") + " ( " + items +
           " );\n<br>END_TYPE;\n<hr>\n";
}

std::string HtmlWriter::AttributeText(const CNormal &line)
{
    // An attribute of an entity fills a table row of three cells: name, type and remarks. Any
    // other line gives just the type expression, without name, description or API variable.
    const bool row = SchemaGraph::IsEntity(line.start_rect);
    std::string text;
    if (row)
        text += "<TR ><TD><FONT color=" + Color(line.obj_color) + ">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" +
                Escape(line.name) + "&nbsp;&nbsp;&nbsp;</FONT></TD><TD>";
    if (line.optional_rel)
        text += "<B>OPTIONAL&nbsp;&nbsp;&nbsp;</B>";
    // As in the EXPRESS text, the aggregate part appears when is_aggr is false, and an aggr_type
    // outside the table adds no label while the bounds are still written.
    if (!line.is_aggr) {
        text += line.aggr_type >= AGGR_ARRAY && line.aggr_type <= AGGR_SET ? aggr_labels[line.aggr_type] : "";
        text += SchemaGraph::Bounds(line) + " ";
        if (line.aggr_opt)
            text += "<b>OPTIONAL&nbsp;&nbsp;</b>";
        if (line.unique)
            text += "<b>UNIQUE&nbsp;</b>";
    }
    // An empty result must cover a missing end box, since the next branch reads end_rect->kind.
    // Simple types, kind 's', are bold instead of linked because they write no block.
    const std::optional<std::string> type = SchemaGraph::TypeName(line.end_rect);
    if (!type)
        text += "NONE";
    else if (line.end_rect->kind == 's')
        text += "<b>" + Escape(*type) + "</b>";
    else
        text += Link(*type);
    if (line.is_der_on)
        text += " := " + Escape(line.der_string);
    text += ";";
    if (row) {
        text += "</TD><TD>";
        // The non-breaking space keeps the cell from being empty when there is no description.
        text += line.description.empty() ? "&nbsp;" : "&nbsp;&nbsp;(*" + Escape(line.description) + "*)";
        if (!line.api_var.empty())
            text += "   // Переменная в API: " + Escape(line.api_var) + " //";
        text += "</TD></TR>";
    }
    text += "\r\n";
    return text;
}

// Only the last extension is dropped: "/docs/plan.v2.html" gives "plan.v2".
std::string HtmlWriter::PageBase(const std::string &file)
{
    return std::filesystem::path(file).stem().string();
}

std::string HtmlWriter::ListPagePath(const std::string &file)
{
    return PagePath(file, "_list.html");
}

std::string HtmlWriter::DataPagePath(const std::string &file)
{
    return PagePath(file, "_data.html");
}

std::string HtmlWriter::PagePath(const std::string &file, const char *suffix)
{
    // "/docs/plan.html" with "_list.html" gives "/docs/plan_list.html"; a file without a folder
    // gives a relative page name.
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + suffix)).string();
}

bool HtmlWriter::WritePages(const CVorlinDoc &doc, const std::string &file, std::string &error)
{
    ExportArchive list;
    list.WriteString(ListPage(doc, PageBase(file)));
    ExportArchive data;
    data.WriteString(DataPage(doc));
    // The data page is tried only after the list page was saved, so error keeps the reason of the
    // first failure.
    return list.SaveToFile(ListPagePath(file), error) && data.SaveToFile(DataPagePath(file), error);
}
