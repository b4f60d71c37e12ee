#include "view/VorlinView.h"

#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "symbols/Simple.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(VorlinView, TotalSizeIsTheZoomedSheetTruncated)
{
    CVorlinView view;
    EXPECT_EQ(view.total_size, (CSize{5940, 4200}));
    view.SetZoom(0.333, false);
    EXPECT_EQ(view.total_size, (CSize{1978, 1398})); // 1978.02 and 1398.6, toward zero
}

TEST(VorlinView, DrawsThePageEdgesThenTheBoxes)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    view.page_cols = 2;
    view.page_rows = 1;
    doc.view = &view;
    auto *box = new CSimple(&view, 0);
    doc.boxes.Add(box);

    RecordingSurface surface;
    view.DrawSheet(surface);

    const std::vector<std::string> grid(surface.calls.begin() + 1, surface.calls.begin() + 7);
    EXPECT_EQ(grid,
              (std::vector<std::string>{"MoveTo(2970,0)", "LineTo(2970,-2100)", "MoveTo(5940,0)",
                                        "LineTo(5940,-2100)", "MoveTo(0,-2100)", "LineTo(5940,-2100)"}));
    EXPECT_NE(std::find(surface.calls.begin() + 7, surface.calls.end(), "Rectangle(80,-80,280,-130)"),
              surface.calls.end());
}
