#include "platform/Surface.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view ellipsis = "...";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits at "\r\n", "\n" and "\r"; a single-line text keeps one line with
// the breaks left out.
std::vector<std::string> SplitParagraphs(const std::string &text, bool single_line)
{
    std::vector<std::string> paragraphs(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            paragraphs.back().push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (!single_line)
            paragraphs.emplace_back();
    }
    return paragraphs;
}

class Layout
{
public:
    Layout(Surface &surface, int width, bool break_words)
        : surface_(surface), width_(width), break_words_(break_words)
    {
    }

    int Width(std::string_view text) { return surface_.GetTextExtent(std::string(text)).cx; }
    bool Fits(std::string_view text) { return Width(text) <= width_; }

    // Breaks one paragraph into lines no wider than the rectangle: at the
    // last blank that lets the line fit, else (a word wider than the
    // rectangle) after the last character that fits, at least one, or after
    // the whole word when words are not to be broken. The blanks at a break
    // belong to neither line.
    void WrapInto(std::string_view paragraph, std::vector<std::string> &lines)
    {
        std::size_t start = 0;
        do {
            std::string_view rest = paragraph.substr(start);
            if (Fits(rest)) {
                lines.emplace_back(rest);
                return;
            }
            std::size_t end = LastFittingWordEnd(rest);
            std::size_t next = end;
            if (end == 0) {
                end = break_words_ ? LastFittingCharacterEnd(rest) : FirstWordEnd(rest);
                next = end;
            }
            lines.emplace_back(rest.substr(0, end));
            while (next < rest.size() && IsBlank(rest[next]))
                ++next;
            start += next;
        } while (start < paragraph.size());
    }

    // Cuts characters off the end until the text and "..." fit.
    std::string WithEndEllipsis(const std::string &line)
    {
        if (Fits(line))
            return line;
        std::size_t keep = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::size_t next = NextCodePoint(line, pos);
            if (!Fits(line.substr(0, next) + std::string(ellipsis)))
                break;
            keep = pos = next;
        }
        return line.substr(0, keep) + std::string(ellipsis);
    }

private:
    // End of the longest run of whole words (trailing blanks left out) that
    // fits; 0 when not even the first word does.
    std::size_t LastFittingWordEnd(std::string_view text)
    {
        std::size_t best = 0;
        std::size_t pos = 0;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        while (pos < text.size()) {
            while (pos < text.size() && !IsBlank(text[pos]))
                ++pos;
            if (!Fits(text.substr(0, pos)))
                break;
            best = pos;
            while (pos < text.size() && IsBlank(text[pos]))
                ++pos;
        }
        return best;
    }

    static std::size_t FirstWordEnd(std::string_view text)
    {
        std::size_t pos = 0;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        while (pos < text.size() && !IsBlank(text[pos]))
            ++pos;
        return pos;
    }

    std::size_t LastFittingCharacterEnd(std::string_view text)
    {
        std::size_t end = NextCodePoint(text, 0);
        for (std::size_t next = end; end < text.size(); end = next) {
            next = NextCodePoint(text, end);
            if (!Fits(text.substr(0, next)))
                break;
        }
        return end;
    }

    Surface &surface_;
    int width_;
    bool break_words_;
};

} // namespace

int Surface::DrawText(const std::string &text, CRect &rect, unsigned format)
{
    const bool single_line = (format & DT_SINGLELINE) != 0;
    const int width = rect.right - rect.left;
    // As in GDI, an end ellipsis keeps words whole: the end of the text is
    // cut with "...", a long word before it is only clipped.
    const bool end_ellipsis = (format & DT_END_ELLIPSIS) != 0;
    Layout layout(*this, width, !end_ellipsis);

    std::vector<std::string> lines;
    for (const std::string &paragraph : SplitParagraphs(text, single_line)) {
        if (!single_line && (format & DT_WORDBREAK) && !paragraph.empty())
            layout.WrapInto(paragraph, lines);
        else
            lines.push_back(paragraph);
    }
    if (end_ellipsis)
        lines.back() = layout.WithEndEllipsis(lines.back());

    const int line_height = GetTextExtent(" ").cy;
    const int text_height = line_height * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::string &line : lines)
            widest = std::max(widest, layout.Width(line));
        rect.right = rect.left + widest;
        rect.bottom = rect.top - text_height;
        return text_height;
    }

    // Only a single line moves vertically, as in GDI.
    int offset = 0;
    int result = text_height;
    if (single_line && (format & DT_VCENTER)) {
        offset = (rect.top - rect.bottom - line_height) / 2;
        result = offset + line_height;
    } else if (single_line && (format & DT_BOTTOM)) {
        offset = rect.top - rect.bottom - line_height;
        result = rect.top - rect.bottom;
    }

    const bool clip = (format & DT_NOCLIP) == 0;
    if (clip)
        SetTextClip(&rect);
    int y = rect.top - offset;
    for (const std::string &line : lines) {
        int x = rect.left;
        if (format & (DT_CENTER | DT_RIGHT)) {
            const int free_width = width - layout.Width(line);
            x += (format & DT_CENTER) ? free_width / 2 : free_width;
        }
        if (!line.empty())
            TextOut(x, y, line);
        y -= line_height;
    }
    if (clip)
        SetTextClip(nullptr);
    return result;
}

void Surface::FrameRectSmooth(const CRect &rect, std::uint32_t argb, double width, PenStyle style)
{
    const COLORREF color = RGB(static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                               static_cast<int>(argb & 0xff));
    const Pen old_pen =
        SelectPen(Pen{style, static_cast<std::int32_t>(std::lround(width)), false, color, {}});
    const Brush old_brush = SelectBrush(Brush{true, RGB(255, 255, 255)});
    Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    SelectBrush(old_brush);
    SelectPen(old_pen);
}
