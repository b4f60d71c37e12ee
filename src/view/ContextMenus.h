#pragma once

#include "platform/PopupMenu.h"
#include "platform/Types.h"
#include "view/CommandIds.h"

class CBaseRect;
class CConnector;
class CVorlinView;

// Command ids of the context menus. The menu hands them back to the view,
// which acts on them at once; they never pass through the command table
// (32793 is "Ортогональные соединители" there). "Перейти по ссылке" is the
// menu's own ID_GO_TO_LINK.
constexpr int ID_MENU_PROPERTIES = 32793;
constexpr int ID_MENU_COLOURS = 32794; // "Вид"
constexpr int ID_MENU_DELETE = 32795;
constexpr int ID_MENU_STRAIGHTEN = 32799;
constexpr int ID_MENU_LABEL_BACK = 32800; // "Текст на линию"
constexpr int ID_MENU_NOTE_FONT = 32998;
constexpr int ID_MENU_CODE_CPP = 33003;
constexpr int ID_MENU_CODE_H = 33004;
constexpr int ID_MENU_ADD_RIGHT_INTEGER = 33025; // .. 33029 Real, String, Bool, "Ссылка"
constexpr int ID_MENU_ADD_LEFT_INTEGER = 33030;  // .. 33034
constexpr int ID_MENU_DISTRIBUTE_RIGHT = 33037;
constexpr int ID_MENU_DISTRIBUTE_LEFT = 33038;

// The right button of the view with no tool active: the context menu of
// the object under the mouse, or of the selection when the press lands on
// one of several selected objects, and the command chosen from it.
class CContextMenus
{
public:
    explicit CContextMenus(CVorlinView &view);

    // P in document units. False when no object is there and no menu was
    // shown.
    bool OnRButtonDown(CPoint p);

    // The popups of the menu resource, with every entry enabled.
    static PopupMenu Connector();
    static PopupMenu Rect();
    static PopupMenu Simple();
    static PopupMenu Composit();
    static PopupMenu Note();

private:
    bool SelectionMenuAtBox(CPoint p);
    bool SelectionMenuAtLine(CPoint p);
    void BoxMenu(CBaseRect &box);
    void LineMenu(CConnector &line);
    void RunBoxCommand(CBaseRect &box, int id);
    void RunLineCommand(CConnector &line, int id);
    void AddAttribute(CBaseRect &box, int id);

    CVorlinView &view;
};
