#include "platform/QelTAggr.h"

#include <gtest/gtest.h>

TEST(QelTAggr, AppendingTwiceYieldsTheFirstIndex)
{
    int a = 0, b = 0;
    CqelTAggr<int> list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.GetSize(), 2);
}
