/*
 * Checks how CVorlinView joins a document to the zooming view: the size of the sheet, the order of
 * drawing, the modified flag and the reset for a new document. Input is fed straight into the
 * mouse handlers, and drawing goes to a RecordingSurface whose call strings are compared. Where a
 * document takes part, the view gets its address and doc.view is set to point back.
 */
#include "view/VorlinView.h"

#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "symbols/Simple.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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

    // Call 0 is skipped. Calls 1 to 6 are three MoveTo/LineTo pairs: the right edges of the two
    // pages at 2970 and 5940, then the bottom edge of the single row. Drawing units have y
    // negative downwards, hence -2100.
    const std::vector<std::string> grid(surface.calls.begin() + 1, surface.calls.begin() + 7);
    EXPECT_EQ(grid,
              (std::vector<std::string>{"MoveTo(2970,0)", "LineTo(2970,-2100)", "MoveTo(5940,0)",
                                        "LineTo(5940,-2100)", "MoveTo(0,-2100)", "LineTo(5940,-2100)"}));
    // The search starts after the grid, so a box drawn before the page edges would not be found.
    EXPECT_NE(std::find(surface.calls.begin() + 7, surface.calls.end(), "Rectangle(80,-80,280,-130)"),
              surface.calls.end());
}

TEST(VorlinView, EveryPressMarksTheDocumentModified)
{
    for (const bool right : {false, true}) {
        CVorlinDoc doc;
        CVorlinView view(&doc);
        doc.view = &view;
        int told = 0;
        doc.on_modified_changed = [&] { ++told; };
        MouseInput press;
        press.point = {5000, 5000}; // nothing there
        if (right)
            view.OnRButtonDown(press);
        else
            view.OnLButtonDown(press);
        EXPECT_TRUE(doc.modified);
        EXPECT_EQ(told, 1);
        view.OnLButtonDown(press);
        EXPECT_EQ(told, 1); // told only when the flag changes
    }
}

TEST(VorlinView, ANewDocumentStartsAtZoomOneInTheTopLeftCorner)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    view.SetClientSize({400, 300});
    view.SetZoom(3, false);
    view.ScrollToPosition({900, 700});
    view.tool = 7;
    view.line_in_progress = std::make_unique<CConnector>(&view);
    // The fragment mode is armed after SetZoom, because SetZoom ends that mode and the reset to 0
    // would then prove nothing.
    view.ToggleZoomFragment();
    view.OnInitialUpdate();
    EXPECT_DOUBLE_EQ(view.zoom, 1);
    EXPECT_EQ(view.ScrollPosition(), (CPoint{0, 0}));
    EXPECT_EQ(view.tool, 0);
    EXPECT_EQ(view.line_in_progress, nullptr);
    EXPECT_EQ(view.zoom_mode, 0);
}

TEST(VorlinView, AQuickSecondClickStillStartsTheFragmentBand)
{
    CVorlinView view;
    view.SetClientSize({400, 300});
    view.ToggleZoomFragment();
    MouseInput click;
    click.window_point = {40, 30};
    // The second press of a quick pair arrives as a double click instead of a button-down, so this
    // handler has to set the band's first corner.
    view.OnLButtonDblClk(click);
    click.window_point = {140, 90};
    view.OnLButtonUp(click);
    // The band is 100 x 60 pixels in a window of 400 x 300. The width limits the zoom: 400 / 100 *
    // 0.95 is about 3.8.
    EXPECT_GT(view.zoom, 2);
    EXPECT_EQ(view.zoom_mode, 0);
}
