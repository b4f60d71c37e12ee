/*
 * Joins words with the separator only between neighbours, so one item comes back unchanged and an
 * empty list gives an empty string.
 */
#include "export/TextList.h"

std::string TextList::Join(const std::vector<std::string> &items, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += items[i];
    }
    return joined;
}
