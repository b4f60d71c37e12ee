#include "symbols/DefProperFields.h"

#include "platform/UserInterface.h"

#include <algorithm>

bool AcceptDefProper(DefProperFields &fields, UserInterface &ui)
{
    if (std::ranges::find(fields.used_names, fields.name) != fields.used_names.end()) {
        ui.MessageBox("Сущность с таким именем уже существует", MB_OK);
        return false;
    }
    fields.used_names.push_back(fields.name);
    return true;
}
