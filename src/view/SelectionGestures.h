#pragma once

#include "platform/Types.h"
#include "view/DragRecords.h"

struct MouseInput;
class CBaseRect;
class CConnector;
class CVorlinView;

// The left button with no creation tool: selecting boxes and lines, the
// Ctrl reference box, the Shift toggles, dragging boxes (moving them, or
// resizing one by its handles), a line's nodes and its label, the rubber
// band, and the double click that opens properties. The drag under way is
// the view's tool (TOOL_BOX_DRAG, TOOL_RUBBER_BAND, TOOL_NODE_DRAG,
// TOOL_LABEL_DRAG) until the release.
class CSelectionGestures
{
public:
    explicit CSelectionGestures(CVorlinView &view);

    // The tools whose presses, moves and releases are handled here: none,
    // or one of the drags these gestures start.
    static bool Handles(int tool);

    void Press(const MouseInput &input);
    // A move with the left button held.
    void Drag(const MouseInput &input);
    // A move with no button: the cursor shows what a press would do.
    void Hover(const MouseInput &input);
    // The undo clean-up that begins every release.
    void FinishRecords() { records.Finish(); }
    // The rest of the release: a rubber band drawn without live selection
    // selects now.
    void Release(const MouseInput &input);
    void DoubleClick(const MouseInput &input);

    // The node of the current line a node drag moves.
    int drag_point_index = -1;

private:
    void TakeReferenceBox(CPoint p);
    bool StartLabelDrag(CPoint p);
    bool Toggle(CPoint p);
    bool ToggleLines(CPoint p);
    bool StartNodeDrag(CPoint p);
    bool ClickLine(CPoint p);
    bool PressOnSelection(CPoint p);
    bool PressOnBox(CPoint p);
    void StartBand(const MouseInput &input);
    void StartBoxDrag(int handle, CPoint p);
    void SelectInBand(const MouseInput &input);
    // The box with the boxes joined to it that were not selected, and the
    // lines that join them.
    void SelectWithNeighbours(CBaseRect &box);
    bool OpensOnDoubleClick() const;

    CVorlinView &view;
    CDragRecords records;
};
