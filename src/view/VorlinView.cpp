/*
 * Routes the window's input, paints and change notices to the parts of the view. In the press,
 * move and release handlers the creation tools come first and can claim the event by returning
 * true; the selection gestures and the zoom view's own handling follow. What an event means
 * depends on shared state, chiefly tool, zoom_mode and line_in_progress, so the order of the
 * checks matters. Redraw and Invalidate both pass through DocumentChanged before the zoom view
 * repaints.
 */
#include "view/VorlinView.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "view/AlignCommands.h"
#include "view/ContextMenus.h"
#include "view/ConvertCoordinatesCommand.h"
#include "view/CreationTools.h"
#include "view/DiagramPicture.h"
#include "view/DiagramRenderer.h"
#include "view/DisplayOptionCommands.h"
#include "view/GoToPageCommand.h"
#include "view/NavigationCommands.h"
#include "view/ObjectCommands.h"
#include "view/SelectionCommands.h"
#include "view/SelectionKeys.h"
#include "view/ToolCodes.h"
#include "view/ToolDialogCommands.h"
#include "view/UndoCommands.h"
#include "view/ZoomCommands.h"

CVorlinView::CVorlinView(CVorlinDoc *document)
    : doc(document), creation_tools(std::make_unique<CCreationTools>(*this))
{
    // The grid is set before UpdateScrollSizes, which works from it: 2 x 2 pages of 297 x 210 mm
    // give a sheet of 5940 x 4200 document units.
    page_cols = 2;
    page_rows = 2;
    UpdateScrollSizes();
    CZoomCommands::Register(*this);
    CDisplayOptionCommands::Register(*this);
    CGoToPageCommand::Register(*this);
    CConvertCoordinatesCommand::Register(*this);
    ToolDialogCommands::Register(*this);
    CUndoCommands::Register(*this);
    CAlignCommands::Register(*this);
    creation_tools->Register();
    CNavigationCommands::Register(*this);
    CObjectCommands::Register(*this);
    CSelectionCommands::Register(*this);
}

// Defined here because the header only forward-declares CCreationTools and CConnector, and a
// unique_ptr can destroy only a complete type.
CVorlinView::~CVorlinView() = default;

void CVorlinView::OnInitialUpdate()
{
    line_in_progress.reset();
    tool = TOOL_NONE;
    SetZoom(1.0, true);
    ScrollToPosition({0, 0});
    index.MarkStale();
}

void CVorlinView::DrawSheet(Surface &surface) const
{
    // The grid goes first so that the diagram lies over it; without a document the grid is drawn
    // alone.
    CDiagramRenderer::DrawPageGrid(*this, surface);
    if (doc)
        CDiagramPicture::Whole(*doc).Draw(surface);
}

void CVorlinView::DrawDiagram(Surface &surface)
{
    // A paint can come while the document is emptied and read again (an
    // open's progress dialog): the line being drawn must not outlive its boxes.
    creation_tools->DropOrphanLine();
    CDiagramRenderer(*this).Draw(surface);
}

void CVorlinView::Redraw()
{
    // The base class repaints at once, so the index has to be marked stale before that call or the
    // paint would use old positions.
    DocumentChanged();
    CZoomView::Redraw();
}

void CVorlinView::Invalidate(bool erase)
{
    DocumentChanged();
    CZoomView::Invalidate(erase);
}

void CVorlinView::DocumentChanged()
{
    index.MarkStale();
    creation_tools->DropOrphanLine();
    // The change may have been a new page grid.
    FollowSheetSize();
}

void CVorlinView::TakeModifiers(const MouseInput &input)
{
    // Called first in each mouse handler, so the parts see the Shift of this event. OnKeyDown does
    // not call it and leaves the value of the last mouse event.
    shift_held = input.shift;
}

void CVorlinView::OnLButtonDown(const MouseInput &input)
{
    TakeModifiers(input);
    highlight.Stop();
    // Every press marks the document modified, even when nothing changes.
    if (doc)
        doc->SetModifiedFlag();
    // A claimed press ends here: no selection, no Redraw and no press for the zoom view.
    if (creation_tools->OnLButtonDown(input))
        return;
    if (doc && CSelectionGestures::Handles(tool))
        selection.Press(input);
    Redraw();
    CZoomView::OnLButtonDown(input);
}

void CVorlinView::OnMouseMove(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->OnMouseMove(input))
        return;
    // While "Увеличить фрагмент" is armed its band takes the move.
    if (zoom_mode != 0) {
        CZoomView::OnMouseMove(input);
        return;
    }
    if (!doc)
        return;
    if (input.left_button)
        selection.Drag(input);
    else if (tool == TOOL_NONE)
        selection.Hover(input);
}

void CVorlinView::OnLButtonUp(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->OnLButtonUp(input))
        return;
    if (doc)
        selection.FinishRecords();
    // The fragment band zooms and ends "Увеличить фрагмент".
    if (zoom_mode == 1) {
        // Leaves before the tool reset and the Redraw below, since a zoom does not change the
        // document.
        CZoomView::OnLButtonUp(input);
        cursor = default_cursor;
        return;
    }
    if (doc && CSelectionGestures::Handles(tool))
        selection.Release(input);
    // A relationship being drawn keeps its tool until it is finished.
    if (!line_in_progress)
        tool = TOOL_NONE;
    cursor = default_cursor;
    Redraw();
    CZoomView::OnLButtonUp(input);
}

void CVorlinView::OnLButtonDblClk(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->DrawingLine())
        return;
    if (doc)
        selection.DoubleClick(input);
    CZoomView::OnLButtonDblClk(input);
}

void CVorlinView::OnRButtonDown(const MouseInput &input)
{
    TakeModifiers(input);
    if (doc)
        doc->SetModifiedFlag();
    // The right button ends a tool; with none active it opens the context menu.
    const bool tool_active = tool != TOOL_NONE || zoom_mode != 0;
    // tool_active was read before these two calls, which may end the tool; read afterwards, the
    // click that ends a tool would open the menu too.
    CZoomView::OnRButtonDown(input);
    creation_tools->OnRButtonDown();
    if (!tool_active)
        CContextMenus(*this).OnRButtonDown(input.point);
}

bool CVorlinView::OnMouseWheel(const MouseInput &input, int delta)
{
    TakeModifiers(input);
    return CZoomView::OnMouseWheel(input, delta);
}

void CVorlinView::OnKeyDown(const KeyInput &input)
{
    CSelectionKeys(*this).OnKeyDown(input);
    cursor = default_cursor;
    CZoomView::OnKeyDown(input);
}
