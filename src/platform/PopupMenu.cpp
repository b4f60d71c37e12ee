/*
 * Searches a menu tree depth first, each entry before its own sub-menu, so the first of several
 * entries sharing an id wins.
 */
#include "platform/PopupMenu.h"

namespace {

// For the const and the mutable menu alike.
template <class Entries> auto FindIn(Entries &entries, int id) -> decltype(&entries.front())
{
    for (auto &entry : entries) {
        // Separators and sub-menus have id 0, so asking for 0 gives null.
        if (entry.id == id && id != 0)
            return &entry;
        if (auto *found = FindIn(entry.entries, id))
            return found;
    }
    return nullptr;
}

} // namespace

const PopupMenuEntry *PopupMenu::Find(int id) const
{
    return FindIn(entries, id);
}

PopupMenuEntry *PopupMenu::Find(int id)
{
    return FindIn(entries, id);
}
