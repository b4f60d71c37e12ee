/*
 * Turns a diagram into EXPRESS text by walking it through SchemaGraph and appending strings. Write
 * frames the schema and hands one callback per block type to SchemaGraph::Blocks; entity and
 * defined type blocks both end up in AttributeText, which decides from the line's start box
 * whether a name is written. The functions keep no state, so each block can also be produced
 * alone.
 */
#include "export/ExpressWriter.h"

#include "export/SchemaGraph.h"
#include "export/TextList.h"
#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"

#include <vector>

namespace {

// By aggr_type, AGGR_ARRAY to AGGR_SET.
const char *const aggr_words[] = {"ARRAY ", "BAG ", "LIST ", "SET "};

} // namespace

std::string ExpressWriter::Write(const CVorlinDoc &doc)
{
    // Version 3 gives the line "--3 ", a tail remark in EXPRESS, so the number travels with the
    // text without being part of the schema.
    std::string text = "SCHEMA " + doc.shema_name + ";\r\n";
    text += "--" + std::to_string(doc.shema_ver) + " \r\n";
    text += SchemaGraph::Blocks(doc, {EntityBlock, DefinedTypeBlock, ConstructBlock});
    text += "END_SCHEMA;\n";
    return text;
}

// Plain subtypes and ONEOF groups become equal entries of one ANDOR chain: a plain A followed by a
// group of B with branches C and D gives "A ANDOR ONEOF( B ,C ,D )".
std::string ExpressWriter::SupertypeList(const CEntity &entity)
{
    std::vector<std::string> entries;
    for (const SchemaGraph::SubtypeEntry &subtype : SchemaGraph::SupertypeClause(entity)) {
        if (!subtype.oneof) {
            entries.push_back(subtype.name);
            continue;
        }
        std::string oneof = "ONEOF( " + subtype.name;
        for (const std::string &branch : subtype.branches)
            oneof += " ," + branch;
        entries.push_back(oneof + " )");
    }
    return TextList::Join(entries, " ANDOR ");
}

std::string ExpressWriter::EntityBlock(const CEntity &entity)
{
    std::string text;
    if (!entity.api_var.empty())
        text += "   // Переменная в API:  " + entity.api_var + " //   \r\n";
    if (!entity.description.empty())
        text += "(* " + entity.description + " *)\r\n";
    const bool subtype = SchemaGraph::IsSubtype(entity);
    const bool supertype = SchemaGraph::OwnsSupertypeClause(entity);
    // The semicolon closes the whole head, so it waits for the last clause: here without clauses,
    // after SUPERTYPE OF when no subtype clause follows, otherwise after SUBTYPE OF. EXPRESS wants
    // the supertype clause first.
    text += "ENTITY\t" + entity.name + (subtype || supertype ? "\r\n" : ";\r\n");
    if (supertype) {
        text += entity.abstract ? "ABSTRACT" : "";
        text += " SUPERTYPE OF ( " + SupertypeList(entity) + (subtype ? " )\r\n" : " );\r\n");
    }
    if (entity.inherit_max >= 1) {
        // Positions may have gaps (a file's, or one left by a deletion):
        // the separator goes between the entries written, whatever they fill.
        std::vector<std::string> names;
        for (const SchemaGraph::Positioned &entry : SchemaGraph::SupertypeLinesByPosition(entity)) {
            const CBaseRect *supertype = SchemaGraph::FollowedStart(*entry.line);
            names.push_back(supertype != nullptr ? supertype->name : "");
        }
        const std::string list = TextList::Join(names, " , ");
        text += "SUBTYPE OF (" + list + " );\r\n";
    }
    for (const SchemaGraph::Positioned &entry : SchemaGraph::AttributesByPosition(entity))
        text += AttributeText(*SchemaGraph::AsNormal(entry.line));
    text += "END_ENTITY;\r\n\r\n";
    return text;
}

// The opening has no line end because AttributeText completes the line with the type, semicolon
// and CR LF. Without an underlying line, a type named length reads "length = NONE;".
std::string ExpressWriter::DefinedTypeBlock(const CEntity &type)
{
    std::string text = "TYPE\t" + type.name + " = ";
    const std::vector<const CConnector *> underlying = SchemaGraph::Outgoing(type, 'N');
    if (underlying.empty())
        text += "NONE;\r\n";
    for (const CConnector *line : underlying)
        text += AttributeText(*SchemaGraph::AsNormal(line));
    text += "END_TYPE;\r\n\r\n";
    return text;
}

std::string ExpressWriter::ConstructBlock(const CConstruct &construct)
{
    // A select takes its items from the diagram, an enumeration from its own stored list: red and
    // green give "ENUMERATION OF ( red, green )".
    const std::vector<std::string> items =
        construct.type ? SchemaGraph::SelectItems(construct) : construct.enum_list;
    return "TYPE " + construct.name + " = " + (construct.type ? "SELECT" : "ENUMERATION OF") + " ( " +
           TextList::Join(items, ", ") + " );\r\nEND_TYPE;\r\n\r\n";
}

std::string ExpressWriter::AttributeText(const CNormal &line)
{
    std::string text;
    if (SchemaGraph::IsEntity(line.start_rect))
        text += "\t" + line.name + ": ";
    if (line.optional_rel)
        text += "OPTIONAL ";
    // The aggregate words are written when is_aggr is false. aggr_type indexes the table directly,
    // so the constants must match its order; a value outside the range adds no word, but the
    // bounds and OF still follow.
    if (!line.is_aggr) {
        text += line.aggr_type >= AGGR_ARRAY && line.aggr_type <= AGGR_SET ? aggr_words[line.aggr_type] : "";
        text += SchemaGraph::Bounds(line) + " OF ";
        if (line.aggr_opt)
            text += "OPTIONAL ";
        if (line.unique)
            text += "UNIQUE ";
    }
    text += SchemaGraph::TypeName(line.end_rect).value_or("NONE");
    if (line.is_der_on)
        text += " := " + line.der_string;
    text += ";";
    if (!line.description.empty())
        text += "   (* " + line.description + "*)";
    text += "\r\n";
    return text;
}
