#pragma once

#include <vector>

class CBaseRect;
class CConnector;
class CEntity;
class CVorlinView;

// "Добавить атрибут" with a page reference in place of a simple type.
constexpr int ATTRIBUTE_TO_PAGE_REF = -1;

// The object commands of the context menus and the toolbar: the colours
// of a set of objects and the attribute added to an entity with its box.
class CObjectCommands
{
public:
    // "Изменить цвет объекта" on the toolbar, for the selected objects.
    static void Register(CVorlinView &view);

    // Asks for the object and text colours of boxes and lines and gives
    // them to all, one undo step for the whole set. A set whose colours
    // differ opens without swatches and changes nothing until a colour is
    // picked. False when nothing changed.
    static bool ChangeColours(CVorlinView &view, const std::vector<CBaseRect *> &boxes,
                              const std::vector<CConnector *> &lines);

    // A new box of the simple type type_code (or a page reference, with
    // ATTRIBUTE_TO_PAGE_REF) 30 mm out from entity's side at side_x, joined
    // to it by a mandatory attribute line, below the attributes that side
    // already has and never below the entity's bottom. The box's creation
    // is one undo step; undoing it takes its line along.
    static CConnector *AddAttribute(CVorlinView &view, CEntity &entity, int side_x, int type_code);
};
