/*
 * Runs each table row through encoding and back through decoding, so one table checks both
 * directions, and tests UTF-8 validation separately.
 */
#include "store/StepString.h"

#include <gtest/gtest.h>

TEST(StepString, EncodesWhatIsNotPlainAscii)
{
    struct Case
    {
        const char *text;
        const char *encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"Entity1", "Entity1"},
        {"it's", "it''s"},
        {"a\\b", "a\\\\b"},
        {"Ёж и кот", "\\X2\\04010436\\X0\\ \\X2\\0438\\X0\\ \\X2\\043A043E0442\\X0\\"},
        {"Ёж", "\\X2\\04010436\\X0\\"},
        {"\U0001F600", "\\X2\\D83DDE00\\X0\\"},
        {"tab\tand\nline", "tab\\X2\\0009\\X0\\and\\X2\\000A\\X0\\line"},
        {"\x7f", "\\X2\\007F\\X0\\"},
        {"é'", "\\X2\\00E9\\X0\\''"},
    };
    for (const Case &c : cases) {
        std::string out;
        StepString::Encode(c.text, out);
        EXPECT_EQ(out, c.encoded) << c.text;
        std::string back;
        std::string reason;
        std::size_t fault = 0;
        EXPECT_TRUE(StepString::Decode(out, back, reason, fault)) << c.text << ": " << reason;
        EXPECT_EQ(back, c.text);
    }
}

TEST(StepString, TellsValidUtf8FromInvalid)
{
    EXPECT_TRUE(StepString::IsValidUtf8("plain, Кириллица, \U0001F600"));
    // In order: a lone continuation byte, two overlong forms, a surrogate, a value above U+10FFFF,
    // a cut-off sequence and a byte UTF-8 never uses.
    for (const char *bad :
         {"\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\xff"})
        EXPECT_FALSE(StepString::IsValidUtf8(bad)) << testing::PrintToString(bad);
}
