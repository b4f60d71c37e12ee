#pragma once

class CBaseRect;
class CComposit;
class CVorlinView;

// Page-reference navigation: "Перейти к странице по ссылке" from the
// selected page reference to its counterpart, "Вернуться по ссылке" back
// along the document's history of the references left, and the scroll
// that brings a box into the window, which other commands use too.
class CNavigationCommands
{
public:
    static void Register(CVorlinView &view);

    // The selected page reference when it is the only selected object and
    // has a counterpart to go to; null otherwise.
    static CComposit *LinkSource(const CVorlinView &view);
    // From LinkSource to its counterpart; a target asks which of the
    // references arriving at it. False when nothing was shown.
    static bool GoToLink(CVorlinView &view);
    // To the history entry at nav_pos, which then moves one entry back,
    // from the oldest to the newest again. False when the entry was deleted.
    static bool GoBack(CVorlinView &view);
    // Zoom 1.0, the box's top-left corner brought near the window's
    // top-left corner, everything deselected and, with select, the box the
    // only selected one. Nothing for a null box.
    static void ScrollToBox(CVorlinView &view, CBaseRect *box, bool select);
    // A box found for the person (by the search, as a reference's
    // counterpart, where the save stopped): ScrollToBox selecting it, and
    // the highlight when highlight_item is on.
    static void ShowFound(CVorlinView &view, CBaseRect &box);

private:
    static void ScrollNear(CVorlinView &view, const CBaseRect &box);
    static void Remember(CVorlinView &view, CComposit &reference);
};
