/*
 * Checks a table that maps command ids to an action and an optional rule giving the enabled and
 * checked state. Execute consults the rule on each call and returns whether the action ran.
 */
#include "view/CommandTable.h"

#include <gtest/gtest.h>

TEST(CommandTable, AnUnknownCommandIsDisabledAndDoesNothing)
{
    CommandTable table;
    EXPECT_FALSE(table.Has(1));
    EXPECT_EQ(table.State(1), (CommandState{false, false}));
    EXPECT_FALSE(table.Execute(1));
}

TEST(CommandTable, RunsACommandOnlyWhileItsRuleEnablesIt)
{
    CommandTable table;
    int runs = 0;
    bool enabled = false;
    // The rule reads enabled by reference, so switching the variable is enough; the command is not
    // added again.
    table.Add(
        7, [&] { ++runs; },
        [&] {
            return CommandState{enabled, true};
        });

    EXPECT_EQ(table.State(7), (CommandState{false, true}));
    EXPECT_FALSE(table.Execute(7)); // an accelerator of a disabled item does nothing
    enabled = true;
    EXPECT_TRUE(table.Execute(7));
    EXPECT_EQ(runs, 1);
}

TEST(CommandTable, ACommandWithoutARuleIsAlwaysEnabledAndAddingAgainReplacesIt)
{
    CommandTable table;
    int which = 0;
    table.Add(3, [&] { which = 1; });
    EXPECT_EQ(table.State(3), (CommandState{true, false}));
    table.Add(3, [&] { which = 2; });
    EXPECT_TRUE(table.Execute(3));
    EXPECT_EQ(which, 2);
}
