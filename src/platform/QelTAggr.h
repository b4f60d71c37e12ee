#pragma once

#include "platform/AggrError.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// An ordered list of distinct pointers that never owns what it holds.
// Appending a pointer already present yields its index and changes nothing;
// an index map keeps that check and Find constant-time on long lists.
// Capacity starts at 8 and grows to 2 * count + 2; a growth that fails leaves
// the list unchanged, is reported through the user interface and yields -1.
template <class T, class Allocator = std::allocator<T *>> class CqelTAggr
{
public:
    static constexpr int initial_capacity = 8;

    CqelTAggr() = default;

    int GetSize() const { return static_cast<int>(items_.size()); }
    int GetCapacity() const { return capacity_; }
    bool IsEmpty() const { return items_.empty(); }

    T *GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    T *operator[](int index) const { return GetAt(index); }

    int Find(const T *item) const
    {
        auto it = index_.find(const_cast<T *>(item));
        return it == index_.end() ? -1 : it->second;
    }
    bool Contains(const T *item) const { return Find(item) >= 0; }

    int Add(T *item) { return InsertAt(GetSize(), item); }

    // Inserts before the entry at index, later entries shifting up by one;
    // an index outside the list appends. A pointer already present stays
    // where it is and yields its index.
    int InsertAt(int index, T *item)
    {
        if (int existing = Find(item); existing >= 0)
            return existing;
        if (index < 0 || index > GetSize())
            index = GetSize();
        if (!Reserve(GetSize() < capacity_ ? capacity_ : 2LL * GetSize() + 2))
            return -1;
        try {
            index_.emplace(item, index);
        } catch (const std::bad_alloc &error) {
            ReportAggrGrowthFailure(error.what(), GetSize(), capacity_);
            return -1;
        }
        // Neither throws: capacity is reserved and the later keys exist.
        items_.insert(items_.begin() + index, item);
        for (int i = index + 1; i < GetSize(); ++i)
            index_[items_[static_cast<std::size_t>(i)]] = i;
        return index;
    }

    // Later entries shift down by one.
    bool RemoveAt(int index)
    {
        if (index < 0 || index >= GetSize())
            return false;
        index_.erase(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        for (int i = index; i < GetSize(); ++i)
            index_[items_[static_cast<std::size_t>(i)]] = i;
        return true;
    }
    bool Remove(const T *item) { return RemoveAt(Find(item)); }

    void RemoveAll()
    {
        items_.clear();
        index_.clear();
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    // Storage is taken at the first Add, so an empty list costs nothing and
    // construction cannot fail.
    bool Reserve(long long wanted)
    {
        if (wanted > std::numeric_limits<int>::max()) {
            ReportAggrGrowthFailure("too many entries", GetSize(), std::numeric_limits<int>::max());
            return false;
        }
        const int new_capacity = static_cast<int>(wanted);
        if (items_.capacity() < static_cast<std::size_t>(new_capacity)) {
            try {
                items_.reserve(static_cast<std::size_t>(new_capacity));
                index_.reserve(static_cast<std::size_t>(new_capacity));
            } catch (const std::exception &error) {
                ReportAggrGrowthFailure(error.what(), GetSize(), new_capacity);
                return false;
            }
        }
        capacity_ = new_capacity;
        return true;
    }

    std::vector<T *, Allocator> items_;
    std::unordered_map<T *, int> index_;
    int capacity_ = initial_capacity;
};
