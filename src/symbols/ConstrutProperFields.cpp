#include "symbols/ConstrutProperFields.h"

#include "platform/UserInterface.h"

#include <algorithm>

bool ConstrutItemControlsEnabled(bool select)
{
    return !select;
}

bool ConstrutProperAccept(ConstrutProperFields &fields)
{
    // The constructed types share one name space with entities and defined
    // types; the comparison is exact, without any character check.
    if (std::find(fields.used_names.begin(), fields.used_names.end(), fields.name) !=
        fields.used_names.end()) {
        AppUserInterface().MessageBox("Сущность с таким именем уже существует", MB_OK);
        return false;
    }
    fields.used_names.push_back(fields.name);
    return true;
}
