/*
 * Owns the storage behind the indexed values: a pair of arrays, kinds and words, for each entry of
 * chunks_. Push calls Grow when size_ reaches capacity_, while Release frees a pair but keeps its
 * entry, so the indexes of other chunks still hold. Free nulls both pointers, which is what Holds
 * tests and what makes freeing the same chunk again harmless.
 */
#include "store/ValueArray.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

ValueArray::ValueArray(ValueArray &&other) noexcept
    : chunks_(std::move(other.chunks_)), size_(other.size_), capacity_(other.capacity_)
{
    other.chunks_.clear();
    other.size_ = 0;
    other.capacity_ = 0;
}

ValueArray &ValueArray::operator=(ValueArray &&other) noexcept
{
    if (this != &other) {
        for (Chunk &chunk : chunks_)
            Free(chunk);
        chunks_ = std::move(other.chunks_);
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.chunks_.clear();
        other.size_ = 0;
        other.capacity_ = 0;
    }
    return *this;
}

ValueArray::~ValueArray()
{
    for (Chunk &chunk : chunks_)
        Free(chunk);
}

void ValueArray::Free(Chunk &chunk)
{
    delete[] chunk.kinds;
    delete[] chunk.words;
    chunk.kinds = nullptr;
    chunk.words = nullptr;
}

void ValueArray::Grow()
{
    // The first chunk doubles from 64 to 128 and so on up to 65536; the next growth adds a second
    // chunk of 65536, for a capacity of 131072.
    const bool first_grows = chunks_.size() == 1 && chunks_[0].room < chunk_size;
    const std::size_t room = first_grows       ? std::min(chunk_size, chunks_[0].room * 2)
                             : chunks_.empty() ? first_room
                                               : chunk_size;
    // Not zero-filled: only what is pushed is ever read.
    std::unique_ptr<std::uint8_t[]> kinds(new std::uint8_t[room]);
    std::unique_ptr<std::uint64_t[]> words(new std::uint64_t[room]);
    if (first_grows) {
        Chunk &first = chunks_[0];
        std::memcpy(kinds.get(), first.kinds, size_);
        std::memcpy(words.get(), first.words, size_ * sizeof(std::uint64_t));
        Free(first);
        first = Chunk{kinds.release(), words.release(), room};
        capacity_ = room;
        return;
    }
    // The unique_ptrs let go only after push_back has succeeded, so nothing leaks if it throws.
    chunks_.push_back(Chunk{kinds.get(), words.get(), room});
    kinds.release();
    words.release();
    capacity_ += room;
}

// The sources must not point into this array, since Grow may free the first chunk's arrays during
// the loop.
void ValueArray::Append(const std::uint8_t *kinds, const std::uint64_t *words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        Push(kinds[i], words[i]);
}

void ValueArray::Reserve(std::size_t count)
{
    // Rounds up to whole chunks, so 70000 values give 2 entries; no value storage is allocated
    // yet.
    chunks_.reserve((count + chunk_mask) >> chunk_bits);
}

void ValueArray::Release(std::size_t chunk)
{
    Free(chunks_[chunk]);
}

std::size_t ValueArray::MemoryUsage() const
{
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk &chunk : chunks_)
        if (chunk.kinds)
            bytes += chunk.room * (sizeof(std::uint8_t) + sizeof(std::uint64_t));
    return bytes;
}
