/*
 * Checks the SVG text that SvgSurface produces from drawing calls. The calls give y as negative
 * numbers going down the sheet, the markup shows them positive, and one unit is 0.1 mm. The
 * fixture hands the surface a RecordingSurface to measure with, so text sizes are fixed and do not
 * depend on installed fonts. A test draws, then asks Document for the finished string and searches
 * it for fragments. Escape and NameToken need no surface and are run straight from tables of
 * cases.
 */
#include "platform/SvgSurface.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The search resumes one character after the start of each match, so overlapping matches would
// count too. The fragments passed here, such as "<path", cannot overlap themselves.
std::size_t Count(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

// A 100 x 50 mm picture of the sheet from (100, 200); text is 10 units a
// character and 30 a line, with the baseline at the bottom of the line.
class SvgSurfaceTest : public ::testing::Test
{
protected:
    // The order of these two matters: svg is built with measure, and members are constructed in
    // the order they are declared.
    RecordingSurface measure{10, 30};
    SvgSurface svg{measure, CRect{100, 200, 1100, 700}};
};

} // namespace

TEST(SvgSurfaceText, EscapesMarkupAndDropsWhatXmlCannotCarry)
{
    // The literals around \xff are split because b is a hex digit and would otherwise be read as
    // part of the escape. In the markup case each mark is escaped once; a result such as &amp;lt;
    // would mean that a replacement had been escaped again.
    const struct
    {
        const char *name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain", "Person", "Person"},
        {"markup", "a<b> & \"c\" 'd'", "a&lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;"},
        {"Cyrillic stays as it is", "Книга №1", "Книга №1"},
        {"controls go, tab and line ends stay", std::string("a\x01\x1f\tb\n", 6), "a\tb\n"},
        {"a stray byte becomes U+FFFD",
         "a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SvgSurface::Escape(c.text), c.expected) << c.name;
}

TEST(SvgSurfaceText, NameTokensAreXmlNames)
{
    // A character that is allowed inside a name but not at its start gets an underscore in front,
    // so 2nd keeps its 2. One that is not allowed at all is replaced one for one, which gives two
    // underscores for the >& in a b<c>&d. An empty text still yields a name of one character.
    const struct
    {
        const char *name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"an identifier", "Book_2", "Book_2"},
        {"Cyrillic letters are name letters", "Код_ISBN", "Код_ISBN"},
        {"blanks and markup become underscores", "a b<c>&d", "a_b_c__d"},
        {"a digit cannot start a name", "2nd", "_2nd"},
        {"nor a hyphen", "-x", "_-x"},
        {"a colon is the namespace mark", "a:b", "a_b"},
        {"a mark at the start is replaced, not led", "\"q\"", "_q_"},
        {"empty", "", "_"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SvgSurface::NameToken(c.text), c.expected) << c.name;
}

TEST_F(SvgSurfaceTest, DocumentIsTheFrameInMillimetresOnAWhiteSheet)
{
    const std::string out = svg.Document("Библиотека & <фонд>");
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // document starts with the XML declaration.
    EXPECT_EQ(
        out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0),
        0u);
    // The frame is 1000 x 500 units of 0.1 mm. The viewBox starts at the frame's own corner, so
    // shapes keep their sheet positions and need no shift.
    EXPECT_TRUE(Contains(out, "width=\"100mm\" height=\"50mm\" viewBox=\"100 200 1000 500\""));
    EXPECT_TRUE(Contains(out, "<title>Библиотека &amp; &lt;фонд&gt;</title>"));
    EXPECT_TRUE(Contains(out, "<rect x=\"100\" y=\"200\" width=\"1000\" height=\"500\" fill=\"#FFFFFF\"/>"));
    // The closing tag and its line end are 7 characters.
    EXPECT_EQ(out.substr(out.size() - 7), "</svg>\n");
}

TEST_F(SvgSurfaceTest, ShapesTakeThePenAndBrushAtSheetPositions)
{
    svg.SelectPen(Pen{PenStyle::Solid, 3, false, RGB(255, 0, 0), {}});
    svg.SelectBrush(Brush{false, RGB(255, 255, 225)});
    // From -250 to -350 becomes y 250 and height 100.
    svg.Rectangle(150, -250, 350, -350);
    svg.SelectBrush(Brush{true});
    // The bounds 400 to 420 and -300 to -320 give the centre 410, 310 and radii of 10.
    svg.Ellipse(400, -300, 420, -320);
    const std::string out = svg.Document("");
    EXPECT_TRUE(Contains(out, "<rect x=\"150\" y=\"250\" width=\"200\" height=\"100\" fill=\"#FFFFE1\" "
                              "stroke=\"#FF0000\" stroke-width=\"3\" stroke-linecap=\"round\" "
                              "stroke-linejoin=\"round\"/>"));
    EXPECT_TRUE(Contains(out, "<ellipse cx=\"410\" cy=\"310\" rx=\"10\" ry=\"10\" fill=\"none\""));
}

TEST_F(SvgSurfaceTest, PensOfEveryKind)
{
    // A pixel of 96 dpi is 254 / 96 = 2.65 units, so a cosmetic pattern of 3 and 2 becomes 7.94
    // and 5.29. Other patterns are multiplied by the pen width: a dash is 4 widths with a gap of
    // 2, which is 20 and 10 for width 5. An odd pattern is written twice, so that dashes and gaps
    // keep alternating.
    const struct
    {
        const char *name;
        Pen pen;
        std::string stroke;
    } cases[] = {
        {"a hairline is one pixel of 96 dpi", Pen{PenStyle::Solid, 1, false, 0, {}}, "stroke-width=\"2.65\""},
        {"width 0 is one pixel", Pen{PenStyle::Solid, 0, false, 0, {}}, "stroke-width=\"2.65\""},
        {"a cosmetic pen counts pixels", Pen{PenStyle::Solid, 2, true, 0, {}}, "stroke-width=\"5.29\""},
        {"and so does its dash pattern", Pen{PenStyle::UserDash, 1, true, 0, {3, 2}},
         "stroke-width=\"2.65\" stroke-dasharray=\"7.94 5.29\""},
        {"dashes in pen widths", Pen{PenStyle::Dash, 5, false, 0, {}},
         "stroke-width=\"5\" stroke-dasharray=\"20 10\""},
        {"dots", Pen{PenStyle::Dot, 4, false, 0, {}}, "stroke-width=\"4\" stroke-dasharray=\"4 8\""},
        {"an odd pattern repeats", Pen{PenStyle::UserDash, 3, false, 0, {1, 2, 3}},
         "stroke-dasharray=\"3 6 9 3 6 9\""},
        {"the null pen", Pen{PenStyle::Null, 3, false, 0, {}}, "stroke=\"none\""},
    };
    for (const auto &c : cases) {
        // Each case gets its own surfaces, so a stroke found in the output can only come from that
        // case's pen.
        RecordingSurface measure;
        SvgSurface surface(measure, CRect{0, 0, 100, 100});
        surface.SelectPen(c.pen);
        surface.Polyline({{0, 0}, {10, -10}});
        EXPECT_TRUE(Contains(surface.Document(""), c.stroke)) << c.name << "\n" << surface.Document("");
    }
}

TEST_F(SvgSurfaceTest, LinesDrawnEndToEndBecomeOnePath)
{
    svg.MoveTo(0, 0);
    svg.LineTo(100, 0);
    svg.LineTo(100, -100);
    // A move to a new place adds an M to the same path instead of starting another element.
    svg.MoveTo(300, -300);
    svg.LineTo(400, -300);
    // Any other shape ends the path, since elements are painted in document order. The next line
    // therefore opens a second path.
    svg.Rectangle(0, 0, 1, 1);
    svg.MoveTo(500, -500);
    svg.LineTo(600, -500);
    const std::string out = svg.Document("");
    EXPECT_TRUE(Contains(out, "<path d=\"M0 0 L100 0 L100 100 M300 300 L400 300\" fill=\"none\""));
    EXPECT_TRUE(Contains(out, "<path d=\"M500 500 L600 500\""));
    EXPECT_EQ(Count(out, "<path"), 2u);
}

TEST_F(SvgSurfaceTest, TextStaysTextOnItsBaseline)
{
    LOGFONT font;
    font.lfFaceName = "Arial";
    font.lfHeight = -35;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    svg.SelectFont(font);
    svg.SetTextColor(RGB(0, 0, 255));
    svg.SetBkMode(TRANSPARENT);
    // SVG places text by its baseline, so y is the top 300 plus the ascent 30. The two blanks in a
    // row survive only because of xml:space="preserve".
    svg.TextOut(200, -300, "Книга <A&B>  #2");
    const std::string out = svg.Document("");
    EXPECT_TRUE(Contains(out,
                         "<text x=\"200\" y=\"330\" font-family=\"'Arial', sans-serif\" font-size=\"35\" "
                         "font-weight=\"700\" font-style=\"italic\" fill=\"#0000FF\" "
                         "xml:space=\"preserve\">Книга &lt;A&amp;B&gt;  #2</text>"))
        << out;
    // The font is passed on to the measuring surface too, or extents would belong to a different
    // font from the one written.
    EXPECT_EQ(measure.font, font);
}

TEST_F(SvgSurfaceTest, OpaqueTextHasItsCellFilledWhite)
{
    // No background mode is set here, so this also fixes opaque as the default. The cell is 3
    // characters of 10 by one line of 30, and it comes before the text so as not to cover it.
    svg.TextOut(200, -300, "abc");
    EXPECT_TRUE(Contains(svg.Document(""),
                         "<rect x=\"200\" y=\"300\" width=\"30\" height=\"30\" fill=\"#FFFFFF\"/>\n"
                         "<text x=\"200\" y=\"330\""));
}

TEST_F(SvgSurfaceTest, ClippedTextSharesOneClipPathPerRectangle)
{
    const CRect cell{200, -300, 300, -350};
    svg.SetTextClip(&cell);
    svg.TextOut(200, -300, "one");
    svg.SetTextClip(nullptr);
    svg.TextOut(200, -400, "free");
    // The same rectangle returns after the clip was lifted, and has to find its earlier clipPath
    // again instead of defining clip-2.
    svg.SetTextClip(&cell);
    svg.TextOut(200, -320, "two");
    const std::string out = svg.Document("");
    EXPECT_EQ(Count(out, "<clipPath"), 1u);
    EXPECT_TRUE(
        Contains(out, "<clipPath id=\"clip-1\"><rect x=\"200\" y=\"300\" width=\"100\" height=\"50\"/>"));
    EXPECT_EQ(Count(out, "clip-path=\"url(#clip-1)\""), 4u); // two texts and their backgrounds
}

TEST_F(SvgSurfaceTest, GroupsCarryTheKindAndAUniqueId)
{
    svg.BeginGroup("entity", "Книга");
    svg.Rectangle(0, 0, 10, -10);
    svg.EndGroup();
    // Ids must be unique within an XML document, so the second group of this name gets the suffix
    // -2.
    svg.BeginGroup("entity", "Книга");
    svg.EndGroup();
    svg.BeginGroup("note", "a \"note\"");
    svg.EndGroup();
    // An empty name gives a group without an id. This group and the next are left open on purpose:
    // Document has to close them, which the equal counts of opening and closing tags confirm.
    svg.BeginGroup("attribute", "");
    svg.BeginGroup("entity", "left open");
    const std::string out = svg.Document("");
    EXPECT_TRUE(Contains(out, "<g class=\"entity\" id=\"Книга\">\n<rect"));
    EXPECT_TRUE(Contains(out, "<g class=\"entity\" id=\"Книга-2\">\n</g>"));
    EXPECT_TRUE(Contains(out, "<g class=\"note\" id=\"a__note_\">"));
    EXPECT_TRUE(Contains(out, "<g class=\"attribute\">"));
    EXPECT_EQ(Count(out, "<g "), Count(out, "</g>"));
}

TEST_F(SvgSurfaceTest, MeasuresThroughTheOtherSurface)
{
    // Five Cyrillic letters measure 50, not 100: characters are counted, not their UTF-8 bytes.
    EXPECT_EQ(svg.GetTextExtent("Книга"), (CSize{50, 30}));
    EXPECT_EQ(svg.GetTextAscent(), 30);
    // The test selects no font itself, so the recorded SelectFont comes from svg. The size is
    // checked first because back() needs a non-empty list.
    EXPECT_TRUE(measure.calls.size() >= 1 && measure.calls.back().rfind("SelectFont", 0) == 0);
}
