/*
 * Splits EXPRESS source into tokens, one per call of Next. A call first passes over blanks and
 * comments, then chooses the kind of token by its first character. Advance alone moves the
 * position, which keeps line and column in step with it. Make cuts the text out of the source as a
 * view, so the source has to outlive its tokens. Errors come back as Bad tokens, not as
 * exceptions.
 */
#include "import/ExpressLexer.h"

#include <cctype>

namespace {

// The cast is needed: std::isalpha is undefined for a negative value, and that is what a UTF-8
// byte above 127 becomes where char is signed.
bool IsWordStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Longest first, so that ":=:" is not read as ":=" and ":".
constexpr std::string_view signs[] = {":<>:", ":=:", "<*", "**", "||", ":=", "<>", "<=", ">=", "(", ")",
                                      "[",    "]",   "{",  "}",  ",",  ";",  ":",  "=",  "<",  ">", "+",
                                      "-",    "*",   "/",  ".",  "\\", "?",  "|",  "#",  "&",  "@"};

} // namespace

bool ExpressLexer::SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string ExpressLexer::Upper(std::string_view word)
{
    std::string upper(word);
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// A count that reaches past the end of the source stops at the end.
void ExpressLexer::Advance(std::size_t count)
{
    for (std::size_t i = 0; i < count && pos_ < source_.size(); ++i) {
        if (source_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(source_[pos_]) & 0xC0) != 0x80) {
            ++column_; // a column per character, not per UTF-8 byte
        }
        ++pos_;
    }
}

// The token runs from start to the current position, so the characters must be consumed first, and
// line and column saved before that.
ExpressLexer::Token ExpressLexer::Make(Kind kind, std::size_t start, int line, int column) const
{
    Token token;
    token.kind = kind;
    token.text = source_.substr(start, pos_ - start);
    token.offset = start;
    token.line = line;
    token.column = column;
    return token;
}

// Leaves bad with its default kind, End, unless a block comment is still open at the end of the
// source.
void ExpressLexer::SkipBlanksAndComments(Token &bad)
{
    while (pos_ < source_.size()) {
        const char c = source_[pos_];
        if (std::isspace(static_cast<unsigned char>(c))) {
            Advance(1);
        } else if (source_.compare(pos_, 2, "--") == 0) {
            while (pos_ < source_.size() && source_[pos_] != '\n')
                Advance(1);
        } else if (source_.compare(pos_, 2, "(*") == 0) {
            const std::size_t start = pos_;
            const int line = line_, column = column_;
            int depth = 0;
            // The first pass meets the opener itself and brings depth to 1. Both marks are taken
            // two characters at a time, so "(*)" does not close itself. "(* a (* b *) c *)" goes
            // through the depths 1, 2, 1, 0.
            do {
                if (source_.compare(pos_, 2, "(*") == 0) {
                    ++depth;
                    Advance(2);
                } else if (source_.compare(pos_, 2, "*)") == 0) {
                    --depth;
                    Advance(2);
                } else {
                    Advance(1);
                }
            } while (depth > 0 && pos_ < source_.size());
            if (depth > 0) {
                bad = Make(Kind::Bad, start, line, column);
                // Only the opener stays as the text: the parser's Fail recognises it and reports
                // something unclosed, where it would otherwise quote the rest of the source.
                bad.text = "(*";
                return;
            }
        } else {
            return;
        }
    }
}

ExpressLexer::Token ExpressLexer::Next()
{
    Token bad;
    SkipBlanksAndComments(bad);
    if (bad.kind == Kind::Bad)
        return bad;
    const std::size_t start = pos_;
    const int line = line_, column = column_;
    if (pos_ >= source_.size())
        return Make(Kind::End, start, line, column);
    const char c = source_[pos_];
    if (IsWordStart(c)) {
        while (pos_ < source_.size() && IsWordChar(source_[pos_]))
            Advance(1);
        return Make(Kind::Word, start, line, column);
    }
    if (IsDigit(c)) {
        while (pos_ < source_.size() && IsDigit(source_[pos_]))
            Advance(1);
        if (pos_ + 1 < source_.size() && source_[pos_] == '.' && IsDigit(source_[pos_ + 1])) {
            Advance(1);
            while (pos_ < source_.size() && IsDigit(source_[pos_]))
                Advance(1);
        } else if (pos_ < source_.size() && source_[pos_] == '.') {
            Advance(1); // "1." is a real too
        }
        if (pos_ < source_.size() && (source_[pos_] == 'e' || source_[pos_] == 'E')) {
            // Looks ahead without consuming: the E belongs to the number only if a digit follows,
            // with or without a sign between. "3E-7" is one token, "2em" is the number 2 and the
            // word em.
            std::size_t ahead = pos_ + 1;
            if (ahead < source_.size() && (source_[ahead] == '+' || source_[ahead] == '-'))
                ++ahead;
            if (ahead < source_.size() && IsDigit(source_[ahead])) {
                Advance(ahead - pos_);
                while (pos_ < source_.size() && IsDigit(source_[pos_]))
                    Advance(1);
            }
        }
        return Make(Kind::Number, start, line, column);
    }
    // The token keeps its outer quotes and its doubled quotes as written. A line break does not
    // end a string, so an unclosed one runs to the end of the source.
    if (c == '\'' || c == '"') {
        Advance(1);
        while (pos_ < source_.size()) {
            if (source_[pos_] == c) {
                Advance(1);
                // Two quotes are one quote inside a simple string.
                if (c == '\'' && pos_ < source_.size() && source_[pos_] == '\'') {
                    Advance(1);
                    continue;
                }
                return Make(Kind::String, start, line, column);
            }
            Advance(1);
        }
        Token unclosed = Make(Kind::Bad, start, line, column);
        unclosed.text = c == '\'' ? "'" : "\"";
        return unclosed;
    }
    if (c == '%') {
        Advance(1);
        while (pos_ < source_.size() && (source_[pos_] == '0' || source_[pos_] == '1'))
            Advance(1);
        return Make(Kind::Number, start, line, column);
    }
    for (std::string_view sign : signs)
        if (source_.compare(pos_, sign.size(), sign) == 0) {
            Advance(sign.size());
            return Make(Kind::Sign, start, line, column);
        }
    Advance(1);
    // Takes the remaining bytes of a UTF-8 character along, so that the error message shows it
    // whole.
    while (pos_ < source_.size() && (static_cast<unsigned char>(source_[pos_]) & 0xC0) == 0x80)
        Advance(1);
    return Make(Kind::Bad, start, line, column);
}
