#pragma once

#include <string>
#include <vector>

// A context menu as the view builds it: entries with the command ids they
// return, separators and sub-menus. The user interface shows it at the
// mouse and answers with the chosen id.
struct PopupMenuEntry
{
    std::string text;
    int id = 0; // 0 for a separator or a sub-menu
    bool enabled = true;
    std::vector<PopupMenuEntry> entries; // a sub-menu's entries

    bool IsSeparator() const { return text.empty() && entries.empty(); }
};

struct PopupMenu
{
    std::string name; // the popup's name in the menu resource: "Rect", "Note" ...
    std::vector<PopupMenuEntry> entries;

    // The entry returning id, searched through the sub-menus; null when none does.
    const PopupMenuEntry *Find(int id) const;
    PopupMenuEntry *Find(int id);
};
