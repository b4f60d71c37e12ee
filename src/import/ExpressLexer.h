#pragma once

#include <string>
#include <string_view>

// The words and signs of an EXPRESS text, one at a time, comments skipped
// (block comments nest, "--" runs to the end of the line). Words compare
// without regard to case, as EXPRESS reads them.
class ExpressLexer
{
public:
    enum class Kind
    {
        Word,
        Number,
        String,
        Sign,
        End,
        Bad, // an unclosed comment or string, or a character EXPRESS has no use for
    };

    struct Token
    {
        Kind kind = Kind::End;
        std::string_view text;
        std::size_t offset = 0;
        int line = 1;
        int column = 1;
    };

    explicit ExpressLexer(std::string_view source) : source_(source) {}

    Token Next();
    std::string_view Source() const { return source_; }

    static bool SameName(std::string_view a, std::string_view b);
    static std::string Upper(std::string_view word);

private:
    void SkipBlanksAndComments(Token &bad);
    void Advance(std::size_t count);
    Token Make(Kind kind, std::size_t start, int line, int column) const;

    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};
