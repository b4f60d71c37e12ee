#pragma once

#include "platform/Types.h"

#include <string>

class CBaseRect;
class CComposit;
class CConstruct;
class CEntity;
class CNote;
class CSimple;
class CVorlinView;

// The view's creation operations: each builds a box with its top-left
// corner at a point (document units), appends it to the document's boxes,
// shows the default cursor and records the creation for undo. The creation
// tools and the context menu's "Добавить атрибут" make their boxes here.
class CBoxCreation
{
public:
    explicit CBoxCreation(CVorlinView &view);

    CNote *AddNote(CPoint point);
    // An entity gets the next identifier; a defined type keeps its own.
    CEntity *AddEntity(CPoint point, bool defined_type);
    CSimple *AddSimple(CPoint point, int type_code);
    // An ENUMERATION.
    CConstruct *AddConstruct(CPoint point);
    // The arriving side of a pair.
    CComposit *AddPageRef(CPoint point);

    // The next free name of the prefix and the document's shared counter
    // ("Entity7", "Construct8"), entered in used_names.
    std::string NextName(const std::string &prefix);

private:
    template <class Box> Box *Enter(Box *box, CPoint point);

    CVorlinView &view;
};
