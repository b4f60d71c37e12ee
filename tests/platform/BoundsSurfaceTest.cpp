/*
 * Runs short drawing sequences on a BoundsSurface and compares the box it has gathered with the
 * expected one, or with nullopt when nothing was drawn. The drawing calls take negative y down the
 * sheet while the box counts it positive, so y -200 comes back as 200.
 */
#include "platform/BoundsSurface.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <functional>

TEST(BoundsSurface, CoversWhatIsDrawnInSheetCoordinates)
{
    const struct
    {
        const char *name;
        std::function<void(Surface &)> draw;
        std::optional<CRect> expected;
    } cases[] = {
        {"nothing", [](Surface &) {}, std::nullopt},
        {"a rectangle with the one-unit pen", [](Surface &s) { s.Rectangle(100, -200, 300, -250); },
         CRect{99, 199, 301, 251}},
        {"a wide pen reaches half its width out",
         [](Surface &s) {
             s.SelectPen(Pen{PenStyle::Solid, 6, false, 0, {}});
             s.Polyline({{0, 0}, {100, -50}});
         },
         CRect{-3, -3, 103, 53}},
        {"a fill has no outline",
         [](Surface &s) {
             s.FillSolidRect(CRect{10, -10, 20, -40}, 0);
         },
         CRect{10, 10, 20, 40}},
        {"lines from the current point",
         [](Surface &s) {
             // A null pen adds no margin, yet the line still counts: it gives right 40 and bottom
             // 500, the ellipse left and top -10.
             s.SelectPen(Pen{PenStyle::Null, 0, false, 0, {}});
             s.MoveTo(0, -500);
             s.LineTo(40, -500);
             s.Ellipse(-10, 10, 10, -10);
         },
         CRect{-10, -10, 40, 500}},
        {"text is its measured cell", [](Surface &s) { s.TextOut(100, -100, "abcd"); },
         CRect{100, 100, 140, 130}},
        {"clipped text is cut to the clip",
         [](Surface &s) {
             const CRect clip{0, -100, 120, -200};
             s.SetTextClip(&clip);
             s.TextOut(100, -100, "abcd");
             s.TextOut(500, -100, "outside");
         },
         CRect{100, 100, 120, 130}},
    };
    for (const auto &c : cases) {
        // Characters are 10 wide and 30 high here, so "abcd" at (100,-100) covers 100 to 140 by
        // 100 to 130.
        RecordingSurface measure(10, 30);
        BoundsSurface bounds(measure);
        c.draw(bounds);
        EXPECT_EQ(bounds.Bounds(), c.expected) << c.name;
    }
}
