#pragma once

#include <string>
#include <vector>

// The fields of the defined type dialog.
struct DefProperFields
{
    std::string caption;
    std::string name;
    std::vector<std::string> used_names; // the names the new name must not take
};

// The check of OK: a name already taken is refused with a message. On
// success the name is appended to used_names. No character rule applies.
bool AcceptDefProper(DefProperFields &fields);
