/*
 * Stands in for dialogs where nobody can answer. MessageBox prints its text to stderr, flattened
 * by OneLine, and returns at once with what DefaultAnswer reads from the type bits, so callers go
 * on as if the default button had been pressed. The file choosers ignore their arguments and
 * report a cancelled dialog.
 */
#include "platform/ConsoleUserInterface.h"

#include <iostream>
#include <sstream>
#include <string_view>

int ConsoleUserInterface::DefaultAnswer(unsigned type)
{
    const unsigned button = type & MB_DEFBUTTON_MASK;
    const bool second = button == MB_DEFBUTTON2;
    // A default button the box doesn't have falls back to the first: MB_OKCANCEL with
    // MB_DEFBUTTON3 gives IDOK. Button sets not listed also give IDOK.
    switch (type & MB_BUTTON_MASK) {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_YESNOCANCEL:
        return button == MB_DEFBUTTON3 ? IDCANCEL : second ? IDNO : IDYES;
    case MB_YESNO:
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

std::string ConsoleUserInterface::OneLine(const std::string &text)
{
    std::string joined;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline splits at '\n' only, so the '\r' of a "\r\n" break is still there and would hide
        // the blank line or the closing punctuation.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // "Not saved:\r\n\r\nDisk full\r\nRetry?" becomes "Not saved: Disk full: Retry?".
        if (!joined.empty())
            joined += std::string_view(".:!?").find(joined.back()) != std::string_view::npos ? " " : ": ";
        joined += line;
    }
    return joined;
}

int ConsoleUserInterface::MessageBox(const std::string &text, unsigned type, const std::string &caption)
{
    const unsigned icon = type & MB_ICON_MASK;
    // A box without an icon is labelled a warning too.
    const char *label = icon == MB_ICONSTOP ? "error" : icon == MB_ICONINFORMATION ? "note" : "warning";
    std::cerr << "vorlin: " << label << ": " << (caption.empty() ? "" : caption + ": ") << OneLine(text)
              << '\n';
    return DefaultAnswer(type);
}

std::optional<std::string> ConsoleUserInterface::ChooseOpenFile(const std::string &,
                                                                const std::vector<FileFilter> &)
{
    return std::nullopt;
}

std::optional<std::string> ConsoleUserInterface::ChooseSaveFile(const std::string &,
                                                                const std::vector<FileFilter> &,
                                                                const std::string &)
{
    return std::nullopt;
}
