#pragma once

#include "view/IdentType.h"

#include <string>
#include <vector>

class CVorlinDoc;

// A row of the identifier list; owner_id is the identifier of the entity an
// attribute line starts at.
struct IdentRow
{
    CIdentType item;
    int owner_id = 0;
};

// The fields of the identifier list: its own copy of the identifiers, and
// the rows "Изменить ID элемента" changed, in the order of the changes.
struct IdentCtrlFields
{
    std::vector<IdentRow> rows;
    std::vector<int> changed;
};

// Every entity, then every attribute line that starts at an entity, ordered
// by identifier; equal identifiers keep that order.
IdentCtrlFields MakeIdentCtrlFields(const CVorlinDoc &doc);

// The columns "ID", "Имя", "Тип" ("E" entity, "A" attribute line), "Owner".
std::vector<std::string> IdentColumns(const IdentRow &row);

// "Изменить ID элемента" on row: the integer prompt "Изменение ID" with the
// row's identifier; OK gives the row the value entered. False when nothing
// changed (no such row, or cancelled).
bool ChangeIdentifier(IdentCtrlFields &fields, int row);

// After the dialog: every change made leaves an undo record with the
// identifier its object still has. Confirmed, the rows' identifiers go to
// their objects and max_eid becomes one more than the largest of them.
void ApplyIdentifiers(CVorlinDoc &doc, const IdentCtrlFields &fields, bool confirmed);
