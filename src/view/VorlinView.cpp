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
#include "view/ToolCodes.h"
#include "view/ToolDialogCommands.h"
#include "view/UndoCommands.h"
#include "view/ZoomCommands.h"

CVorlinView::CVorlinView(CVorlinDoc *document)
    : doc(document), creation_tools(std::make_unique<CCreationTools>(*this))
{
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
}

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
    CDiagramRenderer::DrawPageGrid(*this, surface);
    if (doc)
        CDiagramPicture::Whole(*doc).Draw(surface);
}

void CVorlinView::DrawDiagram(Surface &surface)
{
    CDiagramRenderer(*this).Draw(surface);
}

void CVorlinView::Redraw()
{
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
    shift_held = input.shift;
}

void CVorlinView::OnLButtonDown(const MouseInput &input)
{
    TakeModifiers(input);
    // Every press marks the document modified, even when nothing changes.
    if (doc)
        doc->SetModifiedFlag();
    if (creation_tools->OnLButtonDown(input))
        return;
    Redraw();
    CZoomView::OnLButtonDown(input);
}

void CVorlinView::OnMouseMove(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->OnMouseMove(input))
        return;
    // While "Увеличить фрагмент" is armed its band takes the move.
    if (zoom_mode != 0)
        CZoomView::OnMouseMove(input);
}

void CVorlinView::OnLButtonUp(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->OnLButtonUp(input))
        return;
    // The fragment band zooms and ends "Увеличить фрагмент".
    if (zoom_mode == 1)
        CZoomView::OnLButtonUp(input);
}

void CVorlinView::OnLButtonDblClk(const MouseInput &input)
{
    TakeModifiers(input);
    if (creation_tools->DrawingLine())
        return;
    CZoomView::OnLButtonDblClk(input);
}

void CVorlinView::OnRButtonDown(const MouseInput &input)
{
    TakeModifiers(input);
    if (doc)
        doc->SetModifiedFlag();
    // The right button ends a tool; with none active it opens the context menu.
    const bool tool_active = tool != TOOL_NONE || zoom_mode != 0;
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
