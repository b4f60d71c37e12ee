#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Values of a population: a kind byte and a 64-bit word each, in chunks of a
// fixed size that never move. The array grows without copying what it holds
// (only the first chunk grows by copying, so that a small store stays small),
// and a chunk no one reads again can be given back while the others stay:
// a document's open frees the values it has built its objects from.
class ValueArray
{
public:
    static constexpr unsigned chunk_bits = 16;
    static constexpr std::size_t chunk_size = std::size_t{1} << chunk_bits;

    ValueArray() = default;
    ValueArray(const ValueArray &) = delete;
    ValueArray &operator=(const ValueArray &) = delete;
    ValueArray(ValueArray &&other) noexcept;
    ValueArray &operator=(ValueArray &&other) noexcept;
    ~ValueArray();

    std::size_t Size() const { return size_; }
    std::uint8_t Kind(std::size_t index) const
    {
        return chunks_[index >> chunk_bits].kinds[index & chunk_mask];
    }
    std::uint64_t Word(std::size_t index) const
    {
        return chunks_[index >> chunk_bits].words[index & chunk_mask];
    }
    void Set(std::size_t index, std::uint8_t kind, std::uint64_t word)
    {
        Chunk &chunk = chunks_[index >> chunk_bits];
        chunk.kinds[index & chunk_mask] = kind;
        chunk.words[index & chunk_mask] = word;
    }
    void Push(std::uint8_t kind, std::uint64_t word)
    {
        if (size_ == capacity_)
            Grow();
        Set(size_++, kind, word);
    }
    void Append(const std::uint8_t *kinds, const std::uint64_t *words, std::size_t count);
    // The count values from first in place, when they lie in one chunk: a
    // reader of a run then looks the chunk up once.
    bool Run(std::size_t first, std::size_t count, const std::uint8_t *&kinds,
             const std::uint64_t *&words) const
    {
        if (count == 0 || (first >> chunk_bits) != ((first + count - 1) >> chunk_bits))
            return false;
        const Chunk &chunk = chunks_[first >> chunk_bits];
        kinds = chunk.kinds + (first & chunk_mask);
        words = chunk.words + (first & chunk_mask);
        return true;
    }
    // Drops the values from size on; their room stays for the next ones.
    void Truncate(std::size_t size) { size_ = size; }
    // Room in the table of chunks for count values.
    void Reserve(std::size_t count);

    static std::size_t ChunkOf(std::size_t index) { return index >> chunk_bits; }
    std::size_t ChunkCount() const { return chunks_.size(); }
    // Frees a chunk's values; reading them afterwards is a fault, so a
    // reader that may meet them asks Holds first.
    void Release(std::size_t chunk);
    bool Holds(std::size_t index) const { return index < size_ && chunks_[index >> chunk_bits].kinds; }

    std::size_t MemoryUsage() const;

private:
    static constexpr std::size_t chunk_mask = chunk_size - 1;
    // The first chunk starts this small and doubles up to chunk_size.
    static constexpr std::size_t first_room = 64;

    struct Chunk
    {
        std::uint8_t *kinds = nullptr;
        std::uint64_t *words = nullptr;
        std::size_t room = 0;
    };
    void Grow();
    static void Free(Chunk &chunk);

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0; // room of the chunks taken so far
};
