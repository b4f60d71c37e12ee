#include "view/UndoCommands.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "view/CommandIds.h"
#include "view/UndoRestore.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Restores the top step of one list; the records that take it back again
// go to the other list, as one group, in the order they were made, so that
// the other list's walk meets them last made, first restored.
template <class Remove, class Push>
void Step(CVorlinDoc &doc, CqelTAggr<CObjectInfo> &from, Remove remove, Push push)
{
    const CObjectInfo *top = from.GetAt(from.GetSize() - 1);
    if (!top)
        return;
    const int count = CUndoCommands::IsGrouped(top->action) ? std::max(1, top->group_size) : 1;
    CUndoRestore restore(doc);
    CUndoRestore::Records inverses;
    for (int i = 0; i < count && !from.IsEmpty(); ++i) {
        const int index = from.GetSize() - 1;
        for (auto &inverse : restore.Restore(*from.GetAt(index)))
            inverses.push_back(std::move(inverse));
        remove(index);
    }
    for (auto &inverse : inverses) {
        inverse->group_size = static_cast<int>(inverses.size());
        push(inverse.release());
    }
}

} // namespace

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
    return doc && !doc->undo_list.IsEmpty() && doc->undo_pos != -1;
}

bool CUndoCommands::CanRedo() const
{
    const CVorlinDoc *doc = view.GetDocument();
    return doc && !doc->redo_list.IsEmpty();
}

void CUndoCommands::Undo()
{
    if (!CanUndo())
        return;
    CVorlinDoc &doc = *view.GetDocument();
    Step(
        doc, doc.undo_list, [&doc](int index) { doc.RemoveUndo(index); },
        [&doc](CObjectInfo *record) { doc.PushRedo(record); });
    view.Redraw();
    doc.modified = true;
}

void CUndoCommands::Redo()
{
    if (!CanRedo())
        return;
    CVorlinDoc &doc = *view.GetDocument();
    Step(
        doc, doc.redo_list, [&doc](int index) { doc.RemoveRedo(index); },
        [&doc](CObjectInfo *record) { doc.AppendUndo(record); });
    view.Redraw();
    doc.modified = true;
}
