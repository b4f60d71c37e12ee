#include "platform/Surface.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view ellipsis = "...";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Splits at "\r\n", "\n" and "\r", into views of text.
std::vector<std::string_view> SplitParagraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsLineBreak(c))
            continue;
        paragraphs.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// A line of laid-out text (a view of the text or of a string DrawText
// keeps) and its advance, measured once.
struct Line
{
    std::string_view text;
    int width = -1; // not measured yet
};

class Layout
{
public:
    Layout(Surface &surface, const std::string &text, int width, bool break_words)
        : surface_(surface), text_(text), width_(width), break_words_(break_words)
    {
    }

    // The whole text as it is, a part through one buffer: most texts are
    // one line, and a buffer spares an allocation per part.
    const std::string &String(std::string_view part)
    {
        if (part.data() == text_.data() && part.size() == text_.size())
            return text_;
        buffer_.assign(part);
        return buffer_;
    }

    int Width(std::string_view text) { return surface_.GetTextExtent(String(text)).cx; }
    int Width(Line &line)
    {
        if (line.width < 0)
            line.width = Width(line.text);
        return line.width;
    }

    // Breaks one paragraph into lines no wider than the rectangle: at the
    // last blank that lets the line fit, else (a word wider than the
    // rectangle) after the last character that fits, at least one, or after
    // the whole word when words are not to be broken. The blanks at a break
    // belong to neither line.
    void WrapInto(std::string_view paragraph, std::vector<Line> &lines)
    {
        std::size_t start = 0;
        do {
            std::string_view rest = paragraph.substr(start);
            if (const int width = Width(rest); width <= width_) {
                lines.push_back({rest, width});
                return;
            }
            int width = -1;
            std::size_t end = LastFittingWordEnd(rest, width);
            std::size_t next = end;
            if (end == 0) {
                end = break_words_ ? LastFittingCharacterEnd(rest, width) : FirstWordEnd(rest);
                next = end;
            }
            lines.push_back({rest.substr(0, end), width});
            while (next < rest.size() && IsBlank(rest[next]))
                ++next;
            start += next;
        } while (start < paragraph.size());
    }

    // Cuts characters off the end until the text and "..." fit; the line
    // then shows shortened.
    void EndWithEllipsis(Line &line, std::string &shortened)
    {
        if (Width(line) <= width_)
            return;
        shortened = ellipsis;
        int shortened_width = -1;
        std::string candidate;
        for (std::size_t pos = 0; pos < line.text.size();) {
            const std::size_t next = NextCodePoint(line.text, pos);
            candidate.assign(line.text.substr(0, next));
            candidate += ellipsis;
            const int width = Width(candidate);
            if (width > width_)
                break;
            shortened.swap(candidate);
            shortened_width = width;
            pos = next;
        }
        line = {shortened, shortened_width};
    }

private:
    // End of the longest run of whole words (trailing blanks left out) that
    // fits, and its width; 0 when not even the first word does.
    std::size_t LastFittingWordEnd(std::string_view text, int &best_width)
    {
        std::size_t best = 0;
        std::size_t pos = 0;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        while (pos < text.size()) {
            while (pos < text.size() && !IsBlank(text[pos]))
                ++pos;
            const int width = Width(text.substr(0, pos));
            if (width > width_)
                break;
            best = pos;
            best_width = width;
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

    // At least one character, and its width when measured (-1 if not).
    std::size_t LastFittingCharacterEnd(std::string_view text, int &end_width)
    {
        std::size_t end = NextCodePoint(text, 0);
        end_width = -1;
        for (std::size_t next = end; end < text.size(); end = next) {
            next = NextCodePoint(text, end);
            const int width = Width(text.substr(0, next));
            if (width > width_)
                break;
            end_width = width;
        }
        return end;
    }

    Surface &surface_;
    const std::string &text_;
    int width_;
    bool break_words_;
    std::string buffer_;
};

} // namespace

int Surface::DrawText(const std::string &text, CRect &rect, unsigned format)
{
    const bool single_line = (format & DT_SINGLELINE) != 0;
    const int width = rect.right - rect.left;
    // As in GDI, an end ellipsis keeps words whole: the end of the text is
    // cut with "...", a long word before it is only clipped.
    const bool end_ellipsis = (format & DT_END_ELLIPSIS) != 0;
    Layout layout(*this, text, width, !end_ellipsis);

    std::vector<Line> lines;
    // A single line keeps the text with its breaks left out.
    std::string joined;
    if (single_line) {
        if (std::ranges::any_of(text, IsLineBreak)) {
            std::ranges::remove_copy_if(text, std::back_inserter(joined), IsLineBreak);
            lines.push_back({joined});
        } else {
            lines.push_back({text});
        }
    } else {
        for (const std::string_view paragraph : SplitParagraphs(text)) {
            if ((format & DT_WORDBREAK) && !paragraph.empty())
                layout.WrapInto(paragraph, lines);
            else
                lines.push_back({paragraph});
        }
    }
    std::string shortened;
    if (end_ellipsis)
        layout.EndWithEllipsis(lines.back(), shortened);

    const int line_height = GetTextExtent(" ").cy;
    const int text_height = line_height * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (Line &line : lines)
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
    for (Line &line : lines) {
        int x = rect.left;
        if (format & (DT_CENTER | DT_RIGHT)) {
            const int free_width = width - layout.Width(line);
            x += (format & DT_CENTER) ? free_width / 2 : free_width;
        }
        if (!line.text.empty())
            TextOut(x, y, layout.String(line.text));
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
