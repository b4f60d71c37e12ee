/*
 * Checks the conversion between UTF-8 and Windows-1251, the counting of code points and the
 * folding of case. Broken input is never an error: it turns into question marks or counts as
 * characters of its own.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Utf8ToWindows1251)
{
    // A valid character outside the code page costs one question mark, however many bytes it has.
    // Malformed input costs one for each byte, so the surrogate gives three.
    struct Case
    {
        const char *name;
        std::string utf8;
        std::string cp1251;
    } const cases[] = {
        {"ASCII passes", "ENTITY\tA;\r\n", "ENTITY\tA;\r\n"},
        {"Cyrillic", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"first and last letters", "Ая", "\xC0\xFF"},
        {"yo", "Ёё", "\xA8\xB8"},
        {"numero sign", "№1",
         "\xB9"
         "1"},
        {"dashes and quotes", "–—«»", "\x96\x97\xAB\xBB"},
        {"euro", "€", "\x88"},
        {"emoji becomes one question mark", "a😀b", "a?b"},
        {"Latin letter outside the code page", "é", "?"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"truncated sequence at the end", "a\xD0", "a?"},
        {"truncated sequence before ASCII",
         "\xE2\x84"
         "b",
         "??b"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.name;
}

TEST(TextCodec, EveryDefinedByteSurvivesTheRoundTrip)
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = Cp1251ToUtf8(one);
        // 0x98 is the one byte that Windows-1251 leaves undefined, so it cannot come back.
        if (byte == 0x98) {
            EXPECT_EQ(utf8, "?");
            continue;
        }
        EXPECT_EQ(Utf8ToCp1251(utf8), one) << "byte " << byte;
    }
    EXPECT_EQ(Cp1251ToUtf8("\xC6\xE8\xE2\xEE\xB9"), "Живо№");
}

TEST(TextCodec, CountsCodePoints)
{
    EXPECT_EQ(CodePointCount(""), 0u);
    EXPECT_EQ(CodePointCount("Ёж😀"), 3u);
    EXPECT_EQ(CodePointCount("a\xFF"
                             "b"),
              3u);
    // The result is a byte offset: Ё takes two bytes.
    EXPECT_EQ(NextCodePoint("Ёж", 0), 2u);
}

// Folding cannot simply add 0x20: × and ÷ are that far apart without being a pair, and Ё and ё are
// 0x50 apart.
TEST(TextCodec, FoldsLatinAndCyrillicCase)
{
    EXPECT_EQ(FoldedText("PersonÀÉ"), FoldedText("personàé"));
    EXPECT_EQ(FoldedText("ЁЖИК Ђ"), FoldedText("ёжик ђ"));
    EXPECT_NE(FoldedText("×"), FoldedText("÷")); // the multiplication sign has no lower case
    EXPECT_EQ(FoldedText("Е"), U"\u0435");
}
