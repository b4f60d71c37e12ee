/*
 * Lexes exchange text one token at a time, by position, into one token object that is overwritten
 * as it goes. Next takes the frequent tokens itself and hands the rest to Scan, which skips white
 * space and comments and picks a method by the first character. Those methods start at pos_, leave
 * it just past a good token and fill kind and text, text being a view into the buffer. A failure
 * goes through Error, which turns the token itself into the error, and from then on no further
 * text is read.
 */
#include "store/StepLexer.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

inline bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
inline bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool IsWordStart(char c)
{
    return IsUpper(c) || IsLower(c) || c == '_';
}
inline bool IsWordChar(char c)
{
    return IsWordStart(c) || IsDigit(c);
}
inline bool IsHex(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F');
}

constexpr std::string_view iso_begin = "ISO-10303-21";
constexpr std::string_view iso_end = "END-ISO-10303-21";

} // namespace

void StepLexer::LineAndColumn(std::string_view text, std::size_t offset, int &line, int &column)
{
    const std::string_view before = text.substr(0, offset);
    line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t line_feed = before.rfind('\n');
    column = static_cast<int>(offset - (line_feed == std::string_view::npos ? 0 : line_feed + 1)) + 1;
}

// The token keeps the offset set before, so the error points at the start of the bad token. The
// text only views reason, which therefore has to outlive the token, as a string literal does.
void StepLexer::Error(const char *reason)
{
    token_.kind = StepTokenKind::error;
    token_.text = reason;
}

bool StepLexer::SkipSpace()
{
    const std::size_t size = text_.size();
    for (;;) {
        while (pos_ < size) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
                break;
            ++pos_;
        }
        if (pos_ + 1 >= size || text_[pos_] != '/' || text_[pos_ + 1] != '*')
            return true;
        // Remembers where the comment opens, so that an unclosed one is reported there and not at
        // the end of the text.
        token_.offset = pos_;
        pos_ += 2;
        for (;;) {
            if (pos_ + 1 >= size) {
                Error("комментарий не закрыт");
                return false;
            }
            if (text_[pos_] == '*' && text_[pos_ + 1] == '/') {
                pos_ += 2;
                break;
            }
            ++pos_;
        }
    }
}

const StepToken &StepLexer::Scan()
{
    // An end token with pos_ still 0 is the state before the first token, so only a later one is
    // final. Reaching the end stores size + 1, which is above 0 even for an empty text.
    if (token_.kind == StepTokenKind::error || (token_.kind == StepTokenKind::end && pos_ > 0))
        return token_;
    if (!SkipSpace())
        return token_;
    token_.offset = pos_;
    token_.plain = false;
    if (pos_ >= text_.size()) {
        token_.kind = StepTokenKind::end;
        token_.text = {};
        pos_ = text_.size() + 1; // from now on the end is sticky
        return token_;
    }
    const char c = text_[pos_];
    switch (c) {
    case '(':
        token_.kind = StepTokenKind::open;
        ++pos_;
        break;
    case ')':
        token_.kind = StepTokenKind::close;
        ++pos_;
        break;
    case ',':
        token_.kind = StepTokenKind::comma;
        ++pos_;
        break;
    case ';':
        token_.kind = StepTokenKind::semicolon;
        ++pos_;
        break;
    case '=':
        token_.kind = StepTokenKind::equals;
        ++pos_;
        break;
    case '$':
        token_.kind = StepTokenKind::dollar;
        ++pos_;
        break;
    case '*':
        token_.kind = StepTokenKind::star;
        ++pos_;
        break;
    case '\'':
        String();
        break;
    case '#':
        InstanceName();
        break;
    case '.':
        Enumeration();
        break;
    case '"':
        Binary();
        break;
    default:
        if (IsDigit(c) || c == '+' || c == '-')
            Number();
        else if (IsWordStart(c) || c == '!')
            Keyword();
        else
            Error("недопустимый символ");
    }
    return token_;
}

void StepLexer::Number()
{
    const std::size_t start = pos_;
    const std::size_t size = text_.size();
    bool negative = false;
    if (text_[pos_] == '+' || text_[pos_] == '-') {
        negative = text_[pos_] == '-';
        ++pos_;
    }
    const std::size_t digits = pos_;
    while (pos_ < size && IsDigit(text_[pos_]))
        ++pos_;
    if (pos_ == digits) {
        Error("после знака ожидалась цифра");
        return;
    }
    bool real = false;
    if (pos_ < size && text_[pos_] == '.') {
        real = true;
        ++pos_;
        while (pos_ < size && IsDigit(text_[pos_]))
            ++pos_;
        if (pos_ < size && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
            ++pos_;
            if (pos_ < size && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            const std::size_t exponent = pos_;
            while (pos_ < size && IsDigit(text_[pos_]))
                ++pos_;
            if (pos_ == exponent) {
                Error("в показателе степени нет цифр");
                return;
            }
        }
    }
    // A number must not run into a word or a second point: 12ab, 1.2.3 and 1E5, which lacks the
    // point a real needs, all fail here.
    if (pos_ < size && (IsWordChar(text_[pos_]) || text_[pos_] == '.')) {
        Error("неверная запись числа");
        return;
    }
    token_.text = text_.substr(start, pos_ - start);
    // from_chars takes a minus sign but no plus, so first steps back over the minus only: +12 is
    // parsed from the 1, -12 from the sign.
    const char *first = text_.data() + digits - (negative ? 1 : 0);
    const char *last = text_.data() + pos_;
    if (real) {
        token_.kind = StepTokenKind::real;
        const auto [end, status] = std::from_chars(first, last, token_.real);
        if (status != std::errc() || end != last)
            Error("число вне допустимого диапазона");
    } else if (last - first <= (negative ? 19 : 18)) {
        // Up to 18 digits cannot overflow: the common case, without from_chars.
        token_.kind = StepTokenKind::integer;
        std::int64_t value = 0;
        for (const char *p = text_.data() + digits; p < last; ++p)
            value = value * 10 + (*p - '0');
        token_.integer = negative ? -value : value;
    } else {
        // Here from_chars decides: 9223372036854775807 still fits and one more does not. Leading
        // zeros can bring a small number here as well.
        token_.kind = StepTokenKind::integer;
        const auto [end, status] = std::from_chars(first, last, token_.integer);
        if (status != std::errc() || end != last)
            Error("целое число вне допустимого диапазона");
    }
}

// The token gets the raw text between the apostrophes, with doubled ones and backslash codes left
// in for StepString::Decode. A plain token's raw text already is the value: 'abc' is plain,
// 'it''s' is not.
void StepLexer::String()
{
    const std::size_t size = text_.size();
    const std::size_t start = ++pos_;
    bool plain = true;
    for (;;) {
        if (pos_ >= size) {
            Error("строка не закрыта");
            return;
        }
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '\'') {
            if (pos_ + 1 < size && text_[pos_ + 1] == '\'') {
                plain = false;
                pos_ += 2;
                continue;
            }
            break;
        }
        if (c == '\n') {
            Error("строка не закрыта до конца строки файла");
            return;
        }
        if (c < 0x20 || c >= 0x7f || c == '\\')
            plain = false;
        ++pos_;
    }
    token_.kind = StepTokenKind::string;
    token_.plain = plain;
    token_.text = text_.substr(start, pos_ - start);
    ++pos_;
}

void StepLexer::Keyword()
{
    const char first = text_[pos_];
    // The two ISO words hold hyphens, which the name loop below does not accept, so they are
    // tested before it.
    if (first == 'I' && text_.compare(pos_, iso_begin.size(), iso_begin) == 0) {
        token_.kind = StepTokenKind::iso_begin;
        token_.text = text_.substr(pos_, iso_begin.size());
        pos_ += iso_begin.size();
        return;
    }
    if (first == 'E' && text_.compare(pos_, iso_end.size(), iso_end) == 0) {
        token_.kind = StepTokenKind::iso_end;
        token_.text = text_.substr(pos_, iso_end.size());
        pos_ += iso_end.size();
        return;
    }
    const std::size_t start = pos_;
    if (text_[pos_] == '!') {
        ++pos_;
        if (pos_ >= text_.size() || !IsWordStart(text_[pos_])) {
            Error("после «!» ожидалось имя");
            return;
        }
    }
    while (pos_ < text_.size() && IsWordChar(text_[pos_]))
        ++pos_;
    // Without this test A-1 would come out as the name A followed by the number -1.
    if (pos_ < text_.size() && text_[pos_] == '-') {
        Error("недопустимый символ «-» в имени");
        return;
    }
    token_.kind = StepTokenKind::keyword;
    token_.text = text_.substr(start, pos_ - start);
}

void StepLexer::Enumeration()
{
    const std::size_t start = ++pos_;
    if (pos_ >= text_.size() || !IsWordStart(text_[pos_])) {
        Error("после «.» ожидалось имя перечисления");
        return;
    }
    while (pos_ < text_.size() && IsWordChar(text_[pos_]))
        ++pos_;
    if (pos_ >= text_.size() || text_[pos_] != '.') {
        Error("перечисление не закрыто точкой");
        return;
    }
    token_.kind = StepTokenKind::enumeration;
    token_.text = text_.substr(start, pos_ - start);
    ++pos_;
}

// The text keeps the leading digit and the hex digits after it, without the quotation marks. IsHex
// knows capitals only, so a lower-case a to f ends in the second error below.
void StepLexer::Binary()
{
    const std::size_t start = ++pos_;
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '3') {
        Error("двоичное значение должно начинаться с цифры от 0 до 3");
        return;
    }
    ++pos_;
    while (pos_ < text_.size() && IsHex(text_[pos_]))
        ++pos_;
    if (pos_ >= text_.size() || text_[pos_] != '"') {
        Error("двоичное значение не закрыто или содержит не шестнадцатеричную цифру");
        return;
    }
    token_.kind = StepTokenKind::binary;
    token_.text = text_.substr(start, pos_ - start);
    ++pos_;
}

void StepLexer::InstanceName()
{
    const std::size_t start = ++pos_;
    std::uint64_t id = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        id = id * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
        // Tested after each digit, so id is at most 4294967295 before the next step, and ten times
        // that fits in 64 bits. 4294967295 is accepted, 4294967296 is not.
        if (id > std::numeric_limits<std::uint32_t>::max()) {
            Error("номер экземпляра слишком велик");
            return;
        }
        ++pos_;
    }
    if (pos_ == start) {
        Error("после «#» ожидался номер экземпляра");
        return;
    }
    if (pos_ < text_.size() && IsWordChar(text_[pos_])) {
        Error("неверный номер экземпляра");
        return;
    }
    if (id == 0) {
        Error("номер экземпляра должен быть больше нуля");
        return;
    }
    token_.kind = StepTokenKind::instance_name;
    token_.id = id;
    // start is past the #, so one is taken off to keep the sign in the text: messages then show
    // #12 and not 12.
    token_.text = text_.substr(start - 1, pos_ - start + 1);
}
