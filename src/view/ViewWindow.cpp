/*
 * Passes the view's requests to whatever hooks the window has set, skipping unset ones, and keeps
 * the tick functions by timer id.
 */
#include "view/ViewWindow.h"

#include <utility>

void CViewWindow::Redraw()
{
    RepaintWindow();
}

void CViewWindow::Invalidate(bool erase)
{
    if (on_invalidate)
        on_invalidate(erase);
}

void CViewWindow::RepaintWindow()
{
    if (on_redraw)
        on_redraw();
}

void CViewWindow::InvalidateWindow()
{
    if (on_invalidate)
        on_invalidate(true);
}

void CViewWindow::ShowCursor()
{
    if (on_show_cursor)
        on_show_cursor(cursor);
}

void CViewWindow::SetTimer(int id, int ms, std::function<void()> tick)
{
    // Stored before the hook runs, so a tick fired from inside it already finds its function.
    timers[id] = std::move(tick);
    if (on_set_timer)
        on_set_timer(id, ms);
}

void CViewWindow::KillTimer(int id)
{
    // An unknown id never reaches the hook.
    if (timers.erase(id) != 0 && on_kill_timer)
        on_kill_timer(id);
}

void CViewWindow::OnTimer(int id)
{
    const auto it = timers.find(id);
    if (it == timers.end())
        return;
    // The tick may kill or replace its own timer.
    const std::function<void()> tick = it->second;
    tick();
}
