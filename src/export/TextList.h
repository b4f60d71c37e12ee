#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lists of words as the exports write them.
class TextList
{
public:
    // The items with the separator between each two of them.
    static std::string Join(const std::vector<std::string> &items, std::string_view separator);
};
