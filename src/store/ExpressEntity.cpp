#include "store/ExpressEntity.h"

namespace {
// EXPRESS names are ASCII; the locale's tolower is a call per character on
// the hottest path of opening a file.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}
} // namespace

int ExpressEntity::FindAttribute(std::string_view attribute) const
{
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (SameName(attributes[i].name, attribute))
            return static_cast<int>(i);
    return -1;
}
