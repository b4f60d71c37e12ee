#pragma once

#include "platform/QelTAggr.h"
#include "platform/Types.h"

#include <vector>

class CVorlinView;
class CZoomView;
class Surface;

// Draws the diagram into the window's picture, in this order: the page
// grid, the boxes that meet the window, the live rubber-band selection, the
// lines with a point in the window, the selected boxes again on top, the
// current line and the line being drawn with the segment that follows the
// mouse, the rubber-band frame, the page numbers. The surface maps document points (x, -y) to the window.
class CDiagramRenderer
{
public:
    explicit CDiagramRenderer(CVorlinView &view);

    void Draw(Surface &surface);

    // The dotted right and bottom edge of every page, in RGB(64, 64, 64).
    static void DrawPageGrid(const CZoomView &view, Surface &surface);

    // The page numbers' font: 20 points of the screen taken as document units.
    static constexpr int page_number_points = 20;
    // Where a page number's top-left corner lies: this far left of the
    // page's right edge and above its bottom edge.
    static constexpr int page_number_inset = 50;

private:
    // Draws the objects of list that shown accepts, in list order: of the
    // spatial index's candidates when it narrowed them down, else of all.
    template <typename Object, typename Shown>
    void DrawShown(CqelTAggr<Object> &list, bool narrowed, Shown shown, Surface &surface) const;
    void DrawBoxes(Surface &surface, const CRect &visible);
    void FollowBand();
    void DrawLines(Surface &surface, const CRect &visible);
    void DrawSelectedBoxes(Surface &surface, const CRect &visible);
    void DrawCurrentLines(Surface &surface);
    void DrawBand(Surface &surface);
    void DrawPageNumbers(Surface &surface, const CRect &visible);
    // The selection band between anchor_point and drag_corner, in document
    // units, ordered.
    CRect Band() const;

    CVorlinView &view;
    bool indexed = false; // this drawing looks its objects up in the spatial index
    std::vector<int> candidates;
};
