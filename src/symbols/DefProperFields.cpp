/*
 * Decides whether OK may close the defined type dialog; the match is exact, so names differing
 * only in case both pass.
 */
#include "symbols/DefProperFields.h"

#include "platform/UserInterface.h"

#include <algorithm>

bool AcceptDefProper(DefProperFields &fields)
{
    if (std::ranges::find(fields.used_names, fields.name) != fields.used_names.end()) {
        AppUserInterface().MessageBox("Сущность с таким именем уже существует", MB_OK);
        return false;
    }
    fields.used_names.push_back(fields.name);
    return true;
}
