/*
 * Takes boxes and lines out of the document, undoes the links other objects hold to them, and
 * records the old state first so that undo can restore it. Deleted objects go to the document's
 * trash lists instead of being freed, because the records point at them. DeleteBox writes one
 * record covering its lines, then sets doc.deleting_box so that the nested DeleteLine calls add
 * none. DeleteLine detaches a line at its start and then its end, where positions, counters,
 * branches and page references are put right.
 */
#include "view/DiagramEdit.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/ConPoints.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps a line from being recorded twice, as when a trunk and its branch are attached to the same
// box.
bool Recorded(const CObjectInfo &record, const CConnector *line)
{
    return std::ranges::any_of(record.line_records, [line](const auto &c) { return c->line == line; });
}

// A counter of positions never goes below zero, even for a document whose
// file held positions the counter did not cover.
void Decrement(int &counter)
{
    counter = std::max(0, counter - 1);
}

} // namespace

CDiagramEdit::CDiagramEdit(CVorlinDoc &document) : doc(document) {}

CDiagramEdit::CDiagramEdit(CVorlinDoc &document, RecordSink record_sink)
    : doc(document), sink(std::move(record_sink))
{
}

int CDiagramEdit::RecordKind(const CBaseRect &box)
{
    switch (box.kind) {
    case 'n':
        return UNDO_NOTE;
    case 'a':
        return UNDO_ENTITY;
    case 'd':
        return UNDO_DEFINED_TYPE;
    case 's':
        return UNDO_SIMPLE;
    case 'c':
        return UNDO_CONSTRUCT;
    case 'm':
        return UNDO_COMPOSIT;
    default:
        return UNDO_BOX;
    }
}

bool CDiagramEdit::HasUsedName(const CBaseRect &box)
{
    return box.kind == 'a' || box.kind == 'd' || box.kind == 'c';
}

// The box whose attr_names lists the line's name: the entity or defined type at the start of an
// 'N' line. Null for other lines, which have no name to give back.
CEntity *CDiagramEdit::NameOwner(const CConnector &line)
{
    CBaseRect *start = line.start_rect;
    if (line.kind != 'N' || !start || (start->kind != 'a' && start->kind != 'd'))
        return nullptr;
    return static_cast<CEntity *>(start);
}

// Erases one occurrence only, so another object of the same name keeps its entry: removing "id"
// from {"id", "name", "id"} leaves {"name", "id"}.
void CDiagramEdit::RemoveFirst(std::vector<std::string> &names, const std::string &name)
{
    if (auto it = std::ranges::find(names, name); it != names.end())
        names.erase(it);
}

void CDiagramEdit::DeselectAll()
{
    for (CBaseRect *box : doc.selected_boxes)
        box->selected = false;
    for (CConnector *line : doc.selected_lines)
        line->selected = false;
    doc.selected_boxes.clear();
    doc.selected_lines.clear();
    doc.current_box = nullptr;
    // The current line can be marked selected without being in selected_lines, so the loop above
    // may have missed it.
    if (doc.current_line)
        doc.current_line->selected = false;
    doc.current_line = nullptr;
}

void CDiagramEdit::Forget(CBaseRect &box)
{
    std::erase(doc.selected_boxes, &box);
    box.selected = false;
    // The last box still selected takes over: with A, B and C selected and C current, forgetting C
    // makes B current.
    if (doc.current_box == &box)
        doc.current_box = doc.selected_boxes.empty() ? nullptr : doc.selected_boxes.back();
}

void CDiagramEdit::Forget(CConnector &line)
{
    doc.Deselect(line);
    if (doc.current_line == &line)
        doc.current_line = nullptr;
}

void CDiagramEdit::ClearCurrentLine()
{
    CConnector *current = doc.current_line;
    if (!current)
        return;
    // A line that is also in selected_lines keeps its mark, since it stays part of the selection.
    if (std::ranges::find(doc.selected_lines, current) == doc.selected_lines.end())
        current->selected = false;
    doc.current_line = nullptr;
}

// Copies the links as they stand, so it must run before anything is detached. For a page reference
// at the start it keeps the place in ref_targets and the referrers, both of which DetachStart
// clears.
void CDiagramEdit::AddDeletionRecord(CObjectInfo &record, CConnector *line) const
{
    CConPoints &c = record.AddLineRecord(line);
    c.start_rect = line->start_rect;
    c.end_rect = line->end_rect;
    if (c.start_rect && c.start_rect->kind == 'm') {
        const auto &start = static_cast<const CComposit &>(*c.start_rect);
        c.start_ref_index = doc.ref_targets.Find(&start);
        c.start_referrers.assign(start.refs_from.begin(), start.refs_from.end());
    }
    if (c.end_rect && c.end_rect->kind == 'm')
        c.end_ref_to = static_cast<const CComposit &>(*c.end_rect).ref_to;
}

void CDiagramEdit::DeleteBox(CBaseRect *box, int group_size)
{
    if (!box || !doc.boxes.Contains(box))
        return;
    auto record = std::make_unique<CObjectInfo>();
    record->obj_kind = RecordKind(*box);
    record->action = ACTION_DELETED;
    record->object = box;
    record->group_size = group_size;
    for (CConnector *line : box->attached_lines) {
        if (Recorded(*record, line))
            continue;
        AddDeletionRecord(*record, line);
        if (line->kind != 'I')
            continue;
        // Deleting a trunk deletes its branches too, and they need not be attached to this box.
        // They are recorded here because DeleteLine stays silent during a box deletion.
        for (CInherit *branch : static_cast<CInherit *>(line)->branches)
            if (!Recorded(*record, branch))
                AddDeletionRecord(*record, branch);
    }
    if (box->kind == 'm') {
        const auto &reference = static_cast<const CComposit &>(*box);
        record->old_ref_to = reference.ref_to;
        record->old_referrers.assign(reference.refs_from.begin(), reference.refs_from.end());
        record->ref_index = doc.ref_targets.Find(box);
    }
    // Recorded before the first link is cut, while the box and its lines are still whole.
    Record(std::move(record));

    doc.trash_boxes.push_back(box);
    doc.deleting_box = true;
    UnlinkPageReference(*box);
    Forget(*box);
    // The first line is fetched anew each round because DeleteLine can take several out of the
    // list, a trunk together with its branches.
    while (CConnector *line = box->attached_lines.GetAt(0)) {
        DeleteLine(line, 1);
        // A line the document does not hold, or one that names another box,
        // is only taken out of the list.
        box->attached_lines.Remove(line);
    }
    doc.deleting_box = false;
    if (HasUsedName(*box))
        RemoveFirst(doc.used_names, box->name);
    doc.boxes.Remove(box);
}

void CDiagramEdit::UnlinkPageReference(CBaseRect &box)
{
    if (box.kind != 'm')
        return;
    auto &reference = static_cast<CComposit &>(box);
    if (reference.ref_to) {
        reference.ref_to->refs_from.Remove(&reference);
        reference.ref_to = nullptr;
    }
    // A referrer that already points elsewhere keeps its link.
    for (CComposit *from : reference.refs_from)
        if (from->ref_to == &reference)
            from->ref_to = nullptr;
    reference.refs_from.RemoveAll();
    // A target whose line was undone is listed without a line; a deleted
    // box must not stay in the list.
    doc.ref_targets.Remove(&reference);
}

void CDiagramEdit::DeleteSelectedBoxes()
{
    // Counted before the first deletion, because the selection shrinks as boxes go while each
    // record must carry the size of the whole group: three boxes give three records with
    // group_size 3. The count also bounds the loop.
    const int count = static_cast<int>(doc.selected_boxes.size());
    for (int i = 0; i < count && !doc.selected_boxes.empty(); ++i)
        DeleteBox(doc.selected_boxes.front(), count);
}

void CDiagramEdit::DeleteLine(CConnector *line)
{
    DeleteLine(line, 1);
}

void CDiagramEdit::DeleteLine(CConnector *line, int branch_group_size)
{
    if (!line || !doc.lines.Contains(line))
        return;
    const auto *trunk = line->kind == 'I' ? static_cast<const CInherit *>(line) : nullptr;
    // A trunk with two branches gives 3, and DetachStart passes that on, so the trunk and its
    // branches carry the same group size. A line without branches takes the size it was given.
    const int group_size =
        trunk && !trunk->branches.IsEmpty() ? trunk->branches.GetSize() + 1 : branch_group_size;
    if (!doc.deleting_box) {
        auto record = std::make_unique<CObjectInfo>();
        record->obj_kind = line->kind == 'I' ? UNDO_INHERIT : UNDO_NORMAL;
        record->action = ACTION_DELETED;
        record->object = line;
        record->group_size = group_size;
        AddDeletionRecord(*record, line);
        Record(std::move(record));
    }
    doc.trash_lines.push_back(line);

    CBaseRect *start = line->start_rect;
    // Both ends are checked before either is detached. For a line with both ends on one box,
    // DetachStart could remove the entry that the second check looks for, and DetachEnd would be
    // skipped.
    const bool at_start = start && start->attached_lines.Contains(line);
    const bool at_end = line->end_rect && line->end_rect->attached_lines.Contains(line);
    if (at_start)
        DetachStart(*line, group_size);
    if (at_end)
        DetachEnd(*line);
    if (CEntity *owner = NameOwner(*line))
        RemoveFirst(owner->attr_names, line->name);

    doc.lines.Remove(line);
    Forget(*line);
    ClearCurrentLine();
}

void CDiagramEdit::DetachStart(CConnector &line, int branch_group_size)
{
    CBaseRect *start = line.start_rect;
    if (start->kind == 'm') {
        auto &reference = static_cast<CComposit &>(*start);
        doc.ref_targets.Remove(start);
        for (CComposit *from : reference.refs_from)
            if (from->ref_to == &reference)
                from->ref_to = nullptr;
        // The record keeps them; left here they would show in the box's text
        // and go into the file without their partners pointing back.
        reference.refs_from.RemoveAll();
    }
    if (line.kind == 'I') {
        auto &trunk = static_cast<CInherit &>(line);
        // DeleteLine normally takes the branch out of the list through its parent link; the Remove
        // after it makes sure the loop advances when it did not.
        while (CInherit *branch = trunk.branches.GetAt(0)) {
            DeleteLine(branch, branch_group_size);
            trunk.branches.Remove(branch);
        }
    }
    if (line.kind == 'N' && start->kind == 'a') {
        // Closes the gap in the positions of the entity's outgoing lines: when 2 of 1, 2, 3 goes,
        // 3 becomes 2, and normal_max drops by one.
        for (CConnector *other : start->attached_lines)
            if (other->kind == 'N' && other->start_rect == start && other->my_pos > line.my_pos)
                --other->my_pos;
        Decrement(static_cast<CEntity *>(start)->normal_max);
    }
    start->attached_lines.Remove(&line);
}

void CDiagramEdit::DetachEnd(CConnector &line)
{
    CBaseRect *end = line.end_rect;
    if (end->kind == 'm') {
        auto &reference = static_cast<CComposit &>(*end);
        if (reference.ref_to) {
            reference.ref_to->refs_from.Remove(&reference);
            reference.ref_to = nullptr;
        }
    }
    if (line.kind == 'I') {
        auto &inherit = static_cast<CInherit &>(line);
        if (inherit.parent)
            inherit.parent->branches.Remove(&inherit);
        // The same closing of the gap for the inheritance lines that end at the entity, counted by
        // inherit_max.
        if (end->kind == 'a') {
            for (CConnector *other : end->attached_lines)
                if (other->kind == 'I' && other->end_rect == end && other->my_pos > line.my_pos)
                    --other->my_pos;
            Decrement(static_cast<CEntity *>(end)->inherit_max);
        }
    }
    end->attached_lines.Remove(&line);
}

// Must be called before the boxes move, as it stores their present place and the points of their
// lines. The records share one group size, the number of boxes selected.
void CDiagramEdit::PushMoveRecords()
{
    const int count = static_cast<int>(doc.selected_boxes.size());
    for (CBaseRect *box : doc.selected_boxes) {
        auto record = std::make_unique<CObjectInfo>();
        record->obj_kind = UNDO_BOX;
        record->action = ACTION_MOVED;
        record->object = box;
        // The last two values are width and height, not edges: a box at (10, 20) of 30 x 40 is
        // stored as 10, 20, 30, 40.
        record->old_rect = {box->point.x, box->point.y, box->size.cx, box->size.cy};
        record->group_size = count;
        for (CConnector *line : box->attached_lines)
            record->AddLineRecord(line).points = line->points;
        Record(std::move(record));
    }
}

// Ownership of the record passes to the sink when one was given, otherwise to the document's undo
// list.
void CDiagramEdit::Record(std::unique_ptr<CObjectInfo> record)
{
    if (sink)
        sink(std::move(record));
    else
        doc.PushUndo(record.release());
}
