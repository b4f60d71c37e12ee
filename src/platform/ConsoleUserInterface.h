#pragma once

#include "platform/UserInterface.h"

// The user interface without windows: messages go to stderr, one line each,
// every box is answered with its default button and every dialog is
// cancelled.
class ConsoleUserInterface : public UserInterface
{
public:
    int MessageBox(const std::string &text, unsigned type, const std::string &caption) override;
    std::optional<std::string> ChooseOpenFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters) override;
    std::optional<std::string> ChooseSaveFile(const std::string &initial,
                                              const std::vector<FileFilter> &filters,
                                              const std::string &default_extension) override;

    static int DefaultAnswer(unsigned type);
    // A message of several lines as one line of a terminal: a line that ends
    // a sentence or a heading is followed by a blank, any other by ": ".
    static std::string OneLine(const std::string &text);
};
