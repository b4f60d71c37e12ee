/*
 * Converts between page numbers and scroll positions. The command offers the number from
 * CurrentPage in its prompt and hands the answer to GoToPage, which does the range check itself
 * and so can be called directly as well.
 */
#include "view/GoToPageCommand.h"

#include "platform/IntegerPromptFields.h"
#include "platform/UserInterface.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <cmath>
#include <string>

void CGoToPageCommand::Register(CVorlinView &view)
{
    view.commands.Add(ID_GO_TO_PAGE, [&view] {
        const int pages = view.page_rows * view.page_cols;
        IntegerPromptFields fields;
        fields.caption = "Перейти на страницу";
        fields.label = "Номер страницы (от 1 до " + std::to_string(pages) + "):";
        fields.value = CurrentPage(view);
        if (AppUserInterface().RunIntegerPrompt(fields))
            GoToPage(view, fields.value);
    });
}

bool CGoToPageCommand::GoToPage(CVorlinView &view, int page)
{
    const int pages = view.page_rows * view.page_cols;
    if (page < 1 || page > pages) {
        AppUserInterface().MessageBox("Страницы " + std::to_string(page) +
                                          " нет: страницы листа пронумерованы от 1 до " +
                                          std::to_string(pages) + ".",
                                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // With four columns page 7 gives row 6 / 4 = 1 and column 6 % 4 = 2, both counted from 0. The
    // range check above also keeps a column count of zero from reaching this division.
    const int row = (page - 1) / view.page_cols;
    const int column = (page - 1) % view.page_cols;
    // Scroll positions include the zoom: column 2 of pages 210 wide at zoom 0.5 is 2 * 210 * 10 *
    // 0.5 = 2100.
    view.ScrollToPosition({static_cast<int>(std::trunc(column * view.page_width * 10 * view.zoom)),
                           static_cast<int>(std::trunc(row * view.page_high * 10 * view.zoom))});
    view.InvalidateWindow();
    return true;
}

int CGoToPageCommand::CurrentPage(const CVorlinView &view)
{
    const CRect visible = view.VisibleRect();
    const int x = (visible.left + visible.right) / 2;
    const int y = (visible.top + visible.bottom) / 2;
    // The max keeps a page size of zero from dividing by zero. The clamp needs at least one
    // column, and the next line at least one row.
    const int column = std::clamp(x / std::max(1, view.page_width * 10), 0, view.page_cols - 1);
    const int row = std::clamp(y / std::max(1, view.page_high * 10), 0, view.page_rows - 1);
    return row * view.page_cols + column + 1;
}
