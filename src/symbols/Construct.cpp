#include "symbols/Construct.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "symbols/ConstrutProperFields.h"

#include <algorithm>

CConstruct::CConstruct(CVorlinView *view, bool select) : CBaseRect(view), type(select), doc(Document())
{
    size = {200, 100};
    name = "Construct";
    kind = 'c';
    selected = false;
    TakeClassDefaults(doc);
    pulse = 0;
}

bool CConstruct::EditProperties(CVorlinDoc &document)
{
    // The box's own name must not count as taken while it is being edited.
    auto &used = document.used_names;
    if (auto it = std::find(used.begin(), used.end(), name); it != used.end())
        used.erase(it);

    ConstrutProperFields fields{name, type, enum_list, used};
    if (!AppUserInterface().RunConstrutProper(fields)) {
        used.push_back(name);
        return true;
    }
    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_CONSTRUCT;
    record->action = ACTION_PROPERTIES;
    record->object = static_cast<CBaseRect *>(this);
    record->old_name = name;
    record->old_items = enum_list;
    record->old_select = type;
    document.PushUndo(record);

    type = fields.type;
    name = fields.name;
    enum_list = fields.enum_list;
    used = fields.used_names;
    // The dialog's check leaves the new name in the copy; keep the list whole
    // even when a caller confirmed without it.
    if (std::find(used.begin(), used.end(), name) == used.end())
        used.push_back(name);
    return true;
}

bool CConstruct::Draw(Surface &surface)
{
    if (doc)
        font = doc->default_font[CLASS_SIMPLE];
    // ENUMERATION and SELECT look alike: dashed frame, dashed bar. The name
    // is centred in the whole box and may run over the bar.
    DrawBarredFrame(surface, PenStyle::Dash, BarX(), Right() - 2);
    return true;
}
