#include "store/ExpressEntity.h"

#include <cstdint>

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
    const auto address = reinterpret_cast<std::uintptr_t>(attribute.data());
    Remembered &remembered = remembered_[(address * 0x9E3779B97F4A7C15ull) >> 58];
    if (remembered.text == attribute.data() && remembered.index >= 0 &&
        SameSpelling(attributes[static_cast<std::size_t>(remembered.index)].name, attribute))
        return remembered.index;
    const int index = Search(attribute);
    remembered = {attribute.data(), index};
    return index;
}

int ExpressEntity::Search(std::string_view attribute) const
{
    if (by_length_.empty()) {
        for (std::size_t i = 0; i < attributes.size(); ++i)
            if (SameName(attributes[i].name, attribute))
                return static_cast<int>(i);
        return -1;
    }
    if (attribute.size() >= by_length_.size())
        return -1;
    const std::vector<int> &candidates = by_length_[attribute.size()];
    // Callers mostly spell the name as the schema does.
    for (const int i : candidates)
        if (attributes[static_cast<std::size_t>(i)].name == attribute)
            return i;
    for (const int i : candidates)
        if (SameName(attributes[static_cast<std::size_t>(i)].name, attribute))
            return i;
    return -1;
}

void ExpressEntity::BuildAttributeIndex()
{
    by_length_.clear();
    remembered_.fill({});
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::size_t length = attributes[i].name.size();
        if (length >= by_length_.size())
            by_length_.resize(length + 1);
        by_length_[length].push_back(static_cast<int>(i));
    }
}
