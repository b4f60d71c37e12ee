/*
 * Both searches scan from the front and stop at the first match, so the order of the list decides
 * between several candidates.
 */
#include "platform/NamePrefix.h"

#include "platform/TextCodec.h"

int FirstStartingWith(const std::vector<std::string> &names, std::string_view prefix)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].starts_with(prefix))
            return static_cast<int>(i);
    return -1;
}

int FirstStartingWithFolded(const std::vector<std::string> &names, std::string_view prefix)
{
    // Folded once, outside the loop; each name is folded again on every search.
    const std::u32string folded = FoldedText(prefix);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (FoldedText(names[i]).starts_with(folded))
            return static_cast<int>(i);
    return -1;
}
