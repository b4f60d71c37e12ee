#pragma once

#include "platform/AggrError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

// An ordered list of distinct pointers that never owns what it holds.
// Appending a pointer already present yields its index and changes nothing.
// Short lists, most of them (a box's lines), are searched in place; from
// index_threshold entries on a hash table of positions keeps that check and
// Find constant-time (a document's own lists hold hundreds of thousands).
// Capacity starts at 8 and grows to 2 * count + 2; a growth that fails leaves
// the list unchanged, is reported through the user interface and yields -1.
// Memory is taken for the entries held, not for the whole first capacity.
template <class T, class Allocator = std::allocator<T *>> class CqelTAggr
{
public:
    static constexpr int initial_capacity = 8;
    static constexpr int index_threshold = 16;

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
        if (table_.empty()) {
            auto it = std::find(items_.begin(), items_.end(), item);
            return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
        }
        for (std::size_t at = Home(item);; at = (at + 1) & (table_.size() - 1)) {
            const int index = table_[at];
            if (index < 0)
                return -1;
            if (items_[static_cast<std::size_t>(index)] == item)
                return index;
        }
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
        // At most half full, so that a probe ends soon.
        const bool grow =
            GetSize() + 1 >= index_threshold && 2 * (static_cast<std::size_t>(GetSize()) + 1) > table_.size();
        if (grow) {
            try {
                std::vector<int> larger(std::max<std::size_t>(2 * table_.size(), 2 * index_threshold), -1);
                table_.swap(larger);
            } catch (const std::bad_alloc &error) {
                ReportAggrGrowthFailure(error.what(), GetSize(), capacity_);
                return -1;
            }
        }
        items_.insert(items_.begin() + index, item); // cannot throw: capacity is reserved
        if (!table_.empty()) {
            if (grow || index < GetSize() - 1)
                Reindex(); // a new table, or the later positions changed
            else
                Enter(index);
        }
        return index;
    }

    // Later entries shift down by one.
    bool RemoveAt(int index)
    {
        if (index < 0 || index >= GetSize())
            return false;
        items_.erase(items_.begin() + index);
        // The later positions all change: enter them again.
        if (!table_.empty())
            Reindex();
        return true;
    }
    bool Remove(const T *item) { return RemoveAt(Find(item)); }

    void RemoveAll()
    {
        items_.clear();
        table_.clear();
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    // The first table place to look for an item: Fibonacci hashing spreads
    // the aligned addresses over the table.
    std::size_t Home(const T *item) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
    }
    void Enter(int index)
    {
        std::size_t at = Home(items_[static_cast<std::size_t>(index)]);
        while (table_[at] >= 0)
            at = (at + 1) & (table_.size() - 1);
        table_[at] = index;
    }
    void Reindex()
    {
        std::fill(table_.begin(), table_.end(), -1);
        for (int i = 0; i < GetSize(); ++i)
            Enter(i);
    }

    // Storage is taken at the first Add, so an empty list costs nothing and
    // construction cannot fail.
    bool Reserve(long long wanted)
    {
        if (wanted > std::numeric_limits<int>::max()) {
            ReportAggrGrowthFailure("too many entries", GetSize(), std::numeric_limits<int>::max());
            return false;
        }
        const int new_capacity = static_cast<int>(wanted);
        // Within the first capacity the room grows one entry at a time: most
        // lists are a box's lines, one or two of them, and a document holds
        // hundreds of thousands.
        const auto room =
            static_cast<std::size_t>(new_capacity <= initial_capacity ? GetSize() + 1 : new_capacity);
        if (items_.capacity() < room) {
            try {
                items_.reserve(room);
            } catch (const std::exception &error) {
                ReportAggrGrowthFailure(error.what(), GetSize(), new_capacity);
                return false;
            }
        }
        capacity_ = new_capacity;
        return true;
    }

    std::vector<T *, Allocator> items_;
    std::vector<int> table_; // positions in items_, -1 for a free place; empty while the list is short
    int capacity_ = initial_capacity;
};
