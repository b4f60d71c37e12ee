/*
 * Checks a finished layout by geometry: the constructor walks the document's boxes and lines and
 * writes a readable text for each fault into the list for its kind. Boxes are compared first, then
 * each line is tested, and the labels met on the way are gathered with their estimated rectangles.
 * The label checks come after that loop because they need the complete list. Last, the lines are
 * cut into segments and compared in pairs. The document must have its view, whose page size gives
 * the page grid, and later changes to the layout are not followed.
 */
#pragma once

#include "import/TextExtent.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// What a person would object to on the laid-out pages, one line per fault,
// by kind: overlapping boxes, boxes across a page's edge, slanted lines,
// lines across a page's edge, lines through boxes, subtypes not below their
// supertypes, labels on boxes, on lines and on each other, lines drawn over
// each other.
struct LayoutFaults
{
    explicit LayoutFaults(const CVorlinDoc &doc)
    {
        const CVorlinView &view = *doc.view;
        // The view's page sizes are in units ten times as large as the box coordinates: a width of
        // 210 makes page columns of 2100.
        const int page_width = view.page_width * 10;
        const int page_height = view.page_high * 10;
        std::vector<const CBaseRect *> boxes(doc.boxes.begin(), doc.boxes.end());
        std::vector<std::pair<std::string, CRect>> labels; // text and where it lies
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const CBaseRect &a = *boxes[i];
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const CBaseRect &b = *boxes[j];
                // Strict comparisons let boxes touch: one that ends at x 100 and one that starts
                // there do not overlap.
                if (a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() &&
                    b.Top() < a.Bottom())
                    overlaps.push_back(a.name + " / " + b.name);
            }
            // The last unit inside the box decides its page, hence the - 1: with pages 2000 wide,
            // a box from 1900 to 2000 gives 0 for both 1900 / 2000 and 1999 / 2000. The tests for
            // negative values are needed because integer division rounds towards zero and would
            // put -5 on page 0.
            if (a.Left() / page_width != (a.Right() - 1) / page_width ||
                a.Top() / page_height != (a.Bottom() - 1) / page_height || a.Left() < 0 || a.Top() < 0 ||
                a.Right() > view.SheetWidth() || a.Bottom() > view.SheetHeight())
                across_pages.push_back(a.name);
        }
        for (const CConnector *line : doc.lines) {
            const std::string name = line->start_rect->name + " -> " + line->end_rect->name;
            const auto page_of = [&](CPoint p) {
                return std::make_pair(p.x / page_width, p.y / page_height);
            };
            // With no points the predicate is not called, so points[0] is read only when it
            // exists.
            if (std::any_of(line->points.begin(), line->points.end(),
                            [&](CPoint p) { return page_of(p) != page_of(line->points[0]); }))
                lines_across_pages.push_back(name);
            // Written as k + 1 < size() because size() - 1 would wrap round for a line without
            // points.
            for (std::size_t k = 0; k + 1 < line->points.size(); ++k) {
                const CPoint p = line->points[k];
                const CPoint q = line->points[k + 1];
                // Reported per segment, so a line with two slanted segments is listed twice.
                if (p.x != q.x && p.y != q.y)
                    slanted.push_back(name);
                // The box is narrowed on each side so that a line may end on its edge or run along
                // it. A box from 100 to 200 is hit only by a segment that reaches into 102 to 198,
                // in x and in y alike.
                for (const CBaseRect *box : boxes)
                    if (std::min(p.x, q.x) < box->Right() - 1 && std::max(p.x, q.x) > box->Left() + 1 &&
                        std::min(p.y, q.y) < box->Bottom() - 1 && std::max(p.y, q.y) > box->Top() + 1)
                        through_boxes.push_back(name + " through " + box->name);
            }
            // y grows downwards here. The start box is the supertype, and a subtype whose top is
            // level with the supertype's bottom still passes.
            if (line->kind == 'I' && line->start_rect->kind == 'a' && line->end_rect->kind == 'a' &&
                line->end_rect->Top() < line->start_rect->Bottom())
                subtypes_above.push_back(name);
            // The kind is tested before the cast because static_cast checks nothing, and the
            // points because the label is placed relative to the first one.
            if (line->kind == 'N' && !line->points.empty() &&
                !static_cast<const CNormal *>(line)->LabelText().empty()) {
                const std::string text = static_cast<const CNormal *>(line)->LabelText();
                const CPoint at{line->points[0].x + line->label_offset.x,
                                line->points[0].y + line->label_offset.y};
                const CSize size = EstimatedTextExtent(text);
                labels.push_back({text, {at.x, at.y, at.x + size.cx, at.y + size.cy}});
            }
        }
        const auto meet = [](const CRect &a, int left, int top, int right, int bottom) {
            return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
        };
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const auto &[text, rect] = labels[i];
            for (const CBaseRect *box : boxes)
                if (meet(rect, box->Left(), box->Top(), box->Right(), box->Bottom()))
                    labels_on_boxes.push_back(text + " on " + box->name);
            for (const CConnector *line : doc.lines)
                for (std::size_t k = 0; k + 1 < line->points.size(); ++k) {
                    const CPoint p = line->points[k];
                    const CPoint q = line->points[k + 1];
                    // The + 1 gives a straight segment a thickness of one unit. A label with its
                    // top at 50 then meets a horizontal line at y 50, since 50 < 51; without it
                    // that contact would be missed.
                    if (meet(rect, std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1,
                             std::max(p.y, q.y) + 1)) {
                        labels_on_lines.push_back(text + " on " + line->start_rect->name + " -> " +
                                                  line->end_rect->name);
                        // One report for a label and a line is enough, however many segments it
                        // touches; the search goes on with the next line.
                        break;
                    }
                }
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const CRect &other = labels[j].second;
                if (meet(rect, other.left, other.top, other.right, other.bottom))
                    labels_on_labels.push_back(text + " on " + labels[j].first);
            }
        }
        // Lines drawn over each other for a stretch look like one, unless
        // they branch from one box or meet at one, as a tree does.
        struct Piece
        {
            const CConnector *line;
            CPoint a, b;
        };
        std::vector<Piece> pieces;
        for (const CConnector *line : doc.lines)
            for (std::size_t k = 0; k + 1 < line->points.size(); ++k)
                pieces.push_back({line, line->points[k], line->points[k + 1]});
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece &p = pieces[i];
                const Piece &q = pieces[j];
                // Lines with exactly one end in common, start with start or end with end, may run
                // together. Two lines between the same boxes are still compared, and so are A -> B
                // and B -> C, because the start of one is not matched with the end of the other.
                if (p.line == q.line ||
                    (p.line->start_rect == q.line->start_rect) != (p.line->end_rect == q.line->end_rect))
                    continue;
                // The common stretch is the smaller far end minus the larger near end. Segments
                // from 0 to 100 and from 70 to 200 at the same y share 100 - 70 = 30. Separate
                // ones give a negative number, and slanted or differently directed ones stay at 0.
                int shared = 0;
                if (p.a.y == p.b.y && q.a.y == q.b.y && p.a.y == q.a.y)
                    shared = std::min(std::max(p.a.x, p.b.x), std::max(q.a.x, q.b.x)) -
                             std::max(std::min(p.a.x, p.b.x), std::min(q.a.x, q.b.x));
                else if (p.a.x == p.b.x && q.a.x == q.b.x && p.a.x == q.a.x)
                    shared = std::min(std::max(p.a.y, p.b.y), std::max(q.a.y, q.b.y)) -
                             std::max(std::min(p.a.y, p.b.y), std::min(q.a.y, q.b.y));
                // A common stretch of up to 20 units is tolerated.
                if (shared > 20)
                    lines_on_lines.push_back(p.line->start_rect->name + " -> " + p.line->end_rect->name +
                                             " on " + q.line->start_rect->name + " -> " +
                                             q.line->end_rect->name);
            }
    }

    std::vector<std::string> overlaps;
    std::vector<std::string> across_pages;
    std::vector<std::string> slanted;
    std::vector<std::string> lines_across_pages;
    std::vector<std::string> through_boxes;
    std::vector<std::string> subtypes_above;
    std::vector<std::string> labels_on_boxes;
    std::vector<std::string> labels_on_lines;
    std::vector<std::string> labels_on_labels;
    std::vector<std::string> lines_on_lines;
};
