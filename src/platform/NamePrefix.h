#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finding a name in a list by what the person has typed of its beginning.

// The index of the first name that begins with prefix, -1 when none does.
// An empty prefix is the beginning of every name. The Folded form compares
// letters without regard to case.
int FirstStartingWith(const std::vector<std::string> &names, std::string_view prefix);
int FirstStartingWithFolded(const std::vector<std::string> &names, std::string_view prefix);
