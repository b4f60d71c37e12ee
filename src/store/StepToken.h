#pragma once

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

// One token of an exchange file; text points into the file's buffer.
struct StepToken
{
    StepTokenKind kind = StepTokenKind::end;
    bool plain = false; // a string without escapes, apostrophes or non-ASCII bytes
    int line = 1;
    int column = 1;
    std::string_view text;
    std::int64_t integer = 0;
    std::uint64_t id = 0;
    double real = 0;
};
