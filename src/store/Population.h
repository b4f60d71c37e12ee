#pragma once

#include "store/QelInstance.h"
#include "store/QelValue.h"
#include "store/ValueArray.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CqelAggr;
class ExpressDictionary;
class ExpressEntity;
struct ExpressType;

// The instances of a store and their values, kept compact: every attribute
// value is one kind byte and one 64-bit word in a shared array of chunks
// (ValueArray), list elements live in a second such array and string bytes in
// one arena. An instance owns the run of its type's attribute count starting
// at its first slot.
//
// Word of each kind: integer and real their bits; boolean and logical the
// LOGICAL_ code; string and binary the arena offset (high 32 bits) and length;
// list the element offset (high 32 bits) and count; instance the population
// index of the target. A reference to a deleted instance reads as unset.
class Population
{
public:
    // The kinds in the slots: CqelValueKind codes, plus a reference the reader
    // has not resolved yet (its word is the file id).
    static constexpr std::uint8_t pending_reference = 0xff;

    using Values = ValueArray;

    // The instances, in chunks that never move, so handles stay valid while
    // the population grows; a chunk holds 2^chunk_bits of them.
    static constexpr unsigned chunk_bits = 12;
    using Instances = std::vector<std::vector<CqelInstance>>;

    explicit Population(const ExpressDictionary &dictionary);

    const ExpressDictionary &Dictionary() const { return dictionary_; }

    CqelInstance *Create(const ExpressEntity &type, std::uint32_t file_id = 0);
    // Marks the instance deleted; its slots stay so handles keep working.
    void Delete(CqelInstance *instance);
    // Whether the handle is one of this population's instances.
    bool Owns(const CqelInstance *instance) const;
    // Gives up the instances when the population is replaced. Their handles
    // stay readable as deleted instances of no type, and Owns refuses them
    // without looking into freed memory, as long as the caller keeps the
    // returned storage.
    Instances Expire();

    bool Put(CqelInstance *instance, int attribute, const CqelValue &value);
    // The same for a list, without copying it into a value first.
    bool Put(CqelInstance *instance, int attribute, const CqelAggr &list);
    bool Get(const CqelInstance *instance, int attribute, CqelValue &out) const;
    // Replaces out with the elements of the list a slot word of kind list names.
    void DecodeList(std::uint64_t word, CqelAggr &out) const;

    std::size_t Size() const { return size_; } // deleted ones included
    std::size_t LiveCount() const { return live_count_; }
    CqelInstance &At(std::size_t index) { return instances_[index >> chunk_bits][index & chunk_mask]; }
    const CqelInstance &At(std::size_t index) const
    {
        return instances_[index >> chunk_bits][index & chunk_mask];
    }
    static std::uint32_t FirstSlot(const CqelInstance &instance) { return instance.first_slot_; }
    static void SetFileId(CqelInstance &instance, std::uint32_t id) { instance.file_id_ = id; }

    // Raw access for the reader and the writer.
    Values &Slots() { return slots_; }
    const Values &Slots() const { return slots_; }
    Values &Elements() { return elements_; }
    const Values &Elements() const { return elements_; }
    std::string &Arena() { return arena_; }
    const std::string &Arena() const { return arena_; }
    // False when the arena has no room left for text of this size.
    bool ArenaFits(std::size_t size) const;
    // Whether a slot word of kind instance names a live instance.
    bool IsLive(std::uint64_t word) const
    {
        return word < size_ && HoldsInstance(static_cast<std::size_t>(word)) &&
               !At(static_cast<std::size_t>(word)).deleted_;
    }
    // Appends a created instance whose slots the caller has already pushed.
    CqelInstance *Adopt(const ExpressEntity &type, std::uint32_t file_id, std::uint32_t first_slot);
    void Reserve(std::size_t slots, std::size_t elements, std::size_t arena);

    // For a reader that walks the population once, in steps: the step reads
    // the instance's own values and, through each attribute whose bit is not
    // set in handle_only (bit a for attribute a), the own values of the
    // instances they refer to. Values no later step reads can then be freed
    // as the walk goes on, and so can the instances no later step reads.
    void KeepValues(const CqelInstance &instance, std::uint32_t step, std::uint64_t handle_only);
    // Frees every chunk of values and of instances that no step from `step`
    // on reads. Values freed read as absent and references to instances
    // freed as unset; handles of instances freed must not be used.
    void ReleaseValuesBefore(std::uint32_t step);
    // Whether the values of the slot, or of the list a slot word names, are
    // still held.
    bool HoldsSlot(std::size_t slot) const { return slots_.Holds(slot); }
    // Whether the instance at the index is still held: a walk frees the
    // instances, too, once no later step reads them.
    bool HoldsInstance(std::size_t index) const { return !instances_[index >> chunk_bits].empty(); }
    bool HoldsList(std::uint64_t word) const
    {
        const std::size_t count = SpanCount(word);
        return count == 0 ||
               (elements_.Holds(SpanOffset(word)) && elements_.Holds(SpanOffset(word) + count - 1));
    }

    std::size_t MemoryUsage() const;

    static std::uint64_t Span(std::size_t offset, std::size_t count)
    {
        return (static_cast<std::uint64_t>(offset) << 32) | static_cast<std::uint32_t>(count);
    }
    static std::size_t SpanOffset(std::uint64_t word) { return static_cast<std::size_t>(word >> 32); }
    static std::size_t SpanCount(std::uint64_t word) { return static_cast<std::size_t>(word & 0xffffffffu); }

private:
    // Checks value against type and, when it fits, appends it (lists: their
    // elements) and gives the slot's kind and word.
    bool Encode(const ExpressType &type, const CqelValue &value, std::uint8_t &kind, std::uint64_t &word);
    bool Fits(const ExpressType &type, const CqelValue &value) const;
    bool EncodeList(const ExpressType &type, const CqelAggr &list, std::uint8_t &kind, std::uint64_t &word);
    bool FitsList(const ExpressType &type, const CqelAggr &list) const;
    // Puts what encode gives into the slot; a failing encode leaves the slot
    // as it was.
    template <class Encoder> bool Store(std::size_t slot, Encoder encode);
    CqelValue Decode(std::uint8_t kind, std::uint64_t word) const;
    // Marks what a step reads: an instance's own values (slots and the
    // elements of its lists), a list's elements, the targets in a list.
    void KeepOwn(const CqelInstance &instance, std::uint32_t step);
    void KeepList(std::uint64_t word, std::uint32_t step);
    void KeepTargets(std::uint64_t word, std::uint32_t step);
    static void Keep(std::vector<std::uint32_t> &needs, std::size_t first, std::size_t last,
                     std::uint32_t step);

    const ExpressDictionary &dictionary_;
    static constexpr std::size_t chunk_mask = (std::size_t{1} << chunk_bits) - 1;

    Instances instances_;
    std::size_t size_ = 0;
    Values slots_;
    Values elements_;
    std::string arena_;
    std::size_t live_count_ = 0;
    // By chunk of the slots and of the elements: one past the last step
    // that reads it, 0 for none.
    std::vector<std::uint32_t> slot_needs_;
    std::vector<std::uint32_t> element_needs_;
    std::vector<std::uint32_t> instance_needs_;
};
