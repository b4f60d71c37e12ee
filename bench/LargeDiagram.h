/*
 * Builds a document of entities on a grid in memory, with the lines between them and a view over
 * it, for drawing benchmarks to paint. The constructor sizes the page grid and the window, then
 * places the entities, and only then draws the lines, because a line is laid out from the edges of
 * two finished boxes. Zooming changes only the view, and the count of visible objects reads the
 * view's current window, so it belongs after the zoom it should describe.
 */
#pragma once

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <string>
#include <vector>

// The window of the drawing benchmarks.
constexpr int window_width = 1920;
constexpr int window_height = 1080;

// Entities on a grid (300 x 250 units apart), each joined by an attribute line to its right
// neighbour and, when lines_down, another to the one below.
struct LargeDiagram
{
    LargeDiagram(int columns, int rows, bool lines_down)
    {
        doc.view = &view;
        // The whole pages the grid fills plus one for the rest: 200 columns give 60000 / 2970 =
        // 20, so 21 pages across.
        view.page_cols = columns * 300 / 2970 + 1;
        view.page_rows = rows * 250 / 2100 + 1;
        view.UpdateScrollSizes();
        view.SetClientSize({window_width, window_height});
        std::vector<CEntity *> grid;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                auto *entity = new CEntity(&view, false);
                entity->name = "Сущность" + std::to_string(grid.size());
                entity->id = 20 + static_cast<int>(grid.size());
                entity->point = {col * 300 + 50, row * 250 + 50};
                doc.boxes.Add(entity);
                grid.push_back(entity);
            }
        const auto join = [&](CEntity *from, CEntity *to, std::vector<CPoint> points) {
            auto *line = new CNormal(&view, doc.lines.GetSize() % 3 == 0);
            line->name = "атрибут" + std::to_string(doc.lines.GetSize());
            line->start_rect = from;
            line->end_rect = to;
            line->points = std::move(points);
            from->attached_lines.Add(line);
            to->attached_lines.Add(line);
            doc.lines.Add(line);
        };
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                CEntity *box = grid[row * columns + col];
                // The last column wraps round to the first of its row, so every entity starts one
                // line to the right and there are as many of these lines as entities.
                CEntity *right = grid[row * columns + (col + 1) % columns];
                join(box, right,
                     {{box->Right(), box->Top() + 30},
                      {box->Right() + 50, box->Top() + 30},
                      {box->Right() + 50, right->Top() + 70},
                      {right->Left(), right->Top() + 70}});
                if (lines_down) {
                    CEntity *below = grid[((row + 1) % rows) * columns + col];
                    join(box, below,
                         {{box->Left() + 150, box->Bottom()}, {below->Left() + 150, below->Top()}});
                }
            }
    }

    // The boxes that meet the window and the lines with a point in it.
    int VisibleObjects() const
    {
        const CRect r = view.VisibleRect();
        const auto inside = [&](CPoint p) {
            return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
        };
        int count = 0;
        for (const CBaseRect *box : doc.boxes)
            count += box->Left() <= r.right && box->Right() >= r.left && box->Top() <= r.bottom &&
                     box->Bottom() >= r.top;
        for (const CConnector *line : doc.lines)
            count += std::any_of(line->points.begin(), line->points.end(), inside);
        return count;
    }

    // Zoomed in on about thirty objects in the middle of the sheet.
    void ZoomInOnTheMiddle()
    {
        view.SetZoom(4.2, false);
        // The scroll position is in zoomed units, so the zoom has to be set first and is read back
        // from the view.
        view.ScrollToPosition({static_cast<int>(view.SheetWidth() / 2 * view.zoom),
                               static_cast<int>(view.SheetHeight() / 2 * view.zoom)});
    }

    // Declared before the view, which takes its address; the view is also destroyed first.
    CVorlinDoc doc;
    CVorlinView view{&doc};
};
