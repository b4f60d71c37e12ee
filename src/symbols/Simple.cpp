/*
 * Builds, edits and draws the box of a simple data type. The type code leads and the name follows:
 * the constructor and the dialog path both set the code first and then take the name from Keyword.
 * An edit hands the old code and name to the undo list before either changes.
 */
#include "symbols/Simple.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "symbols/SimpleProperFields.h"

#include <array>

namespace {

// Indexed by the SIMPLE_ codes, so the order must match them: code 3 gives STRING.
constexpr std::array<const char *, SIMPLE_TYPE_COUNT> keywords = {
    "BINARY", "BOOLEAN", "LOGICAL", "STRING", "NUMBER", "INTEGER", "REAL", "INTEGRATEDBIN"};

} // namespace

CSimple::CSimple(CVorlinView *view, int simple_type) : CBaseRect(view), type(simple_type), doc(Document())
{
    kind = 's';
    size = {200, 50};
    selected = false;
    name = Keyword(type);
    TakeClassDefaults(doc);
    pulse = 0;
}

std::string CSimple::Keyword(int type)
{
    return type >= 0 && type < SIMPLE_TYPE_COUNT ? keywords[static_cast<std::size_t>(type)] : "";
}

bool CSimple::EditProperties(CVorlinDoc &document)
{
    SimpleProperFields fields{type};
    // A dialog that returns false, or a code without a keyword, leaves the box and the undo list
    // untouched.
    if (!AppUserInterface().RunSimpleProper(fields) || Keyword(fields.type).empty())
        return true;
    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_SIMPLE;
    record->action = ACTION_PROPERTIES;
    record->object = static_cast<CBaseRect *>(this);
    record->old_type = type;
    record->old_name = name;
    document.PushUndo(record);
    type = fields.type;
    name = Keyword(type);
    return true;
}

bool CSimple::Draw(Surface &surface)
{
    if (doc)
        font = doc->default_font[CLASS_SIMPLE];
    // The keyword sits between the left edge and the bar.
    DrawBarredFrame(surface, PenStyle::Solid, BarX(), BarX() - 2);
    return true;
}
