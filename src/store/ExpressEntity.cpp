/*
 * Finds an attribute's index by name, ignoring ASCII case. The memo answers repeated names;
 * otherwise Search looks only at attributes whose names have the same length, grouped by
 * BuildAttributeIndex. The groups hold positions, so they must be rebuilt when the attributes
 * change.
 */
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
    return remembered_.Find(
        attribute,
        [this](int index) -> std::string_view { return attributes[static_cast<std::size_t>(index)].name; },
        [this](std::string_view name) { return Search(name); });
}

int ExpressEntity::Search(std::string_view attribute) const
{
    // Without groups every attribute is compared, so a lookup also works before
    // BuildAttributeIndex.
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
    // The exact pass came first, so of two names differing only in case the one spelt like the
    // request wins.
    for (const int i : candidates)
        if (SameName(attributes[static_cast<std::size_t>(i)].name, attribute))
            return i;
    return -1;
}

void ExpressEntity::BuildAttributeIndex()
{
    by_length_.clear();
    remembered_.Forget();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const std::size_t length = attributes[i].name.size();
        // The length is itself the subscript: a first name of 4 characters grows the table to 5
        // groups, 0 to 4.
        if (length >= by_length_.size())
            by_length_.resize(length + 1);
        by_length_[length].push_back(static_cast<int>(i));
    }
}
