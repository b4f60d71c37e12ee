/*
 * Checks how a message of several lines is folded into one.
 */
#include "platform/ConsoleUserInterface.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleUserInterfaceTest, OneLineJoinsTheLinesOfAMessage)
{
    struct Case
    {
        const char *text;
        const char *line;
    };
    // A break after a full stop or colon becomes one blank, after other text a colon and a blank;
    // empty lines and a trailing break leave nothing.
    const Case cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"Файл не открыт.\nm.qelb, строка 6: конец файла", "Файл не открыт. m.qelb, строка 6: конец файла"},
        {"Немогу открыть файл\nНе удалось записать файл a_list.html: отказано",
         "Немогу открыть файл: Не удалось записать файл a_list.html: отказано"},
        {"Heading:\r\n\r\nbody\n", "Heading: body"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConsoleUserInterface::OneLine(c.text), c.line) << c.text;
}

} // namespace
