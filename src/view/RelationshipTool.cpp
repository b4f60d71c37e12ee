/*
 * Draws a relationship line click by click. The first click makes the line through Start, or
 * through StartBranch for the ONEOF tool; later clicks add a bend on empty ground or finish the
 * line on a box. Until then view.line_in_progress owns it, and anchor_point and last_point follow
 * its newest point. Finish asks RefusesEnd, and only then does Enter pass the line to the
 * document, number it, attach it to its boxes or trunk and record it for undo.
 */
#include "view/RelationshipTool.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Null for an inheritance line without a parent, which is a trunk, as well as for other kinds of
// line.
CInherit *AsBranch(CConnector &line)
{
    auto *inherit = line.kind == 'I' ? static_cast<CInherit *>(&line) : nullptr;
    return inherit && inherit->parent ? inherit : nullptr;
}

// A box's list holds arriving lines too, so the start of each has to be compared.
bool StartsAt(const CBaseRect &box)
{
    return std::ranges::any_of(box.attached_lines,
                               [&box](const CConnector *line) { return line->start_rect == &box; });
}

} // namespace

CRelationshipTool::CRelationshipTool(CVorlinView &owner) : view(owner) {}

void CRelationshipTool::OnLButtonDown(CPoint point, int tool)
{
    // Boxes and trunks can leave the document between two clicks, so this runs before anything
    // below follows the line's pointers.
    DropOrphan();
    if (!view.line_in_progress) {
        if (tool == TOOL_ONEOF)
            StartBranch(point);
        else
            Start(point, tool);
        return;
    }
    // A click on a box that refuses the line adds no bend either; the line simply stays in
    // progress.
    CPoint attach;
    if (CBaseRect *end = BoxAt(point, &attach))
        Finish(*end, attach);
    else
        AddBend(point);
}

void CRelationshipTool::Follow(CPoint point)
{
    view.last_point = point;
    view.RepaintWindow();
}

void CRelationshipTool::Cancel()
{
    view.line_in_progress.reset();
}

void CRelationshipTool::DropOrphan()
{
    CConnector *line = view.line_in_progress.get();
    if (!line || !view.doc)
        return;
    // Only a box or a trunk the line names can have left.
    const CInherit *branch = AsBranch(*line);
    // The pointers are only looked up in the document's lists, not followed, since what they name
    // may be gone.
    const bool start_left = line->start_rect && !view.doc->boxes.Contains(line->start_rect);
    if (start_left || (branch && !view.doc->lines.Contains(branch->parent)))
        Cancel();
}

CBaseRect *CRelationshipTool::BoxAt(CPoint point, CPoint *attach) const
{
    for (CBaseRect *box : view.doc->boxes)
        if (box->AttachPoint(point.x, point.y, &attach->x, &attach->y))
            return box;
    return nullptr;
}

bool CRelationshipTool::RefusesStart(const CBaseRect &box, int tool) const
{
    if (tool == TOOL_INHERIT && box.kind != 'a' && box.kind != 'm')
        return true;
    // A page reference starts a line only while it has none at all, whereas a box of kind 'd' may
    // have arriving lines but only one that leaves it.
    switch (box.kind) {
    case 's':
    case 'n':
        return true;
    case 'm':
        return !box.attached_lines.IsEmpty();
    case 'c':
        return !static_cast<const CConstruct &>(box).type;
    case 'd':
        return StartsAt(box);
    default:
        return false;
    }
}

void CRelationshipTool::Start(CPoint point, int tool)
{
    CPoint attach;
    CBaseRect *box = BoxAt(point, &attach);
    if (!box || RefusesStart(*box, tool))
        return;
    view.anchor_point = attach;
    if (tool == TOOL_INHERIT) {
        view.line_in_progress = std::make_unique<CInherit>(&view, false);
    } else {
        auto normal = std::make_unique<CNormal>(&view, tool == TOOL_OPTIONAL_ATTR);
        if (box->kind == 'c' || box->kind == 'd')
            normal->is_name_on = false;
        view.line_in_progress = std::move(normal);
    }
    CConnector &line = *view.line_in_progress;
    line.start_rect = box;
    line.points.push_back(attach);
    view.last_point = attach;
    NameAttribute(line, *box);
    view.Redraw();
}

void CRelationshipTool::NameAttribute(CConnector &line, CBaseRect &start)
{
    if (line.kind != 'N' || (start.kind != 'a' && start.kind != 'd'))
        return;
    auto &entity = static_cast<CEntity &>(start);
    // With attr_counter 2 and "Name3" already taken, the line becomes "Name4" and the counter 4.
    // Start calls this on the first click, so a line cancelled later has still used up its number.
    do
        line.name = "Name" + std::to_string(++entity.attr_counter);
    while (std::ranges::find(entity.attr_names, line.name) != entity.attr_names.end());
    entity.attr_names.push_back(line.name);
}

void CRelationshipTool::StartBranch(CPoint point)
{
    const auto &lines = view.doc->lines;
    int index = -1;
    for (int i = 0; i < lines.GetSize() && index < 0; ++i)
        if (lines[i]->kind == 'I' && lines[i]->HitSegment(point.x, point.y, nullptr))
            index = i;
    if (index < 0)
        return;
    auto &clicked = static_cast<CInherit &>(*lines[index]);
    // A branch leaves the trunk at its second point, which is a bend only when a third point
    // follows; a straight line of two points therefore starts no branch.
    if (clicked.points.size() < 3)
        return;
    auto branch = std::make_unique<CInherit>(&view, true);
    // A click on a branch starts the new one where that branch leaves the
    // trunk, so that all branches of a tree share the trunk's point.
    const CPoint start = clicked.parent ? clicked.points[0] : clicked.points[1];
    branch->start_point_index = clicked.parent ? clicked.start_point_index : 1;
    branch->points.push_back(start);
    branch->start_rect = clicked.start_rect;
    // The parent is the trunk even when a branch was clicked, so a tree is one level deep and
    // trunk->branches lists the whole group.
    branch->parent = clicked.parent ? clicked.parent : &clicked;
    view.line_in_progress = std::move(branch);
    view.anchor_point = view.last_point = start;
    view.Redraw();
}

void CRelationshipTool::AddBend(CPoint point)
{
    view.line_in_progress->points.push_back(point);
    view.anchor_point = view.last_point = point;
    view.Redraw();
}

bool CRelationshipTool::RefusesEnd(const CBaseRect &end) const
{
    CConnector &line = *view.line_in_progress;
    const CBaseRect &start = *line.start_rect;
    const bool inherit = line.kind == 'I';
    if (end.kind == 'n' || (inherit && end.kind != 'a' && end.kind != 'm'))
        return true;
    // Page references and simple types take one line in all, whether it arrives or leaves.
    if ((end.kind == 'm' || end.kind == 's') && !end.attached_lines.IsEmpty())
        return true;
    if (start.kind == 'm' && end.kind == 'm')
        return true;
    const CInherit *branch = AsBranch(line);
    if (!branch)
        return false;
    // Each subtype occurs once in a ONEOF group.
    if (&end == &start)
        return true;
    const CInherit *trunk = branch->parent;
    if (!start.attached_lines.Contains(trunk))
        return false;
    // With a trunk ending at A and a branch at B, a further branch is refused at both and accepted
    // at C. The trunk's own end has to be tested apart, as it is not among its branches.
    return trunk->end_rect == &end ||
           std::ranges::any_of(trunk->branches, [&end](const CInherit *b) { return b->end_rect == &end; });
}

void CRelationshipTool::Finish(CBaseRect &end, CPoint attach)
{
    // On refusal the line and the tool stay as they are, so the next click can try another box.
    if (RefusesEnd(end))
        return;
    Enter(end, attach);
    view.tool = TOOL_NONE;
    view.cursor = view.default_cursor;
    view.Redraw();
}

void CRelationshipTool::Enter(CBaseRect &end, CPoint attach)
{
    CVorlinDoc &doc = *view.doc;
    // Ownership leaves the view here, so RefusesEnd, which reads line_in_progress, must have run
    // before.
    CConnector *line = view.line_in_progress.release();
    CBaseRect &start = *line->start_rect;
    const bool inherit = line->kind == 'I';
    if (start.kind == 'm') {
        // The roles are opposite for the two kinds of line: an attribute line makes the reference
        // it starts at the target, an inheritance line the one it ends at.
        start.is_target = inherit ? 0 : 1;
        if (!inherit) {
            static_cast<CNormal *>(line)->is_name_on = false;
            doc.ref_targets.Add(&start);
        }
    }
    if (end.kind == 'm')
        end.is_target = inherit ? 1 : 0;
    const bool attribute_of_entity = !inherit && start.kind == 'a';
    // An inheritance line takes its position from the entity it ends at, an attribute line from
    // the one it starts at. With inherit_max 2 the line gets 2 and the counter becomes 3.
    if (inherit && end.kind == 'a')
        line->my_pos = static_cast<CEntity &>(end).inherit_max++;
    if (attribute_of_entity)
        line->my_pos = static_cast<CEntity &>(start).normal_max++;
    line->points.push_back(attach);
    line->end_rect = &end;
    line->id = attribute_of_entity ? doc.max_eid++ : 0;

    doc.lines.Add(line);
    // A line from a box to itself is attached once, by the start's Add further down.
    if (&end != &start)
        end.attached_lines.Add(line);
    if (CInherit *branch = AsBranch(*line)) {
        // A branch hangs off its trunk, not off the supertype's list.
        branch->parent->branches.Add(branch);
        branch->parent->normal = true;
        if (orthogonal_mode)
            line->Straighten();
    } else {
        start.attached_lines.Add(line);
        if (orthogonal_mode)
            line->Straighten();
        if (auto_distribute)
            start.DistributeLines(DISTRIBUTE_BOTH);
    }
    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_LINE;
    record->action = ACTION_CREATED;
    // The record points at the line itself, not at a copy, and is pushed when the line is fully
    // joined.
    record->object = line;
    doc.PushUndo(record);
}
