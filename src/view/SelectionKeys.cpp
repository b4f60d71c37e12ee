/*
 * Handles Delete and the arrow keys for the current selection. Deleting chooses its question and
 * its operation by what is selected, and changes nothing until the user confirms. Arrow keys reuse
 * the box drag's step with the sheet's size, so keyboard and mouse moves go through the same code.
 */
#include "view/SelectionKeys.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "view/BoxDrag.h"
#include "view/DiagramEdit.h"
#include "view/KeyInput.h"
#include "view/VorlinView.h"

CSelectionKeys::CSelectionKeys(CVorlinView &owner) : view(owner) {}

// Returns true for a known key even if it had nothing to act on, such as an arrow key with no box
// selected.
bool CSelectionKeys::OnKeyDown(const KeyInput &input)
{
    if (!view.doc)
        return false;
    switch (input.key) {
    case VK_DELETE:
        Delete();
        return true;
    case VK_UP:
        Nudge(0, -nudge_step);
        return true;
    case VK_DOWN:
        Nudge(0, nudge_step);
        return true;
    case VK_LEFT:
        Nudge(-nudge_step, 0);
        return true;
    case VK_RIGHT:
        Nudge(nudge_step, 0);
        return true;
    default:
        return false;
    }
}

void CSelectionKeys::Delete()
{
    CVorlinDoc &doc = *view.doc;
    const std::size_t boxes = doc.selected_boxes.size();
    if (boxes == 1 && !doc.current_line) {
        if (!AppUserInterface().Confirm("Вы действительно хотите удалить объект ?"))
            return;
        CDiagramEdit(doc).DeleteBox(doc.selected_boxes.front(), 1);
    } else if (boxes == 0 && doc.selected_lines.size() == 1) {
        if (!AppUserInterface().Confirm("Вы действительно хотите удалить связь ?"))
            return;
        // The one selected line, however it was selected: a band selects
        // lines without making one of them current.
        CDiagramEdit(doc).DeleteLine(doc.selected_lines.front());
    } else if (boxes >= 2) {
        if (!AppUserInterface().Confirm("Вы действительно хотите удалить несколько объектов ?"))
            return;
        CDiagramEdit(doc).DeleteSelectedBoxes();
    } else {
        // Reached with an empty selection, several lines and no box, or one box while a line is
        // current: nothing is asked, deleted or redrawn.
        return;
    }
    doc.SetModifiedFlag();
    view.Redraw();
}

void CSelectionKeys::Nudge(int dx, int dy)
{
    CVorlinDoc &doc = *view.doc;
    if (doc.selected_boxes.empty())
        return;
    // A local handle, because Step may write to it and the view's own drag handle must stay as it
    // is.
    int handle = HANDLE_INSIDE;
    if (CBoxDrag(doc.selected_boxes, {view.SheetWidth(), view.SheetHeight()}).Step(&handle, {dx, dy}))
        doc.SetModifiedFlag();
    view.Redraw();
}
