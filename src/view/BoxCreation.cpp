/*
 * Builds the boxes a person adds to the sheet. Each Add method constructs one kind, gives it a
 * name or identifier where needed, and passes it to Enter, which places it, adds it to the
 * document and pushes the undo record.
 */
#include "view/BoxCreation.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "symbols/Composit.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Note.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <algorithm>

CBoxCreation::CBoxCreation(CVorlinView &owner) : view(owner) {}

template <class Box> Box *CBoxCreation::Enter(Box *box, CPoint point)
{
    box->point = point;
    view.doc->boxes.Add(box);
    view.cursor = view.default_cursor;
    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_BOX;
    record->action = ACTION_CREATED;
    record->object = static_cast<CBaseRect *>(box);
    view.doc->PushUndo(record);
    return box;
}

CNote *CBoxCreation::AddNote(CPoint point)
{
    return Enter(new CNote(&view), point);
}

CEntity *CBoxCreation::AddEntity(CPoint point, bool defined_type)
{
    auto *entity = new CEntity(&view, defined_type);
    entity->name = NextName("Entity");
    // Takes max_eid, then raises it: at 5 the entity gets 5 and the next one 6.
    if (!defined_type)
        entity->id = view.doc->max_eid++;
    return Enter(entity, point);
}

CSimple *CBoxCreation::AddSimple(CPoint point, int type_code)
{
    return Enter(new CSimple(&view, type_code), point);
}

CConstruct *CBoxCreation::AddConstruct(CPoint point)
{
    auto *construct = new CConstruct(&view, false);
    construct->name = NextName("Construct");
    return Enter(construct, point);
}

CComposit *CBoxCreation::AddPageRef(CPoint point)
{
    return Enter(new CComposit(&view, 0), point);
}

std::string CBoxCreation::NextName(const std::string &prefix)
{
    auto &used = view.doc->used_names;
    std::string name;
    // The counter rises before each try and skipped numbers are not reused: at 6 with "Entity7"
    // taken, the result is "Entity8" and the counter stays at 8.
    do
        name = prefix + std::to_string(++view.doc->name_counter);
    while (std::ranges::find(used, name) != used.end());
    used.push_back(name);
    return name;
}
