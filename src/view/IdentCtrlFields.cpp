/*
 * Keeps a sorted working copy of the document's identifiers, lets single rows be renumbered in it,
 * and carries the result back. A row refers to its object by row kind and list position, not by
 * pointer, so the document's boxes and lines must keep their places between MakeIdentCtrlFields
 * and ApplyIdentifiers. ChangeIdentifier touches the copy alone; ApplyIdentifiers first records
 * the old identifiers for undo and then writes the new ones.
 */
#include "view/IdentCtrlFields.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/IntegerPromptFields.h"
#include "platform/UserInterface.h"
#include "symbols/Entity.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr char ROW_ENTITY = 1;
constexpr char ROW_ATTRIBUTE = 0;

// The entity or attribute line a row was made from, null when the document
// no longer holds it there.
CEntity *EntityOf(const CVorlinDoc &doc, const CIdentType &item)
{
    // The row kind decides which list the index belongs to: index 3 of an attribute row means
    // lines[3], so it must not be looked up among the boxes.
    CBaseRect *box = item.kind == ROW_ENTITY ? doc.boxes[item.index] : nullptr;
    return box && box->kind == 'a' ? static_cast<CEntity *>(box) : nullptr;
}

CConnector *LineOf(const CVorlinDoc &doc, const CIdentType &item)
{
    CConnector *line = item.kind == ROW_ATTRIBUTE ? doc.lines[item.index] : nullptr;
    return line && line->kind == 'N' ? line : nullptr;
}

// The identifier of the row's object.
int *IdOf(const CVorlinDoc &doc, const CIdentType &item)
{
    if (CEntity *entity = EntityOf(doc, item))
        return &entity->id;
    CConnector *line = LineOf(doc, item);
    return line ? &line->id : nullptr;
}

// Expects rows to be sorted already and puts the new row before the first larger identifier. With
// 2, 5, 5 present, a new 3 goes before the first 5 and a new 5 after the last one.
void Insert(std::vector<IdentRow> &rows, IdentRow row)
{
    const auto larger =
        std::ranges::find_if(rows, [&](const IdentRow &r) { return r.item.id > row.item.id; });
    rows.insert(larger, std::move(row));
}

} // namespace

IdentCtrlFields MakeIdentCtrlFields(const CVorlinDoc &doc)
{
    IdentCtrlFields fields;
    for (int index = 0; index < doc.boxes.GetSize(); ++index) {
        const CBaseRect *box = doc.boxes[index];
        if (box->kind == 'a')
            Insert(fields.rows,
                   {{box->name, static_cast<const CEntity *>(box)->id, ROW_ENTITY, index, -1}, 0});
    }
    for (int index = 0; index < doc.lines.GetSize(); ++index) {
        const CConnector *line = doc.lines[index];
        if (line->kind != 'N' || !line->start_rect || line->start_rect->kind != 'a')
            continue;
        // The cast is valid only because the check above let through nothing but lines whose start
        // box has kind 'a'.
        const int owner = static_cast<const CEntity *>(line->start_rect)->id;
        Insert(fields.rows, {{line->name, line->id, ROW_ATTRIBUTE, index, -1}, owner});
    }
    return fields;
}

std::vector<std::string> IdentColumns(const IdentRow &row)
{
    const bool entity = row.item.kind == ROW_ENTITY;
    return {std::to_string(row.item.id), row.item.name, entity ? "E" : "A",
            entity ? std::string() : std::to_string(row.owner_id)};
}

bool ChangeIdentifier(IdentCtrlFields &fields, int row)
{
    if (row < 0 || row >= static_cast<int>(fields.rows.size()))
        return false;
    CIdentType &item = fields.rows[static_cast<std::size_t>(row)].item;
    IntegerPromptFields prompt{"Изменение ID", "ID объекта:", item.id};
    if (!AppUserInterface().RunIntegerPrompt(prompt))
        return false;
    item.id = prompt.value;
    // The rows are not sorted again after a change, so the positions noted here keep pointing at
    // the same rows.
    fields.changed.push_back(row);
    return true;
}

void ApplyIdentifiers(CVorlinDoc &doc, const IdentCtrlFields &fields, bool confirmed)
{
    // Runs before any identifier is written, since old_id is read from the object itself and would
    // otherwise hold the new value.
    for (int row : fields.changed) {
        if (row < 0 || row >= static_cast<int>(fields.rows.size()))
            continue;
        const CIdentType &item = fields.rows[static_cast<std::size_t>(row)].item;
        auto record = std::make_unique<CObjectInfo>();
        record->action = ACTION_IDENTIFIER;
        if (CEntity *entity = EntityOf(doc, item)) {
            record->obj_kind = UNDO_BOX;
            record->object = static_cast<CBaseRect *>(entity);
            record->old_id = entity->id;
        } else if (CConnector *line = LineOf(doc, item)) {
            record->obj_kind = UNDO_LINE;
            record->object = line;
            record->old_id = line->id;
        } else {
            // The row's object was not found; the unique_ptr frees the unused record.
            continue;
        }
        doc.PushUndo(record.release());
    }
    if (!confirmed || fields.rows.empty())
        return;
    // Changed rows may be out of order, so the last one need not hold the largest identifier.
    // Starting from a real row instead of 0 keeps negative identifiers right: -5 and -3 give
    // max_eid -2.
    int largest = fields.rows.front().item.id;
    for (const IdentRow &row : fields.rows) {
        largest = std::max(largest, row.item.id);
        int *id = IdOf(doc, row.item);
        if (id && *id != row.item.id) {
            *id = row.item.id;
            doc.SetModifiedFlag();
        }
    }
    // INT_MAX stays as it is because adding one would overflow.
    doc.max_eid = largest == INT_MAX ? INT_MAX : largest + 1;
}
