#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The string encoding of ISO 10303-21 exchange files: printable ASCII as it
// is, '' for an apostrophe, \\ for a backslash and \X2\...\X0\ (UTF-16 code
// units) for everything else. Reading also takes \X\hh, \S\c with the code
// pages \PA\ (Latin-1) and \PE\ (Cyrillic), \X4\...\X0\ and raw UTF-8.
class StepString
{
public:
    // raw is the text between the apostrophes, with '' still doubled. Appends
    // the UTF-8 text to out; on a fault gives the reason and the offset in raw.
    static bool Decode(std::string_view raw, std::string &out, std::string &reason, std::size_t &fault);
    // Appends the encoded text, without the surrounding apostrophes.
    static void Encode(std::string_view utf8, std::string &out);
    static bool IsValidUtf8(std::string_view text);
    // The code point starting at text[pos] (valid UTF-8 assumed), pos moved past it.
    static char32_t NextCodePoint(std::string_view text, std::size_t &pos);
    static void AppendUtf8(char32_t code, std::string &out);
};
