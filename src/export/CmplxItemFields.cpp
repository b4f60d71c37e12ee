/*
 * Moves entity names into and out of a complex type's component list; Append copies the name, so
 * it stays available and can be added again.
 */
#include "export/CmplxItemFields.h"

bool CmplxItemFields::Append(int available_index)
{
    if (available_index < 0 || available_index >= static_cast<int>(available.size()))
        return false;
    components.push_back(available[static_cast<std::size_t>(available_index)]);
    return true;
}

bool CmplxItemFields::Remove(int component_index)
{
    if (component_index < 0 || component_index >= static_cast<int>(components.size()))
        return false;
    components.erase(components.begin() + component_index);
    return true;
}
