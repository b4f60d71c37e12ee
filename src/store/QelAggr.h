#pragma once

#include "store/QelValue.h"

#include <vector>

// An ordered, 0-based list value: integers, strings, instances or nested lists.
// Built with value type 0 it takes elements of any kind; with a CqelValueKind
// code it takes only that kind. Add refuses unset elements.
class CqelAggr
{
public:
    explicit CqelAggr(int value_type = 0) : value_type_(value_type) {}

    bool Add(const CqelValue &element);
    bool Add(CqelValue &&element);
    // An empty place, which only an ARRAY OF OPTIONAL takes.
    void AddUnset() { items_.emplace_back(); }
    void Clear() { items_.clear(); }
    // Empties the list and opens it to elements of any kind; it keeps its
    // room, so a list refilled over and over allocates once.
    void Reset()
    {
        value_type_ = 0;
        items_.clear();
    }
    int GetSize() const { return static_cast<int>(items_.size()); }
    bool GetByIndex(int index, CqelValue &out) const;

    // Direct access for readers that walk a list without copying its elements.
    const CqelValue &operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

    friend bool operator==(const CqelAggr &a, const CqelAggr &b) { return a.items_ == b.items_; }

private:
    bool Accepts(const CqelValue &element) const;

    int value_type_ = 0;
    std::vector<CqelValue> items_;
};
