#pragma once

#include "view/RelationshipTool.h"

struct MouseInput;
class CVorlinView;

// The tool state machine of the view's creation tools: the tool commands
// with their check marks and cursors, and the mouse input while one of the
// tools is chosen. A box tool and the node tools act for one click; a
// relationship tool stays until its line is finished or cancelled with the
// right button. The pointer's own clicks (no tool) are not handled here.
class CCreationTools
{
public:
    explicit CCreationTools(CVorlinView &view);

    // The tool commands, by the ids of the menu and the tools toolbar.
    void Register();

    // Each returns false when the input is not a creation tool's: the view
    // then handles it as with no tool.
    bool OnLButtonDown(const MouseInput &input);
    bool OnMouseMove(const MouseInput &input);
    bool OnLButtonUp(const MouseInput &input);
    // Ends the tool chosen; a line being drawn is destroyed.
    void OnRButtonDown();

    // A relationship or ONEOF tool is drawing its line.
    bool DrawingLine() const;
    void DropOrphanLine() { relationship.DropOrphan(); }

private:
    void AddTool(int id, int value);
    void CreateBox(CPoint point);
    void AddNode(CPoint point);
    void DeleteNode(CPoint point);
    void FollowNodeCursor(CPoint point);
    void EndTool();

    CVorlinView &view;
    CRelationshipTool relationship;
    // A press taken by a tool: its moves and release are the tool's too.
    bool pressed = false;
};
