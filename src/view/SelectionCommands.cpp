/*
 * Carries out the select-all and show-properties commands, and opens property dialogs for the
 * double click too. Each command is registered on the view as an action paired with an enable
 * rule. Every property dialog goes through one helper that compares the length of the undo list
 * before and after the edit, so the document is marked modified only when the edit has changed
 * that length.
 */
#include "view/SelectionCommands.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

namespace {

// A confirmed dialog always leaves an undo record, whether or not a value
// changed; a cancelled one none.
template <class Edit> void Edited(CVorlinView &view, Edit edit)
{
    CVorlinDoc &doc = *view.doc;
    const int before = doc.undo_list.GetSize();
    edit();
    if (doc.undo_list.GetSize() != before)
        doc.SetModifiedFlag();
    view.Redraw();
}

} // namespace

CSelectionCommands::CSelectionCommands(CVorlinView &owner) : view(owner) {}

void CSelectionCommands::Register(CVorlinView &view)
{
    // The handlers keep a reference to the view and build a short-lived command object for each
    // call, so they must not be run after the view is gone.
    view.commands.Add(
        ID_SELECT_ALL, [&view] { CSelectionCommands(view).SelectAll(); },
        [&view] {
            return CommandState{CSelectionCommands(view).CanSelectAll(), false};
        });
    view.commands.Add(
        ID_PROPERTIES, [&view] { CSelectionCommands(view).ShowProperties(); },
        [&view] {
            return CommandState{CSelectionCommands(view).CanShowProperties(), false};
        });
}

bool CSelectionCommands::CanSelectAll() const
{
    return view.doc && !view.doc->boxes.IsEmpty();
}

void CSelectionCommands::SelectAll()
{
    CVorlinDoc &doc = *view.doc;
    // The selected flags and the selection lists describe the same selection and have to change
    // together, because the mouse gestures read both.
    for (CBaseRect *box : doc.boxes)
        box->selected = true;
    for (CConnector *line : doc.lines)
        line->selected = true;
    doc.selected_boxes.assign(doc.boxes.begin(), doc.boxes.end());
    doc.selected_lines.assign(doc.lines.begin(), doc.lines.end());
    doc.current_box = doc.selected_boxes.empty() ? nullptr : doc.selected_boxes.back();
    view.Redraw();
}

bool CSelectionCommands::CanShowProperties() const
{
    const CVorlinDoc *doc = view.doc;
    if (!doc)
        return false;
    if (doc->selected_boxes.size() == 1) {
        const CBaseRect &box = *doc->selected_boxes.front();
        return box.kind != 'm' || (box.is_target == 0 && !box.attached_lines.IsEmpty());
    }
    // Lines count only when no box is selected: two boxes and one line give false, one line alone
    // gives true unless its kind is 'I'.
    return doc->selected_boxes.empty() && doc->selected_lines.size() == 1 &&
           doc->selected_lines.front()->kind != 'I';
}

void CSelectionCommands::ShowProperties()
{
    CVorlinDoc &doc = *view.doc;
    if (doc.selected_boxes.size() == 1) {
        CBaseRect &box = *doc.selected_boxes.front();
        if (box.kind != 'm' || box.is_target != 1)
            OpenProperties(view, box);
    } else if (doc.selected_lines.size() == 1 && doc.selected_lines.front()->kind != 'I') {
        OpenProperties(view, *doc.selected_lines.front());
    }
}

void CSelectionCommands::OpenProperties(CVorlinView &view, CBaseRect &box)
{
    Edited(view, [&] { box.EditProperties(*view.doc); });
}

void CSelectionCommands::OpenProperties(CVorlinView &view, CConnector &line)
{
    Edited(view, [&] { line.EditProperties(); });
}
