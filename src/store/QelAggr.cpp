/*
 * Guards a list with one kind check: both Add overloads refuse an unset or wrong-kind element and
 * leave the list as it was, and GetByIndex leaves out untouched for an index outside 0..size-1.
 */
#include "store/QelAggr.h"

#include <utility>

bool CqelAggr::Accepts(const CqelValue &element) const
{
    return element.IsSet() && (value_type_ == 0 || static_cast<int>(element.GetKind()) == value_type_);
}

bool CqelAggr::Add(const CqelValue &element)
{
    if (!Accepts(element))
        return false;
    items_.push_back(element);
    return true;
}

bool CqelAggr::Add(CqelValue &&element)
{
    if (!Accepts(element))
        return false;
    items_.push_back(std::move(element));
    return true;
}

bool CqelAggr::GetByIndex(int index, CqelValue &out) const
{
    if (index < 0 || index >= GetSize())
        return false;
    out = items_[static_cast<std::size_t>(index)];
    return true;
}
