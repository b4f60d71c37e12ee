/*
 * Turns left-button input into selection changes and drags. A press runs through a fixed chain of
 * tests, and the first one that takes it either changes the selection or starts a drag by setting
 * the view's tool. Later moves go by that tool and apply the step from the view's last point,
 * which each step-based drag sets at its start and moves on afterwards. Node and box drags push
 * their undo records at the press and report real changes to them during the drag. A rubber band
 * selects on release unless live selection is on.
 */
#include "view/SelectionGestures.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "view/BandSelection.h"
#include "view/BoxDrag.h"
#include "view/DiagramEdit.h"
#include "view/MouseInput.h"
#include "view/SelectionCommands.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <algorithm>

namespace {

// The label's rectangle is in drawing coordinates (y up), edges included.
bool InLabel(const CConnector &line, CPoint p)
{
    // The mouse point has y down, so its y is negated first. With top -100 and bottom -140, a
    // point at y 120 becomes -120 and lies inside. The min and max make the test work whichever
    // edge is the larger.
    const CRect &r = line.label_rect;
    const int y = -p.y;
    return std::min(r.left, r.right) <= p.x && p.x <= std::max(r.left, r.right) &&
           std::min(r.top, r.bottom) <= y && y <= std::max(r.top, r.bottom);
}

// Points on the border don't count, unlike a press, which may take the border as a resize handle.
bool StrictlyInside(const CBaseRect &box, CPoint p)
{
    return box.Left() < p.x && p.x < box.Right() && box.Top() < p.y && p.y < box.Bottom();
}

} // namespace

CSelectionGestures::CSelectionGestures(CVorlinView &owner) : view(owner), records(owner) {}

bool CSelectionGestures::Handles(int tool)
{
    return tool == TOOL_NONE || tool == TOOL_BOX_DRAG || tool == TOOL_RUBBER_BAND || tool == TOOL_NODE_DRAG ||
           tool == TOOL_LABEL_DRAG;
}

// The order of the tests decides what wins where things overlap: label, Shift toggle, node, line,
// selected box, then any other box. Nodes come before lines because ClickLine would otherwise take
// a press on a node that also hits a segment.
void CSelectionGestures::Press(const MouseInput &input)
{
    const CPoint p = input.point;
    // Ctrl only changes the reference box; the press then goes on, so it can still start a drag.
    if (input.ctrl)
        TakeReferenceBox(p);
    if (StartLabelDrag(p))
        return;
    if (input.shift && Toggle(p))
        return;
    if (StartNodeDrag(p) || ClickLine(p))
        return;
    // "Увеличить фрагмент" takes the rest of the press.
    if (view.zoom_mode != 0)
        return;
    // Has to run before DeselectAll, or pressing one box of a group would break up the group
    // instead of dragging it.
    if (PressOnSelection(p))
        return;
    view.last_point = p;
    if (!input.shift)
        CDiagramEdit(*view.doc).DeselectAll();
    // A Shift press that hits a box or a line has already returned through Toggle, so with Shift
    // held this ends in a band that keeps the selection.
    if (!PressOnBox(p))
        StartBand(input);
}

void CSelectionGestures::TakeReferenceBox(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    // There is no break, so where selected boxes overlap the last one in list order becomes
    // current, while PressOnBox takes the first.
    for (CBaseRect *box : doc.boxes)
        if (box->selected && box->HitTest(p.x, p.y) != HANDLE_NONE)
            doc.current_box = box;
}

bool CSelectionGestures::StartLabelDrag(CPoint p)
{
    const CVorlinDoc &doc = *view.doc;
    if (doc.selected_lines.size() != 1 || !doc.current_line || !InLabel(*doc.current_line, p))
        return false;
    view.tool = TOOL_LABEL_DRAG;
    view.last_point = p;
    return true;
}

bool CSelectionGestures::Toggle(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    for (CBaseRect *box : doc.boxes) {
        if (box->HitTest(p.x, p.y) == HANDLE_NONE)
            continue;
        if (box->selected) {
            doc.Deselect(*box);
        } else {
            doc.Select(*box);
            view.tool = TOOL_NONE;
        }
        return true;
    }
    return ToggleLines(p);
}

// Deselects the selected lines under the point until it meets an unselected one, selects that and
// stops. With A selected and B not, both under the point and A first in the list, one click passes
// the selection from A to B.
bool CSelectionGestures::ToggleLines(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    bool changed = false;
    for (CConnector *line : doc.lines) {
        if (!line->HitSegment(p.x, p.y, nullptr))
            continue;
        changed = true;
        if (!line->selected) {
            doc.Select(*line);
            view.tool = TOOL_NONE;
            break;
        }
        doc.Deselect(*line);
    }
    return changed;
}

bool CSelectionGestures::StartNodeDrag(CPoint p)
{
    const CVorlinDoc &doc = *view.doc;
    CConnector *line = doc.current_line;
    int index = -1;
    if (doc.selected_lines.size() != 1 || !line || !line->HitPoint(p.x, p.y, &index))
        return false;
    // Drag moves this node by its index, so the index stays valid only while the line's points are
    // neither added nor removed.
    drag_point_index = index;
    // The record holds the line the drag moves.
    records.PushNodeMove(*line);
    view.last_point = p;
    view.tool = TOOL_NODE_DRAG;
    return true;
}

bool CSelectionGestures::ClickLine(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    for (CConnector *line : doc.lines) {
        if (!line->HitSegment(p.x, p.y, nullptr))
            continue;
        CDiagramEdit(doc).DeselectAll();
        doc.current_line = line;
        doc.Select(*line);
        return true;
    }
    return false;
}

bool CSelectionGestures::PressOnSelection(CPoint p)
{
    const CVorlinDoc &doc = *view.doc;
    for (CBaseRect *box : doc.selected_boxes) {
        const int handle = box->HitTest(p.x, p.y);
        if (handle == HANDLE_NONE)
            continue;
        // Several boxes are only ever moved together.
        StartBoxDrag(doc.selected_boxes.size() == 1 ? handle : HANDLE_INSIDE, p);
        return true;
    }
    return false;
}

bool CSelectionGestures::PressOnBox(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    for (CBaseRect *box : doc.boxes) {
        const int handle = box->HitTest(p.x, p.y);
        if (handle == HANDLE_NONE)
            continue;
        if (!box->selected)
            doc.Select(*box);
        else
            doc.current_box = box;
        StartBoxDrag(handle, p);
        return true;
    }
    return false;
}

// Shared by presses on selected and on newly selected boxes. The records are pushed here because
// the first Drag already moves the boxes. PressOnSelection gets here before Press sets the last
// point, so it is set here.
void CSelectionGestures::StartBoxDrag(int handle, CPoint p)
{
    view.drag_handle = handle;
    view.tool = TOOL_BOX_DRAG;
    view.last_point = p;
    records.PushBoxMoves();
}

void CSelectionGestures::StartBand(const MouseInput &input)
{
    // The band is kept twice: its corners in window coordinates, and its origin in drawing
    // coordinates with y up. A press at (120, 300) in document units gives the origin (120, -300),
    // which SelectInBand negates back.
    view.anchor_point = input.window_point;
    view.drag_corner = input.window_point;
    view.band_origin = {input.point.x, -input.point.y};
    view.drag_handle = HANDLE_NONE;
    view.tool = TOOL_RUBBER_BAND;
}

void CSelectionGestures::Drag(const MouseInput &input)
{
    CVorlinDoc &doc = *view.doc;
    const CPoint p = input.point;
    const CSize step{p.x - view.last_point.x, p.y - view.last_point.y};
    switch (view.tool) {
    case TOOL_RUBBER_BAND:
        view.drag_corner = input.window_point;
        view.Redraw();
        break;
    case TOOL_NODE_DRAG:
        if (doc.current_line) {
            // A move event may bring no change of position; it must not count as an edit in the
            // undo records.
            if (step.cx != 0 || step.cy != 0)
                records.Changed();
            doc.current_line->MovePoint(drag_point_index, step.cx, step.cy);
            view.Redraw();
        }
        view.last_point = p;
        break;
    case TOOL_LABEL_DRAG:
        if (doc.current_line) {
            doc.current_line->MoveLabel(step.cx, step.cy);
            view.Redraw();
        }
        view.last_point = p;
        break;
    case TOOL_BOX_DRAG:
        if (doc.selected_boxes.empty())
            break;
        view.last_point = p;
        // Step gets the handle by pointer and may change it, so the cursor is chosen from the
        // handle only after the call.
        if (CBoxDrag(doc.selected_boxes, {view.SheetWidth(), view.SheetHeight()})
                .Step(&view.drag_handle, step))
            records.Changed();
        view.cursor = CBoxDrag::CursorOf(view.drag_handle);
        view.Redraw();
        break;
    default:
        break;
    }
}

void CSelectionGestures::Hover(const MouseInput &input)
{
    const CVorlinDoc &doc = *view.doc;
    const CPoint p = input.point;
    view.cursor = view.default_cursor;
    // A current line takes precedence: while there is one, the boxes are not tested and only its
    // nodes change the cursor.
    if (doc.current_line) {
        if (doc.current_line->HitPoint(p.x, p.y, nullptr))
            view.cursor = ViewCursor::NodeHover;
    } else if (doc.selected_boxes.size() == 1) {
        const int handle = doc.selected_boxes.front()->HitTest(p.x, p.y);
        if (handle != HANDLE_NONE)
            view.cursor = CBoxDrag::CursorOf(handle);
    } else if (std::ranges::any_of(doc.selected_boxes, [p](const CBaseRect *box) {
                   return box->HitTest(p.x, p.y) != HANDLE_NONE;
               })) {
        view.cursor = ViewCursor::SizeAll;
    }
}

void CSelectionGestures::Release(const MouseInput &input)
{
    // The view's tool must still be the rubber band here, so the caller may reset it only after
    // this call.
    if (view.tool == TOOL_RUBBER_BAND && !view.doc->dynamic_selection)
        SelectInBand(input);
}

void CSelectionGestures::SelectInBand(const MouseInput &input)
{
    CVorlinDoc &doc = *view.doc;
    const CPoint a{view.band_origin.x, -view.band_origin.y};
    const CPoint b = input.point;
    // The band may be drawn in any direction, so its corners are sorted: from (300, 50) to (100,
    // 200) gives left 100, top 50, right 300, bottom 200.
    const CRect band{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!input.shift)
        CDiagramEdit(doc).DeselectAll();
    // The band adds to what Shift keeps.
    CBandSelection::Follow(doc, band, true);
    // Makes both window corners equal, which leaves the band without any extent.
    view.anchor_point = view.drag_corner;
}

void CSelectionGestures::DoubleClick(const MouseInput &input)
{
    if (IsLineTool(view.tool))
        return;
    CVorlinDoc &doc = *view.doc;
    const CPoint p = input.point;
    const auto box =
        std::ranges::find_if(doc.boxes, [p](const CBaseRect *b) { return StrictlyInside(*b, p); });
    if (box != doc.boxes.end()) {
        if (input.shift)
            SelectWithNeighbours(**box);
        else if (OpensOnDoubleClick())
            CSelectionCommands::OpenProperties(view, **box);
        view.Redraw();
    }
    const auto line = std::ranges::find_if(
        doc.lines, [p](const CConnector *l) { return l->HitSegment(p.x, p.y, nullptr); });
    if (line != doc.lines.end()) {
        if ((*line)->kind != 'I')
            CSelectionCommands::OpenProperties(view, **line);
        view.Redraw();
    }
}

// Judges the selection left by the preceding press, not the box under the mouse. The exact count
// of one matters only when the first selected box is not of kind 'm'.
bool CSelectionGestures::OpensOnDoubleClick() const
{
    const CVorlinDoc &doc = *view.doc;
    if (doc.selected_boxes.empty())
        return false;
    const CBaseRect &first = *doc.selected_boxes.front();
    if (first.kind != 'm')
        return doc.selected_boxes.size() == 1;
    return first.is_target == 0 && !first.attached_lines.IsEmpty();
}

void CSelectionGestures::SelectWithNeighbours(CBaseRect &box)
{
    CVorlinDoc &doc = *view.doc;
    if (!box.selected)
        doc.Select(box);
    for (CConnector *line : box.attached_lines) {
        CBaseRect *other = line->start_rect == &box ? line->end_rect : line->start_rect;
        // A line may have no box at its other end. A line from the box to itself gives the box
        // again, which is already selected, and is skipped. If two lines lead to the same
        // unselected box, only the first is added, since the box is selected by the time the
        // second is reached.
        if (!other || other->selected)
            continue;
        doc.Select(*other);
        if (std::ranges::find(doc.selected_lines, line) == doc.selected_lines.end())
            doc.Select(*line);
    }
}
