/*
 * A tool command stores its code in view.tool, and the mouse handlers route presses, moves and
 * releases by that code. A press taken by a tool also sets pressed, which keeps the following
 * moves and release from the pointer even when the tool has already ended. Box, node, split and
 * join tools are over after one click; a line tool lasts until a release finds no line in
 * progress. The mode itself lives in the view, as its tool, cursor and line_in_progress, so code
 * outside this class sees the same state.
 */
#include "view/CreationTools.h"

#include "model/Connector.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Simple.h"
#include "view/BoxCreation.h"
#include "view/CommandIds.h"
#include "view/LinkTools.h"
#include "view/MouseInput.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <memory>

namespace {

ViewCursor ToolCursor(int tool)
{
    switch (tool) {
    case TOOL_NOTE:
    case TOOL_ENTITY:
        return ViewCursor::Box;
    case TOOL_SIMPLE:
        return ViewCursor::Simple;
    case TOOL_CONSTRUCT:
        return ViewCursor::Construct;
    case TOOL_DEFINED_TYPE:
        return ViewCursor::DefinedType;
    case TOOL_PAGE_REF:
        return ViewCursor::PageRef;
    case TOOL_MANDATORY_ATTR:
    case TOOL_OPTIONAL_ATTR:
    case TOOL_INHERIT:
        return ViewCursor::Line;
    case TOOL_ADD_NODE:
        return ViewCursor::AddNode;
    case TOOL_DELETE_NODE:
        return ViewCursor::DeleteNode;
    case TOOL_ONEOF:
        return ViewCursor::Oneof;
    case TOOL_SPLIT:
        return ViewCursor::Split;
    case TOOL_JOIN:
        return ViewCursor::Join;
    default:
        return ViewCursor::Arrow;
    }
}

bool IsBoxTool(int tool)
{
    return tool == TOOL_NOTE || tool == TOOL_ENTITY || tool == TOOL_SIMPLE || tool == TOOL_CONSTRUCT ||
           tool == TOOL_DEFINED_TYPE || tool == TOOL_PAGE_REF;
}

bool IsNodeTool(int tool)
{
    return tool == TOOL_ADD_NODE || tool == TOOL_DELETE_NODE;
}

// The gate of the mouse handlers: a new tool must join one of these sets, or its presses are
// handed to the pointer.
bool IsCreationTool(int tool)
{
    return IsBoxTool(tool) || IsLineTool(tool) || IsNodeTool(tool) || tool == TOOL_SPLIT || tool == TOOL_JOIN;
}

} // namespace

CCreationTools::CCreationTools(CVorlinView &owner) : view(owner), relationship(owner) {}

void CCreationTools::Register()
{
    AddTool(ID_TOOL_NOTE, TOOL_NOTE);
    AddTool(ID_TOOL_ENTITY, TOOL_ENTITY);
    AddTool(ID_TOOL_SIMPLE, TOOL_SIMPLE);
    AddTool(ID_TOOL_CONSTRUCT, TOOL_CONSTRUCT);
    AddTool(ID_TOOL_MANDATORY_ATTR, TOOL_MANDATORY_ATTR);
    AddTool(ID_TOOL_OPTIONAL_ATTR, TOOL_OPTIONAL_ATTR);
    AddTool(ID_TOOL_INHERIT, TOOL_INHERIT);
    AddTool(ID_TOOL_DEFINED_TYPE, TOOL_DEFINED_TYPE);
    AddTool(ID_TOOL_PAGE_REF, TOOL_PAGE_REF);
    AddTool(ID_TOOL_ADD_NODE, TOOL_ADD_NODE);
    AddTool(ID_TOOL_DELETE_NODE, TOOL_DELETE_NODE);
    AddTool(ID_TOOL_ONEOF, TOOL_ONEOF);
    AddTool(ID_TOOL_RESTORE_LINK, TOOL_SPLIT);
    AddTool(ID_TOOL_BREAK_LINK, TOOL_JOIN);
}

void CCreationTools::AddTool(int id, int value)
{
    // Both lambdas keep this, so the object must outlive its entries in the view's command table.
    view.commands.Add(
        id,
        [this, value] {
            // Choosing the active tool a second time switches it off.
            if (view.tool == value) {
                view.tool = TOOL_NONE;
                view.cursor = view.default_cursor;
            } else {
                view.tool = value;
                // Leaves any zoom mode, so that the next click belongs to the tool alone.
                view.zoom_mode = 0;
                view.cursor = ToolCursor(value);
            }
            view.ShowCursor();
        },
        [this, value] {
            return CommandState{view.doc != nullptr, view.tool == value};
        });
}

bool CCreationTools::DrawingLine() const
{
    return IsLineTool(view.tool) && view.line_in_progress;
}

bool CCreationTools::OnLButtonDown(const MouseInput &input)
{
    // A message box shown by the last press may have taken its release.
    pressed = false;
    const int tool = view.tool;
    if (!view.doc || !IsCreationTool(tool))
        return false;
    const CPoint p = input.point;
    if (IsBoxTool(tool)) {
        CreateBox(p);
    } else if (IsLineTool(tool)) {
        relationship.OnLButtonDown(p, tool);
    } else if (tool == TOOL_ADD_NODE) {
        AddNode(p);
    } else if (tool == TOOL_DELETE_NODE) {
        DeleteNode(p);
    } else {
        const bool done = tool == TOOL_SPLIT ? CLinkTools(view).Split(p) : CLinkTools(view).Join(p);
        if (!done) {
            // Nothing to cut or join here: the click is the pointer's.
            EndTool();
            // EndTool has already set TOOL_NONE, so the view treats this press as a plain pointer
            // click. As pressed is still false, the release goes to the view too.
            return false;
        }
    }
    // Needed although a box or node tool has already cleared view.tool: without it the release of
    // this click would reach the pointer.
    pressed = true;
    return true;
}

void CCreationTools::CreateBox(CPoint p)
{
    const int tool = view.tool;
    // Cleared before a box is made, and also when the point turns out to be off the sheet. The
    // cursor is restored by EndTool on the release.
    view.tool = TOOL_NONE;
    // A point exactly on the right or bottom edge still counts as on the sheet.
    if (p.x > view.SheetWidth() || p.y > view.SheetHeight())
        return;
    CBoxCreation boxes(view);
    switch (tool) {
    case TOOL_NOTE:
        boxes.AddNote(p);
        break;
    case TOOL_ENTITY:
        boxes.AddEntity(p, false);
        break;
    case TOOL_DEFINED_TYPE:
        boxes.AddEntity(p, true);
        break;
    case TOOL_SIMPLE:
        boxes.AddSimple(p, SIMPLE_INTEGER);
        break;
    case TOOL_CONSTRUCT:
        boxes.AddConstruct(p);
        break;
    // TOOL_PAGE_REF ends here. A box tool added to IsBoxTool needs its own case, or it would
    // create page references.
    default:
        boxes.AddPageRef(p);
        break;
    }
    view.Redraw();
}

void CCreationTools::AddNode(CPoint p)
{
    EndTool();
    for (CConnector *line : view.doc->lines) {
        if (!line->HitSegment(p.x, p.y, nullptr))
            continue;
        int index = -1;
        // Only the first line hit is tried: the loop stops after it whether or not the node went
        // in, and a step for undo is pushed only for success.
        if (line->InsertNode(p.x, p.y, &index)) {
            auto *record = new CObjectInfo;
            record->obj_kind = UNDO_NODE_ADDED;
            record->action = ACTION_NODE;
            record->object = line;
            record->node_index = index;
            record->node_x = p.x;
            record->node_y = p.y;
            view.doc->PushUndo(record);
        }
        break;
    }
    view.Redraw();
}

void CCreationTools::DeleteNode(CPoint p)
{
    EndTool();
    for (CConnector *line : view.doc->lines) {
        int index = -1;
        if (!line->HitPoint(p.x, p.y, &index))
            continue;
        // Held by a unique_ptr because the deletion can be refused; the record is then freed here,
        // otherwise release hands it to the undo list.
        auto record = std::make_unique<CObjectInfo>();
        record->obj_kind = UNDO_NODE_DELETED;
        record->action = ACTION_NODE;
        record->object = line;
        record->node_index = index;
        record->node_x = p.x;
        record->node_y = p.y;
        // Must be taken before DeleteNode changes the points.
        record->old_points = line->points;
        // A refused deletion (an end point, a line of two points) leaves no
        // step for undo to spend a keystroke on.
        if (line->DeleteNode(index))
            view.doc->PushUndo(record.release());
        break;
    }
    view.Redraw();
}

bool CCreationTools::OnMouseMove(const MouseInput &input)
{
    // While the button of a tool's press is held, moves are swallowed, so the pointer does not
    // take them for a drag.
    if (pressed && input.left_button)
        return true;
    // The button is up although no release came (a message box took it).
    pressed = false;
    const int tool = view.tool;
    if (!view.doc || !IsCreationTool(tool))
        return false;
    // The unfinished line follows the mouse between clicks, with the button up.
    if (IsLineTool(tool) && view.line_in_progress && !input.left_button)
        relationship.Follow(input.point);
    else if (IsNodeTool(tool))
        FollowNodeCursor(input.point);
    return true;
}

void CCreationTools::FollowNodeCursor(CPoint p)
{
    bool over = false;
    for (const CConnector *line : view.doc->lines) {
        int index = -1;
        if (view.tool == TOOL_ADD_NODE) {
            over = line->HitSegment(p.x, p.y, nullptr);
        } else if (line->HitPoint(p.x, p.y, &index)) {
            // Only inner points count: on a line of four points, indexes 1 and 2 do, while 0 and 3
            // are ends. A hit on an end leaves over false and the search goes on to the next line.
            over = index > 0 && index + 1 < static_cast<int>(line->points.size());
        } else {
            continue;
        }
        if (over)
            break;
    }
    if (view.tool == TOOL_ADD_NODE)
        view.cursor = over ? ViewCursor::AddNodeOnLine : ViewCursor::AddNode;
    else
        view.cursor = over ? ViewCursor::DeleteNodeOnNode : ViewCursor::DeleteNode;
    view.ShowCursor();
}

bool CCreationTools::OnLButtonUp(const MouseInput &)
{
    // The release is the tool's when its press was, or when a creation tool is still chosen.
    if (!pressed && !IsCreationTool(view.tool))
        return false;
    pressed = false;
    // A line still being drawn keeps its tool through the release, so that the next click can
    // continue it.
    if (!DrawingLine())
        EndTool();
    return true;
}

void CCreationTools::OnRButtonDown()
{
    pressed = false;
    const int tool = view.tool;
    if (IsLineTool(tool) || IsNodeTool(tool)) {
        // Read before Cancel, after which the line is gone; a redraw is needed only if there was
        // one.
        const bool drawing = view.line_in_progress != nullptr;
        relationship.Cancel();
        EndTool();
        if (drawing)
            view.Redraw();
    } else if (IsCreationTool(tool) || tool == TOOL_RUBBER_BAND) {
        EndTool();
    }
}

// Does not touch line_in_progress, so a caller that may have a line under way must call
// relationship.Cancel first.
void CCreationTools::EndTool()
{
    view.tool = TOOL_NONE;
    view.cursor = view.default_cursor;
    view.ShowCursor();
}
