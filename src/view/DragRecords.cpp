#include "view/DragRecords.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "view/DiagramEdit.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <memory>

namespace {

// The record's object is where the record would put it back.
bool LeftInPlace(const CObjectInfo &record)
{
    if (const CBaseRect *box = record.Box())
        return box->point == CPoint{record.old_rect.left, record.old_rect.top} &&
               box->size == CSize{record.old_rect.right, record.old_rect.bottom};
    if (const CConnector *line = record.Line())
        return line->points == record.old_points;
    return false;
}

} // namespace

CDragRecords::CDragRecords(CVorlinView &owner) : view(owner) {}

void CDragRecords::PushBoxMoves()
{
    CVorlinDoc &doc = *view.doc;
    const int before = doc.undo_list.GetSize();
    // Appended without dropping the redo steps: Changed drops them.
    CDiagramEdit(doc, [&doc](std::unique_ptr<CObjectInfo> record) {
        doc.AppendUndo(record.release());
    }).PushMoveRecords();
    Pushed(before);
}

void CDragRecords::PushNodeMove(CConnector &line)
{
    CVorlinDoc &doc = *view.doc;
    const int before = doc.undo_list.GetSize();
    auto record = std::make_unique<CObjectInfo>();
    record->obj_kind = UNDO_LINE;
    record->action = ACTION_MOVED;
    record->object = &line;
    record->old_points = line.points;
    record->group_size = 1;
    doc.AppendUndo(record.release());
    Pushed(before);
}

void CDragRecords::Pushed(int first_index)
{
    first = first_index;
    count = view.doc->undo_list.GetSize() - first_index;
}

void CDragRecords::Changed()
{
    if (count > 0)
        view.doc->ClearRedo();
}

void CDragRecords::Finish()
{
    CVorlinDoc &doc = *view.doc;
    const int n = count;
    count = 0;
    // Only while the gesture's records are still the top of the list.
    if (n == 0 || doc.undo_list.GetSize() != first + n)
        return;
    const CObjectInfo *top = doc.undo_list.GetAt(first + n - 1);
    if (!LeftInPlace(*top))
        return;
    // The group size is read before the removal frees the record, and
    // never reaches below the gesture's own records.
    const int group = std::clamp(top->group_size, 1, n);
    for (int i = 0; i < group; ++i)
        doc.RemoveUndo(doc.undo_list.GetSize() - 1);
}
