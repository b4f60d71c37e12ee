#pragma once

#include "platform/Types.h"
#include "view/CommandTable.h"

#include <functional>

class CVorlinDoc;
class Surface;

// The view state the model needs: the page grid, the zoom and the hit
// tolerance. The tools, selection and commands build on it.
class CVorlinView
{
public:
    explicit CVorlinView(CVorlinDoc *doc = nullptr);

    CVorlinDoc *GetDocument() const { return doc; }

    // Sheet extent in document units (0.1 mm).
    int SheetWidth() const { return page_cols * page_width * 10; }
    int SheetHeight() const { return page_rows * page_high * 10; }
    // The scroll range: the zoomed sheet in metric units, truncated.
    CSize TotalSize() const;

    // Draws the page grid, then the document's boxes and lines, in list order.
    void DrawSheet(Surface &surface) const;

    // Menu and toolbar commands of the view, by the ids of view/CommandIds.h.
    // Each part of the view registers its commands here.
    bool OnCommand(int id) { return commands.Execute(id); }
    CommandState GetCommandState(int id) const { return commands.State(id); }

    // Repaints at once (through the widget's off-screen picture).
    void Redraw();
    // Asks for a repaint later; erase clears the background first.
    void Invalidate(bool erase = true);

    CommandTable commands;
    CVorlinDoc *doc = nullptr;
    int page_cols = 2;
    int page_rows = 2;
    int page_width = 297; // mm
    int page_high = 210;  // mm
    double zoom = 1.0;
    int tool = 0;
    int pick_tolerance = 0; // document units at the current zoom

    // Set by the widget that shows the view. The measuring surface is
    // prepared like the screen (current zoom, the standard font) so that
    // text widths come out in document units; null where nothing is shown.
    Surface *measure_surface = nullptr;
    std::function<void()> on_redraw;
    std::function<void(bool erase)> on_invalidate;
};
