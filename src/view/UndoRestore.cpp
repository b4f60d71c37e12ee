/*
 * Takes one recorded edit back and returns the records that undo this very step, so the same code
 * serves both undo and redo. Restore picks a handler by the record's action. Changes of values
 * swap the recorded values with the current ones, while creations and deletions move objects
 * between the document's lists and its trash, where they keep their addresses for the records that
 * point to them. Saved list indexes fit only if steps are taken back in the reverse order of their
 * making. An empty result means that there is no inverse to hand on.
 */
#include "view/UndoRestore.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/ConPoints.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/DiagramEdit.h"

#include <algorithm>
#include <utility>

namespace {

// A record of the step that takes this one back: about the same object,
// in the same group.
std::unique_ptr<CObjectInfo> Inverse(const CObjectInfo &record, int action)
{
    auto inverse = std::make_unique<CObjectInfo>();
    inverse->obj_kind = record.obj_kind;
    inverse->action = action;
    inverse->object = record.object;
    // The step handed to the other list has to gather as many records as this one did.
    inverse->group_size = record.group_size;
    return inverse;
}

// The record is moved in with push_back because a braced initializer list would have to copy the
// unique_ptr.
CUndoRestore::Records One(std::unique_ptr<CObjectInfo> record)
{
    CUndoRestore::Records records;
    records.push_back(std::move(record));
    return records;
}

// The kind is checked before the cast. Null means either that the line is no inheritance line or
// that it is one without a parent; callers then treat it as attached to its start box.
CInherit *ParentOf(CConnector &line)
{
    return line.kind == 'I' ? static_cast<CInherit &>(line).parent : nullptr;
}

} // namespace

CUndoRestore::CUndoRestore(CVorlinDoc &document) : doc(document) {}

CUndoRestore::Records CUndoRestore::Restore(const CObjectInfo &record)
{
    // The join tool records nothing when it takes an arriving page reference
    // away: the steps recorded on it before have nothing left to put back,
    // and putting its partner back would list a box gone from the diagram.
    // They give back a copy of themselves, so that undo and redo keep step.
    const bool on_live_object = (record.Box() && doc.boxes.Contains(record.Box())) ||
                                (record.Line() && doc.lines.Contains(record.Line()));
    // These five actions change an object in place, so it must be in the diagram. Creations and
    // deletions are not listed, because their objects may rightly be in the trash; their handlers
    // look for the object themselves.
    const bool needs_live_object = record.action == ACTION_MOVED || record.action == ACTION_COLORS ||
                                   record.action == ACTION_IDENTIFIER || record.action == ACTION_NODE ||
                                   record.action == ACTION_PROPERTIES;
    if (needs_live_object && !on_live_object)
        return One(std::make_unique<CObjectInfo>(record));
    switch (record.action) {
    case ACTION_MOVED:
        return RestoreMoved(record);
    case ACTION_COLORS:
        return RestoreColors(record);
    case ACTION_IDENTIFIER:
        return RestoreIdentifier(record);
    case ACTION_NODE:
        return RestoreNode(record);
    case ACTION_PROPERTIES:
        return RestoreProperties(record);
    case ACTION_CREATED:
        return RestoreCreated(record);
    case ACTION_UNCREATED:
        return RestoreUncreated(record);
    case ACTION_DELETED:
        return RestoreDeleted(record);
    case ACTION_UNDELETED:
        return RestoreUndeleted(record);
    default:
        return {};
    }
}

// Swaps the position of a box, together with the points of the lines recorded with it, or the
// points of a single line.
CUndoRestore::Records CUndoRestore::RestoreMoved(const CObjectInfo &record)
{
    auto inverse = Inverse(record, ACTION_MOVED);
    if (CBaseRect *box = record.Box()) {
        // old_rect holds a position and a size here, not two corners: a box at (10, 20) that is 30
        // wide and 40 high is kept as 10, 20, 30, 40. The two assignments below read it the same
        // way.
        inverse->old_rect = {box->point.x, box->point.y, box->size.cx, box->size.cy};
        box->point = {record.old_rect.left, record.old_rect.top};
        box->size = {record.old_rect.right, record.old_rect.bottom};
        for (const auto &c : record.line_records) {
            if (!doc.lines.Contains(c->line))
                continue;
            // The current points are saved before they are overwritten. A line skipped above gets
            // no entry in the inverse, so redo leaves it alone too.
            inverse->AddLineRecord(c->line).points = c->line->points;
            c->line->points = c->points;
        }
    } else if (CConnector *line = record.Line()) {
        inverse->old_points = std::exchange(line->points, record.old_points);
    }
    return One(std::move(inverse));
}

CUndoRestore::Records CUndoRestore::RestoreColors(const CObjectInfo &record)
{
    auto inverse = Inverse(record, ACTION_COLORS);
    // Takes the colours by reference so that boxes and lines share one exchange: the object gets
    // the recorded pair and the inverse gets the pair that was showing.
    auto swap = [&](COLORREF &obj_color, COLORREF &txt_color) {
        inverse->old_obj_color = std::exchange(obj_color, record.old_obj_color);
        inverse->old_txt_color = std::exchange(txt_color, record.old_txt_color);
    };
    if (CBaseRect *box = record.Box())
        swap(box->obj_color, box->txt_color);
    else if (CConnector *line = record.Line())
        swap(line->obj_color, line->txt_color);
    return One(std::move(inverse));
}

CUndoRestore::Records CUndoRestore::RestoreIdentifier(const CObjectInfo &record)
{
    // Points at the identifier to be swapped, wherever it lives: in the entity object for boxes of
    // kind 'a' and 'd', in the connector itself for lines. If it stays null, nothing is changed
    // and no inverse is made.
    int *id = nullptr;
    if (CBaseRect *box = record.Box(); box && (box->kind == 'a' || box->kind == 'd'))
        id = &static_cast<CEntity *>(box)->id;
    else if (CConnector *line = record.Line())
        id = &line->id;
    if (!id)
        return {};
    auto inverse = Inverse(record, ACTION_IDENTIFIER);
    inverse->old_id = std::exchange(*id, record.old_id);
    return One(std::move(inverse));
}

// Undoing an added node deletes it, and undoing a deleted node puts the saved points back. The
// inverse carries the opposite obj_kind, so the next pass through here takes the other branch.
CUndoRestore::Records CUndoRestore::RestoreNode(const CObjectInfo &record)
{
    CConnector *line = record.Line();
    if (!line)
        return {};
    const auto index = static_cast<std::size_t>(record.node_index);
    // A record whose step changed nothing (the tool records a node deletion
    // before the line refuses it) gives back a copy of itself, so that undo
    // and redo keep step.
    auto unchanged = [&record] { return One(std::make_unique<CObjectInfo>(record)); };
    if (record.obj_kind == UNDO_NODE_ADDED) {
        // The sign is tested on node_index itself, as the cast has already turned a negative value
        // into a huge one. The range check also has to come before before[index] is read.
        if (record.node_index < 0 || index >= line->points.size())
            return unchanged();
        // Copied before DeleteNode runs, since the inverse puts back the whole list and not just
        // the one point.
        std::vector<CPoint> before = line->points;
        const CPoint node = before[index];
        if (!line->DeleteNode(record.node_index))
            return unchanged();
        auto inverse = Inverse(record, ACTION_NODE);
        inverse->obj_kind = UNDO_NODE_DELETED;
        inverse->node_index = record.node_index;
        inverse->node_x = node.x;
        inverse->node_y = node.y;
        inverse->old_points = std::move(before);
        return One(std::move(inverse));
    }
    if (record.obj_kind != UNDO_NODE_DELETED)
        return {};
    // The saved points hold the node again. Put them back as they were
    // (not through InsertNode, which depends on the zoom's tolerance and
    // straightens) and move the branch starts behind the node up again.
    const bool one_more = record.old_points.size() == line->points.size() + 1;
    // The sizes had to be compared before this assignment, which makes them equal. With 4 saved
    // points and 3 on the line, the node really was gone; with 4 and 4 the deletion had been
    // refused, so no branch start may move.
    line->points = record.old_points;
    if (!one_more)
        return unchanged();
    line->ShiftBranchStarts(record.node_index, 1);
    auto inverse = Inverse(record, ACTION_NODE);
    inverse->obj_kind = UNDO_NODE_ADDED;
    inverse->node_index = record.node_index;
    inverse->node_x = record.node_x;
    inverse->node_y = record.node_y;
    return One(std::move(inverse));
}

// The old name is found in used_names by its value, so it has to leave the list before box.name is
// overwritten.
void CUndoRestore::ExchangeUsedName(CBaseRect &box, const std::string &name)
{
    std::erase(doc.used_names, box.name);
    box.name = name;
    doc.used_names.push_back(name);
}

CUndoRestore::Records CUndoRestore::RestoreProperties(const CObjectInfo &record)
{
    if (CBaseRect *box = record.Box())
        return RestoreBoxProperties(record, *box);
    if (CConnector *line = record.Line())
        return RestoreLineProperties(record, *line);
    return {};
}

// Each case checks that the box kind matches the record before it casts, and returns empty before
// the box is touched if it does not. The name is saved up front because most cases replace it.
CUndoRestore::Records CUndoRestore::RestoreBoxProperties(const CObjectInfo &record, CBaseRect &box)
{
    auto inverse = Inverse(record, ACTION_PROPERTIES);
    inverse->old_name = box.name;
    switch (record.obj_kind) {
    case UNDO_NOTE:
        if (box.kind != 'n')
            return {};
        box.name = record.old_name;
        break;
    case UNDO_ENTITY: {
        if (box.kind != 'a')
            return {};
        auto &entity = static_cast<CEntity &>(box);
        inverse->old_abstract = std::exchange(entity.abstract, record.old_abstract);
        inverse->old_description = std::exchange(entity.description, record.old_description);
        inverse->old_api_var = std::exchange(entity.api_var, record.old_api_var);
        inverse->old_prefix = std::exchange(entity.prefix, record.old_prefix);
        inverse->old_group = std::exchange(entity.group, record.old_group);
        // Names of entities, defined types and constructs are kept in used_names and change
        // through this call; notes and simple types assign box.name directly.
        ExchangeUsedName(box, record.old_name);
        break;
    }
    case UNDO_DEFINED_TYPE:
        if (box.kind != 'd')
            return {};
        ExchangeUsedName(box, record.old_name);
        break;
    case UNDO_SIMPLE:
        if (box.kind != 's')
            return {};
        inverse->old_type = std::exchange(static_cast<CSimple &>(box).type, record.old_type);
        box.name = record.old_name;
        break;
    case UNDO_CONSTRUCT: {
        if (box.kind != 'c')
            return {};
        auto &construct = static_cast<CConstruct &>(box);
        inverse->old_select = std::exchange(construct.type, record.old_select);
        inverse->old_items = std::exchange(construct.enum_list, record.old_items);
        ExchangeUsedName(box, record.old_name);
        break;
    }
    case UNDO_COMPOSIT: {
        if (box.kind != 'm')
            return {};
        auto &reference = static_cast<CComposit &>(box);
        // The link has two sides, ref_to here and refs_from at the partner. The box leaves the old
        // partner's list before ref_to changes and enters the new partner's list afterwards;
        // otherwise a partner would list a box that no longer refers to it.
        inverse->old_ref_to = reference.ref_to;
        if (reference.ref_to)
            reference.ref_to->refs_from.Remove(&reference);
        // A recorded partner that has left the diagram is replaced by null, so the reference ends
        // up unlinked instead of pointing at a box in the trash.
        reference.ref_to =
            InDiagram(record.old_ref_to) ? static_cast<CComposit *>(record.old_ref_to) : nullptr;
        if (reference.ref_to)
            reference.ref_to->refs_from.Add(&reference);
        break;
    }
    default:
        return {};
    }
    return One(std::move(inverse));
}

CUndoRestore::Records CUndoRestore::RestoreLineProperties(const CObjectInfo &record, CConnector &line)
{
    if (record.obj_kind != UNDO_NORMAL || line.kind != 'N')
        return {};
    auto &normal = static_cast<CNormal &>(line);
    auto inverse = Inverse(record, ACTION_PROPERTIES);
    // The owner, if there is one, lists the line's name in attr_names. The old name is taken out
    // before the exchange and the restored one added after it, so that the list follows the line.
    CEntity *owner = CDiagramEdit::NameOwner(line);
    if (owner)
        std::erase(owner->attr_names, normal.name);
    inverse->old_name = std::exchange(normal.name, record.old_name);
    if (owner)
        owner->attr_names.push_back(normal.name);
    inverse->old_description = std::exchange(normal.description, record.old_description);
    inverse->old_api_var = std::exchange(normal.api_var, record.old_api_var);
    inverse->old_aggr_type = std::exchange(normal.aggr_type, record.old_aggr_type);
    inverse->old_bound_low = std::exchange(normal.bound_low, record.old_bound_low);
    inverse->old_bound_hi = std::exchange(normal.bound_hi, record.old_bound_hi);
    inverse->old_optional_rel = std::exchange(normal.optional_rel, record.old_optional_rel);
    inverse->old_aggr_opt = std::exchange(normal.aggr_opt, record.old_aggr_opt);
    inverse->old_unique = std::exchange(normal.unique, record.old_unique);
    inverse->old_is_bound_on = std::exchange(normal.is_bound_on, record.old_is_bound_on);
    inverse->old_is_aggr = std::exchange(normal.is_aggr, record.old_is_aggr);
    inverse->old_is_name_on = std::exchange(normal.is_name_on, record.old_is_name_on);
    inverse->old_is_der_on = std::exchange(normal.is_der_on, record.old_is_der_on);
    inverse->old_der_string = std::exchange(normal.der_string, record.old_der_string);
    return One(std::move(inverse));
}

// Only an object still in the diagram can be taken out of it. For one that has gone already the
// result is empty and nothing changes.
CUndoRestore::Records CUndoRestore::RestoreCreated(const CObjectInfo &record)
{
    if (CBaseRect *box = record.Box(); box && doc.boxes.Contains(box))
        return RemoveCreatedBox(record, *box);
    if (CConnector *line = record.Line(); line && doc.lines.Contains(line))
        return RemoveCreatedLine(record, *line);
    return {};
}

CUndoRestore::Records CUndoRestore::RemoveCreatedBox(const CObjectInfo &record, CBaseRect &box)
{
    // Lines or partners that came without records of their own (the split
    // tool's) must not keep pointing at a box that leaves: such a box goes
    // as a deletion, lines and links with it.
    const auto *reference = box.kind == 'm' ? static_cast<const CComposit *>(&box) : nullptr;
    if (!box.attached_lines.IsEmpty() ||
        (reference && (reference->ref_to || !reference->refs_from.IsEmpty())))
        return Delete(&box, nullptr, 1);

    CDiagramEdit(doc).Forget(box);
    // Frees the name for other objects while the box is in the trash; RestoreUncreated enters it
    // again.
    if (CDiagramEdit::HasUsedName(box))
        CDiagramEdit::RemoveFirst(doc.used_names, box.name);
    auto inverse = Inverse(record, ACTION_UNCREATED);
    // Both indexes are read before the removals below, after which Find could no longer tell where
    // the box stood. RestoreUncreated ignores a negative ref_index, so a box that was no target
    // does not become one.
    inverse->list_index = doc.boxes.Find(&box);
    // A page reference whose line was undone stays a target; the box itself
    // may not stay listed.
    inverse->ref_index = doc.ref_targets.Find(&box);
    doc.ref_targets.Remove(&box);
    doc.boxes.Remove(&box);
    // Kept, not destroyed, so that redo can bring it back; a save or a reset
    // empties the trash together with both lists.
    doc.trash_boxes.push_back(&box);
    return One(std::move(inverse));
}

CUndoRestore::Records CUndoRestore::RemoveCreatedLine(const CObjectInfo &record, CConnector &line)
{
    // Branches reach this line through their parent pointer, so a line that still has some goes as
    // a full deletion and not as a simple removal.
    if (line.kind == 'I' && !static_cast<CInherit &>(line).branches.IsEmpty())
        return Delete(nullptr, &line, 1);

    CDiagramEdit(doc).Forget(line);
    auto inverse = Inverse(record, ACTION_UNCREATED);
    CConPoints &c = inverse->AddLineRecord(&line);
    c.start_rect = line.start_rect;
    c.end_rect = line.end_rect;
    // A branch is listed by its parent, any other line by its start box, so start_index counts in
    // one of two lists. The line keeps its parent pointer in the trash, and RestoreUncreated uses
    // the same test to choose the same list.
    if (CInherit *parent = ParentOf(line)) {
        const auto *branch = static_cast<const CInherit *>(&line);
        c.start_index = parent->branches.Find(branch);
        parent->branches.Remove(branch);
    } else if (line.start_rect) {
        c.start_index = line.start_rect->attached_lines.Find(&line);
        line.start_rect->attached_lines.Remove(&line);
    }
    // Done after the start, and RestoreUncreated inserts the end first. If both ends are on one
    // box, the two indexes count in the same list and fit only in that reverse order.
    if (line.end_rect) {
        c.end_index = line.end_rect->attached_lines.Find(&line);
        line.end_rect->attached_lines.Remove(&line);
    }
    if (CEntity *owner = CDiagramEdit::NameOwner(line))
        CDiagramEdit::RemoveFirst(owner->attr_names, line.name);
    inverse->list_index = doc.lines.Find(&line);
    doc.lines.Remove(&line);
    doc.trash_lines.push_back(&line);
    return One(std::move(inverse));
}

// Brings a created object back from the trash after its creation was undone. The record returned
// is an ACTION_CREATED one again, so another undo runs through RestoreCreated.
CUndoRestore::Records CUndoRestore::RestoreUncreated(const CObjectInfo &record)
{
    // Everything goes back at the index it left, in the reverse order of
    // the removal, so that the lists are as they were before the undo.
    if (CBaseRect *box = record.Box(); box && TakeFromTrash(box)) {
        doc.boxes.InsertAt(record.list_index, box);
        if (record.ref_index >= 0)
            doc.ref_targets.InsertAt(record.ref_index, box);
        if (CDiagramEdit::HasUsedName(*box))
            doc.used_names.push_back(box->name);
        return One(Inverse(record, ACTION_CREATED));
    }
    CConnector *line = record.Line();
    if (!line || record.line_records.empty())
        return {};
    const CConPoints &c = *record.line_records.front();
    // Checked before the line leaves the trash. If an end is no longer in the diagram, nothing has
    // been changed yet and a copy of the record keeps the step alive.
    if (!Joins(line->start_rect, line->end_rect, nullptr))
        return One(std::make_unique<CObjectInfo>(record));
    if (!TakeFromTrash(line))
        return {};
    doc.lines.InsertAt(record.list_index, line);
    if (line->end_rect && c.end_index >= 0)
        line->end_rect->attached_lines.InsertAt(c.end_index, line);
    if (CInherit *parent = ParentOf(*line))
        parent->branches.InsertAt(c.start_index, static_cast<CInherit *>(line));
    else if (line->start_rect && c.start_index >= 0)
        line->start_rect->attached_lines.InsertAt(c.start_index, line);
    if (CEntity *owner = CDiagramEdit::NameOwner(*line))
        owner->attr_names.push_back(line->name);
    // Drawing the line made its page reference a target; a deletion redone
    // before it may have taken the box off the list since.
    if (line->start_rect && line->start_rect->kind == 'm' && line->kind != 'I')
        doc.ref_targets.Add(line->start_rect);
    return One(Inverse(record, ACTION_CREATED));
}

CUndoRestore::Records CUndoRestore::RestoreDeleted(const CObjectInfo &record)
{
    CBaseRect *box = record.Box();
    CConnector *line = record.Line();
    // A box decides alone when the record has one; the line is looked up only in a record without
    // a box. An object that is not in the trash cannot be brought back, and the step then ends
    // before anything is changed.
    const bool in_trash = box ? std::ranges::find(doc.trash_boxes, box) != doc.trash_boxes.end()
                              : line && std::ranges::find(doc.trash_lines, line) != doc.trash_lines.end();
    if (!in_trash)
        return {};
    // The line records number the entity's attribute lines again.
    if (box && box->kind == 'a')
        static_cast<CEntity *>(box)->normal_max = 0;
    // Looked at before any line comes back: several may leave one box.
    std::vector<CBaseRect *> kept_targets;
    for (const auto &c : record.line_records)
        if (c->start_rect && c->start_rect->kind == 'm' && doc.ref_targets.Contains(c->start_rect) &&
            std::ranges::find(kept_targets, c->start_rect) == kept_targets.end())
            kept_targets.push_back(c->start_rect);
    // The box itself is not in doc.boxes yet, so it is passed to Joins as the one coming back;
    // without that, its own lines would be refused. A line whose other end has left the diagram
    // stays in the trash.
    for (const auto &c : record.line_records)
        if (Joins(c->start_rect, c->end_rect, box))
            RestoreDeletedLine(*c);
    // TakeFromTrash removes only the list entry, so the box may be added to the diagram first. Its
    // page links come last, when it is listed again.
    if (box) {
        if (CDiagramEdit::HasUsedName(*box))
            doc.used_names.push_back(box->name);
        box->selected = false;
        doc.boxes.Add(box);
        TakeFromTrash(box);
        RelinkPageReference(record, *box);
    }
    // kept_targets tells RestoreUndeleted which page references were targets before this step,
    // something it could not see from the list afterwards.
    auto inverse = Inverse(record, ACTION_UNDELETED);
    inverse->kept_targets = std::move(kept_targets);
    return One(std::move(inverse));
}

// Puts back one line of a deletion with its attachments, numbering and page links. A line that is
// not in the trash is left alone, so it cannot be listed twice.
void CUndoRestore::RestoreDeletedLine(const CConPoints &c)
{
    CConnector *line = c.line;
    if (!line || !TakeFromTrash(line))
        return;
    CBaseRect *start = c.start_rect;
    CBaseRect *end = c.end_rect;
    doc.lines.Add(line);
    if (CInherit *parent = ParentOf(*line))
        parent->branches.Add(static_cast<CInherit *>(line));
    else if (start)
        start->attached_lines.Add(line);
    // Numbers attribute lines in the order they come back. For an entity whose counter was just
    // reset, three lines get 0, 1 and 2 and normal_max ends at 3; on other entities the numbering
    // goes on from the current counter.
    if (start && start->kind == 'a' && line->kind == 'N')
        line->my_pos = static_cast<CEntity *>(start)->normal_max++;
    if (start && start->kind == 'm') {
        auto &reference = static_cast<CComposit &>(*start);
        if (c.start_ref_index >= 0)
            doc.ref_targets.InsertAt(c.start_ref_index, start);
        // Each box that referred to this one is linked again on both sides. One that is no longer
        // in the diagram is passed over, as it would otherwise be listed while in the trash.
        for (CComposit *from : c.start_referrers) {
            if (!InDiagram(from))
                continue;
            from->ref_to = &reference;
            reference.refs_from.Add(from);
        }
    }
    // The end box always lists the line, even a branch, whose start is listed by the parent
    // instead. Inheritance lines ending at an entity are numbered from inherit_max, separately
    // from the attribute lines.
    if (end) {
        end->attached_lines.Add(line);
        if (end->kind == 'a' && line->kind == 'I')
            line->my_pos = static_cast<CEntity *>(end)->inherit_max++;
        if (end->kind == 'm') {
            auto &reference = static_cast<CComposit &>(*end);
            reference.ref_to = InDiagram(c.end_ref_to) ? static_cast<CComposit *>(c.end_ref_to) : nullptr;
            if (reference.ref_to)
                reference.ref_to->refs_from.Add(&reference);
        }
    }
    line->selected = false;
    CDiagramEdit(doc).ClearCurrentLine();
    // The deletion took the name out of the owner's list, whether the line
    // went alone or with a box.
    if (CEntity *owner = CDiagramEdit::NameOwner(*line))
        owner->attr_names.push_back(line->name);
}

// Restores the links saved for the page reference itself: first the box it refers to, then those
// that refer to it, then its place among the targets. Partners outside the diagram are skipped,
// and a negative ref_index means there is no place to restore.
void CUndoRestore::RelinkPageReference(const CObjectInfo &record, CBaseRect &box)
{
    if (box.kind != 'm')
        return;
    auto &reference = static_cast<CComposit &>(box);
    if (InDiagram(record.old_ref_to)) {
        auto *partner = static_cast<CComposit *>(record.old_ref_to);
        reference.ref_to = partner;
        partner->refs_from.Add(&reference);
    }
    for (CComposit *from : record.old_referrers) {
        if (!InDiagram(from))
            continue;
        from->ref_to = &reference;
        reference.refs_from.Add(from);
    }
    if (record.ref_index >= 0)
        doc.ref_targets.InsertAt(record.ref_index, &box);
}

// Deletes again what RestoreDeleted brought back, and returns the fresh records made by that
// deletion.
CUndoRestore::Records CUndoRestore::RestoreUndeleted(const CObjectInfo &record)
{
    CBaseRect *box = record.Box();
    CConnector *line = record.Line();
    // The positions are taken before Delete runs, because it can remove these boxes from
    // ref_targets. A target that is not listed at this moment gets a negative index and is not put
    // back below.
    std::vector<std::pair<CBaseRect *, int>> kept;
    for (CBaseRect *target : record.kept_targets)
        kept.emplace_back(target, doc.ref_targets.Find(target));
    // An object that is no longer in the diagram is passed as null; with both null, Delete does
    // nothing and returns no records.
    Records records = Delete(box && doc.boxes.Contains(box) ? box : nullptr,
                             line && doc.lines.Contains(line) ? line : nullptr, record.group_size);
    // Taking a line from its page reference takes the box off the targets;
    // one that was a target before this deletion was undone stays one.
    for (const auto &[target, index] : kept)
        if (index >= 0 && doc.boxes.Contains(target))
            doc.ref_targets.InsertAt(index, target);
    return records;
}

// Deletes through CDiagramEdit and collects the records it reports, in the order they arrive, for
// the caller to return as the inverse step. A box takes precedence over a line, and group_size
// matters only for a box.
CUndoRestore::Records CUndoRestore::Delete(CBaseRect *box, CConnector *line, int group_size)
{
    Records records;
    CDiagramEdit edit(
        doc, [&records](std::unique_ptr<CObjectInfo> record) { records.push_back(std::move(record)); });
    if (box)
        edit.DeleteBox(box, group_size);
    else if (line)
        edit.DeleteLine(line);
    return records;
}

// False for null as well, so callers can test a recorded partner here before they cast it and
// follow it.
bool CUndoRestore::InDiagram(const CBaseRect *box) const
{
    return box && doc.boxes.Contains(box);
}

// Tells whether both ends of a line are available. The box being restored counts although it is
// not listed yet; with coming_back null, an end that is null passes the first comparison too.
bool CUndoRestore::Joins(const CBaseRect *start, const CBaseRect *end, const CBaseRect *coming_back) const
{
    auto there = [&](const CBaseRect *box) { return box == coming_back || InDiagram(box); };
    return there(start) && there(end);
}

// Drops the entry but leaves the object alive, so the caller has to see that it is in the
// document's list. False means it was not in the trash, which callers use to avoid restoring it
// twice.
bool CUndoRestore::TakeFromTrash(CBaseRect *box)
{
    auto it = std::ranges::find(doc.trash_boxes, box);
    if (it == doc.trash_boxes.end())
        return false;
    doc.trash_boxes.erase(it);
    return true;
}

// The same for lines, which have a trash list of their own; the erase closes the gap, so the order
// of the remaining entries is kept.
bool CUndoRestore::TakeFromTrash(CConnector *line)
{
    auto it = std::ranges::find(doc.trash_lines, line);
    if (it == doc.trash_lines.end())
        return false;
    doc.trash_lines.erase(it);
    return true;
}
