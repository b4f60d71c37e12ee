#include "view/VorlinView.h"

CVorlinView::CVorlinView(CVorlinDoc *document) : doc(document) {}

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
