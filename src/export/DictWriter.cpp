/*
 * Turns the diagram into dictionary lines: a header, the entities by id, the complex types in list
 * order, then the attributes by id. Write collects boxes and lines from the document and hands
 * them to EntityLine and AttributeLine. These follow inheritance lines back to supertypes, and
 * TargetWord follows an attribute's line forward to the type it ends in. Both walks remember the
 * boxes they have visited, so a diagram drawn in a circle still ends.
 */
#include "export/DictWriter.h"

#include "export/SchemaGraph.h"
#include "export/TextList.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Sorts a copy, so the caller's vector keeps the document order that the name look-up in Write
// depends on. Equal ids stay in that order too.
template <class T> std::vector<const T *> SortedById(std::vector<const T *> items)
{
    std::stable_sort(items.begin(), items.end(), [](const T *a, const T *b) { return a->id < b->id; });
    return items;
}

// Changes only A to Z; the bytes of other UTF-8 characters pass through untouched, whatever the
// locale.
std::string LowerAscii(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string DictWriter::Write(const CVorlinDoc &doc)
{
    std::string text = "QEL DICTIONARY FILE V 2.0\r\n";
    text += doc.shema_name + "\r\n";
    text += "ver " + std::to_string(doc.shema_ver) + "\r\n";

    std::vector<const CEntity *> entities;
    for (const CBaseRect *box : doc.boxes)
        if (SchemaGraph::IsEntity(box))
            entities.push_back(static_cast<const CEntity *>(box));
    for (const CEntity *entity : SortedById(entities))
        text += EntityLine(*entity);

    // A component names the first entity of that name in boxes order.
    std::unordered_map<std::string_view, int> id_by_name;
    // emplace leaves an existing key alone, which is what makes the first entity of a name win.
    // The keys are views into the entities' own names, so those must not change while the map is
    // in use.
    for (const CEntity *entity : entities)
        id_by_name.emplace(entity->name, entity->id);
    for (const CComplexType &complex : doc.complex_types) {
        std::string ids;
        // A component without a matching entity keeps its name but adds no id. Type 12 of wall (id
        // 4), ghost (no entity) and door (id 9) gives "E 12 wall+ghost+door Y  4 9".
        for (const std::string &component : complex.comp_list)
            if (auto match = id_by_name.find(component); match != id_by_name.end())
                ids += " " + std::to_string(match->second);
        text += "E " + std::to_string(complex.id) + " " + TextList::Join(complex.comp_list, "+") + " Y " +
                ids + "\r\n";
    }

    std::vector<const CNormal *> attributes;
    for (const CConnector *line : doc.lines) {
        const CNormal *attribute = SchemaGraph::AsNormal(line);
        // AttributeLine casts the start box to an entity without checking, so other lines have to
        // be dropped here.
        if (attribute != nullptr && SchemaGraph::IsEntity(attribute->start_rect))
            attributes.push_back(attribute);
    }
    for (const CNormal *attribute : SortedById(attributes))
        text += AttributeLine(*attribute);
    return text;
}

std::string DictWriter::EntityLine(const CEntity &entity)
{
    std::string line = "E " + std::to_string(entity.id) + " " + entity.name + " N";
    // Supertype ids follow the N: entity 4 named wall under entities 2 and 3 gives "E 4 wall N 2
    // 3".
    for (const CConnector *inherit : SchemaGraph::Incoming(entity, 'I')) {
        const CEntity *supertype = SchemaGraph::AsEntity(SchemaGraph::FollowedStart(*inherit));
        if (supertype != nullptr)
            line += " " + std::to_string(supertype->id);
    }
    return line + "\r\n";
}

std::string DictWriter::AttributeLine(const CNormal &line)
{
    const CEntity &owner = static_cast<const CEntity &>(*line.start_rect);
    std::string text = "A " + std::to_string(line.id) + " e " + std::to_string(owner.id) + " ";
    text += line.optional_rel ? "T" : "F";
    // The number before the name is 0 when no supertype has an attribute of that name.
    text += "  " + std::to_string(RedeclaredId(owner, line.name)) + " " + line.name + " ";
    if (!line.is_aggr)
        text += "aggr ";
    text += TargetWord(line.end_rect);
    return text + "\r\n";
}

int DictWriter::RedeclaredId(const CEntity &entity, const std::string &name)
{
    // Starting with the entity itself keeps a cycle from leading back to it and reporting its own
    // attribute as redeclared.
    std::set<const CBaseRect *> seen{&entity};
    return RedeclaredIn(entity, name, seen);
}

int DictWriter::RedeclaredIn(const CEntity &entity, const std::string &name,
                             std::set<const CBaseRect *> &seen)
{
    for (const CConnector *inherit : SchemaGraph::Incoming(entity, 'I')) {
        const CEntity *supertype = SchemaGraph::AsEntity(SchemaGraph::FollowedStart(*inherit));
        // A drawn inheritance cycle must not send the search round forever.
        if (supertype == nullptr || !seen.insert(supertype).second)
            continue;
        // A supertype's own attributes come before those of its ancestors, and its whole branch is
        // searched before the next supertype.
        for (const CConnector *attribute : SchemaGraph::Outgoing(*supertype, 'N'))
            if (attribute->name == name)
                return attribute->id;
        if (int found = RedeclaredIn(*supertype, name, seen); found != 0)
            return found;
    }
    return 0;
}

std::string DictWriter::TargetWord(const CBaseRect *box)
{
    // Defined types and page references only pass the attribute on; a chain
    // that comes back to a box it has passed ends like one that breaks off.
    std::set<const CBaseRect *> seen;
    while (box != nullptr && seen.insert(box).second) {
        switch (box->kind) {
        case 'a':
            return "instance " + std::to_string(static_cast<const CEntity *>(box)->id);
        case 'c':
            return static_cast<const CConstruct *>(box)->type ? "select" : "enumeration";
        case 's':
            return LowerAscii(box->name);
        case 'd': {
            // Only the first outgoing line is followed; a defined type without one ends the walk
            // with an empty word. A chain from a defined type through a page reference to a simple
            // type INTEGER gives "integer".
            const std::vector<const CConnector *> underlying = SchemaGraph::Outgoing(*box, 'N');
            box = underlying.empty() ? nullptr : underlying.front()->end_rect;
            break;
        }
        case 'm':
            box = SchemaGraph::PageTarget(*box);
            break;
        default:
            return {};
        }
    }
    return {};
}
