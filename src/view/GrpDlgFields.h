#pragma once

#include <string>
#include <vector>

// The fields of the groups dialog: its own copy of the group names.
struct GrpDlgFields
{
    std::vector<std::string> groups;
};

// The names as the dialog's list shows them: letter by letter without regard
// to case, equal names in the order of the copy.
std::vector<std::string> SortedGroups(const GrpDlgFields &fields);

// "Создать новую группу": refuses an empty name and a name that is already
// there exactly (case counts), with a message; otherwise appends it. True
// when the name was added.
bool CreateGroup(GrpDlgFields &fields, const std::string &name);

// Typing the name to delete selects the first entry of the sorted list that
// begins with it exactly; -1 (no selection) for an empty text or no match.
int GroupToSelect(const std::vector<std::string> &sorted, const std::string &text);

// "Удалить группу" with the text typed and the entry selected (empty when
// none). When no entry begins with the text, even without regard to case,
// the person is told so. Otherwise the group asked about is the selected
// entry, or, when the text matches only without regard to case and so
// selects nothing, the first entry that begins with it that way; on "Да"
// every copy of that name goes. True when the text field is to be emptied:
// after the deletion and after the "does not exist" message.
bool DeleteGroup(GrpDlgFields &fields, const std::string &text, const std::string &selected);
