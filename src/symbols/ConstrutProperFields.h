#pragma once

#include <string>
#include <vector>

// The constructed type dialog: name, kind and item list, with a copy of the
// document's used names that the OK check compares against.
struct ConstrutProperFields
{
    std::string name;
    bool type = false; // false ENUMERATION, true SELECT
    std::vector<std::string> enum_list;
    std::vector<std::string> used_names;
};

// Index of the kind in the dialog's sorted drop-down list.
constexpr int CONSTRUCT_KIND_ENUMERATION = 0;
constexpr int CONSTRUCT_KIND_SELECT = 1;

// The item controls are for enumerations only; they follow the kind when it
// is changed (at opening all of them are enabled, whatever the kind).
bool ConstrutItemControlsEnabled(bool select);

// OK of the dialog: refuses a name already in used_names with a message and
// returns false (the dialog stays open); otherwise appends the name to
// used_names and returns true.
bool ConstrutProperAccept(ConstrutProperFields &fields);
