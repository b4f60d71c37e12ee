#include "view/VorlinView.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "view/AlignCommands.h"
#include "view/ToolDialogCommands.h"
#include "view/UndoCommands.h"

CVorlinView::CVorlinView(CVorlinDoc *document) : doc(document)
{
    ToolDialogCommands::Register(*this);
    CUndoCommands::Register(*this);
    CAlignCommands::Register(*this);
}

void CVorlinView::Redraw()
{
    if (on_redraw)
        on_redraw();
}

void CVorlinView::Invalidate(bool erase)
{
    if (on_invalidate)
        on_invalidate(erase);
}

CSize CVorlinView::TotalSize() const
{
    return {static_cast<int>(page_width * zoom * page_cols * 10),
            static_cast<int>(page_high * zoom * page_rows * 10)};
}

void CVorlinView::DrawSheet(Surface &surface) const
{
    // Only the right and bottom edge of each page: the sheet's own left
    // and top edges stay undrawn.
    const Pen old_pen = surface.SelectPen(Pen{PenStyle::Dot, 1, false, RGB(64, 64, 64), {}});
    for (int i = 1; i <= page_cols; ++i) {
        surface.MoveTo(i * page_width * 10, 0);
        surface.LineTo(i * page_width * 10, -SheetHeight());
    }
    for (int i = 1; i <= page_rows; ++i) {
        surface.MoveTo(0, -i * page_high * 10);
        surface.LineTo(SheetWidth(), -i * page_high * 10);
    }
    surface.SelectPen(old_pen);
    if (!doc)
        return;
    for (CBaseRect *box : doc->boxes)
        box->Draw(surface);
    for (CConnector *line : doc->lines)
        line->Draw(surface);
}
