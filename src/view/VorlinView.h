#pragma once

#include "platform/Types.h"
#include "view/CommandTable.h"
#include "view/HighlightPulse.h"
#include "view/SelectionGestures.h"
#include "view/SpatialIndex.h"
#include "view/ZoomView.h"

#include <memory>

class CConnector;
class CCreationTools;
class CVorlinDoc;
class Surface;

// The diagram view: the editor's view state (page grid, zoom, tool, the
// line being drawn, the bands) and the dispatcher of its commands and its
// mouse and key input. The rules live in classes of their own beside it:
// the zoom view and its commands, the drawing, the display options ...
class CVorlinView : public CZoomView
{
public:
    explicit CVorlinView(CVorlinDoc *doc = nullptr);
    ~CVorlinView() override;
    // Its parts hold references to the view.
    CVorlinView(const CVorlinView &) = delete;
    CVorlinView &operator=(const CVorlinView &) = delete;

    CVorlinDoc *GetDocument() const { return doc; }

    // After a new document or an open: zoom 1.0 at the sheet's top-left
    // corner, no tool, no line being drawn.
    void OnInitialUpdate();

    // The whole sheet, whatever the window shows: the page grid, then every
    // box and every line in list order, as the pictures draw them
    // (CDiagramPicture).
    void DrawSheet(Surface &surface) const;
    // The window's picture (CDiagramRenderer).
    void DrawDiagram(Surface &surface) override;

    // Menu and toolbar commands of the view, by the ids of view/CommandIds.h.
    // Each part of the view registers its commands here.
    bool OnCommand(int id) { return commands.Execute(id); }
    CommandState GetCommandState(int id) const { return commands.State(id); }

    // Mouse and key input from the window. Each handler runs the rules of
    // the tool or drag under way and the zoom view's part.
    void OnLButtonDown(const MouseInput &input) override;
    void OnMouseMove(const MouseInput &input) override;
    void OnLButtonUp(const MouseInput &input) override;
    void OnLButtonDblClk(const MouseInput &input) override;
    void OnRButtonDown(const MouseInput &input) override;
    bool OnMouseWheel(const MouseInput &input, int delta) override;
    void OnKeyDown(const KeyInput &input) override;

    // The document changed: the spatial index is rebuilt at the next draw,
    // and a new page grid gets its scroll range.
    void Redraw() override;
    void Invalidate(bool erase = true) override;

    CommandTable commands;
    CVorlinDoc *doc = nullptr;
    // The relationship being drawn; the view owns it until it is finished.
    std::unique_ptr<CConnector> line_in_progress;
    // While a relationship is drawn: its last fixed point (document units);
    // during a rubber band: the band's start (window pixels).
    CPoint anchor_point;
    CPoint last_point;       // the last mouse position of a drag, document units
    CPoint band_origin;      // the rubber band's start in drawing units (y up)
    int drag_handle = 0;     // HANDLE_ code of the box drag under way
    bool shift_held = false; // Shift at the last mouse event
    CSpatialIndex index;
    std::unique_ptr<CCreationTools> creation_tools;
    CSelectionGestures selection{*this};
    CHighlightPulse highlight{*this};

private:
    void DocumentChanged();
    void TakeModifiers(const MouseInput &input);
};
