/*
 * Tests a list that holds each pointer once and answers with indexes. The first tests cover
 * duplicates, growth, lookup, and the shifts after insertion and removal. The failure tests use an
 * allocator with a static limit: they lower it, provoke a refusal, lift it again and then check
 * both the list and the message caught by the scripted user interface. The last test repeats the
 * basic operations on a list long enough to use its index.
 */
#include "platform/QelTAggr.h"

#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

// Refuses any allocation of more than `limit` elements.
template <class U> struct LimitedAllocator
{
    using value_type = U;
    // Static, so a test can change it while a list is in use. Each U has its own limit, and the
    // one for int * does not restrain an allocator for another type.
    static inline std::size_t limit = std::numeric_limits<std::size_t>::max();

    LimitedAllocator() = default;
    // Containers need this conversion to get an allocator for another element type. There is no
    // state to copy.
    template <class V> LimitedAllocator(const LimitedAllocator<V> &) {}

    U *allocate(std::size_t n)
    {
        // The limit applies to a single request, not to the sum of all memory held.
        if (n > limit)
            throw std::bad_alloc();
        return std::allocator<U>().allocate(n);
    }
    void deallocate(U *p, std::size_t n) { std::allocator<U>().deallocate(p, n); }
    // Memory comes from std::allocator, so any instance can release what another one allocated.
    friend bool operator==(const LimitedAllocator &, const LimitedAllocator &) { return true; }
};

using LimitedList = CqelTAggr<int, LimitedAllocator<int *>>;

} // namespace

TEST(QelTAggr, AppendingTwiceYieldsTheFirstIndex)
{
    // Both values are 0, yet they are two entries: the list compares addresses, not values.
    int a = 0, b = 0;
    CqelTAggr<int> list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.GetSize(), 2);
}

TEST(QelTAggr, CapacityStartsAtEightAndGrowsToTwiceCountPlusTwo)
{
    // Sized in advance, because a vector that grew would move its elements and invalidate the
    // stored pointers.
    std::vector<int> values(40);
    CqelTAggr<int> list;
    EXPECT_EQ(list.GetCapacity(), 8);
    std::vector<int> capacities;
    for (int &value : values) {
        list.Add(&value);
        capacities.push_back(list.GetCapacity());
    }
    // capacities[i] is the capacity after i + 1 additions. The ninth finds 8 places full and gets
    // 2 * 8 + 2 = 18, the nineteenth gets 2 * 18 + 2 = 38 and the thirty-ninth 2 * 38 + 2 = 78.
    EXPECT_EQ(capacities[7], 8);
    EXPECT_EQ(capacities[8], 18);
    EXPECT_EQ(capacities[17], 18);
    EXPECT_EQ(capacities[18], 38);
    EXPECT_EQ(capacities[38], 78);
}

TEST(QelTAggr, LookupFindAndRemoval)
{
    int v[4] = {};
    CqelTAggr<int> list;
    for (int &value : v)
        list.Add(&value);
    // Valid indexes are 0 to 3, so these are the nearest ones outside on either side.
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list[3], &v[3]);

    int other = 0;
    EXPECT_EQ(list.Find(&other), -1);
    EXPECT_FALSE(list.RemoveAt(4));

    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[1], &v[2]) << "later entries shift down";
    EXPECT_EQ(list.Find(&v[3]), 2) << "the index follows the shift";
    EXPECT_EQ(list.Find(&v[1]), -1);
    EXPECT_EQ(list.Add(&v[1]), 3) << "a removed pointer is appended anew";

    EXPECT_TRUE(list.Remove(&v[0]));
    // The list was v[0], v[2], v[3], v[1], so without its first entry v[2] moves to 0.
    EXPECT_EQ(list.Find(&v[2]), 0);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Find(&v[2]), -1);
}

TEST(QelTAggr, InsertionShiftsLaterEntriesUpAndKeepsEveryPointerOnce)
{
    int v[4] = {};
    CqelTAggr<int> list;
    // v[1] is left out at first to leave a gap for the insertion at index 1.
    list.Add(&v[0]);
    list.Add(&v[2]);
    EXPECT_EQ(list.InsertAt(1, &v[1]), 1);
    EXPECT_EQ(list.InsertAt(9, &v[3]), 3) << "an index past the end appends";
    EXPECT_EQ(list.InsertAt(0, &v[2]), 2) << "a pointer already present stays where it is";
    ASSERT_EQ(list.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i], &v[i]) << i;
        EXPECT_EQ(list.Find(&v[i]), i) << "the index follows the shift: " << i;
    }
}

TEST(QelTAggr, AFailedGrowthLeavesTheListUnchangedAndIsReported)
{
    ScriptedUserInterface ui;
    std::vector<int> values(9);
    LimitedList list;
    // Room for eight entries is granted, and the growth asked for by the ninth is refused.
    LimitedAllocator<int *>::limit = 8;
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(list.Add(&values[static_cast<std::size_t>(i)]), i);

    EXPECT_EQ(list.Add(&values[8]), -1);
    // Lifted before the checks so that the last addition can succeed.
    LimitedAllocator<int *>::limit = std::numeric_limits<std::size_t>::max();

    EXPECT_EQ(list.GetSize(), 8);
    EXPECT_EQ(list.GetCapacity(), 8);
    EXPECT_EQ(list.Find(&values[8]), -1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list[i], &values[static_cast<std::size_t>(i)]);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The text is compared exactly, line break included. It names the present size and the
    // capacity that was wanted, 2 * 8 + 2 = 18.
    EXPECT_EQ(ui.messages[0].text, "Ошибка при выделении памяти в CqelTAggr<...>::SetSize: std::bad_alloc\r\n"
                                   " Size: 8  max_size: 18");
    // The mask picks out the icon bits, so other flags in the type do not matter.
    EXPECT_EQ(ui.messages[0].type & MB_ICON_MASK, MB_ICONSTOP);

    EXPECT_EQ(list.Add(&values[8]), 8) << "the list grows once memory is there";
}

TEST(QelTAggr, AShortListTakesMemoryForTheEntriesItHolds)
{
    // A box with two lines must not hold room for eight.
    ScriptedUserInterface ui;
    LimitedAllocator<int *>::limit = 2;
    int a = 0, b = 0, c = 0;
    LimitedList list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    // The capacity reads 8 although no request for more than two elements could have succeeded.
    EXPECT_EQ(list.GetCapacity(), 8);
    EXPECT_EQ(list.Add(&c), -1) << "a third entry needs room for three";
    LimitedAllocator<int *>::limit = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(list.Add(&c), 2);
}

TEST(QelTAggr, AFailedFirstReservationIsReportedToo)
{
    ScriptedUserInterface ui;
    // With a limit of 0 even a request for one element fails.
    LimitedAllocator<int *>::limit = 0;
    LimitedList list;
    int a = 0;
    EXPECT_EQ(list.Add(&a), -1);
    LimitedAllocator<int *>::limit = std::numeric_limits<std::size_t>::max();
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Ошибка при выделении памяти в CqelTAggr<...>::SetSize: std::bad_alloc\r\n"
                                   " Size: 0  max_size: 8");
}

TEST(QelTAggr, LongListsFindAndRemoveLikeShortOnes)
{
    // Past index_threshold entries the list keeps an index; the answers stay the same.
    std::vector<int> values(3 * CqelTAggr<int>::index_threshold);
    CqelTAggr<int> list;
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(list.Add(&values[i]), static_cast<int>(i));
    EXPECT_EQ(list.Add(&values[20]), 20) << "a duplicate yields its index";
    ASSERT_TRUE(list.RemoveAt(0));
    ASSERT_TRUE(list.Remove(&values[20]));
    EXPECT_EQ(list.Find(&values[0]), -1);
    EXPECT_EQ(list.Find(&values[20]), -1);
    // Only entry 0 was removed before values[19], so it moves down by one; values[21] lies behind
    // both removed entries and moves from 21 to 19.
    EXPECT_EQ(list.Find(&values[19]), 18);
    EXPECT_EQ(list.Find(&values[21]), 19);
    EXPECT_EQ(list.GetSize(), static_cast<int>(values.size()) - 2);
    int inserted = 0;
    EXPECT_EQ(list.InsertAt(5, &inserted), 5);
    EXPECT_EQ(list.Find(&inserted), 5);
    EXPECT_EQ(list.Find(&values[21]), 20) << "the later entries move up";
    EXPECT_EQ(list.InsertAt(0, &inserted), 5) << "a pointer already there stays";
    ASSERT_TRUE(list.Remove(&inserted));
    // Removing at 1 keeps the first and last entries, values[1] and values.back(), while the list
    // shrinks to two.
    while (list.GetSize() > 2)
        list.RemoveAt(1);
    EXPECT_EQ(list.Find(&values[1]), 0);
    EXPECT_EQ(list.Find(&values.back()), 1);
    EXPECT_EQ(list.Add(&values[0]), 2);
    list.RemoveAll();
    EXPECT_EQ(list.Find(&values[1]), -1);
    EXPECT_EQ(list.Add(&values[1]), 0);
}
