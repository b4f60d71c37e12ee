/*
 * Checks the page setup dialog: first the validation of its fields, then what the command does
 * with them. Sizes are typed as text in millimetres, while the sheet is measured in tenths of a
 * millimetre. The command fills the fields from the view and, on OK, writes page size, page counts
 * and margins back to it, after which the sheet and scroll sizes follow.
 */
#include "view/PageSetupFields.h"

#include "export/DiagramBuilder.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"

#include <gtest/gtest.h>

TEST(PageSetup, OkChecksThePageAndWhatTheMarginsLeaveOfIt)
{
    struct Case
    {
        const char *name;
        const char *height;
        const char *width;
        // In the order top, bottom, left, right.
        PageMargins margins;
        const char *message; // empty: accepted
    };
    // Top and bottom are taken from the height, left and right from the width: 50 - 11 - 10 leaves
    // 29, which is too little, and so is 50 - 15 - 15 = 20. The last two cases need arithmetic
    // wider than 32 bits: 210 - 4000000000 would otherwise wrap round to a positive number and
    // pass.
    const Case cases[] = {
        {"a height of 40", "40", "297", {0, 0, 0, 0}, "Неверная высота страницы"},
        {"a height that is no number", "abc", "297", {0, 0, 0, 0}, "Неверная высота страницы"},
        {"a width of 49", "210", "49", {0, 0, 0, 0}, "Неверная ширина страницы"},
        {"170 left of 210", "210", "297", {20, 20, 0, 0}, ""},
        {"29 left of the height", "50", "297", {11, 10, 0, 0}, "Неверные вертикальные отступы "},
        {"20 left of a width of 50", "210", "50", {0, 0, 15, 15}, "Неверные горизонтальные отступы "},
        {"side margins are judged against the width only", "50", "297", {0, 0, 15, 15}, ""},
        {"negative margins widen the page", "50", "50", {-2000000000, -2000000000, 0, 0}, ""},
        {"huge margins", "210", "297", {2000000000, 2000000000, 0, 0}, "Неверные вертикальные отступы "},
    };
    for (const Case &c : cases) {
        ScriptedUserInterface ui;
        // The order is height, width, margins, then the two page counts, which play no part in
        // these cases.
        const PageSetupFields fields{c.height, c.width, c.margins, 1, 1};
        const bool accepted = AcceptPageSetup(fields);
        EXPECT_EQ(accepted, std::string(c.message).empty()) << c.name;
        if (accepted) {
            EXPECT_TRUE(ui.messages.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
    }
}

TEST(PageSetup, PagesAlongXAreRowsSoThreeByOneIsThreePagesHigh)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    PageSetupFields offered;
    ui.on_page_setup = [&](PageSetupFields &fields) {
        offered = fields;
        fields.height_text = "297";
        fields.width_text = "210";
        fields.page_rows = 3;
        fields.page_cols = 1;
        fields.margins = {5, 6, 7, 8};
        return true;
    };
    int redraws = 0;
    d.view.on_redraw = [&] { ++redraws; };
    d.view.page_rows = 2;
    d.view.page_cols = 4;

    ASSERT_TRUE(d.view.OnCommand(ID_PAGE_SETUP));

    EXPECT_EQ(offered.height_text, "210");
    EXPECT_EQ(offered.width_text, "297");
    EXPECT_EQ(offered.page_rows, 2);
    EXPECT_EQ(offered.page_cols, 4);
    EXPECT_EQ(d.view.page_high, 297);
    EXPECT_EQ(d.view.page_width, 210);
    // Three rows of 297 mm make 8910 tenths of a millimetre, and the single column of 210 mm makes
    // 2100.
    EXPECT_EQ(d.view.SheetHeight(), 3 * 2970);
    EXPECT_EQ(d.view.SheetWidth(), 2100);
    EXPECT_EQ(d.view.total_size, (CSize{2100, 8910}));
    EXPECT_TRUE(d.doc.modified);
    EXPECT_EQ(redraws, 1);

    // The margins stay with the view for the next time.
    ui.on_page_setup = [&](PageSetupFields &fields) {
        offered = fields;
        return false;
    };
    // The dialog is opened again and cancelled just to see what it is offered.
    ASSERT_TRUE(d.view.OnCommand(ID_PAGE_SETUP));
    EXPECT_EQ(offered.margins.top, 5);
    EXPECT_EQ(offered.margins.bottom, 6);
    EXPECT_EQ(offered.margins.left, 7);
    EXPECT_EQ(offered.margins.right, 8);
    EXPECT_EQ(offered.page_rows, 3);
}

TEST(PageSetup, CancelChangesNothing)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    ui.on_page_setup = [](PageSetupFields &fields) {
        // A height of 100 would pass the check, so it is the cancel that keeps it out.
        fields.height_text = "100";
        fields.page_rows = 5;
        return false;
    };
    ASSERT_TRUE(d.view.OnCommand(ID_PAGE_SETUP));
    EXPECT_EQ(d.view.page_high, 210);
    EXPECT_EQ(d.view.page_rows, 2);
    EXPECT_FALSE(d.doc.modified);
}
