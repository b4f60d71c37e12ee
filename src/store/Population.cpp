/*
 * Keeps the instances of a schema and their values in compact form: each instance has a contiguous
 * run of slots, one per attribute, and a slot holds a kind and a 64-bit word. Numbers sit in the
 * word itself, while texts and lists lie in shared stores the word points into by offset and
 * count. Put checks a value against the dictionary before encoding it, and Get decodes it again.
 * Instances live in chunks that do not move, so their addresses serve as handles. For reading in
 * steps, KeepValues records which chunks a step needs, and ReleaseValuesBefore then frees those no
 * longer needed.
 */
#include "store/Population.h"

#include "store/ExpressDictionary.h"
#include "store/QelAggr.h"
#include "store/StepString.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Instance indexes and first slots are 32 bits wide, so the stores must not grow past what such a
// number can address.
constexpr std::size_t max_offset = std::numeric_limits<std::uint32_t>::max();

bool IsBinaryDigits(const std::string &digits)
{
    // The leading digit counts the unused high bits of the first group.
    if (digits.empty() || digits[0] < '0' || digits[0] > '3')
        return false;
    // A lone digit means no groups follow, so there can be no unused bits to count: "0" passes and
    // "1" does not, while "1A" does.
    if (digits.size() == 1 && digits[0] != '0')
        return false;
    for (std::size_t i = 1; i < digits.size(); ++i) {
        const char c = digits[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace

Population::Population(const ExpressDictionary &dictionary) : dictionary_(dictionary) {}

// Returns null when the slots or the instance count would pass the limit, before anything is
// changed. With 10 slots in use, a type of 3 attributes gets slots 10 to 12 and a first slot of
// 10.
CqelInstance *Population::Create(const ExpressEntity &type, std::uint32_t file_id)
{
    const std::size_t first = slots_.Size();
    if (first + type.attributes.size() > max_offset || size_ >= max_offset)
        return nullptr;
    for (std::size_t i = 0; i < type.attributes.size(); ++i)
        slots_.Push(static_cast<std::uint8_t>(CqelValueKind::unset), 0);
    return Adopt(type, file_id, static_cast<std::uint32_t>(first));
}

// Expects the slots from first_slot on to be the caller's concern: it neither adds them nor tests
// the limits. The index given is the count so far, and it is not reused after a deletion.
CqelInstance *Population::Adopt(const ExpressEntity &type, std::uint32_t file_id, std::uint32_t first_slot)
{
    // The low bits of the count are zero exactly when the last chunk is full or none exists yet.
    // Reserving the whole chunk now is what keeps handed-out pointers valid.
    if ((size_ & chunk_mask) == 0) {
        instances_.emplace_back();
        instances_.back().reserve(chunk_mask + 1);
    }
    CqelInstance instance(&type, static_cast<std::uint32_t>(size_), first_slot);
    instance.file_id_ = file_id;
    instances_.back().push_back(instance); // within the reserve: nothing moves
    ++size_;
    ++live_count_;
    return &instances_.back().back();
}

// The instance stays in its chunk, so handles to it can still be asked whether it is deleted, and
// references to it from other instances read as unset.
void Population::Delete(CqelInstance *instance)
{
    // A second deletion would otherwise lower live_count_ twice.
    if (instance->deleted_)
        return;
    instance->deleted_ = true;
    --live_count_;
    // Its own values can no longer be reached; drop them so a deleted
    // instance holds nothing alive.
    const std::size_t first = instance->first_slot_;
    for (std::size_t i = 0; i < instance->type_->attributes.size(); ++i)
        slots_.Set(first + i, static_cast<std::uint8_t>(CqelValueKind::unset), 0);
}

// Hands the chunks to the caller, who must keep them as long as handles may be used. Moving the
// chunk list leaves the instances at their addresses. With no attributes in the expired type and
// the deleted mark set, Put and Get turn such handles down without touching the dictionary.
Population::Instances Population::Expire()
{
    // A type that outlives every dictionary, for handles that outlive theirs.
    static const ExpressEntity expired;
    for (std::vector<CqelInstance> &chunk : instances_)
        for (CqelInstance &instance : chunk) {
            instance.type_ = &expired;
            // Create stops before size_ passes this number, so Owns rejects the handle in a
            // population filled by Create.
            instance.index_ = std::numeric_limits<std::uint32_t>::max();
            instance.deleted_ = true;
        }
    live_count_ = 0;
    size_ = 0;
    return std::move(instances_);
}

// The index alone is not enough, as another population has instances with the same indexes; the
// address decides. HoldsInstance has to come before At because ReleaseValuesBefore may have
// emptied the chunk.
bool Population::Owns(const CqelInstance *instance) const
{
    return instance && instance->index_ < size_ && HoldsInstance(instance->index_) &&
           &At(instance->index_) == instance;
}

bool Population::ArenaFits(std::size_t size) const
{
    return arena_.size() + size <= max_offset;
}

// Changes nothing, so a value can be refused before any store has grown. Encode relies on this
// check and does not repeat it.
bool Population::Fits(const ExpressType &type, const CqelValue &value) const
{
    const CqelValueKind kind = value.GetKind();
    switch (type.base) {
    case ExpressBase::integer:
        return kind == CqelValueKind::integer;
    case ExpressBase::real:
    // An integer is accepted where a real is asked for, but an infinity or a NaN is not.
    case ExpressBase::number:
        return kind == CqelValueKind::integer ||
               (kind == CqelValueKind::real && std::isfinite(value.GetReal()));
    // A logical will do for a boolean as long as it is not unknown, which a boolean has no way to
    // express.
    case ExpressBase::boolean:
        return kind == CqelValueKind::boolean ||
               (kind == CqelValueKind::logical && value.GetLogical() != LOGICAL_UNKNOWN);
    case ExpressBase::logical:
        return kind == CqelValueKind::boolean || kind == CqelValueKind::logical;
    case ExpressBase::string:
        return kind == CqelValueKind::string && StepString::IsValidUtf8(value.GetString());
    case ExpressBase::binary:
        return kind == CqelValueKind::binary && IsBinaryDigits(value.GetString());
    case ExpressBase::entity: {
        // The target must be a live instance of this very population, since only its index is
        // stored. An instance of a subtype passes through IsKindOf.
        const CqelInstance *target = value.GetInstance();
        return Owns(target) && !target->deleted_ && target->type_->IsKindOf(type.entity);
    }
    case ExpressBase::aggregate:
        return kind == CqelValueKind::list && FitsList(type, value.GetList());
    }
    return false;
}

bool Population::FitsList(const ExpressType &type, const CqelAggr &list) const
{
    const std::int64_t size = list.GetSize();
    // A negative MaxSize means no upper bound, as for LIST [1:?]. For ARRAY [1:3] both limits come
    // to 3 - 1 + 1 = 3, so exactly three places are needed, unset ones counted.
    if (size < type.MinSize() || (type.MaxSize() >= 0 && size > type.MaxSize()))
        return false;
    const ExpressType &element = dictionary_.types[static_cast<std::size_t>(type.element)];
    // A set element must fit the element type, which recurses for nested lists; an unset one
    // passes only where the elements are optional.
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i].IsSet() ? !Fits(element, list[i]) : !type.optional_elements)
            return false;
    return true;
}

// Expects a value that Fits has accepted. A false result then means that the arena or the element
// store is full, and parts already appended are left for Store to cut off.
bool Population::Encode(const ExpressType &type, const CqelValue &value, std::uint8_t &kind,
                        std::uint64_t &word)
{
    switch (type.base) {
    case ExpressBase::integer:
        kind = static_cast<std::uint8_t>(CqelValueKind::integer);
        word = static_cast<std::uint64_t>(value.GetInteger());
        return true;
    case ExpressBase::real:
        // The kind follows the dictionary and not the value: an integer put into a REAL attribute
        // is read back as a real.
        kind = static_cast<std::uint8_t>(CqelValueKind::real);
        word = std::bit_cast<std::uint64_t>(value.GetReal());
        return true;
    case ExpressBase::number:
        // NUMBER keeps the kind it was given, so an integer stays an integer and is not rounded
        // through a double.
        kind = static_cast<std::uint8_t>(value.GetKind());
        word = value.GetKind() == CqelValueKind::real ? std::bit_cast<std::uint64_t>(value.GetReal())
                                                      : static_cast<std::uint64_t>(value.GetInteger());
        return true;
    case ExpressBase::boolean:
        kind = static_cast<std::uint8_t>(CqelValueKind::boolean);
        // Unknown was refused by Fits, so what is not true here is false.
        word = value.GetLogical() == LOGICAL_TRUE ? 1 : 0;
        return true;
    case ExpressBase::logical:
        kind = static_cast<std::uint8_t>(CqelValueKind::logical);
        word = static_cast<std::uint64_t>(value.GetLogical());
        return true;
    case ExpressBase::string:
    case ExpressBase::binary: {
        const std::string &text = value.GetString();
        if (!ArenaFits(text.size()))
            return false;
        kind = static_cast<std::uint8_t>(value.GetKind());
        // The span must be made before the text is appended, while the arena's size is still the
        // text's start: with 10 bytes held, "ABC" gets offset 10 and count 3.
        word = Span(arena_.size(), text.size());
        arena_ += text;
        return true;
    }
    case ExpressBase::entity:
        kind = static_cast<std::uint8_t>(CqelValueKind::instance);
        word = value.GetInstance()->index_;
        return true;
    case ExpressBase::aggregate:
        return EncodeList(type, value.GetList(), kind, word);
    }
    return false;
}

// A list becomes one contiguous run in elements_, and its word holds where that run starts and how
// long it is. An empty list still gets kind list, with a count of 0, which keeps it distinct from
// an unset attribute.
bool Population::EncodeList(const ExpressType &type, const CqelAggr &list, std::uint8_t &kind,
                            std::uint64_t &word)
{
    const ExpressType &element = dictionary_.types[static_cast<std::size_t>(type.element)];
    if (element.base != ExpressBase::aggregate) {
        // Elements that are no lists go straight to the end.
        const std::size_t offset = elements_.Size();
        // Tested for the whole list at once, so the pushes below need no check of their own.
        if (offset + static_cast<std::size_t>(list.GetSize()) > max_offset)
            return false;
        for (int i = 0; i < list.GetSize(); ++i) {
            std::uint8_t element_kind = static_cast<std::uint8_t>(CqelValueKind::unset);
            std::uint64_t element_word = 0;
            // Encoding an element that is no list can only add to the arena, so nothing gets
            // between the elements of this run.
            if (list[i].IsSet() && !Encode(element, list[i], element_kind, element_word))
                return false;
            elements_.Push(element_kind, element_word);
        }
        kind = static_cast<std::uint8_t>(CqelValueKind::list);
        word = Span(offset, static_cast<std::size_t>(list.GetSize()));
        return true;
    }
    // Nested lists go first, so this list's elements stay contiguous.
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(list.GetSize()));
    std::vector<std::uint64_t> words(static_cast<std::size_t>(list.GetSize()));
    // The words are collected aside while the inner lists are written. For ((1,2),(3)) in an empty
    // store, the inner lists take places 0 to 1 and 2, and the outer list takes 3 and 4, holding
    // the spans (0,2) and (2,1).
    for (int i = 0; i < list.GetSize(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!list[i].IsSet()) {
            kinds[at] = static_cast<std::uint8_t>(CqelValueKind::unset);
            words[at] = 0;
        } else if (!Encode(element, list[i], kinds[at], words[at])) {
            return false;
        }
    }
    // Has to be tested after the loop, because the inner lists have made elements_ longer.
    if (elements_.Size() + kinds.size() > max_offset)
        return false;
    kind = static_cast<std::uint8_t>(CqelValueKind::list);
    word = Span(elements_.Size(), kinds.size());
    elements_.Append(kinds.data(), words.data(), kinds.size());
    return true;
}

// The instance must be non-null and of this population. False means the value was refused and the
// slot keeps what it had. Text or a list that gets replaced stays in its store, unreachable,
// because new data is appended.
bool Population::Put(CqelInstance *instance, int attribute, const CqelValue &value)
{
    const ExpressEntity &entity = *instance->type_;
    if (instance->deleted_ || attribute < 0 || attribute >= entity.AttributeCount())
        return false;
    const std::size_t slot = instance->first_slot_ + static_cast<std::size_t>(attribute);
    // Clearing is allowed whether or not the dictionary calls the attribute optional.
    if (!value.IsSet()) {
        slots_.Set(slot, static_cast<std::uint8_t>(CqelValueKind::unset), 0);
        return true;
    }
    const ExpressType &type =
        dictionary_
            .types[static_cast<std::size_t>(entity.attributes[static_cast<std::size_t>(attribute)].type)];
    // Integers and references, most of what a document holds, go straight
    // in: their Fits and Encode in one.
    if (type.base == ExpressBase::integer && value.GetKind() == CqelValueKind::integer) {
        slots_.Set(slot, static_cast<std::uint8_t>(CqelValueKind::integer),
                   static_cast<std::uint64_t>(value.GetInteger()));
        return true;
    }
    if (!Fits(type, value))
        return false;
    // A reference is a single word, so there is nothing to append and nothing for Store to undo.
    if (type.base == ExpressBase::entity) {
        slots_.Set(slot, static_cast<std::uint8_t>(CqelValueKind::instance), value.GetInstance()->index_);
        return true;
    }
    return Store(slot,
                 [&](std::uint8_t &kind, std::uint64_t &word) { return Encode(type, value, kind, word); });
}

// Takes a list without wrapping it in a CqelValue first; the checks and the encoding are those a
// list value would get.
bool Population::Put(CqelInstance *instance, int attribute, const CqelAggr &list)
{
    const ExpressEntity &entity = *instance->type_;
    if (instance->deleted_ || attribute < 0 || attribute >= entity.AttributeCount())
        return false;
    const ExpressType &type =
        dictionary_
            .types[static_cast<std::size_t>(entity.attributes[static_cast<std::size_t>(attribute)].type)];
    if (type.base != ExpressBase::aggregate || !FitsList(type, list))
        return false;
    return Store(instance->first_slot_ + static_cast<std::size_t>(attribute),
                 [&](std::uint8_t &kind, std::uint64_t &word) { return EncodeList(type, list, kind, word); });
}

// Runs the encoder as one transaction. The sizes are noted first and restored on failure: if the
// third text of a list does not fit, the two before it and their elements are cut off again. The
// slot is written last, so the old value survives a failure.
template <class Encoder> bool Population::Store(std::size_t slot, Encoder encode)
{
    // A failed encoding (arena full) leaves only unreachable bytes behind.
    const std::size_t arena_size = arena_.size();
    const std::size_t element_count = elements_.Size();
    std::uint8_t kind = 0;
    std::uint64_t word = 0;
    if (!encode(kind, word)) {
        arena_.resize(arena_size);
        elements_.Truncate(element_count);
        return false;
    }
    slots_.Set(slot, kind, word);
    return true;
}

// Turns a kind and word back into a value. The word means nothing without its kind, as the same
// bits may be a number, an index or a span.
CqelValue Population::Decode(std::uint8_t kind, std::uint64_t word) const
{
    switch (static_cast<CqelValueKind>(kind)) {
    case CqelValueKind::unset:
        return {};
    case CqelValueKind::integer:
        return CqelValue(static_cast<long long>(word));
    case CqelValueKind::real:
        return CqelValue(std::bit_cast<double>(word));
    case CqelValueKind::boolean:
        return CqelValue(word != 0);
    case CqelValueKind::logical:
        return CqelValue::Logical(static_cast<int>(word));
    case CqelValueKind::string:
        return CqelValue(std::string_view(arena_).substr(SpanOffset(word), SpanCount(word)));
    case CqelValueKind::binary:
        return CqelValue::Binary(arena_.substr(SpanOffset(word), SpanCount(word)));
    case CqelValueKind::instance:
        // The reference was live when it was put, but its target may have been deleted since; it
        // then reads as unset. The cast is needed because a const population still gives out
        // changeable handles.
        return IsLive(word) ? CqelValue(const_cast<CqelInstance *>(&At(static_cast<std::size_t>(word))))
                            : CqelValue();
    case CqelValueKind::list: {
        CqelAggr list;
        DecodeList(word, list);
        return CqelValue(std::move(list));
    }
    }
    return {};
}

void Population::DecodeList(std::uint64_t word, CqelAggr &out) const
{
    const std::size_t offset = SpanOffset(word);
    const std::size_t count = SpanCount(word);
    out.Reset(); // open to any kind, as a copied list would be
    out.Reserve(static_cast<int>(count));
    // With deleted targets left out, the result can be shorter than count, and an element's place
    // in it need not be its place in the store.
    for (std::size_t i = offset; i < offset + count; ++i) {
        const auto kind = static_cast<CqelValueKind>(elements_.Kind(i));
        if (kind == CqelValueKind::unset)
            out.AddUnset(); // an empty place of an ARRAY OF OPTIONAL
        else
            out.Add(Decode(elements_.Kind(i), elements_.Word(i))); // a deleted target drops out
    }
}

// False covers a deleted instance, a bad index, an unset attribute, a reference whose target is
// gone and values already released. In each case out keeps what it held.
bool Population::Get(const CqelInstance *instance, int attribute, CqelValue &out) const
{
    if (instance->deleted_ || attribute < 0 || attribute >= instance->type_->AttributeCount())
        return false;
    const std::size_t slot = instance->first_slot_ + static_cast<std::size_t>(attribute);
    // Presence must be asked before the kind and word are read, since the slot's chunk may have
    // been released. A list needs its elements as well, and those lie in other chunks that are
    // released separately.
    if (!slots_.Holds(slot) || (slots_.Kind(slot) == static_cast<std::uint8_t>(CqelValueKind::list) &&
                                !HoldsList(slots_.Word(slot))))
        return false;
    CqelValue value = Decode(slots_.Kind(slot), slots_.Word(slot));
    if (!value.IsSet())
        return false;
    out = std::move(value);
    return true;
}

// Records that the chunks first to last, both included, are needed in this step. The entry is step
// + 1, leaving 0 for a chunk nobody needs: step 4 is stored as 5, so ReleaseValuesBefore(4) keeps
// the chunk and ReleaseValuesBefore(5) frees it.
void Population::Keep(std::vector<std::uint32_t> &needs, std::size_t first, std::size_t last,
                      std::uint32_t step)
{
    if (needs.size() <= last)
        needs.resize(last + 1, 0);
    // The maximum lets the latest step win, in whatever order the steps are recorded.
    for (std::size_t chunk = first; chunk <= last; ++chunk)
        needs[chunk] = std::max(needs[chunk], step + 1);
}

void Population::KeepList(std::uint64_t word, std::uint32_t step)
{
    const std::size_t offset = SpanOffset(word);
    const std::size_t count = SpanCount(word);
    // An empty list has no last element: with offset 0 the subtraction would wrap round to a huge
    // chunk number.
    if (count > 0)
        Keep(element_needs_, Values::ChunkOf(offset), Values::ChunkOf(offset + count - 1), step);
    // Inner lists have runs of their own, possibly in other chunks, so each is recorded too.
    for (std::size_t i = offset; i < offset + count; ++i)
        if (elements_.Kind(i) == static_cast<std::uint8_t>(CqelValueKind::list))
            KeepList(elements_.Word(i), step);
}

// Records what is needed to read one instance: its own record, its slots and its lists at every
// depth. Instances it refers to are not included; KeepValues and KeepTargets add those.
void Population::KeepOwn(const CqelInstance &instance, std::uint32_t step)
{
    const std::size_t first = instance.first_slot_;
    const std::size_t count = instance.type_->attributes.size();
    Keep(instance_needs_, instance.index_ >> chunk_bits, instance.index_ >> chunk_bits, step);
    if (count > 0)
        Keep(slot_needs_, Values::ChunkOf(first), Values::ChunkOf(first + count - 1), step);
    for (std::size_t slot = first; slot < first + count; ++slot)
        if (slots_.Kind(slot) == static_cast<std::uint8_t>(CqelValueKind::list))
            KeepList(slots_.Word(slot), step);
}

// Goes through a list and its inner lists and keeps each live instance they refer to. It stops at
// KeepOwn and does not follow the targets' references, so instances that refer to each other cause
// no endless recursion.
void Population::KeepTargets(std::uint64_t word, std::uint32_t step)
{
    const std::size_t offset = SpanOffset(word);
    for (std::size_t i = offset; i < offset + SpanCount(word); ++i) {
        const std::uint8_t kind = elements_.Kind(i);
        if (kind == static_cast<std::uint8_t>(CqelValueKind::instance) && IsLive(elements_.Word(i)))
            KeepOwn(At(static_cast<std::size_t>(elements_.Word(i))), step);
        else if (kind == static_cast<std::uint8_t>(CqelValueKind::list))
            KeepTargets(elements_.Word(i), step);
    }
}

// Bit a of handle_only says that what attribute a refers to need not be kept; the attribute's own
// slot and list still are. A value of 5 has bits 0 and 2 set, so the targets of attributes 0 and 2
// are passed over.
void Population::KeepValues(const CqelInstance &instance, std::uint32_t step, std::uint64_t handle_only)
{
    KeepOwn(instance, step);
    const std::size_t first = instance.first_slot_;
    for (std::size_t a = 0; a < instance.type_->attributes.size(); ++a) {
        // Shifting by 64 or more is undefined, so attributes from 64 on have no bit and their
        // targets are kept.
        if (a < 64 && ((handle_only >> a) & 1) != 0)
            continue;
        const std::uint8_t kind = slots_.Kind(first + a);
        const std::uint64_t word = slots_.Word(first + a);
        if (kind == static_cast<std::uint8_t>(CqelValueKind::instance) && IsLive(word))
            KeepOwn(At(static_cast<std::size_t>(word)), step);
        else if (kind == static_cast<std::uint8_t>(CqelValueKind::list))
            KeepTargets(word, step);
    }
}

// Frees the chunks whose last recorded step lies before this one. A chunk without a record goes at
// the first call, so the needs of later steps must be recorded beforehand. The arena is not
// divided into chunks here and stays whole.
void Population::ReleaseValuesBefore(std::uint32_t step)
{
    for (std::size_t chunk = 0; chunk < slots_.ChunkCount(); ++chunk)
        if (chunk >= slot_needs_.size() || slot_needs_[chunk] <= step)
            slots_.Release(chunk);
    for (std::size_t chunk = 0; chunk < elements_.ChunkCount(); ++chunk)
        if (chunk >= element_needs_.size() || element_needs_[chunk] <= step)
            elements_.Release(chunk);
    // Swapping with an empty vector gives the memory back, which clear would not. Handles into the
    // chunk are dangling from then on, while the emptied entry stays so that later chunks keep
    // their numbers.
    for (std::size_t chunk = 0; chunk < instances_.size(); ++chunk)
        if (chunk >= instance_needs_.size() || instance_needs_[chunk] <= step)
            std::vector<CqelInstance>().swap(instances_[chunk]);
}

// For the arena the figure is a total in bytes, not an addition to what it holds. Reserving does
// not raise the limits that Create and ArenaFits test.
void Population::Reserve(std::size_t slots, std::size_t elements, std::size_t arena)
{
    slots_.Reserve(slots);
    elements_.Reserve(elements);
    arena_.reserve(arena);
}

std::size_t Population::MemoryUsage() const
{
    std::size_t instances = 0;
    // Capacity is counted and not size, so a chunk just begun weighs as much as a full one, and a
    // released chunk adds nothing.
    for (const std::vector<CqelInstance> &chunk : instances_)
        instances += chunk.capacity() * sizeof(CqelInstance);
    return sizeof(*this) + instances + slots_.MemoryUsage() + elements_.MemoryUsage() + arena_.capacity();
}
