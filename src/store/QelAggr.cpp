#include "store/QelAggr.h"

bool CqelAggr::Add(const CqelValue &element)
{
    if (!element.IsSet())
        return false;
    if (value_type_ != 0 && static_cast<int>(element.GetKind()) != value_type_)
        return false;
    items_.push_back(element);
    return true;
}

bool CqelAggr::GetByIndex(int index, CqelValue &out) const
{
    if (index < 0 || index >= GetSize())
        return false;
    out = items_[static_cast<std::size_t>(index)];
    return true;
}
