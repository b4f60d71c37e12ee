/*
 * Checks a lenient and a strict way of reading an integer from text, and the lookup of a name by
 * its beginning. The strict reader reports a refusal to the user, so each of its cases has a fresh
 * ScriptedUserInterface to collect the messages.
 */
#include "platform/IntegerField.h"

#include "platform/NamePrefix.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

TEST(IntegerField, LeadingNumberTakesTheDigitsTheTextStartsWith)
{
    struct Case
    {
        const char *text;
        int value;
    };
    // Leading blanks are skipped, but a minus sign is no digit, so "-5" gives 0; a number too
    // large stops at INT_MAX.
    for (const Case &c : {Case{"210", 210}, Case{" 12mm", 12}, Case{"abc", 0}, Case{"", 0}, Case{"-5", 0},
                          Case{"99999999999", INT_MAX}})
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(IntegerField, AFieldMustHoldAnIntegerInItsRange)
{
    struct Case
    {
        const char *text;
        int low, high;
        std::optional<int> value;
        const char *message;
    };
    // The message follows the bounds: none, both, or a lower bound of 0 alone. A number too large
    // for an int counts as no integer.
    const Case cases[] = {
        {"12", INT_MIN, INT_MAX, 12, ""},
        {" -7 ", INT_MIN, INT_MAX, -7, ""},
        {"5x", INT_MIN, INT_MAX, std::nullopt, "Введите целое число."},
        {"", INT_MIN, INT_MAX, std::nullopt, "Введите целое число."},
        {"99999999999", INT_MIN, INT_MAX, std::nullopt, "Введите целое число."},
        {"20", 1, 20, 20, ""},
        {"21", 1, 20, std::nullopt, "Введите целое число от 1 до 20."},
        {"0", 0, INT_MAX, 0, ""},
        {"-1", 0, INT_MAX, std::nullopt, "Введите целое неотрицательное число."},
    };
    for (const Case &c : cases) {
        ScriptedUserInterface ui;
        EXPECT_EQ(ReadIntegerField(c.text, c.low, c.high), c.value) << c.text;
        if (c.value) {
            EXPECT_TRUE(ui.messages.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.text;
    }
}

TEST(NamePrefix, FindsTheFirstNameBeginningWithTheText)
{
    const std::vector<std::string> names{"Alpha", "alphabet", "Вега", "вес"};
    struct Case
    {
        const char *prefix;
        int exact, folded;
    };
    // With case respected "al" passes over "Alpha" and finds index 1; folded, it finds index 0.
    // Empty text matches the first name.
    for (const Case &c :
         {Case{"al", 1, 0}, Case{"AL", -1, 0}, Case{"", 0, 0}, Case{"ВЕС", -1, 3}, Case{"x", -1, -1}}) {
        EXPECT_EQ(FirstStartingWith(names, c.prefix), c.exact) << c.prefix;
        EXPECT_EQ(FirstStartingWithFolded(names, c.prefix), c.folded) << c.prefix;
    }
}
