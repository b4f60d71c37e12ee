#pragma once

#include "platform/Types.h"

class CBaseRect;
class CConnector;
class CVorlinView;

// Draws an attribute or inheritance line, or a ONEOF branch, point by
// point: the first click fixes the start on a box (or, for a branch, on an
// inheritance line), clicks on the empty sheet add bends and a click on a
// box ends the line there. The view holds the line until it is finished;
// only then does it enter the document, its boxes' lists and the undo list.
class CRelationshipTool
{
public:
    explicit CRelationshipTool(CVorlinView &view);

    // A left press (document units) with one of the relationship tools.
    void OnLButtonDown(CPoint point, int tool);
    // The feedback segment from the last fixed point follows the mouse.
    void Follow(CPoint point);
    // Destroys the line being drawn; it was never entered anywhere.
    void Cancel();
    // A line whose start box or trunk left the diagram (an undo or a
    // deletion while it was drawn) can join nothing and would point at a
    // box the next save destroys: it is dropped.
    void DropOrphan();

    // An attribute line from an entity or a defined type is named "Name%d"
    // by the box's attr_counter, skipping the names its attr_names hold,
    // and entered there; other lines keep their names.
    static void NameAttribute(CConnector &line, CBaseRect &start);

private:
    void Start(CPoint point, int tool);
    void StartBranch(CPoint point);
    void AddBend(CPoint point);
    void Finish(CBaseRect &end, CPoint attach);
    bool RefusesStart(const CBaseRect &box, int tool) const;
    bool RefusesEnd(const CBaseRect &end) const;
    void Enter(CBaseRect &end, CPoint attach);
    // The first box that takes point by the attachment test, with the point
    // on its nearest side.
    CBaseRect *BoxAt(CPoint point, CPoint *attach) const;

    CVorlinView &view;
};
