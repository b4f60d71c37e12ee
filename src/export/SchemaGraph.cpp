/*
 * Answers what the text exports ask about a diagram: which box a line leads to, under what name it
 * is written and which lines form a clause. Boxes and lines carry a one-letter kind, which is
 * tested before each downcast to the matching class. Outgoing and Incoming pick the lines off a
 * box, and the subtype, supertype and position queries build on them. Nothing is stored here or
 * changed in the document.
 */
#include "export/SchemaGraph.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"

#include <algorithm>

// The blocks are joined with nothing between them. Kinds 'a' and 'd' share the class CEntity and
// differ only in the writer chosen; the writers are called without a null test, so all three must
// be set.
std::string SchemaGraph::Blocks(const CVorlinDoc &doc, const BlockWriters &writers)
{
    std::string text;
    for (const CBaseRect *box : doc.boxes) {
        if (box == nullptr)
            continue;
        switch (box->kind) {
        case 'a':
            text += writers.entity(static_cast<const CEntity &>(*box));
            break;
        case 'd':
            text += writers.defined_type(static_cast<const CEntity &>(*box));
            break;
        case 'c':
            text += writers.construct(static_cast<const CConstruct &>(*box));
            break;
        default:
            break;
        }
    }
    return text;
}

bool SchemaGraph::HasKind(const CBaseRect *box, char kind)
{
    return box != nullptr && box->kind == kind;
}

const CEntity *SchemaGraph::AsEntity(const CBaseRect *box)
{
    if (box == nullptr || (box->kind != 'a' && box->kind != 'd'))
        return nullptr;
    return static_cast<const CEntity *>(box);
}

const CNormal *SchemaGraph::AsNormal(const CConnector *line)
{
    return line != nullptr && line->kind == 'N' ? static_cast<const CNormal *>(line) : nullptr;
}

const CInherit *SchemaGraph::AsInherit(const CConnector *line)
{
    return line != nullptr && line->kind == 'I' ? static_cast<const CInherit *>(line) : nullptr;
}

// Ends are compared by address, so a line from a box to itself is both outgoing and incoming. Null
// entries are dropped here, which is why callers use the results without a test.
std::vector<const CConnector *> SchemaGraph::Outgoing(const CBaseRect &box, char kind)
{
    std::vector<const CConnector *> found;
    for (const CConnector *line : box.attached_lines)
        if (line != nullptr && line->kind == kind && line->start_rect == &box)
            found.push_back(line);
    return found;
}

std::vector<const CConnector *> SchemaGraph::Incoming(const CBaseRect &box, char kind)
{
    std::vector<const CConnector *> found;
    for (const CConnector *line : box.attached_lines)
        if (line != nullptr && line->kind == kind && line->end_rect == &box)
            found.push_back(line);
    return found;
}

const CBaseRect *SchemaGraph::PageTarget(const CBaseRect &box)
{
    if (box.kind != 'm')
        return nullptr;
    const CComposit *partner = static_cast<const CComposit &>(box).ref_to;
    if (partner == nullptr)
        return nullptr;
    // The first entry alone decides, whatever its kind: a null there, or a line without an end
    // box, gives null and later entries are not tried.
    const CConnector *first = partner->attached_lines.GetAt(0);
    return first != nullptr ? first->end_rect : nullptr;
}

bool SchemaGraph::IsPageReferenceWithTarget(const CBaseRect &box)
{
    return box.kind == 'm' && static_cast<const CComposit &>(box).ref_to != nullptr;
}

std::string SchemaGraph::FollowedName(const CBaseRect &box)
{
    if (!IsPageReferenceWithTarget(box))
        return box.name;
    // One hop only: when the target is itself a page reference, its own name is returned.
    const CBaseRect *target = PageTarget(box);
    return target != nullptr ? target->name : std::string("NONE");
}

std::string SchemaGraph::FollowedName(const CBaseRect *box)
{
    return box != nullptr ? FollowedName(*box) : std::string("NONE");
}

std::optional<std::string> SchemaGraph::TypeName(const CBaseRect *end_box)
{
    // Only these two cases give nullopt; a reference whose partner leads nowhere still yields the
    // string "NONE".
    if (end_box == nullptr || (end_box->kind == 'm' && !IsPageReferenceWithTarget(*end_box)))
        return std::nullopt;
    return FollowedName(*end_box);
}

std::string SchemaGraph::Bounds(const CNormal &line)
{
    // bound_hi is read only while is_bound_on is set: low 1 and high 5 give "[1:5]", and with the
    // flag off "[1:?]" whatever bound_hi holds.
    return "[" + std::to_string(line.bound_low) + ":" +
           (line.is_bound_on ? std::to_string(line.bound_hi) : std::string("?")) + "]";
}

std::vector<std::string> SchemaGraph::SelectItems(const CConstruct &select)
{
    std::vector<std::string> items;
    // Lines of every kind count here, unlike in Outgoing, and one without an end box adds "NONE".
    for (const CConnector *line : select.attached_lines)
        if (line != nullptr && line->start_rect == &select)
            items.push_back(FollowedName(line->end_rect));
    return items;
}

const CBaseRect *SchemaGraph::FollowedStart(const CConnector &line)
{
    const CBaseRect *start = line.start_rect;
    if (!HasKind(start, 'm'))
        return start;
    // An arriving reference without a line of its own does not end the
    // search: it would leave the supertype without a name.
    for (const CComposit *arriving : static_cast<const CComposit *>(start)->refs_from)
        for (const CConnector *incoming : arriving->attached_lines)
            if (incoming != nullptr && incoming->end_rect == arriving && incoming->start_rect != nullptr)
                return incoming->start_rect;
    return start;
}

bool SchemaGraph::IsSubtype(const CEntity &entity)
{
    return !Incoming(entity, 'I').empty();
}

bool SchemaGraph::OwnsSupertypeClause(const CEntity &entity)
{
    const std::vector<const CConnector *> subtypes = Outgoing(entity, 'I');
    if (subtypes.size() >= 2)
        return true;
    // front() is reached only with exactly one line, and AsInherit cannot give null since Outgoing
    // kept kind 'I' alone.
    return subtypes.size() == 1 && !AsInherit(subtypes.front())->branches.IsEmpty();
}

std::vector<SchemaGraph::SubtypeEntry> SchemaGraph::SupertypeClause(const CEntity &entity)
{
    std::vector<SubtypeEntry> entries;
    for (const CConnector *line : Outgoing(entity, 'I')) {
        SubtypeEntry entry{FollowedName(line->end_rect), AsInherit(line)->normal, {}};
        if (entry.oneof)
            for (const CInherit *branch : AsInherit(line)->branches)
                if (branch != nullptr)
                    entry.branches.push_back(FollowedName(branch->end_rect));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<SchemaGraph::Positioned> SchemaGraph::ByPosition(const std::vector<const CConnector *> &lines,
                                                             int count)
{
    std::vector<Positioned> found;
    // A count of zero or less gives an empty result. With count 3, lines at 2, 0, 2 and 5 leave
    // the one at 0 and the first of the two at 2.
    for (const CConnector *line : lines)
        if (line->my_pos >= 0 && line->my_pos < count)
            found.push_back({line->my_pos, line});
    // Stable: of two lines on one position the one listed first wins.
    std::stable_sort(found.begin(), found.end(),
                     [](const Positioned &a, const Positioned &b) { return a.pos < b.pos; });
    auto same_pos = [](const Positioned &a, const Positioned &b) { return a.pos == b.pos; };
    // unique drops only neighbours, hence the sort before it.
    found.erase(std::unique(found.begin(), found.end(), same_pos), found.end());
    return found;
}

std::vector<SchemaGraph::Positioned> SchemaGraph::SupertypeLinesByPosition(const CEntity &entity)
{
    return ByPosition(Incoming(entity, 'I'), entity.inherit_max);
}

std::vector<SchemaGraph::Positioned> SchemaGraph::AttributesByPosition(const CEntity &entity)
{
    return ByPosition(Outgoing(entity, 'N'), entity.normal_max);
}
