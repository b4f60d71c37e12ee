/*
 * Converts text between UTF-8 and the one-byte Windows-1251 code page, and folds case for
 * comparisons. DecodeUtf8 is the base of the UTF-8 readers: it takes one character, moves the
 * position past it and reports malformed input through invalid_code_point. Since it advances by at
 * least one byte before the end of the text, loops that test the position against the size must
 * finish.
 */
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0xFF; 0 marks the one undefined byte.
// 0xC0 to 0xFF are the contiguous range U+0410 to U+044F (А to я).
constexpr std::array<char16_t, 64> upper_table_80_bf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// These three constants must agree: the letters keep their order in both encodings, so one offset
// converts either way, as with byte 0xC1 and U+0411.
constexpr char32_t cyrillic_first = 0x0410;
constexpr char32_t cyrillic_last = 0x044F;
constexpr unsigned char cyrillic_first_byte = 0xC0;

// The undefined byte 0x98 comes back as 0, which Cp1251ToUtf8 has to tell apart from a real zero
// byte.
char32_t ByteToCodePoint(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= cyrillic_first_byte)
        return cyrillic_first + (byte - cyrillic_first_byte);
    return upper_table_80_bf[byte - 0x80];
}

// The table is searched by value and the index gives the byte: U+20AC is at index 8, hence 0x88.
// The result is -1 when the code page lacks the character.
int CodePointToByte(char32_t code_point)
{
    if (code_point < 0x80)
        return static_cast<int>(code_point);
    if (code_point >= cyrillic_first && code_point <= cyrillic_last)
        return static_cast<int>(cyrillic_first_byte + (code_point - cyrillic_first));
    for (std::size_t i = 0; i < upper_table_80_bf.size(); ++i)
        if (upper_table_80_bf[i] != 0 && upper_table_80_bf[i] == code_point)
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

// At the end of the text pos stays put, so callers check it first. On malformed input just one
// byte is skipped, which lets decoding resume at the next valid character: E2 82 41 gives two
// invalid results and then 'A'.
char32_t DecodeUtf8(std::string_view text, std::size_t &pos)
{
    if (pos >= text.size())
        return invalid_code_point;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t code_point = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Lead bytes 0xC0 and 0xC1 are excluded because they could only begin overlong forms. E2
        // 82 AC takes the three-byte branch and builds 0x2, 0x82, then 0x20AC.
        extra = 1, code_point = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code_point = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code_point = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return invalid_code_point;
    }
    // The last continuation byte must lie inside the text; this keeps the loop below from reading
    // past its end.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return invalid_code_point;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return invalid_code_point;
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80, values above the Unicode range and surrogates, none
    // of which is valid UTF-8.
    if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++pos;
        return invalid_code_point;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return code_point;
}

std::size_t NextCodePoint(std::string_view text, std::size_t pos)
{
    DecodeUtf8(text, pos);
    return pos;
}

// Each malformed byte counts as one, in step with DecodeUtf8.
std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCodePoint(text, pos))
        ++count;
    return count;
}

// Does not check the value, so surrogates and numbers beyond Unicode are the caller's concern.
// U+0416 is written as D0 96.
void AppendUtf8(std::string &out, char32_t code_point)
{
    const auto put = [&](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

// One output byte per decoding step, so the result is no longer than the input. Malformed bytes
// and characters outside the code page become '?'.
std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t code_point = DecodeUtf8(utf8, pos);
        const int byte = code_point == invalid_code_point ? -1 : CodePointToByte(code_point);
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // An estimate, not a limit: letters take two bytes, but some signs, such as U+20AC, take
    // three.
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251) {
        const char32_t code_point = ByteToCodePoint(static_cast<unsigned char>(c));
        AppendUtf8(out, code_point == 0 && c != 0 ? U'?' : code_point);
    }
    return out;
}

// Maps one code point to one, by fixed distances: U+0416 to U+0436 and U+0401 to U+0451. 0xD7 is
// the multiplication sign amid the Latin capitals and has no lower case. Letters outside these
// ranges are returned unchanged.
char32_t FoldCase(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// Gives one element per character, not per byte, so positions in the result are character
// positions. Malformed bytes also take one element each.
std::u32string FoldedText(std::string_view text)
{
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        folded.push_back(FoldCase(DecodeUtf8(text, i)));
    return folded;
}
