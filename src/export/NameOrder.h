#pragma once

#include <string>

// The order of names in the exported lists: letter by letter without regard
// to case (Latin and Cyrillic, Ё with Е); a name before its longer
// continuations.
class NameOrder
{
public:
    static bool Less(const std::string &a, const std::string &b);
};
