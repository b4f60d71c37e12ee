#pragma once

#include "view/ViewCursor.h"

#include <functional>
#include <unordered_map>

class Surface;

// What the view needs from the window that shows it: repaints, the scroll
// bars, the cursor, timers and a surface to measure text on. The window
// (the Qt widget, or a test) sets the hooks; without them the view works
// alone and nothing is shown.
class CViewWindow
{
public:
    virtual ~CViewWindow() = default;

    // Repaint at once, after the document changed.
    virtual void Redraw();
    // Ask for a repaint later, after the document changed; erase clears the
    // background first.
    virtual void Invalidate(bool erase = true);

    // The same for a new picture of an unchanged document (zoom, scroll).
    void RepaintWindow();
    void InvalidateWindow();

    // Show `cursor` over the window now.
    void ShowCursor();

    // A repeating timer: every ms milliseconds the window calls OnTimer(id),
    // which runs tick. Setting an id again replaces its timer.
    void SetTimer(int id, int ms, std::function<void()> tick);
    void KillTimer(int id);
    bool HasTimer(int id) const { return timers.count(id) != 0; }
    // The window's timer entry point.
    void OnTimer(int id);

    ViewCursor cursor = ViewCursor::Arrow;
    ViewCursor default_cursor = ViewCursor::Arrow;

    // Set by the window. The measuring surface is prepared like the screen
    // (current zoom, the standard font) so that text widths come out in
    // document units; null where nothing is shown.
    Surface *measure_surface = nullptr;
    std::function<void()> on_redraw;
    std::function<void(bool erase)> on_invalidate;
    // The scroll range or the scroll position changed.
    std::function<void()> on_scroll_changed;
    std::function<void(ViewCursor)> on_show_cursor;
    std::function<void(int id, int ms)> on_set_timer;
    std::function<void(int id)> on_kill_timer;

private:
    std::unordered_map<int, std::function<void()>> timers;
};
