/*
 * Fills a ValueArray with values computed from their index, then reads them back to show that
 * growth, truncation, release and a move leave the remaining values at their places. KindAt and
 * WordAt give the expected pair for an index, and HoldsWhatWasPushed compares a half-open range
 * against them. The two tests share no state.
 */
#include "store/ValueArray.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The value pushed at index: its kind and word tell where it belongs.
std::uint8_t KindAt(std::size_t index)
{
    return static_cast<std::uint8_t>(index % 9);
}
// The multiplier is odd, so with 64-bit wraparound two different indexes never give the same word,
// and a misplaced value shows.
std::uint64_t WordAt(std::size_t index)
{
    return index * 0x9E3779B97F4A7C15ull;
}

bool HoldsWhatWasPushed(const ValueArray &values, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (!values.Holds(i) || values.Kind(i) != KindAt(i) || values.Word(i) != WordAt(i))
            return false;
    return true;
}

} // namespace

TEST(ValueArray, GrowsAcrossChunksKeepingEveryValue)
{
    ValueArray values;
    EXPECT_EQ(values.Size(), 0u);
    EXPECT_FALSE(values.Holds(0));
    const std::size_t count = 2 * ValueArray::chunk_size + 100;
    for (std::size_t i = 0; i < count; ++i)
        values.Push(KindAt(i), WordAt(i));
    ASSERT_EQ(values.Size(), count);
    EXPECT_EQ(values.ChunkCount(), 3u);
    EXPECT_TRUE(HoldsWhatWasPushed(values, 0, count));
    EXPECT_FALSE(values.Holds(count));
    const std::uint8_t *run_kinds = nullptr;
    const std::uint64_t *run_words = nullptr;
    ASSERT_TRUE(values.Run(ValueArray::chunk_size + 5, 3, run_kinds, run_words));
    EXPECT_EQ(run_kinds[2], KindAt(ValueArray::chunk_size + 7));
    EXPECT_EQ(run_words[0], WordAt(ValueArray::chunk_size + 5));
    // Starts at the last place of the first chunk and needs the first place of the second.
    EXPECT_FALSE(values.Run(ValueArray::chunk_size - 1, 2, run_kinds, run_words))
        << "a run across two chunks";

    // Dropped values make room for new ones in the same places.
    values.Truncate(10);
    EXPECT_FALSE(values.Holds(10));
    const std::uint8_t kinds[] = {1, 2};
    const std::uint64_t words[] = {11, 12};
    // After the cut to 10 the pair lands at indexes 10 and 11, giving size 12.
    values.Append(kinds, words, 2);
    ASSERT_EQ(values.Size(), 12u);
    EXPECT_EQ(values.Kind(11), 2);
    EXPECT_EQ(values.Word(10), 11u);
    EXPECT_TRUE(HoldsWhatWasPushed(values, 0, 10));
}

TEST(ValueArray, AReleasedChunkGoesAndTheOthersStay)
{
    ValueArray values;
    const std::size_t count = 3 * ValueArray::chunk_size;
    for (std::size_t i = 0; i < count; ++i)
        values.Push(KindAt(i), WordAt(i));
    const std::size_t before = values.MemoryUsage();
    values.Release(1);
    // The words of one chunk alone take chunk_size * 8 bytes; the drop must be larger than that.
    EXPECT_LT(values.MemoryUsage(), before - ValueArray::chunk_size * 8);
    EXPECT_TRUE(HoldsWhatWasPushed(values, 0, ValueArray::chunk_size));
    EXPECT_FALSE(values.Holds(ValueArray::chunk_size));
    EXPECT_FALSE(values.Holds(2 * ValueArray::chunk_size - 1));
    // Releasing chunk 1 doesn't renumber: values behind the gap keep their old indexes.
    EXPECT_TRUE(HoldsWhatWasPushed(values, 2 * ValueArray::chunk_size, count));
    values.Release(1); // twice changes nothing

    const ValueArray moved(std::move(values));
    EXPECT_TRUE(HoldsWhatWasPushed(moved, 0, ValueArray::chunk_size));
    EXPECT_FALSE(moved.Holds(ValueArray::chunk_size));
}
