/*
 * Outlines the nodes of a singly selected line on screen.
 */
#include "symbols/NodeHandles.h"

#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"

void DrawNodeHandles(Surface &surface, const CConnector &line)
{
    const CVorlinDoc *doc = line.Document();
    if (!line.selected || surface.IsPrinting() || !doc || doc->selected_lines.size() != 1)
        return;
    const int t = line.Tolerance();
    const Pen old_pen = surface.SelectPen(Pen{PenStyle::Solid, 1, true, line.obj_color, {}});
    // Drawing negates the document's y: with t = 5, a node at (100, 40) gives corners (95, -35)
    // and (105, -45).
    for (const CPoint &p : line.points)
        surface.Rectangle(p.x - t, -(p.y - t), p.x + t, -(p.y + t));
    surface.SelectPen(old_pen);
}
