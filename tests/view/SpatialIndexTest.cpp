/*
 * Checks the spatial index against plain scans of a document's boxes and lines. A query either
 * fills a list with positions in the document's list, which must include every object the
 * rectangle meets, or returns false to leave the work to a scan. The index keeps state between
 * calls: it notices a list that has grown, but an object changed in place is seen only after
 * MarkStale. WorthUsing depends on that state too, answering false once after a change and true on
 * the next call.
 */
#include "view/SpatialIndex.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The members must stay in this order, because view is built from the address of doc. The
// constructor body then closes the circle by giving doc its view.
struct Sheet
{
    Sheet() { doc.view = &view; }

    // Neither this nor Line tells the index about the new object, so the tests also exercise how
    // it notices growth by itself.
    CBaseRect &Box(int left, int top, int width, int height)
    {
        auto *box = new CBaseRect(&view);
        box->point = {left, top};
        box->size = {width, height};
        doc.boxes.Add(box);
        return *box;
    }

    CConnector &Line(std::vector<CPoint> points)
    {
        auto *line = new CConnector(&view);
        line->points = std::move(points);
        doc.lines.Add(line);
        return *line;
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    CSpatialIndex index;
};

bool Meets(const CBaseRect &box, const CRect &r)
{
    // Edges count as inside, so a box that ends at x = 100 meets a rectangle that starts at 100.
    return box.Left() <= r.right && box.Right() >= r.left && box.Top() <= r.bottom && box.Bottom() >= r.top;
}

// Only the points are tested. A line that crosses the rectangle with no point in it is not
// demanded of the index.
bool HasPointIn(const CConnector &line, const CRect &r)
{
    for (const CPoint &p : line.points)
        if (r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom)
            return true;
    return false;
}

} // namespace

TEST(SpatialIndex, CandidatesHoldEveryObjectInARectangleInListOrder)
{
    Sheet sheet;
    // The fixed seed repeats the same layout on each run of one build. Other standard libraries
    // may give another layout, so the checks below must hold for any.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-2000, 40000);
    std::uniform_int_distribution<int> extent(10, 600);
    for (int i = 0; i < 3000; ++i) {
        sheet.Box(place(random), place(random), extent(random), extent(random));
        const CPoint start{place(random), place(random)};
        sheet.Line({start, {start.x + extent(random), start.y}, {start.x + extent(random), start.y + 900}});
    }
    std::vector<int> boxes;
    std::vector<int> lines;
    for (int round = 0; round < 200; ++round) {
        const CPoint corner{place(random), place(random)};
        const CRect rect{corner.x, corner.y, corner.x + extent(random) * 3, corner.y + extent(random) * 2};
        ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, rect, boxes));
        ASSERT_TRUE(sheet.index.LineCandidates(sheet.doc, rect, lines));
        // The binary searches below need ascending lists, and the later rounds reuse these
        // vectors, so each query has to replace what the last one left.
        EXPECT_TRUE(std::is_sorted(boxes.begin(), boxes.end()));
        EXPECT_TRUE(std::adjacent_find(boxes.begin(), boxes.end()) == boxes.end());
        // Far fewer candidates than objects, and none missing.
        EXPECT_LT(boxes.size(), 200u);
        std::vector<int> missing;
        for (int i = 0; i < sheet.doc.boxes.GetSize(); ++i)
            if (Meets(*sheet.doc.boxes[i], rect) && !std::binary_search(boxes.begin(), boxes.end(), i))
                missing.push_back(i);
        for (int i = 0; i < sheet.doc.lines.GetSize(); ++i)
            if (HasPointIn(*sheet.doc.lines[i], rect) && !std::binary_search(lines.begin(), lines.end(), i))
                missing.push_back(-i - 1);
        EXPECT_TRUE(missing.empty()) << "round " << round << ": " << missing.size() << " missing";
    }
}

TEST(SpatialIndex, ARectangleOverMostOfTheObjectsIsLeftToAScan)
{
    Sheet sheet;
    for (int i = 0; i < 100; ++i)
        sheet.Box(i * 300, i * 200, 200, 100);
    // Starting with entries shows that a refused query still empties the list.
    std::vector<int> out{1, 2};
    EXPECT_FALSE(sheet.index.BoxCandidates(sheet.doc, {-10, -10, 40000, 40000}, out));
    EXPECT_TRUE(out.empty());
}

TEST(SpatialIndex, AnEmptyDocumentOrARectangleBesideEverythingHasNoCandidates)
{
    Sheet sheet;
    std::vector<int> out;
    // True with an empty list means that nothing is there; false would ask the caller to scan.
    EXPECT_TRUE(sheet.index.BoxCandidates(sheet.doc, {0, 0, 100, 100}, out));
    EXPECT_TRUE(out.empty());
    sheet.Box(0, 0, 100, 100);
    EXPECT_TRUE(sheet.index.BoxCandidates(sheet.doc, {500, 500, 600, 600}, out));
    EXPECT_TRUE(out.empty());
}

TEST(SpatialIndex, FollowsAddedBoxesAndMovesMarkedStale)
{
    Sheet sheet;
    // The boxes lie at y 0 to 100, far above the window that starts at y 5000, so the first query
    // finds none.
    for (int i = 0; i < 50; ++i)
        sheet.Box(i * 1000, 0, 100, 100);
    std::vector<int> out;
    const CRect window{20000, 5000, 20500, 5500};
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, window, out));
    EXPECT_TRUE(out.empty());

    // A box added: the list grew, so the grid is rebuilt.
    sheet.Box(20100, 5100, 100, 100);
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, window, out));
    EXPECT_EQ(out, (std::vector<int>{50}));

    // A box moved: found once the grid is marked stale.
    sheet.doc.boxes[3]->point = {20200, 5200};
    // The move leaves the list at 51 boxes, so its length gives no sign of the change and the mark
    // is needed.
    sheet.index.MarkStale();
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, window, out));
    EXPECT_EQ(out, (std::vector<int>{3, 50}));
}

TEST(SpatialIndex, TheFirstDrawingAfterAChangeTestsEveryObjectAndTheNextLooksUp)
{
    Sheet sheet;
    for (int i = 0; i < 50; ++i)
        sheet.Box(i * 1000, 0, 100, 100);
    // Never built: the first drawing scans, the second builds.
    EXPECT_FALSE(sheet.index.WorthUsing(sheet.doc));
    EXPECT_TRUE(sheet.index.WorthUsing(sheet.doc));
    std::vector<int> out;
    // Box 20 spans x 20000 to 20100; its neighbours start at 19000 and 21000, so it alone meets
    // the window.
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, {20000, 0, 20500, 500}, out));
    EXPECT_EQ(out, (std::vector<int>{20}));
    EXPECT_TRUE(sheet.index.WorthUsing(sheet.doc));

    // A drag: every drawing follows a change, and scans.
    for (int step = 0; step < 3; ++step) {
        sheet.doc.boxes[3]->point.x += 10;
        sheet.index.MarkStale();
        EXPECT_FALSE(sheet.index.WorthUsing(sheet.doc)) << "step " << step;
    }
    // Nothing has changed since the last step's call, so this second call in a row says yes.
    EXPECT_TRUE(sheet.index.WorthUsing(sheet.doc));

    // A box added without a mark is a change too.
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, {20000, 0, 20500, 500}, out));
    sheet.Box(20100, 100, 100, 100);
    EXPECT_FALSE(sheet.index.WorthUsing(sheet.doc));
    EXPECT_TRUE(sheet.index.WorthUsing(sheet.doc));
    ASSERT_TRUE(sheet.index.BoxCandidates(sheet.doc, {20000, 0, 20500, 500}, out));
    EXPECT_EQ(out, (std::vector<int>{20, 50}));
}
