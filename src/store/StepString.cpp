/*
 * Converts string text between UTF-8 and the escaped form it has inside a STEP file. Decode turns
 * the escapes into code points and appends them as UTF-8, stopping at the first fault with a
 * message and its offset; Encode goes the other way and reports no faults. Both copy printable
 * runs whole and look closer only at an apostrophe, a backslash or a byte outside printable ASCII.
 * Encode expects valid UTF-8, which IsValidUtf8 can establish beforehand; for such text Decode
 * restores what Encode wrote. No state outlives a call.
 */
#include "store/StepString.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads count hex digits at raw[pos]; -1 when they are not all there.
long HexNumber(std::string_view raw, std::size_t pos, int count)
{
    // Checking the full width first lets the loop index raw freely. A group cut off by the end of
    // the text thus gives -1, the same as a bad digit.
    if (pos + static_cast<std::size_t>(count) > raw.size())
        return -1;
    long value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = HexValue(raw[pos + static_cast<std::size_t>(i)]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The upper half (0xA0..0xFF) of ISO 8859-5 in Unicode; below 0xA0 every
// page of ISO 8859 agrees with Latin-1.
char32_t Cyrillic(unsigned code)
{
    // The no-break space and the soft hyphen keep their Latin-1 code points; the offset below
    // would turn them into U+0400 and U+040D.
    if (code == 0xA0 || code == 0xAD)
        return code;
    if (code == 0xF0)
        return 0x2116; // NUMERO SIGN
    if (code == 0xFD)
        return 0x00A7; // SECTION SIGN
    // The rest of the page runs parallel to the Unicode block: 0xB0 gives 0x0400 + 0x10 = U+0410.
    return 0x0400 + (code - 0xA0);
}

// Decides which bytes both directions may copy unchanged, apart from the apostrophe and the
// backslash. Takes unsigned char so that bytes from 0x80 up compare as large values, not negative
// ones.
bool IsPrintable(unsigned char c)
{
    return c >= 0x20 && c <= 0x7e;
}

// Length of the UTF-8 sequence at text[pos], 0 when it is not valid
// (overlong forms, surrogates and code points beyond U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, so
    // two-byte sequences need no check at the end.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // The range of a lead byte alone is too coarse: E0 80 80 yields 0, ED A0 80 yields the
    // surrogate 0xD800, and F4 90 80 80 yields 0x110000. All three are refused here.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10ffff ||
        (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

const char hex_digits[] = "0123456789ABCDEF";

// Writes exactly four upper-case digits, one UTF-16 unit. Higher bits are dropped, so Encode
// splits code points from 0x10000 up into two units first.
void AppendHex(unsigned value, std::string &out)
{
    out += hex_digits[(value >> 12) & 15];
    out += hex_digits[(value >> 8) & 15];
    out += hex_digits[(value >> 4) & 15];
    out += hex_digits[value & 15];
}

} // namespace

// Doesn't check the code point; Decode rules out surrogates and values above 0x10FFFF before
// calling. U+0416, for example, becomes 0xC0 | 0x10 and 0x80 | 0x16, that is D0 96.
void StepString::AppendUtf8(char32_t code, std::string &out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Trusts the lead byte for the length and needs pos inside the text. If the last sequence is cut
// short, the loop stops at the end but pos still moves by the full length and may pass the size,
// so callers must compare with <, not !=.
char32_t StepString::NextCodePoint(std::string_view text, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t code = length == 1   ? lead
                    : length == 2 ? (lead & 0x1f)
                    : length == 3 ? (lead & 0x0f)
                                  : (lead & 0x07);
    for (std::size_t i = 1; i < length && pos + i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3f);
    pos += length;
    return code;
}

bool StepString::IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8Length(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

// Appends to out without clearing it, and on failure leaves there what was decoded so far. fault
// is an offset into raw and, like reason, is set only on failure.
bool StepString::Decode(std::string_view raw, std::string &out, std::string &reason, std::size_t &fault)
{
    bool cyrillic_page = false; // \PE\ selected; Latin-1 (\PA\) otherwise
    std::size_t pos = 0;
    const auto fail = [&](std::size_t at, const char *why) {
        fault = at;
        reason = why;
        return false;
    };
    while (pos < raw.size()) {
        // Plain runs go over in one piece.
        std::size_t run = pos;
        while (run < raw.size() && IsPrintable(static_cast<unsigned char>(raw[run])) && raw[run] != '\'' &&
               raw[run] != '\\')
            ++run;
        out.append(raw.data() + pos, run - pos);
        pos = run;
        if (pos >= raw.size())
            break;
        const auto c = static_cast<unsigned char>(raw[pos]);
        if (c == '\'') {
            out += '\''; // the reader only passes doubled apostrophes
            pos += 2;
            continue;
        }
        if (c != '\\') {
            // Unescaped UTF-8 is accepted too and copied byte for byte once its sequence proves
            // valid; control characters, 0x7F included, are refused.
            const std::size_t length = c >= 0x80 ? Utf8Length(raw, pos) : 0;
            if (length == 0)
                return fail(pos, c >= 0x80 ? "неверная последовательность UTF-8 в строке"
                                           : "управляющий символ в строке");
            out.append(raw.data() + pos, length);
            pos += length;
            continue;
        }
        const std::string_view rest = raw.substr(pos);
        if (rest.starts_with("\\\\")) {
            out += '\\';
            pos += 2;
        } else if (rest.starts_with("\\S\\")) {
            if (rest.size() < 4 || !IsPrintable(static_cast<unsigned char>(rest[3])))
                return fail(pos, "после \\S\\ ожидался печатный символ");
            // The printable character stands for the one 0x80 higher on the current page. After
            // \PE\, '0' (0x30) becomes 0xB0 and so U+0410; on the Latin-1 page it is U+00B0.
            const unsigned code = static_cast<unsigned char>(rest[3]) + 0x80u;
            AppendUtf8(cyrillic_page && code >= 0xa0 ? Cyrillic(code) : code, out);
            pos += 4;
        } else if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\') {
            if (rest[2] == 'A')
                cyrillic_page = false;
            else if (rest[2] == 'E')
                cyrillic_page = true;
            else
                return fail(pos, "кодовая страница не поддерживается (только \\PA\\ и \\PE\\)");
            pos += 4;
        } else if (rest.starts_with("\\X\\")) {
            // The two digits are used as a code point directly, whatever page is selected: \X\E9
            // is U+00E9 even after \PE\.
            const long code = HexNumber(rest, 3, 2);
            if (code < 0)
                return fail(pos, "после \\X\\ ожидались две шестнадцатеричные цифры");
            AppendUtf8(static_cast<char32_t>(code), out);
            pos += 5;
        } else if (rest.starts_with("\\X2\\") || rest.starts_with("\\X4\\")) {
            const int digits = rest[2] == '2' ? 4 : 8;
            std::size_t at = pos + 4;
            // Holds the first half of a surrogate pair until the next group arrives; -1 when none
            // is waiting.
            long high_surrogate = -1;
            for (;;) {
                if (raw.substr(at).starts_with("\\X0\\")) {
                    if (high_surrogate >= 0)
                        return fail(at, "половина суррогатной пары в \\X2\\");
                    at += 4;
                    break;
                }
                const long unit = HexNumber(raw, at, digits);
                if (unit < 0)
                    return fail(at, digits == 4
                                        ? "в \\X2\\ ожидались группы из четырёх шестнадцатеричных цифр"
                                        : "в \\X4\\ ожидались группы из восьми шестнадцатеричных цифр");
                char32_t code = static_cast<char32_t>(unit);
                if (digits == 4 && unit >= 0xd800 && unit <= 0xdbff) {
                    if (high_surrogate >= 0)
                        return fail(at, "половина суррогатной пары в \\X2\\");
                    high_surrogate = unit;
                    at += 4;
                    continue;
                }
                if (digits == 4 && unit >= 0xdc00 && unit <= 0xdfff) {
                    if (high_surrogate < 0)
                        return fail(at, "половина суррогатной пары в \\X2\\");
                    // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                    code = 0x10000 + ((static_cast<char32_t>(high_surrogate) - 0xd800) << 10) +
                           (static_cast<char32_t>(unit) - 0xdc00);
                    // Reached by a first half not followed by its second, and by surrogates in
                    // \X4\, where pairs are not joined.
                    high_surrogate = -1;
                } else if (high_surrogate >= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
                    return fail(at, "недопустимый код символа");
                }
                AppendUtf8(code, out);
                at += static_cast<std::size_t>(digits);
            }
            pos = at;
        } else {
            return fail(pos, "неверная escape-последовательность (обратная косая черта пишется как \\\\)");
        }
    }
    return true;
}

void StepString::Encode(std::string_view utf8, std::string &out)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t run = pos;
        while (run < utf8.size() && IsPrintable(static_cast<unsigned char>(utf8[run])) && utf8[run] != '\'' &&
               utf8[run] != '\\')
            ++run;
        out.append(utf8.data() + pos, run - pos);
        pos = run;
        if (pos >= utf8.size())
            break;
        const auto c = static_cast<unsigned char>(utf8[pos]);
        if (c == '\'' || c == '\\') {
            out += static_cast<char>(c);
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        // One \X2\ group for the whole run of characters that need it.
        out += "\\X2\\";
        // NextCodePoint steps over whole sequences, so this test always sees a first byte.
        // Apostrophes and backslashes count as printable, end the group and are doubled by the
        // outer loop.
        while (pos < utf8.size() && !IsPrintable(static_cast<unsigned char>(utf8[pos]))) {
            const char32_t code = NextCodePoint(utf8, pos);
            if (code >= 0x10000) {
                // Splits into a surrogate pair, the form Decode joins again: U+1F600 leaves
                // 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
                const char32_t v = code - 0x10000;
                AppendHex(0xd800 + (v >> 10), out);
                AppendHex(0xdc00 + (v & 0x3ff), out);
            } else {
                AppendHex(code, out);
            }
        }
        out += "\\X0\\";
    }
}
