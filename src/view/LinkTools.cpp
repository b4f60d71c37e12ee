#include "view/LinkTools.h"

#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Normal.h"
#include "view/DiagramEdit.h"
#include "view/VorlinView.h"

CLinkTools::CLinkTools(CVorlinView &owner) : view(owner) {}

bool CLinkTools::Split(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    CConnector *line = nullptr;
    for (CConnector *candidate : doc.lines)
        if (candidate->kind == 'N' && candidate->start_rect->kind != 'm' &&
            candidate->end_rect->kind != 'm' && candidate->HitSegment(p.x, p.y, nullptr)) {
            line = candidate;
            break;
        }
    if (!line)
        return false;
    CBaseRect &end = *line->end_rect;
    auto *arriving = new CComposit(&view, 0);
    auto *continuing = new CComposit(&view, 1);
    arriving->point = {p.x, p.y - arriving->size.cy / 2};

    // A line from a box to itself still starts at the box it leaves.
    if (line->start_rect != &end)
        end.attached_lines.Remove(line);
    arriving->attached_lines.Add(line);
    line->end_rect = arriving;

    auto *rest = new CNormal(&view, false);
    rest->is_name_on = false;
    const int end_middle = end.Top() + end.size.cy / 2;
    if (p.x - line->points.front().x > 0) {
        // The cut lies right of the line's start: the pair reads left to right.
        line->points.back() = p;
        continuing->point = {arriving->Right() + 10, arriving->Top()};
        rest->points = {{continuing->Right(), p.y}, {end.Left(), end_middle}};
    } else {
        line->points.back() = {arriving->size.cx + p.x, p.y};
        continuing->point = {arriving->Left() - continuing->size.cx - 10, arriving->Top()};
        rest->points = {{continuing->Left(), p.y}, {end.Right(), end_middle}};
    }
    rest->start_rect = continuing;
    rest->end_rect = &end;
    continuing->attached_lines.Add(rest);
    end.attached_lines.Add(rest);
    doc.lines.Add(rest);

    arriving->ref_to = continuing;
    continuing->refs_from.Add(arriving);
    doc.ref_targets.Add(continuing);
    doc.boxes.Add(continuing);
    doc.boxes.Add(arriving);
    view.Invalidate();
    return true;
}

bool CLinkTools::Join(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    CComposit *arriving = nullptr;
    for (CBaseRect *box : doc.boxes) {
        if (box->HitTest(p.x, p.y) == HANDLE_NONE || box->kind != 'm')
            continue;
        auto *reference = static_cast<CComposit *>(box);
        const CComposit *partner = reference->ref_to;
        // Only an attribute line cut as the split tool cuts it is joined: a
        // partner whose line came back to this box, a line that leaves this
        // box or a second line here would stay on a box that goes; page
        // references that chose this box as their partner would point to
        // it; an inheritance line would take a supertype position it was
        // never given.
        const CConnector *line = reference->attached_lines.GetAt(0);
        const CConnector *onward = partner ? partner->attached_lines.GetAt(0) : nullptr;
        if (reference->is_target == 0 && reference->refs_from.IsEmpty() &&
            reference->attached_lines.GetSize() == 1 && line && line->kind == 'N' &&
            line->end_rect == reference && onward && onward->kind == 'N' && onward->end_rect != reference) {
            arriving = reference;
            break;
        }
    }
    if (!arriving)
        return false;
    CComposit &partner = *arriving->ref_to;
    const CConnector &onward = *partner.attached_lines[0];
    CBaseRect &target = *onward.end_rect;
    CConnector &line = *arriving->attached_lines[0];
    line.points.back() = onward.points.back();
    line.end_rect = &target;
    arriving->attached_lines.Remove(&line);
    target.attached_lines.Add(&line);

    partner.refs_from.Remove(arriving);
    arriving->ref_to = nullptr;
    CDiagramEdit(doc).Forget(*arriving);
    // Once a target, it may still be listed as one.
    doc.ref_targets.Remove(arriving);
    doc.boxes.Remove(arriving);
    // Destroyed with the rest of the trash at the next save or reset, so
    // that the records that name it stay valid meanwhile.
    doc.trash_boxes.push_back(arriving);
    view.Invalidate();
    return true;
}
