#pragma once

#include "store/StepToken.h"

#include <cstddef>
#include <string_view>

// Splits an ISO 10303-21 clear-text file into tokens. White space of any kind
// and /* */ comments may stand between tokens. It reads the buffer in place
// and allocates nothing.
class StepLexer
{
public:
    explicit StepLexer(std::string_view text) : text_(text) {}

    // The next token; after an error or the end it keeps returning it.
    const StepToken &Next();
    const StepToken &Current() const { return token_; }

private:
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
    int line_ = 1;
    std::size_t line_start_ = 0;
    StepToken token_;
};
