#include "store/ExpressEntity.h"

#include <cctype>

namespace {
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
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
