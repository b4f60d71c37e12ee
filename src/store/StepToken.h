#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class StepTokenKind : std::uint8_t
{
    end,
    error,         // text holds the reason
    keyword,       // standard or user-defined (!NAME) keyword
    instance_name, // #123: id holds the number
    integer,
    real,
    string,      // text is the raw content between the apostrophes
    enumeration, // text without the dots
    binary,      // text without the quotes
    open,
    close,
    comma,
    semicolon,
    equals,
    dollar,
    star,
    iso_begin, // ISO-10303-21
    iso_end,   // END-ISO-10303-21
};

// One token of an exchange file; text points into the file's buffer. Its
// line and column are counted only when asked for (StepLexer::LineAndColumn).
struct StepToken
{
    StepTokenKind kind = StepTokenKind::end;
    bool plain = false;     // a string without escapes, apostrophes or non-ASCII bytes
    std::size_t offset = 0; // of its first byte in the file
    std::string_view text;
    std::int64_t integer = 0;
    std::uint64_t id = 0;
    double real = 0;
};
