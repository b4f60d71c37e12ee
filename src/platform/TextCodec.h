#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 inside the program; the files it exports are Windows-1251.
// Both directions are table driven and need no locale.

// The code point that starts at pos, which is advanced past it. A byte that
// does not begin a well-formed sequence (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short) is consumed alone and yields
// invalid_code_point. At the end of text it yields invalid_code_point and
// leaves pos alone.
constexpr char32_t invalid_code_point = 0xFFFFFFFF;
char32_t DecodeUtf8(std::string_view text, std::size_t &pos);

// Position just after the code point (or invalid byte) that starts at pos.
std::size_t NextCodePoint(std::string_view text, std::size_t pos);
// Code points in text, an invalid byte counting as one.
std::size_t CodePointCount(std::string_view text);

void AppendUtf8(std::string &out, char32_t code_point);

// Lower case for the letters names use: Latin, Latin-1 and Cyrillic.
char32_t FoldCase(char32_t code_point);
// The code points of text, each folded; for comparisons without regard to case.
std::u32string FoldedText(std::string_view text);

// Characters Windows-1251 cannot hold, and invalid UTF-8 bytes, become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// The byte Windows-1251 leaves undefined (0x98) becomes '?'.
std::string Cp1251ToUtf8(std::string_view cp1251);
