#include "platform/Surface.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

// One call of DrawText with what it must draw and return.
struct DrawTextCase
{
    const char *name;
    std::string text;
    CRect rect;
    unsigned format;
    std::vector<std::string> expected; // the TextOut calls, in order
    // The value DrawText returns, counted from the rectangle's top to the bottom of the last line.
    // It is more than the text's own height when the text is moved down: in a rectangle 10 high, a
    // centred line starts at (10 - 2) / 2 = 4 and gives 6, and one at the bottom starts at 8 and
    // gives 10.
    int height;
};

std::vector<std::string> TextOuts(const RecordingSurface &surface)
{
    std::vector<std::string> out;
    // Finding the word at position 0 is a prefix test. It leaves out calls such as SetTextClip,
    // which have a test of their own.
    for (const std::string &call : surface.calls)
        if (call.rfind("TextOut", 0) == 0)
            out.push_back(call);
    return out;
}

} // namespace

// Rectangles have y upwards: top is the larger value and lines go down.
TEST(SurfaceDrawText, LaysOutLikeGdi)
{
    // Some cases worked through: abcd centred in a width of 10 starts at (10 - 4) / 2 = 3, and
    // right aligned to 20 it starts at 16. The five letters left of a single line without its
    // breaks start at (10 - 5) / 2 = 2, rounded down. An ellipsis takes 3 units, so a width of 6
    // leaves three letters before it. With word breaks, aa bb just fills a width of 5 and cc goes
    // to the next line, 2 lower.
    const DrawTextCase cases[] = {
        {"one line at the top-left", "Person", {0, 0, 20, -10}, DT_LEFT, {"TextOut(0,0,\"Person\")"}, 2},
        {"line breaks go down",
         "ab\ncd\r\nef",
         {0, 0, 20, -10},
         0,
         {"TextOut(0,0,\"ab\")", "TextOut(0,-2,\"cd\")", "TextOut(0,-4,\"ef\")"},
         6},
        {"an empty line still takes its height",
         "a\n\nb",
         {0, 0, 20, -10},
         0,
         {"TextOut(0,0,\"a\")", "TextOut(0,-4,\"b\")"},
         6},
        {"single line ignores breaks",
         "ab\ncd",
         {0, 0, 20, -10},
         DT_SINGLELINE,
         {"TextOut(0,0,\"abcd\")"},
         2},
        {"single line centred on the text without its breaks",
         "ab\r\ncd\re",
         {0, 0, 10, -10},
         DT_SINGLELINE | DT_CENTER,
         {"TextOut(2,0,\"abcde\")"},
         2},
        {"an ellipsis cuts letters, not bytes",
         "абвгдежз",
         {0, 0, 6, -10},
         DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"абв...\")"},
         2},
        {"centred", "abcd", {0, 0, 10, -10}, DT_CENTER, {"TextOut(3,0,\"abcd\")"}, 2},
        {"centred per line",
         "ab\nabcdef",
         {0, 0, 10, -10},
         DT_CENTER,
         {"TextOut(4,0,\"ab\")", "TextOut(2,-2,\"abcdef\")"},
         4},
        {"right aligned", "abcd", {10, 0, 20, -10}, DT_RIGHT, {"TextOut(16,0,\"abcd\")"}, 2},
        {"vertically centred single line",
         "ab",
         {0, 0, 10, -10},
         DT_SINGLELINE | DT_VCENTER,
         {"TextOut(0,-4,\"ab\")"},
         6},
        {"vertical centring needs a single line",
         "ab",
         {0, 0, 10, -10},
         DT_VCENTER,
         {"TextOut(0,0,\"ab\")"},
         2},
        {"bottom single line",
         "ab",
         {0, 0, 10, -10},
         DT_SINGLELINE | DT_BOTTOM,
         {"TextOut(0,-8,\"ab\")"},
         10},
        {"word break at the last blank that fits",
         "aa bb cc",
         {0, 0, 5, -10},
         DT_WORDBREAK,
         {"TextOut(0,0,\"aa bb\")", "TextOut(0,-2,\"cc\")"},
         4},
        {"blanks at a break are dropped",
         "aa   bb",
         {0, 0, 3, -10},
         DT_WORDBREAK,
         {"TextOut(0,0,\"aa\")", "TextOut(0,-2,\"bb\")"},
         4},
        {"a word wider than the rectangle breaks at a character",
         "abcdefg hi",
         {0, 0, 3, -10},
         DT_WORDBREAK,
         {"TextOut(0,0,\"abc\")", "TextOut(0,-2,\"def\")", "TextOut(0,-4,\"g\")", "TextOut(0,-6,\"hi\")"},
         8},
        {"code points, not bytes",
         "Ёжик на",
         {0, 0, 4, -10},
         DT_WORDBREAK,
         {"TextOut(0,0,\"Ёжик\")", "TextOut(0,-2,\"на\")"},
         4},
        {"word break keeps explicit breaks",
         "ab cd\nef",
         {0, 0, 3, -10},
         DT_WORDBREAK,
         {"TextOut(0,0,\"ab\")", "TextOut(0,-2,\"cd\")", "TextOut(0,-4,\"ef\")"},
         6},
        {"word break centres each line",
         "aa bbbb",
         {0, 0, 6, -10},
         DT_WORDBREAK | DT_CENTER,
         {"TextOut(2,0,\"aa\")", "TextOut(1,-2,\"bbbb\")"},
         4},
        {"end ellipsis",
         "abcdefgh",
         {0, 0, 6, -10},
         DT_SINGLELINE | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"abc...\")"},
         2},
        {"end ellipsis leaves a fitting line alone",
         "abc",
         {0, 0, 6, -10},
         DT_SINGLELINE | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"abc\")"},
         2},
        {"ellipsis in a rectangle narrower than itself",
         "abcdef",
         {0, 0, 2, -10},
         DT_SINGLELINE | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"...\")"},
         2},
        {"end ellipsis cuts only the end of the text",
         "abcdef\nabcdefgh",
         {0, 0, 6, -10},
         DT_END_ELLIPSIS,
         {"TextOut(0,0,\"abcdef\")", "TextOut(0,-2,\"abc...\")"},
         4},
        {"with an end ellipsis a long word stays whole",
         "abcdefg hi",
         {0, 0, 3, -10},
         DT_WORDBREAK | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"abcdefg\")", "TextOut(0,-2,\"hi\")"},
         4},
        {"a long last word ends in the ellipsis",
         "hi abcdefg",
         {0, 0, 4, -10},
         DT_WORDBREAK | DT_END_ELLIPSIS,
         {"TextOut(0,0,\"hi\")", "TextOut(0,-2,\"a...\")"},
         4},
        {"empty text draws nothing", "", {0, 0, 10, -10}, 0, {}, 2},
    };
    for (const DrawTextCase &c : cases) {
        RecordingSurface surface(1, 2);
        // A copy, because DrawText takes the rectangle by reference and the original is needed for
        // the comparison below.
        CRect rect = c.rect;
        EXPECT_EQ(surface.DrawText(c.text, rect, c.format), c.height) << c.name;
        EXPECT_EQ(TextOuts(surface), c.expected) << c.name;
        // None of these cases asks for DT_CALCRECT, so the rectangle must come back as it was.
        EXPECT_EQ(rect, c.rect) << c.name;
    }
}

TEST(SurfaceDrawText, ClipsToTheRectangleUnlessNoClip)
{
    RecordingSurface surface(1, 2);
    CRect rect{0, 0, 10, -10};
    surface.DrawText("ab", rect, DT_LEFT);
    // The whole log is compared, so the order counts too: the clip is set before the text is drawn
    // and lifted afterwards, so that it does not affect later output.
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"SetTextClip(0,0,10,-10)", "TextOut(0,0,\"ab\")",
                                                       "SetTextClip(none)"}));

    // The log keeps growing, so the calls of the first drawing must be removed before the second
    // is checked.
    surface.calls.clear();
    surface.DrawText("ab", rect, DT_NOCLIP);
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"TextOut(0,0,\"ab\")"}));
}

TEST(SurfaceDrawText, CalcRectMeasuresWithoutDrawing)
{
    struct Case
    {
        const char *name;
        std::string text;
        unsigned format;
        // The rectangle after the call: left and top stay, while right and bottom are set from the
        // measured text.
        CRect expected;
        int height;
    } const cases[] = {
        {"widest line sets the right edge", "ab\nabcdef\nabc", DT_CALCRECT, {10, 100, 16, 94}, 6},
        {"single line", "ab\ncd", DT_CALCRECT | DT_SINGLELINE, {10, 100, 14, 98}, 2},
        {"wrapped to the width", "aa bb cc dd", DT_CALCRECT | DT_WORDBREAK, {10, 100, 15, 96}, 4},
        {"empty text is one line high", "", DT_CALCRECT, {10, 100, 10, 98}, 2},
    };
    for (const Case &c : cases) {
        RecordingSurface surface(1, 2);
        // Each case starts 6 wide with its top at 100. Three lines, the widest of 6, give a right
        // edge of 10 + 6 = 16 and a bottom of 100 - 3 * 2 = 94. The wrapped text makes two lines
        // of 5, hence 15 and 96.
        CRect rect{10, 100, 16, 0};
        EXPECT_EQ(surface.DrawText(c.text, rect, c.format), c.height) << c.name;
        EXPECT_EQ(rect, c.expected) << c.name;
        // Measuring must not even set the clip.
        EXPECT_TRUE(surface.calls.empty()) << c.name;
    }
}

TEST(RecordingSurface, LogsCallsAndKeepsTheCurrentState)
{
    // Created without sizes, in contrast to the tests above; the last check shows that a character
    // then measures 1 by 1.
    RecordingSurface surface;
    Pen pen;
    pen.width = 2;
    // Selecting a pen returns the one it replaces, here the default pen, as is checked below.
    const Pen old_pen = surface.SelectPen(pen);
    Brush brush{false, RGB(255, 241, 95)};
    surface.SelectBrush(brush);
    LOGFONT font;
    font.lfFaceName = "Arial";
    font.lfHeight = -35;
    font.lfWeight = 400;
    surface.SelectFont(font);
    surface.SetTextColor(RGB(0, 0, 255));
    surface.SetBkMode(TRANSPARENT);
    surface.Rectangle(80, -80, 180, -140);
    // The log writes the alpha value first and then red, green and blue, so 10, 0, 255, 0 appears
    // as #0A00FF00.
    surface.FillTranslucent({80, -80, 180, -140}, ARGB(10, 0, 255, 0));
    surface.Polyline({{0, 0}, {10, -5}});
    surface.TextOut(90, -90, "Person");

    // Opaque colours are logged with red first: 255, 241, 95 becomes #FFF15F.
    EXPECT_EQ(surface.calls, (std::vector<std::string>{
                                 "SelectPen(solid,2,#000000)",
                                 "SelectBrush(#FFF15F)",
                                 "SelectFont(Arial,-35,400)",
                                 "SetTextColor(#0000FF)",
                                 "SetBkMode(transparent)",
                                 "Rectangle(80,-80,180,-140)",
                                 "FillTranslucent(80,-80,180,-140,#0A00FF00)",
                                 "Polyline((0,0),(10,-5))",
                                 "TextOut(90,-90,\"Person\")",
                             }));
    // Besides the log, the surface keeps the selected objects and modes, so a test can ask for the
    // current state without searching the calls.
    EXPECT_EQ(old_pen, Pen{});
    EXPECT_EQ(surface.pen, pen);
    EXPECT_EQ(surface.brush, brush);
    EXPECT_EQ(surface.font, font);
    EXPECT_EQ(surface.text_color, RGB(0, 0, 255));
    EXPECT_EQ(surface.bk_mode, TRANSPARENT);
    // Two letters that take four bytes in UTF-8 still measure 2, because the width goes by
    // characters.
    EXPECT_EQ(surface.GetTextExtent("Ёж"), (CSize{2, 1}));
}
