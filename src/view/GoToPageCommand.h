#pragma once

class CVorlinView;

// "Перейти на страницу": asks for a page number and brings that page's
// top-left corner to the window's top-left corner at the current zoom.
class CGoToPageCommand
{
public:
    static void Register(CVorlinView &view);

    // Scrolls to page (1 .. page_rows * page_cols, row by row from the
    // top-left page). For a page the sheet does not have, says so and
    // returns false.
    static bool GoToPage(CVorlinView &view, int page);
    // The page under the window's centre (the nearest page when the centre
    // lies off the sheet).
    static int CurrentPage(const CVorlinView &view);
};
