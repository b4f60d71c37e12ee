/*
 * Checks the conversion between a LOGFONT and a font given by its size in points, both ways, at
 * the default size and at the extremes.
 */
#include "platform/FontChoice.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FontChoice, TenPointsAreTheDefaultHeightOfMinus35)
{
    LOGFONT arial;
    arial.lfFaceName = "Arial";
    arial.lfHeight = -35;
    arial.lfWeight = 400;
    arial.lfCharSet = 204;
    arial.lfUnderline = 1;
    const FontChoice choice = ChoiceOfFont(arial);
    EXPECT_EQ(choice.face, "Arial");
    EXPECT_EQ(choice.point_tenths, 100);
    EXPECT_EQ(choice.weight, 400);
    EXPECT_FALSE(choice.italic);
    // The choice has no character set, so the old font is passed along to supply the 204.
    const LOGFONT back = FontOfChoice(choice, arial);
    EXPECT_EQ(back.lfHeight, -35);
    EXPECT_EQ(back.lfCharSet, 204);
    EXPECT_EQ(back.lfUnderline, 0); // the dialog has no effects
}

TEST(FontChoice, SizesOutsideAnyFontStayInRange)
{
    LOGFONT font;
    font.lfHeight = INT_MIN;
    EXPECT_EQ(ChoiceOfFont(font).point_tenths, 100000);
    EXPECT_EQ(ChoiceOfFont(font).weight, 400);
    // The size is held to 100000 tenths: 10000 / 72 inches of 254 units each make 35278. A
    // negative size ends at 0.
    EXPECT_EQ(FontOfChoice({"", INT_MAX, 400, false}, font).lfHeight, -35278);
    EXPECT_EQ(FontOfChoice({"", -50, 400, false}, font).lfHeight, 0);
}
