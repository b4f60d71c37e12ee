#pragma once

#include "store/StepToken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Splits an ISO 10303-21 clear-text file into tokens. White space of any kind
// and /* */ comments may stand between tokens. It reads the buffer in place
// and allocates nothing.
class StepLexer
{
public:
    explicit StepLexer(std::string_view text) : text_(text) {}

    // The next token; after an error or the end it keeps returning it.
    // Punctuation, instance names and short integers, most of a file, are
    // lexed here inline; everything else in Scan.
    const StepToken &Next()
    {
        if (token_.kind == StepTokenKind::error || token_.kind == StepTokenKind::end)
            return Scan();
        const std::size_t size = text_.size();
        while (pos_ < size && (text_[pos_] == ' ' || text_[pos_] == '\n'))
            ++pos_;
        if (pos_ >= size)
            return Scan();
        token_.offset = pos_;
        token_.plain = false;
        // Tested in the order of how often they come: an indirect jump
        // on the character mispredicts more than these branches do.
        const char c = text_[pos_];
        StepTokenKind kind;
        if (c == ',') {
            kind = StepTokenKind::comma;
        } else if ((c >= '0' && c <= '9') || c == '#') {
            return ShortNumber() ? token_ : Scan();
        } else if (c == ')') {
            kind = StepTokenKind::close;
        } else if (c == '(') {
            kind = StepTokenKind::open;
        } else if (c == '\'') {
            String();
            return token_;
        } else if (c == '$') {
            kind = StepTokenKind::dollar;
        } else if (c == ';') {
            kind = StepTokenKind::semicolon;
        } else if (c == '=') {
            kind = StepTokenKind::equals;
        } else if (c == '.') {
            Enumeration();
            return token_;
        } else {
            return Scan();
        }
        token_.kind = kind;
        ++pos_;
        return token_;
    }
    const StepToken &Current() const { return token_; }
    // Goes on lexing from pos, which must follow a complete instance: the
    // reader takes the usual ones straight from the buffer.
    void Seek(std::size_t pos)
    {
        pos_ = pos;
        token_.kind = StepTokenKind::semicolon;
    }

    // Line and column of a byte, counting from 1; only line feeds end a line.
    static void LineAndColumn(std::string_view text, std::size_t offset, int &line, int &column);

private:
    // #digits or digits, at most nine of them and ended by a separator:
    // fills the token and returns true; false leaves everything to Scan.
    bool ShortNumber()
    {
        const bool name = text_[pos_] == '#';
        std::size_t p = pos_ + (name ? 1 : 0);
        const std::size_t limit = std::min(text_.size(), p + 9);
        std::uint32_t value = 0;
        const std::size_t start = p;
        while (p < limit && text_[p] >= '0' && text_[p] <= '9')
            value = value * 10 + static_cast<std::uint32_t>(text_[p++] - '0');
        if (p == start || p >= text_.size())
            return false;
        const char next = text_[p];
        if (next != ',' && next != ')' && next != '=' && next != ';')
            return false;
        if (name) {
            if (value == 0)
                return false;
            token_.kind = StepTokenKind::instance_name;
            token_.id = value;
        } else {
            token_.kind = StepTokenKind::integer;
            token_.integer = value;
        }
        token_.text = text_.substr(pos_, p - pos_);
        pos_ = p;
        return true;
    }
    const StepToken &Scan();
    bool SkipSpace(); // false on an unterminated comment (token_ holds the error)
    void Error(const char *reason);
    void Number();
    void String();
    void Keyword();
    void Enumeration();
    void Binary();
    void InstanceName();

    std::string_view text_;
    std::size_t pos_ = 0;
    StepToken token_;
};
