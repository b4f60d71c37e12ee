/*
 * Checks how the sheet is cut into printed pages. Each page is printed to a surface that records
 * the drawing calls as text, and the tests compare those texts. A box belongs to the page that
 * holds its top-left corner, and a line is printed when its two ends are on the same page; the
 * rest is reported by name. Document coordinates grow downwards while the recorded ones have y
 * negated, so a box at y 4500 is drawn at -4500.
 */
#include "view/PagePrinter.h"

#include "export/DiagramBuilder.h"
#include "model/GlobalOptions.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A 2 x 3 sheet of A4 landscape pages (297 x 210 mm): page 1 is the top-left,
// page 2 beside it, page 6 the bottom-right.
class PagePrinterTest : public ::testing::Test
{
protected:
    PagePrinterTest()
    {
        diagram.view.page_cols = 2;
        diagram.view.page_rows = 3;
        diagram.doc.shema_name = "Библиотека";
        diagram.doc.shema_ver = 7;
        // A fixed date keeps the header the same from day to day.
        printer.date = "05.03.2026";
    }

    RecordingSurface Print(int page)
    {
        // The 10 is the width of a character, from which the expected header positions are worked
        // out.
        RecordingSurface surface(10, 30);
        surface.printing = true;
        printer.PrintPage(surface, page);
        return surface;
    }

    CEntity &EntityAt(const std::string &name, int x, int y)
    {
        CEntity &entity = diagram.Entity(name, 0);
        entity.point = {x, y};
        return entity;
    }

    DiagramBuilder diagram;
    // Declared after the diagram because it is built from the diagram's view.
    CPagePrinter printer{diagram.view};
};

} // namespace

TEST_F(PagePrinterTest, PagesRunRowByRowWithTheHeaderOnPageOneOnly)
{
    EXPECT_EQ(printer.PageCount(), 6);
    EXPECT_EQ(printer.Header(), "Библиотека - Ver:7 (05.03.2026)");
    // The header is 31 characters of 10 units: it ends 297 + 190 units in.
    EXPECT_EQ(Print(1).Of("TextOut"),
              (Calls{"TextOut(177,0,\"Библиотека - Ver:7 (05.03.2026)\")", "TextOut(2920,0,\"1\")"}));
    // The number sits on each page's top edge, 5 mm left of its right edge.
    const Calls numbers[] = {{},
                             {},
                             {"TextOut(5890,0,\"2\")"},
                             {"TextOut(2920,-2100,\"3\")"},
                             {"TextOut(5890,-2100,\"4\")"},
                             {"TextOut(2920,-4200,\"5\")"},
                             {"TextOut(5890,-4200,\"6\")"}};
    // Page 3 starts the second row, so its y is -2100; page 2 ends at 5940, which puts its number
    // at 5940 - 50 = 5890.
    for (int page = 2; page <= 6; ++page)
        EXPECT_EQ(Print(page).Of("TextOut"), numbers[page]) << "page " << page;
}

TEST_F(PagePrinterTest, HeaderAndNumberAreInTheSimpleTypesFontTheNumberInBlack)
{
    diagram.doc.default_font[CLASS_SIMPLE].lfFaceName = "Tahoma";
    // Page 4 has no header, so the calls for its number come first.
    const Calls first = Print(4).calls;
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 4),
              (Calls{"SelectFont(Tahoma,-35,400)", "SetTextColor(#000000)", "TextOut(5890,-2100,\"4\")",
                     "SetTextColor(#000000)"}));
    const Calls calls = Print(1).calls;
    const auto header =
        std::find(calls.begin(), calls.end(), "TextOut(177,0,\"Библиотека - Ver:7 (05.03.2026)\")");
    ASSERT_NE(header, calls.end());
    // The font is chosen before the header and not again before the number, so both are written in
    // it.
    EXPECT_EQ(*(header - 1), "SelectFont(Tahoma,-35,400)");
    EXPECT_EQ(*(header + 1), "SetTextColor(#000000)");
    EXPECT_EQ(*(header + 2), "TextOut(2920,0,\"1\")");
}

TEST_F(PagePrinterTest, ALongHeaderStartsAtThePageEdge)
{
    diagram.doc.shema_name = std::string(60, 'x');
    // 81 characters of 10 units, ending at 487, would start at 487 - 810 = -323, so the start is
    // held at 0.
    EXPECT_EQ(Print(1).Of("TextOut").front(),
              "TextOut(0,0,\"" + std::string(60, 'x') + " - Ver:7 (05.03.2026)\")");
}

TEST_F(PagePrinterTest, APageShowsItsBoxesAndTheLinesWithinIt)
{
    CEntity &first = EntityAt("Книга", 100, 100);   // page 1
    CEntity &beside = EntityAt("Автор", 1500, 900); // page 1
    CEntity &last = EntityAt("Фонд", 3500, 4500);   // page 6
    EntityAt("Читатель", 2970, 2100);               // page 4: a corner on a boundary goes right and down
    // Both ends are on page 1, so this line is printed there. The next one runs from page 1 to
    // page 6 and appears on neither.
    diagram.Attribute(first, "автор", beside);
    diagram.Attribute(first, "фонд", last);

    const auto boxes_on = [&](int page) { return Print(page).Of("BeginGroup"); };
    EXPECT_EQ(boxes_on(1),
              (Calls{"BeginGroup(entity,Книга)", "BeginGroup(entity,Автор)", "BeginGroup(attribute,)"}));
    EXPECT_EQ(boxes_on(4), (Calls{"BeginGroup(entity,Читатель)"}));
    EXPECT_EQ(boxes_on(6), (Calls{"BeginGroup(entity,Фонд)"}));
    for (int page : {2, 3, 5})
        EXPECT_EQ(boxes_on(page), Calls{}) << "page " << page;

    // The box of page 6 is drawn at its place on the sheet.
    EXPECT_EQ(Print(6).Of("Rectangle"), Calls{"Rectangle(3500,-4500,3700,-4600)"});
}

TEST_F(PagePrinterTest, NamesWhatNoPagePrints)
{
    CEntity &first = EntityAt("Книга", 100, 100);  // page 1
    CEntity &second = EntityAt("Автор", 500, 500); // page 1
    CEntity &right = EntityAt("Фонд", 3500, 100);  // page 2
    // Two pages of 2970 end at 5940, so 7000 is past the sheet.
    CEntity &off = EntityAt("Вне", 7000, 100);     // beyond the sheet's right edge
    diagram.Attribute(first, "автор", second);
    diagram.Attribute(first, "фонд", right);
    diagram.Inherit(off, first);
    // Boxes are listed before lines. The attribute between the two boxes of page 1 is missing
    // because it does get printed.
    EXPECT_EQ(
        printer.Unprinted(),
        (std::vector<std::string>{
            "entity \"Вне\" (off the sheet) is printed on no page",
            "attribute \"фонд\" from entity \"Книга\" (page 1) to entity \"Фонд\" (page 2) is printed on no "
            "page: page references carry a line to another page",
            "inheritance \"\" from entity \"Вне\" (off the sheet) to entity \"Книга\" (page 1) is printed on "
            "no page: page references carry a line to another page"}));
}

TEST_F(PagePrinterTest, SelectedObjectsKeepTheirPrintedSelectionLook)
{
    // Selects the older of two selection looks, the one that fills with the tooltip background.
    const FlagScope old_colour(new_select_color, false);
    CEntity &entity = EntityAt("Книга", 100, 100);
    entity.selected = true;
    const Calls calls = Print(1).calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "SelectBrush(" + RecordingSurface::Color(tooltip_background) + ")"),
              calls.end());
}

TEST_F(PagePrinterTest, PrintAreaIsThePageWithRoomOverItsEdges)
{
    EXPECT_EQ(printer.PrintArea(1), (CRect{0, 0, 3088, 2185}));
    // Page 6 starts at (2970, 4200) and has the same size as page 1, 3088 by 2185, which is 118
    // wider and 85 higher than the page itself. Here y is not negated.
    EXPECT_EQ(printer.PrintArea(6), (CRect{2970, 4200, 6058, 6385}));
    EXPECT_TRUE(printer.Landscape());
    diagram.view.page_width = 210;
    diagram.view.page_high = 297;
    EXPECT_FALSE(printer.Landscape());
}

TEST(PagePrinter, TodayIsADayMonthYearDate)
{
    // Today's date changes, so only its form can be checked.
    EXPECT_TRUE(std::regex_match(CPagePrinter::Today(), std::regex(R"(\d\d\.\d\d\.\d{4})")));
}
