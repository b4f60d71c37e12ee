/*
 * Turns each drawing call into one line of text appended to calls, in the order the calls arrive.
 * State setters also store the new value and hand back the old one, so drawing code that saves and
 * restores its pen, brush or font works as on a real device. The Describe, Color and number
 * helpers fix the text format, and tests compare against it literally, so a change to them changes
 * the expected strings.
 */
#include "support/RecordingSurface.h"

#include "platform/TextCodec.h"

#include <cstdio>
#include <utility>

namespace {

// Joins with commas and no spaces: {80, -80} becomes "80,-80".
std::string Numbers(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values) {
        if (!out.empty())
            out += ',';
        out += std::to_string(value);
    }
    return out;
}

std::string RectText(const CRect &rect)
{
    return Numbers({rect.left, rect.top, rect.right, rect.bottom});
}

} // namespace

RecordingSurface::RecordingSurface(int char_width, int line_height)
    : char_width(char_width), line_height(line_height)
{
}

// The opening bracket is part of the comparison, so the name must match in full: Of("Line") does
// not return "LineTo(1,2)".
std::vector<std::string> RecordingSurface::Of(const std::string &operation) const
{
    std::vector<std::string> out;
    for (const std::string &call : calls)
        if (call.compare(0, operation.size() + 1, operation + "(") == 0)
            out.push_back(call);
    return out;
}

std::string RecordingSurface::Color(COLORREF color)
{
    // Room for '#', six hex digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

std::string RecordingSurface::Describe(const Pen &pen)
{
    // Indexed by the numeric value of PenStyle, so the order here must follow the enumerators, and
    // a new style needs an entry.
    static const char *const styles[] = {"solid", "dash", "dot", "userdash", "null"};
    std::string out = std::string(styles[static_cast<int>(pen.style)]) + ',' + std::to_string(pen.width) +
                      ',' + Color(pen.color);
    if (pen.cosmetic)
        out += ",cosmetic";
    if (!pen.dashes.empty()) {
        out += ",{";
        for (std::size_t i = 0; i < pen.dashes.size(); ++i)
            out += (i ? "," : "") + std::to_string(pen.dashes[i]);
        out += '}';
    }
    return out;
}

std::string RecordingSurface::Describe(const Brush &brush)
{
    // A hollow brush hides its colour, so two hollow brushes with different colours log the same
    // text.
    return brush.hollow ? "hollow" : Color(brush.color);
}

std::string RecordingSurface::Describe(const LOGFONT &font)
{
    std::string out =
        font.lfFaceName + ',' + std::to_string(font.lfHeight) + ',' + std::to_string(font.lfWeight);
    if (font.lfItalic)
        out += ",italic";
    if (font.lfUnderline)
        out += ",underline";
    if (font.lfStrikeOut)
        out += ",strikeout";
    return out;
}

Pen RecordingSurface::SelectPen(const Pen &new_pen)
{
    calls.push_back("SelectPen(" + Describe(new_pen) + ")");
    // Stores the new pen and returns the previous one in a single step; the other state setters do
    // likewise.
    return std::exchange(pen, new_pen);
}

Brush RecordingSurface::SelectBrush(const Brush &new_brush)
{
    calls.push_back("SelectBrush(" + Describe(new_brush) + ")");
    return std::exchange(brush, new_brush);
}

LOGFONT RecordingSurface::SelectFont(const LOGFONT &new_font)
{
    calls.push_back("SelectFont(" + Describe(new_font) + ")");
    return std::exchange(font, new_font);
}

COLORREF RecordingSurface::SetTextColor(COLORREF color)
{
    calls.push_back("SetTextColor(" + Color(color) + ")");
    return std::exchange(text_color, color);
}

int RecordingSurface::SetBkMode(int mode)
{
    // Any mode other than TRANSPARENT is logged as opaque, while bk_mode keeps the exact value
    // passed.
    calls.push_back(std::string("SetBkMode(") + (mode == TRANSPARENT ? "transparent" : "opaque") + ")");
    return std::exchange(bk_mode, mode);
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom)
{
    calls.push_back("Rectangle(" + Numbers({left, top, right, bottom}) + ")");
}

void RecordingSurface::RoundRect(int left, int top, int right, int bottom, int ellipse_width,
                                 int ellipse_height)
{
    calls.push_back("RoundRect(" + Numbers({left, top, right, bottom, ellipse_width, ellipse_height}) + ")");
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom)
{
    calls.push_back("Ellipse(" + Numbers({left, top, right, bottom}) + ")");
}

void RecordingSurface::MoveTo(int x, int y)
{
    calls.push_back("MoveTo(" + Numbers({x, y}) + ")");
    // MoveTo and LineTo keep position up to date; Polyline and the shape calls leave it alone.
    position = {x, y};
}

void RecordingSurface::LineTo(int x, int y)
{
    calls.push_back("LineTo(" + Numbers({x, y}) + ")");
    position = {x, y};
}

void RecordingSurface::Polyline(const std::vector<CPoint> &points)
{
    std::string out = "Polyline(";
    // The comma goes before each point but the first: two points give "Polyline((0,0),(10,5))".
    for (std::size_t i = 0; i < points.size(); ++i)
        out += (i ? ",(" : "(") + Numbers({points[i].x, points[i].y}) + ")";
    calls.push_back(out + ")");
}

void RecordingSurface::FillSolidRect(const CRect &rect, COLORREF color)
{
    calls.push_back("FillSolidRect(" + RectText(rect) + "," + Color(color) + ")");
}

void RecordingSurface::FillTranslucent(const CRect &rect, std::uint32_t argb)
{
    // Room for '#', eight hex digits and the closing zero. The padding keeps a leading zero alpha
    // visible, as in "#00FFFFFF".
    char color[10];
    std::snprintf(color, sizeof color, "#%08X", static_cast<unsigned>(argb));
    calls.push_back("FillTranslucent(" + RectText(rect) + "," + color + ")");
}

void RecordingSurface::DrawFocusRect(const CRect &rect)
{
    calls.push_back("DrawFocusRect(" + RectText(rect) + ")");
}

void RecordingSurface::FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style)
{
    char color[10];
    std::snprintf(color, sizeof color, "#%08X", static_cast<unsigned>(argb));
    char text[32];
    // %g drops trailing zeros: 2.0 is logged as "2" and 1.5 as "1.5".
    std::snprintf(text, sizeof text, "%g", width);
    // This pen exists only to reuse the style names of Describe. Its text, such as
    // "dash,0,#000000", is cut at the first comma, leaving "dash".
    const std::string pen = Describe(Pen{style, 0, false, 0, {}});
    calls.push_back("FrameRectSmooth(" + RectText(rect) + "," + color + "," + text + "," +
                    pen.substr(0, pen.find(',')) + ")");
}

void RecordingSurface::TextOut(int x, int y, const std::string &text)
{
    calls.push_back("TextOut(" + Numbers({x, y}) + ",\"" + text + "\")");
}

CSize RecordingSurface::GetTextExtent(const std::string &text)
{
    // Counts code points, not bytes: with char_width 8 and line_height 16, a text of two Cyrillic
    // letters takes four bytes but measures 16 by 16. An empty text has width 0 and still the full
    // line height.
    return {static_cast<std::int32_t>(CodePointCount(text)) * char_width, line_height};
}

void RecordingSurface::SetTextClip(const CRect *rect)
{
    // A null rect means no clipping and is logged as "none". The clip is not stored, so the log is
    // its only trace.
    calls.push_back("SetTextClip(" + (rect ? RectText(*rect) : std::string("none")) + ")");
}

void RecordingSurface::BeginGroup(const std::string &kind, const std::string &name)
{
    calls.push_back("BeginGroup(" + kind + "," + name + ")");
}

void RecordingSurface::EndGroup()
{
    calls.push_back("EndGroup()");
}
