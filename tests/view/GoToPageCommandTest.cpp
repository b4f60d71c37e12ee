/*
 * Checks the command that scrolls the window to a numbered page of the sheet. A scripted user
 * interface takes the place of the dialogs: it supplies the page typed in and collects the
 * messages, and the tests then read the view's scroll position. Pages are counted row by row from
 * 1, and a request that is cancelled or out of range has to leave the position alone.
 */
#include "view/GoToPageCommand.h"

#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 sheet of A4 landscape pages in a window of 800 x 600 pixels.
struct Window
{
    Window()
    {
        doc.view = &view;
        view.page_cols = 3;
        view.page_rows = 2;
        // The page counts are set first, because the scroll sizes depend on how large the sheet
        // is.
        view.UpdateScrollSizes();
        view.SetClientSize({800, 600});
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
};

} // namespace

TEST(GoToPageCommand, AsksForThePageAndBringsItsCornerToTheWindowsCorner)
{
    Window window;
    window.view.SetZoom(2, false);
    ScriptedUserInterface ui;
    IntegerPromptFields asked;
    ui.on_integer_prompt = [&](IntegerPromptFields &fields) {
        asked = fields;
        fields.value = 5; // second row, second column
        return true;
    };
    EXPECT_TRUE(window.view.GetCommandState(ID_GO_TO_PAGE).enabled);
    EXPECT_TRUE(window.view.OnCommand(ID_GO_TO_PAGE));
    EXPECT_EQ(asked.caption, "Перейти на страницу");
    EXPECT_EQ(asked.label, "Номер страницы (от 1 до 6):");
    EXPECT_EQ(asked.value, 1);
    // Page 5 on 3 columns is row (5 - 1) / 3 = 1 and column (5 - 1) % 3 = 1, counted from 0. Its
    // corner is at (2970, 2100) in the document, and zoom 2 doubles that for the scroll position.
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{5940, 4200}));
    EXPECT_EQ(window.view.WindowToDocument({0, 0}), (CPoint{2970, 2100}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST(GoToPageCommand, APageTheSheetDoesNotHaveIsRefusedWithAMessage)
{
    // 0 and 7 lie just outside the valid range of 1 to 6.
    for (const int page : {0, 7, -3}) {
        Window window;
        window.view.ScrollToPosition({100, 100});
        ScriptedUserInterface ui;
        EXPECT_FALSE(CGoToPageCommand::GoToPage(window.view, page));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "Страницы " + std::to_string(page) + " нет: страницы листа пронумерованы от 1 до 6.");
        EXPECT_EQ(window.view.ScrollPosition(), (CPoint{100, 100}));
    }
}

TEST(GoToPageCommand, CancelLeavesTheWindowWhereItWas)
{
    Window window;
    window.view.ScrollToPosition({200, 100});
    ScriptedUserInterface ui;
    ui.on_integer_prompt = [](IntegerPromptFields &) { return false; };
    window.view.OnCommand(ID_GO_TO_PAGE);
    EXPECT_EQ(window.view.ScrollPosition(), (CPoint{200, 100}));
}

TEST(GoToPageCommand, TheCurrentPageIsTheOneUnderTheWindowsCentre)
{
    Window window;
    // The left edge is 100 past the first page's width of 2970, so the centre falls in the second
    // column.
    window.view.ScrollToPosition({2970 + 100, 0});
    EXPECT_EQ(CGoToPageCommand::CurrentPage(window.view), 2);
    window.view.ScrollToPosition({window.view.ScrollLimit().cx, window.view.ScrollLimit().cy});
    EXPECT_EQ(CGoToPageCommand::CurrentPage(window.view), 6);
}
