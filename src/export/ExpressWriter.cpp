#include "export/ExpressWriter.h"

#include "export/SchemaGraph.h"
#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"

namespace {

const char *const aggr_words[] = {"ARRAY ", "BAG ", "LIST ", "SET "};

std::string Join(const std::vector<std::string> &items, const char *separator)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += items[i];
    }
    return joined;
}

} // namespace

std::string ExpressWriter::Write(const CVorlinDoc &doc)
{
    std::string text = "SCHEMA " + doc.shema_name + ";\r\n";
    text += "--" + std::to_string(doc.shema_ver) + " \r\n";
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
    text += "END_SCHEMA;\n";
    return text;
}

std::string ExpressWriter::SupertypeList(const CEntity &entity)
{
    std::string list;
    bool first = true;
    for (const CConnector *line : SchemaGraph::Outgoing(entity, 'I')) {
        if (!first)
            list += " ANDOR ";
        first = false;
        const std::string name =
            line->end_rect != nullptr ? SchemaGraph::FollowedName(*line->end_rect) : "NONE";
        const CInherit *trunk = SchemaGraph::AsInherit(line);
        if (!trunk->normal) {
            list += name;
            continue;
        }
        list += "ONEOF( " + name;
        for (const CInherit *branch : trunk->branches)
            if (branch != nullptr)
                list += " ," + (branch->end_rect != nullptr ? branch->end_rect->name : std::string("NONE"));
        list += " )";
    }
    return list;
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
    text += "ENTITY\t" + entity.name + (subtype || supertype ? "\r\n" : ";\r\n");
    if (supertype) {
        text += entity.abstract ? "ABSTRACT" : "";
        text += " SUPERTYPE OF ( " + SupertypeList(entity) + (subtype ? " )\r\n" : " );\r\n");
    }
    if (entity.inherit_max >= 1) {
        std::string list;
        for (const SchemaGraph::Positioned &entry : SchemaGraph::SupertypeLinesByPosition(entity)) {
            if (entry.pos > 0)
                list += " , ";
            if (const CBaseRect *supertype = SchemaGraph::FollowedStart(*entry.line))
                list += supertype->name;
        }
        text += "SUBTYPE OF (" + list + " );\r\n";
    }
    for (const SchemaGraph::Positioned &entry : SchemaGraph::AttributesByPosition(entity))
        text += AttributeText(*SchemaGraph::AsNormal(entry.line));
    text += "END_ENTITY;\r\n\r\n";
    return text;
}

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
    std::vector<std::string> items;
    if (construct.type) {
        for (const CConnector *line : construct.attached_lines)
            if (line != nullptr && line->start_rect == &construct)
                items.push_back(line->end_rect != nullptr ? SchemaGraph::FollowedName(*line->end_rect)
                                                          : "NONE");
    } else {
        items = construct.enum_list;
    }
    return "TYPE " + construct.name + " = " + (construct.type ? "SELECT" : "ENUMERATION OF") + " ( " +
           Join(items, ", ") + " );\r\nEND_TYPE;\r\n\r\n";
}

std::string ExpressWriter::AttributeText(const CNormal &line)
{
    std::string text;
    if (SchemaGraph::IsEntity(line.start_rect))
        text += "\t" + line.name + ": ";
    if (line.optional_rel)
        text += "OPTIONAL ";
    if (!line.is_aggr) {
        text += line.aggr_type >= 0 && line.aggr_type <= 3 ? aggr_words[line.aggr_type] : "";
        text += "[" + std::to_string(line.bound_low) + ":" +
                (line.is_bound_on ? std::to_string(line.bound_hi) : std::string("?")) + "]";
        text += " OF ";
        if (line.aggr_opt)
            text += "OPTIONAL ";
        if (line.unique)
            text += "UNIQUE ";
    }
    if (line.end_rect == nullptr)
        text += "NONE";
    else if (line.end_rect->kind != 'm')
        text += line.end_rect->name;
    else if (SchemaGraph::IsPageReferenceWithTarget(*line.end_rect))
        text += SchemaGraph::FollowedName(*line.end_rect);
    else
        text += "NONE";
    if (line.is_der_on)
        text += " := " + line.der_string;
    text += ";";
    if (!line.description.empty())
        text += "   (* " + line.description + "*)";
    text += "\r\n";
    return text;
}
