#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <vector>

class CVorlinDoc;

// Finds the boxes that may meet a rectangle and the lines that may have a
// point in it without looking at the others: a uniform grid of cells over
// the objects, each cell listing the boxes that overlap it and the lines
// with a point in it.
//
// It is rebuilt lazily: MarkStale (the view calls it whenever the document
// is redrawn after a change) or a change in the number of boxes or lines
// makes the next query rebuild it; scrolling and zooming reuse it. Entries
// are indexes into the document's lists, and a caller tests each candidate
// against the object itself, so a stale grid can only miss an object until
// the next redraw, never draw a wrong one.
class CSpatialIndex
{
public:
    void MarkStale()
    {
        stale = true;
        scanned_stale = false;
    }

    // Whether a drawing should look its objects up here. The first drawing
    // after a change tests every object instead: a build costs several such
    // tests, and an edit in progress (a drag) changes the document again
    // before the next drawing. A second drawing of an unchanged document
    // builds and looks up. Called once per drawing.
    bool WorthUsing(const CVorlinDoc &doc);

    // The indexes in doc.boxes (doc.lines) of the candidates for rect
    // (document units), ascending, so list order is kept. False when rect
    // covers so much of the grid that testing every object is cheaper; out
    // is then empty.
    bool BoxCandidates(const CVorlinDoc &doc, const CRect &rect, std::vector<int> &out);
    bool LineCandidates(const CVorlinDoc &doc, const CRect &rect, std::vector<int> &out);

private:
    // Compressed cell lists: the entries of cell c are items[start[c] .. start[c + 1]).
    struct Cells
    {
        std::vector<int> start;
        std::vector<int> items;
        std::vector<std::uint32_t> seen; // per object: the query that last took it
        std::uint32_t query = 0;
    };
    struct CellRange
    {
        int col0, row0, col1, row1;
        long long Count() const { return static_cast<long long>(col1 - col0 + 1) * (row1 - row0 + 1); }
    };

    bool NeedsBuild(const CVorlinDoc &doc) const;
    void Update(const CVorlinDoc &doc);
    void Build(const CVorlinDoc &doc);
    CellRange RangeOf(const CRect &rect) const;
    int CellOf(CPoint point) const;
    bool Collect(Cells &cells, const CRect &rect, std::vector<int> &out) const;

    bool stale = true;
    bool scanned_stale = false; // a drawing tested every object since the change
    int box_count = -1;
    int line_count = -1;
    CRect extent;      // document units covered by the grid
    int cell_size = 1; // document units
    double per_cell = 1;
    int cols = 0;
    int rows = 0;
    Cells boxes;
    Cells lines;
    // Working copies of the last build, kept for their capacity.
    std::vector<CRect> box_rects;
    std::vector<CPoint> line_points;
    std::vector<int> line_starts;
    std::vector<int> next_entry;
};
