/*
 * Creates, looks up and deletes names in a dialog's group list, which stays in insertion order
 * while sorting is done on copies, and reports refused input through message boxes.
 */
#include "view/GrpDlgFields.h"

#include "export/NameOrder.h"
#include "platform/NamePrefix.h"
#include "platform/UserInterface.h"

#include <algorithm>

std::vector<std::string> SortedGroups(const GrpDlgFields &fields)
{
    std::vector<std::string> sorted = fields.groups;
    std::ranges::stable_sort(sorted, NameOrder::Less);
    return sorted;
}

bool CreateGroup(GrpDlgFields &fields, const std::string &name)
{
    if (name.empty()) {
        AppUserInterface().MessageBox("Не задано имя группы!", MB_OK);
        return false;
    }
    // Compared exactly, so names that differ only in case count as two groups.
    if (std::ranges::find(fields.groups, name) != fields.groups.end()) {
        AppUserInterface().MessageBox("Такая группа уже существует!", MB_OK);
        return false;
    }
    fields.groups.push_back(name);
    return true;
}

int GroupToSelect(const std::vector<std::string> &sorted, const std::string &text)
{
    return text.empty() ? -1 : FirstStartingWith(sorted, text);
}

bool DeleteGroup(GrpDlgFields &fields, const std::string &text, const std::string &selected)
{
    UserInterface &ui = AppUserInterface();
    if (text.empty()) {
        ui.MessageBox("Не задано имя группы для удаления!", MB_OK);
        return false;
    }
    const std::vector<std::string> sorted = SortedGroups(fields);
    const int match = FirstStartingWithFolded(sorted, text);
    if (match < 0) {
        ui.MessageBox("Такой группы не существует!", MB_OK);
        return true;
    }
    // The typed text must match some group even when one is selected, but the selected name is the
    // one deleted; without a selection the match found in the sorted list goes.
    const std::string group = selected.empty() ? sorted[static_cast<std::size_t>(match)] : selected;
    if (!ui.Confirm("Вы действительно хотите удалить группу '" + group + "'?"))
        return false;
    std::erase(fields.groups, group);
    return true;
}
