/*
 * Checks that CViewWindow passes timer, repaint and cursor requests out through callbacks, and
 * leads a tick back to the function registered under its id. The tests assign lambdas that record
 * into locals, call the window's methods, then compare what was recorded.
 */
#include "view/ViewWindow.h"

#include <gtest/gtest.h>

TEST(ViewWindow, TimersTickThroughTheWindowUntilKilled)
{
    CViewWindow window;
    std::vector<std::pair<int, int>> started;
    std::vector<int> stopped;
    window.on_set_timer = [&](int id, int ms) { started.emplace_back(id, ms); };
    window.on_kill_timer = [&](int id) { stopped.push_back(id); };
    int ticks = 0;
    window.SetTimer(1, 10, [&] { ++ticks; });
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{1, 10}}));
    window.OnTimer(1);
    window.OnTimer(1);
    window.OnTimer(2); // no such timer
    EXPECT_EQ(ticks, 2);
    window.KillTimer(1);
    // The second kill finds no timer, so on_kill_timer is not called again and stopped holds a
    // single 1.
    window.KillTimer(1);
    EXPECT_EQ(stopped, (std::vector<int>{1}));
    window.OnTimer(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(window.HasTimer(1));
}

TEST(ViewWindow, ATickMayEndItsOwnTimer)
{
    CViewWindow window;
    int ticks = 0;
    window.SetTimer(4, 10, [&] {
        ++ticks;
        // This removes the timer whose function is still running, so OnTimer has to cope with the
        // entry vanishing during the call.
        window.KillTimer(4);
    });
    window.OnTimer(4);
    window.OnTimer(4);
    EXPECT_EQ(ticks, 1);
}

TEST(ViewWindow, RepaintsAndTheCursorGoToTheWindow)
{
    CViewWindow window;
    int redraws = 0;
    std::vector<bool> invalidations;
    std::vector<ViewCursor> cursors;
    window.on_redraw = [&] { ++redraws; };
    window.on_invalidate = [&](bool erase) { invalidations.push_back(erase); };
    window.on_show_cursor = [&](ViewCursor cursor) { cursors.push_back(cursor); };
    window.Redraw();
    window.RepaintWindow();
    window.Invalidate(false);
    window.InvalidateWindow();
    window.cursor = ViewCursor::SizeAll;
    window.ShowCursor();
    // Redraw and RepaintWindow both arrive at on_redraw, hence two.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(invalidations, (std::vector<bool>{false, true}));
    EXPECT_EQ(cursors, (std::vector<ViewCursor>{ViewCursor::SizeAll}));
}
