/*
 * Writes each message as one prefixed line and pairs it with the exit status the caller should
 * return.
 */
#include "app/CommandReport.h"

#include "platform/ConsoleUserInterface.h"

#include <ostream>

void CCommandReport::Line(const std::string &text)
{
    err_ << "vorlin: " << ConsoleUserInterface::OneLine(text) << '\n';
}

int CCommandReport::Fail(const std::string &why)
{
    Line(why);
    return failed;
}

int CCommandReport::WrongUsage(const std::string &why)
{
    Line(why);
    return wrong_usage;
}

void CCommandReport::LeftOut(const std::string &input, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        Line(input + ": " + line);
    // Once set, the flag stays set, so a later call with no lines can't clear it.
    left_out_ = left_out_ || !lines.empty();
}
