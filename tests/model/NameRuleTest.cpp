/*
 * Checks the rule for object names: a name holding a forbidden character raises a Yes/No question,
 * and the answer decides whether the name is accepted. The scripted user interface supplies the
 * answer and records the question.
 */
#include "model/NameRule.h"

#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

TEST(NameRule, ListsTheThirtyTwoCharactersInOrder)
{
    // The array ends in a terminating zero, which is not counted. The hyphen is listed twice and
    // counts both times.
    EXPECT_EQ(sizeof CNameRule::forbidden - 1, 32u);
    EXPECT_EQ(
        CNameRule::Message(),
        "В именах объектов нельзя использовать символы: '-', ' ', ',', '.', ''', '\"', '&', '%', '$', '*', "
        "';', ':', '!', '?', '<', '>', '(', ')', '[', ']', '{', '}', '#', '@', '^', '+', '-', '=', '|', "
        "'\\', '/', '~', "
        "\n\nЕсли оставить имя без изменений, то эту схему нельзя будет использовать при формировании БД!"
        "\n\nЗапретить использование этого имени ?");
}

TEST(NameRule, ChecksNames)
{
    struct Case
    {
        const char *name;
        std::string text;
        // Yes means forbid, so IDYES makes CheckName return false and IDNO keeps the name.
        int answer; // 0: no question expected
        bool accepted;
    } const cases[] = {
        {"underscore passes without a question", "first_name", 0, true},
        {"Cyrillic passes", "Имя_объекта", 0, true},
        {"empty passes", "", 0, true},
        {"hyphen, Yes forbids", "first-name", IDYES, false},
        {"hyphen, No keeps it", "first-name", IDNO, true},
        {"blank, No keeps it", "first name", IDNO, true},
        {"backslash, Yes forbids", "a\\b", IDYES, false},
        {"tilde at the end, Yes forbids", "a~", IDYES, false},
    };
    for (const Case &c : cases) {
        // Created anew for each case, so messages and unused answers do not carry over.
        ScriptedUserInterface ui;
        if (c.answer)
            ui.answers.push_back(c.answer);
        EXPECT_EQ(CNameRule::CheckName(c.text), c.accepted) << c.name;
        // Must stop the test on failure, because messages[0] is read next.
        ASSERT_EQ(ui.messages.size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(ui.messages[0].type & MB_BUTTON_MASK, MB_YESNO) << c.name;
            EXPECT_EQ(ui.messages[0].type & MB_ICON_MASK, MB_ICONSTOP) << c.name;
            EXPECT_EQ(ui.messages[0].text, CNameRule::Message()) << c.name;
        }
    }
}
