/*
 * Drives the zoom commands by id through the view's OnCommand and GetCommandState, then reads the
 * resulting zoom, scroll position, tool and cursor. Each case builds its own Window, a document
 * and view tied together with a known client size, so that the expected zoom can be worked out by
 * hand from metric units.
 */
#include "view/ZoomCommands.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/ToolCodes.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

namespace {

struct Window
{
    Window()
    {
        doc.view = &view;
        view.SetClientSize({800, 600}); // 2116 x 1587 metric units
    }

    // The document is declared before the view because members are built in that order and the
    // view's initializer takes its address.
    CVorlinDoc doc;
    CVorlinView view{&doc};
};

} // namespace

TEST(ZoomCommands, EveryZoomCommandEndsTheTool)
{
    for (const int id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_DEFAULT, ID_ZOOM_FIT_WINDOW, ID_ZOOM_ALL_OBJECTS,
                         ID_ZOOM_FRAGMENT}) {
        Window window;
        window.view.tool = TOOL_MANDATORY_ATTR;
        EXPECT_TRUE(window.view.GetCommandState(id).enabled) << id;
        EXPECT_TRUE(window.view.OnCommand(id)) << id;
        EXPECT_EQ(window.view.tool, TOOL_NONE) << id;
    }
}

TEST(ZoomCommands, ZoomInAndOutStepByOneAndAHalf)
{
    Window window;
    window.view.OnCommand(ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(window.view.zoom, 1.5);
    window.view.OnCommand(ID_ZOOM_OUT);
    // From 1.5 the first step out returns to 1 and the second gives 1 / 1.5.
    window.view.OnCommand(ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(window.view.zoom, 1 / 1.5);
    window.view.OnCommand(ID_ZOOM_DEFAULT);
    EXPECT_DOUBLE_EQ(window.view.zoom, 1);
}

TEST(ZoomCommands, FragmentIsCheckedWhileArmedWithoutATool)
{
    Window window;
    EXPECT_FALSE(window.view.GetCommandState(ID_ZOOM_FRAGMENT).checked);
    window.view.OnCommand(ID_ZOOM_FRAGMENT);
    EXPECT_EQ(window.view.zoom_mode, 1);
    EXPECT_EQ(window.view.cursor, ViewCursor::Zoom);
    EXPECT_TRUE(window.view.GetCommandState(ID_ZOOM_FRAGMENT).checked);
    // Setting the tool directly leaves zoom_mode at 1, yet the check mark goes away: it needs both
    // the armed mode and no tool. The next command therefore toggles the mode off.
    window.view.tool = TOOL_ENTITY;
    EXPECT_FALSE(window.view.GetCommandState(ID_ZOOM_FRAGMENT).checked);
    window.view.OnCommand(ID_ZOOM_FRAGMENT);
    EXPECT_EQ(window.view.zoom_mode, 0);
    EXPECT_EQ(window.view.cursor, ViewCursor::Arrow);
}

TEST(ZoomCommands, AllObjectsOnAnEmptyDocumentFitsTheWholeScrollRange)
{
    Window window;
    const CSize range = window.view.total_size; // 5940 x 4200
    window.view.OnCommand(ID_ZOOM_ALL_OBJECTS);
    // Ten units are added to each dimension before fitting. The width decides: 2116 / 5950 is
    // 0.3556 against 1587 / 4210 = 0.3770, and the factor 0.95 brings the zoom to about 0.338.
    const double expected = std::min(1587.0 / (range.cy + 10), 2116.0 / (range.cx + 10)) * 0.95;
    EXPECT_DOUBLE_EQ(window.view.zoom, expected);
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{0, 0}));
}

TEST(ZoomCommands, AllObjectsFitsTheBoxesFromTheTopOfTheSheet)
{
    Window window;
    for (const CRect &r : {CRect{1000, 800, 1200, 900}, CRect{1500, 1200, 1800, 1300}}) {
        auto *box = new CBaseRect(&window.view);
        box->point = {r.left, r.top};
        box->size = {r.Width(), r.Height()};
        window.doc.boxes.Add(box);
    }
    // The boxes span 1000 to 1800 across and end at 1300. A margin of 10 goes on the left, right
    // and bottom, but the top is the sheet's edge at 0 and not 790.
    window.view.OnCommand(ID_ZOOM_ALL_OBJECTS);
    // Left 990, right 1810, top 0, bottom 1310.
    const double expected = std::min(1587.0 / 1310, 2116.0 / 820) * 0.95;
    EXPECT_DOUBLE_EQ(window.view.zoom, expected);
    // The height decides, 1587 / 1310 * 0.95 = 1.1509, so the left edge 990 scrolls to 1139 after
    // truncation.
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{static_cast<int>(990 * expected), 0}));
}
