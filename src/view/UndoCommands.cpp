/*
 * Runs one undo or redo step as a walk over two lists in the document. Step takes records off the
 * end of one list, lets CUndoRestore put the document back, and hands the inverse records to the
 * other list. The class holds only a reference to the view, so the registered handlers build a
 * fresh one for each call.
 */
#include "view/UndoCommands.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/UndoRestore.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <memory>
#include <utility>

CUndoCommands::CUndoCommands(CVorlinView &owner) : view(owner) {}

void CUndoCommands::Register(CVorlinView &view)
{
    view.commands.Add(
        ID_EDIT_UNDO, [&view] { CUndoCommands(view).Undo(); },
        [&view] {
            return CommandState{CUndoCommands(view).CanUndo(), false};
        });
    view.commands.Add(
        ID_EDIT_REDO, [&view] { CUndoCommands(view).Redo(); },
        [&view] {
            return CommandState{CUndoCommands(view).CanRedo(), false};
        });
}

bool CUndoCommands::IsGrouped(int action)
{
    return action == ACTION_MOVED || action == ACTION_COLORS || action == ACTION_DELETED ||
           action == ACTION_UNDELETED;
}

bool CUndoCommands::CanUndo() const
{
    const CVorlinDoc *doc = view.GetDocument();
    // A filled list is not enough: undo also stays off while undo_pos is -1.
    return doc && !doc->undo_list.IsEmpty() && doc->undo_pos != -1;
}

bool CUndoCommands::CanRedo() const
{
    const CVorlinDoc *doc = view.GetDocument();
    return doc && !doc->redo_list.IsEmpty();
}

void CUndoCommands::Undo()
{
    if (CanUndo())
        Step(true);
}

void CUndoCommands::Redo()
{
    if (CanRedo())
        Step(false);
}

void CUndoCommands::Step(bool undoing)
{
    CVorlinDoc &doc = *view.GetDocument();
    CqelTAggr<CObjectInfo> &from = undoing ? doc.undo_list : doc.redo_list;
    const CObjectInfo *top = from.GetAt(from.GetSize() - 1);
    // Read before the loop, which takes the top record away. A moved record with group_size 3
    // gives three rounds; one with group_size 0 still gives one.
    const int count = IsGrouped(top->action) ? std::max(1, top->group_size) : 1;
    CUndoRestore restore(doc);
    CUndoRestore::Records inverses;
    for (int i = 0; i < count && !from.IsEmpty(); ++i) {
        const int index = from.GetSize() - 1;
        for (auto &inverse : restore.Restore(*from.GetAt(index)))
            inverses.push_back(std::move(inverse));
        if (undoing)
            doc.RemoveUndo(index);
        else
            doc.RemoveRedo(index);
    }
    // One group on the other list, in the order made, so that its walk
    // meets them last made, first restored.
    for (auto &inverse : inverses) {
        // Counts the inverses made, not the records taken: three deletions of which one finds
        // nothing to restore give a group of two.
        inverse->group_size = static_cast<int>(inverses.size());
        if (undoing)
            doc.PushRedo(inverse.release());
        else
            doc.AppendUndo(inverse.release());
    }
    view.Redraw();
    doc.SetModifiedFlag();
}
