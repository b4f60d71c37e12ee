/*
 * Turns drawing calls into SVG text held in memory until Document assembles the picture. Finished
 * elements go to body in drawing order, clip path definitions go to defs, and consecutive LineTo
 * calls wait in path. SVG paints in document order, so code that adds to body or changes the pen
 * calls FlushPath first; otherwise a pending line would cover later shapes or take the wrong
 * stroke. Selecting a pen or brush prepares its attribute text once for the shapes that follow.
 * Incoming y values grow upwards and are negated on output, while frame already has y down.
 */
#include "platform/SvgSurface.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// One pixel of the screen's nominal 96 dpi, in document units (0.1 mm). A
// geometric line is never drawn thinner, as on the screen and in the PNG,
// so that hairlines do not fade away at the picture's natural size; and
// cosmetic widths count in these pixels.
constexpr double nominal_pixel = 254.0 / 96.0;

// SelectPen searches the cached pens one by one and empties the cache when it reaches this size,
// so the bound limits both memory and search time.
constexpr std::size_t max_known_pens = 16;

// Fixed notation with at most two decimals and a point whatever the locale: 2.6458 gives "2.65"
// and 5.0 gives "5". A tiny negative such as -0.001 is first written "-0.00" and trimmed to "-0",
// hence the last test. A value too long for the buffer gives an empty string.
std::string Number(double value)
{
    char text[32];
    const auto [end, status] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    std::string out(text, status == std::errc() ? end : text);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

// The value is inserted as it is, so text from outside must go through Escape first or a quote in
// it would end the attribute.
std::string Attribute(const char *name, const std::string &value)
{
    return std::string(" ") + name + "=\"" + value + '"';
}

std::string Attribute(const char *name, double value)
{
    return Attribute(name, Number(value));
}

// Seven characters and the terminating zero fill the buffer exactly; RGB(255, 128, 0) becomes
// "#FF8000".
std::string Color(COLORREF color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// Rectangles come with top > bottom (y up); the picture's y runs down.
std::string Box(int left, int top, int right, int bottom)
{
    // SVG wants the upper left corner and sizes that are not negative, so the corners may come in
    // either order. Left 10, top -20, right 110, bottom -70 gives x 10, y 20, width 100, height
    // 50.
    return Attribute("x", std::min(left, right)) + Attribute("y", std::min(-top, -bottom)) +
           Attribute("width", std::abs(right - left)) + Attribute("height", std::abs(top - bottom));
}

// XML 1.0 (fifth edition) name characters, without the colon of namespaces.
bool IsNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Characters an XML 1.0 document may contain.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The face is wrapped in single quotes inside a double-quoted attribute, and commas separate
// families, so those three characters are dropped. Escape then deals with '&' and '<'. The generic
// family is the fallback when a viewer lacks the face, and stands alone when nothing is left of
// the name.
std::string FontFamily(const std::string &face)
{
    std::string name;
    for (char c : face)
        if (c != '\'' && c != '"' && c != ',')
            name += c;
    if (name.empty())
        return "sans-serif";
    return "'" + SvgSurface::Escape(name) + "', sans-serif";
}

} // namespace

// Stroke() and Fill() can run in the initializer list because they read the pen and brush of the
// base class, which is constructed before these members.
SvgSurface::SvgSurface(Surface &measure, const CRect &frame, bool printing)
    : MeasuredSurface(measure, printing), frame(frame), stroke(Stroke()), fill(Fill())
{
}

std::string SvgSurface::Escape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = DecodeUtf8(text, pos);
        // Tested before IsXmlChar so that a bad byte leaves a visible mark instead of being
        // dropped like a control character.
        if (c == invalid_code_point) {
            out += "\xEF\xBF\xBD"; // U+FFFD, the replacement character
            continue;
        }
        if (!IsXmlChar(c))
            continue;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Copies the original bytes of the character, from start up to where DecodeUtf8 left
            // pos.
            out.append(text, start, pos - start);
        }
    }
    return out;
}

// For example "2nd item" becomes "_2nd_item", and an empty text becomes "_". Different texts can
// give the same token ("a b" and "a_b"), so ids are made through UniqueId.
std::string SvgSurface::NameToken(const std::string &text)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = DecodeUtf8(text, pos);
        // Applies to the first character alone. One that no name can hold is replaced below and
        // needs no extra prefix.
        if (out.empty() && c != invalid_code_point && IsNameChar(c) && !IsNameStart(c))
            out += '_';
        if (c != invalid_code_point && IsNameChar(c))
            AppendUtf8(out, c);
        else
            out += '_';
    }
    return out.empty() ? "_" : out;
}

// The first use of "Order" keeps that id, the next gets "Order-2", and a number already taken is
// skipped. Groups and clip paths share ids, so an object named "clip-1" cannot clash with a clip
// path.
std::string SvgSurface::UniqueId(const std::string &base)
{
    std::string id = NameToken(base);
    for (int n = 2; ids.count(id) != 0; ++n)
        id = NameToken(base) + '-' + std::to_string(n);
    ids.insert(id);
    return id;
}

// Not a pure read: it writes out the pending path and closes the open groups for good, so an
// EndGroup that arrives later finds no group to close.
std::string SvgSurface::Document(const std::string &title)
{
    FlushPath();
    for (; open_groups > 0; --open_groups)
        body += "</g>\n";
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    // Ten document units make a millimetre: a width of 2970 is written as 297mm. The viewBox keeps
    // the plain units, so coordinates in body need no scaling.
    out +=
        Attribute("width", Number(width / 10.0) + "mm") + Attribute("height", Number(height / 10.0) + "mm");
    out += Attribute("viewBox", std::to_string(frame.left) + ' ' + std::to_string(frame.top) + ' ' +
                                    std::to_string(width) + ' ' + std::to_string(height));
    out += ">\n";
    if (!title.empty())
        out += "<title>" + Escape(title) + "</title>\n";
    if (!defs.empty())
        out += "<defs>\n" + defs + "</defs>\n";
    out += "<rect" + Attribute("x", frame.left) + Attribute("y", frame.top) + Attribute("width", width) +
           Attribute("height", height) + " fill=\"#FFFFFF\"/>\n";
    out += body;
    out += "</svg>\n";
    return out;
}

Pen SvgSurface::SelectPen(const Pen &new_pen)
{
    // Must come before the pen changes, because the pending lines belong to the old pen and
    // FlushPath writes the current stroke.
    FlushPath();
    const Pen old = MeasuredSurface::SelectPen(new_pen);
    // Objects select their pens again for every drawing, from a handful of
    // pens: keep the attributes of the recent ones.
    const auto known =
        std::find_if(strokes.begin(), strokes.end(), [&](const auto &entry) { return entry.first == pen; });
    if (known != strokes.end()) {
        stroke = known->second;
    } else {
        if (strokes.size() >= max_known_pens)
            strokes.clear();
        stroke = Stroke();
        strokes.emplace_back(pen, stroke);
    }
    return old;
}

// No flush is needed here, as a pending path is written without a fill.
Brush SvgSurface::SelectBrush(const Brush &new_brush)
{
    const Brush old = MeasuredSurface::SelectBrush(new_brush);
    fill = Fill();
    return old;
}

std::string SvgSurface::Stroke() const
{
    if (pen.style == PenStyle::Null)
        return " stroke=\"none\"";
    // A cosmetic pen counts pixels: those of the nominal resolution, so that
    // the picture looks alike in every viewer and at every size, as the PNG.
    const bool cosmetic = pen.cosmetic || pen.width == 0;
    // Cosmetic width 0 counts as one pixel and gives 2.65; a geometric width of 1 is raised to the
    // same 2.65, and one of 5 stays 5.
    const double width =
        cosmetic ? std::max(1, pen.width) * nominal_pixel : std::max<double>(pen.width, nominal_pixel);
    std::string out = Attribute("stroke", Color(pen.color)) + Attribute("stroke-width", width);

    // Dash patterns in pen widths, as on the screen.
    std::vector<std::uint32_t> dashes;
    if (pen.style == PenStyle::Dash)
        dashes = {4, 2};
    else if (pen.style == PenStyle::Dot)
        dashes = {1, 2};
    else if (pen.style == PenStyle::UserDash)
        dashes = pen.dashes;
    if (dashes.size() % 2 != 0)
        dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    // An empty or all-zero pattern has nothing to dash and falls through to the solid line. For a
    // Dash pen of width 5 the pattern is "20 10".
    if (std::any_of(dashes.begin(), dashes.end(), [](std::uint32_t d) { return d > 0; })) {
        std::string pattern;
        for (std::uint32_t d : dashes)
            pattern += (pattern.empty() ? "" : " ") + Number(d * width);
        return out + Attribute("stroke-dasharray", pattern);
    }
    // Round caps are for solid lines only. On a dashed line they would lengthen each dash by half
    // a width at both ends and eat into the gaps.
    return out + " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
}

std::string SvgSurface::Fill() const
{
    return brush.hollow ? " fill=\"none\"" : Attribute("fill", Color(brush.color));
}

void SvgSurface::Shape(const std::string &element, const std::string &geometry)
{
    FlushPath();
    body += '<';
    body += element;
    body += geometry;
    body += fill;
    body += stroke;
    body += "/>\n";
}

void SvgSurface::Rectangle(int left, int top, int right, int bottom)
{
    Shape("rect", Box(left, top, right, bottom));
}

void SvgSurface::RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height)
{
    // The ellipse sizes are full diameters while rx and ry are radii, so 20 becomes 10.
    Shape("rect", Box(left, top, right, bottom) + Attribute("rx", std::abs(ellipse_width) / 2.0) +
                      Attribute("ry", std::abs(ellipse_height) / 2.0));
}

void SvgSurface::Ellipse(int left, int top, int right, int bottom)
{
    // Halves are taken in floating point so that an odd extent keeps its centre: top 0 and bottom
    // -51 give cy 25.5 and ry 25.5.
    Shape("ellipse", Attribute("cx", (left + right) / 2.0) + Attribute("cy", -(top + bottom) / 2.0) +
                         Attribute("rx", std::abs(right - left) / 2.0) +
                         Attribute("ry", std::abs(top - bottom) / 2.0));
}

// A new "M" is written when the current position is not where the last line ended. From (0, 0),
// lines to (10, 0) and (10, -5) give "M0 0 L10 0 L10 5".
void SvgSurface::LineTo(int x, int y)
{
    // Lines drawn end to end become one path.
    if (path.empty() || !(path_end == position))
        path += (path.empty() ? "M" : " M") + std::to_string(position.x) + ' ' + std::to_string(-position.y);
    path += " L" + std::to_string(x) + ' ' + std::to_string(-y);
    position = path_end = {x, y};
}

// Clearing path also makes the next LineTo start with a fresh "M", even if it continues from
// path_end.
void SvgSurface::FlushPath()
{
    if (path.empty())
        return;
    body += "<path d=\"";
    body += path;
    body += "\" fill=\"none\"";
    body += stroke;
    body += "/>\n";
    path.clear();
}

void SvgSurface::Polyline(const std::vector<CPoint> &points)
{
    if (points.size() < 2)
        return;
    FlushPath();
    std::string list;
    for (const CPoint &p : points)
        list += (list.empty() ? "" : " ") + std::to_string(p.x) + ',' + std::to_string(-p.y);
    body += "<polyline" + Attribute("points", list) + " fill=\"none\"";
    body += stroke;
    body += "/>\n";
}

void SvgSurface::FillSolidRect(const CRect &rect, COLORREF color)
{
    FlushPath();
    body += "<rect" + Box(rect.left, rect.top, rect.right, rect.bottom) + Attribute("fill", Color(color)) +
            "/>\n";
}

// The colour bytes are repacked because COLORREF keeps red in the lowest byte, while argb keeps
// blue there. An opacity byte of 0x80 is written as 0.5.
void SvgSurface::FillTranslucent(const CRect &rect, std::uint32_t argb)
{
    FlushPath();
    const COLORREF color = RGB((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff);
    body += "<rect" + Box(rect.left, rect.top, rect.right, rect.bottom) + Attribute("fill", Color(color)) +
            Attribute("fill-opacity", (argb >> 24) / 255.0) + "/>\n";
}

void SvgSurface::DrawFocusRect(const CRect &rect)
{
    FlushPath();
    body += "<rect" + Box(rect.left, rect.top, rect.right, rect.bottom) +
            " fill=\"none\" stroke=\"#000000\"" + Attribute("stroke-width", nominal_pixel) +
            Attribute("stroke-dasharray", Number(nominal_pixel) + ' ' + Number(nominal_pixel)) + "/>\n";
}

void SvgSurface::TextOut(int x, int y, const std::string &text)
{
    FlushPath();
    const std::string clip_path = clip.empty() ? std::string() : Attribute("clip-path", "url(#" + clip + ")");
    // Text has no background of its own in SVG, so opaque mode puts a white box of the measured
    // size beneath it, under the same clip.
    if (bk_mode == OPAQUE) {
        const CSize extent = GetTextExtent(text);
        body += "<rect" + Box(x, y, x + extent.cx, y - extent.cy) + " fill=\"#FFFFFF\"" + clip_path + "/>\n";
    }
    // The em size of the font: lfHeight is the character height when
    // negative; otherwise the measuring surface's cell height is scaled by
    // the em-to-cell ratio of the face.
    double size = -font.lfHeight;
    // With a cell height of 40 and a cell of 1150 measured for an em of 1000, the size is 40 *
    // 1000 / 1150 = 34.78.
    if (font.lfHeight >= 0) {
        const int cell = GetTextExtent(" ").cy;
        LOGFONT em_font = font;
        em_font.lfHeight = -1000;
        measure.SelectFont(em_font);
        const int em_cell = measure.GetTextExtent(" ").cy;
        // The real font must be back before GetTextAscent below and any later measurement.
        measure.SelectFont(font);
        size = em_cell > 0 ? cell * 1000.0 / em_cell : cell;
    }
    // SVG places text by its baseline, so the ascent is added to the negated top of the cell.
    std::string attributes = Attribute("x", x) + Attribute("y", -y + GetTextAscent()) +
                             Attribute("font-family", FontFamily(font.lfFaceName)) +
                             Attribute("font-size", size);
    // Rounds to the nearest hundred within 100 to 900: 649 gives 600, 650 gives 700, and 30 is
    // raised to 100. Zero or less means normal.
    const int weight =
        font.lfWeight <= 0 ? FW_NORMAL : std::clamp((font.lfWeight + 50) / 100 * 100, 100, 900);
    if (weight != FW_NORMAL)
        attributes += Attribute("font-weight", weight);
    if (font.lfItalic)
        attributes += " font-style=\"italic\"";
    std::string decoration;
    if (font.lfUnderline)
        decoration = "underline";
    if (font.lfStrikeOut)
        decoration += decoration.empty() ? "line-through" : " line-through";
    if (!decoration.empty())
        attributes += Attribute("text-decoration", decoration);
    // Without xml:space a viewer would collapse runs of spaces, and the text would no longer match
    // its measured width.
    body += "<text" + attributes + Attribute("fill", Color(text_color)) + clip_path +
            " xml:space=\"preserve\">" + Escape(text) + "</text>\n";
}

// Equal rectangles share one definition, so many texts clipped to the same box add a single
// clipPath to defs.
std::string SvgSurface::ClipId(const CRect &rect)
{
    const auto key = std::make_tuple(rect.left, rect.top, rect.right, rect.bottom);
    const auto found = clips.find(key);
    if (found != clips.end())
        return found->second;
    const std::string id = UniqueId("clip-" + std::to_string(clips.size() + 1));
    defs += "<clipPath" + Attribute("id", id) + "><rect" + Box(rect.left, rect.top, rect.right, rect.bottom) +
            "/></clipPath>\n";
    clips.emplace(key, id);
    return id;
}

void SvgSurface::SetTextClip(const CRect *rect)
{
    clip = rect ? ClipId(*rect) : std::string();
}

void SvgSurface::BeginGroup(const std::string &kind, const std::string &name)
{
    // Lines drawn before the group must stay outside it; EndGroup flushes likewise to keep the
    // group's own lines inside.
    FlushPath();
    body += "<g";
    if (!kind.empty())
        body += Attribute("class", Escape(kind));
    if (!name.empty())
        body += Attribute("id", UniqueId(name));
    body += ">\n";
    ++open_groups;
}

void SvgSurface::EndGroup()
{
    // An unmatched call is ignored, since a stray closing tag would make the document malformed.
    if (open_groups == 0)
        return;
    FlushPath();
    body += "</g>\n";
    --open_groups;
}
