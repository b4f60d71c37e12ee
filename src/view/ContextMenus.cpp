/*
 * A right press in the view becomes a popup menu and at most one command, all within the one call.
 * A selection of several objects is tried first, then a single box under the point, then a single
 * line. Each path builds a fresh menu, disables entries that do not apply, tracks it and acts on
 * the id that comes back. Deletions go through CDiagramEdit, which records them for undo, and the
 * view is redrawn once the command is done.
 */
#include "view/ContextMenus.h"

#include "export/ApiSnippets.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/FontChoice.h"
#include "platform/UserInterface.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/DiagramEdit.h"
#include "view/NavigationCommands.h"
#include "view/ObjectCommands.h"
#include "view/VorlinView.h"

#include <array>
#include <utility>

namespace {

PopupMenuEntry Item(const char *text, int id)
{
    return {text, id, true, {}};
}

PopupMenuEntry Separator()
{
    return {};
}

// The heading of a submenu carries id 0, the value Track gives for nothing chosen, so it cannot
// run as a command.
PopupMenuEntry Sub(const char *text, std::vector<PopupMenuEntry> entries)
{
    return {text, 0, true, std::move(entries)};
}

// The five ids run on from first_id in the order of attribute_types, because AddAttribute turns an
// id back into an index by subtraction. Both lists must change together: "String" on the left is
// 33030 + 2 = 33032, index 2, SIMPLE_STRING.
std::vector<PopupMenuEntry> AttributeTypes(int first_id)
{
    return {Item("Integer", first_id), Item("Real", first_id + 1), Item("String", first_id + 2),
            Item("Bool", first_id + 3), Item("Ссылка", first_id + 4)};
}

void Disable(PopupMenu &menu, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (PopupMenuEntry *entry = menu.Find(id))
            entry->enabled = false;
}

// The entries of "Добавить атрибут" by their place: the simple types
// Integer, Real, String and Bool, then the page reference.
constexpr std::array<int, 5> attribute_types = {SIMPLE_INTEGER, SIMPLE_REAL, SIMPLE_STRING, SIMPLE_BOOLEAN,
                                                ATTRIBUTE_TO_PAGE_REF};

// The id chosen; 0 for a dismissed menu and for an entry it does not
// hold enabled.
int Track(const PopupMenu &menu)
{
    const int id = AppUserInterface().TrackPopupMenu(menu);
    // The answer is looked up in the menu again, so the code that acts on it never receives an id
    // whose entry was disabled.
    const PopupMenuEntry *entry = menu.Find(id);
    return entry && entry->enabled ? id : 0;
}

// True for an inheritance line, for a line that starts at a page reference ('m') and for an 'N'
// line that starts at a construct ('c'). A line with no start box is judged by its kind alone.
bool PropertiesDisabled(const CConnector &line)
{
    const CBaseRect *start = line.start_rect;
    return line.kind == 'I' || (start && start->kind == 'm') ||
           (line.kind == 'N' && start && start->kind == 'c');
}

} // namespace

CContextMenus::CContextMenus(CVorlinView &owner) : view(owner) {}

PopupMenu CContextMenus::Connector()
{
    return {"Connector",
            {Item("Выпрямить", ID_MENU_STRAIGHTEN), Item("Текст на линию", ID_MENU_LABEL_BACK),
             Item("Вид", ID_MENU_COLOURS), Separator(), Item("Удалить", ID_MENU_DELETE), Separator(),
             Item("Свойства", ID_MENU_PROPERTIES)}};
}

// Serves an entity (kind 'a') and, with some entries disabled, a selection of several objects.
PopupMenu CContextMenus::Rect()
{
    return {"Rect",
            {Sub("Распределить",
                 {Item("Справа", ID_MENU_DISTRIBUTE_RIGHT), Item("Слева", ID_MENU_DISTRIBUTE_LEFT)}),
             Item("Вид", ID_MENU_COLOURS), Separator(), Item("Удалить", ID_MENU_DELETE), Separator(),
             Item("Сгенерировать код *.h", ID_MENU_CODE_H), Item("Сгенерировать код *.cpp", ID_MENU_CODE_CPP),
             Separator(),
             Sub("Добавить атрибут", {Sub("Справа", AttributeTypes(ID_MENU_ADD_RIGHT_INTEGER)),
                                      Sub("Слева", AttributeTypes(ID_MENU_ADD_LEFT_INTEGER))}),
             Separator(), Item("Свойства ", ID_MENU_PROPERTIES)}};
}

PopupMenu CContextMenus::Simple()
{
    return {"Simple",
            {Item("Вид", ID_MENU_COLOURS), Separator(), Item("Удалить", ID_MENU_DELETE), Separator(),
             Item("Свойства ", ID_MENU_PROPERTIES)}};
}

PopupMenu CContextMenus::Composit()
{
    return {"Composit",
            {Item("Вид", ID_MENU_COLOURS), Item("Перейти по ссылке", ID_GO_TO_LINK), Separator(),
             Item("Удалить", ID_MENU_DELETE), Separator(), Item("Свойства", ID_MENU_PROPERTIES)}};
}

PopupMenu CContextMenus::Note()
{
    return {"Note",
            {Item("Вид", ID_MENU_COLOURS), Item("Шрифт", ID_MENU_NOTE_FONT), Separator(),
             Item("Удалить", ID_MENU_DELETE), Separator(), Item("Свойства", ID_MENU_PROPERTIES)}};
}

bool CContextMenus::OnRButtonDown(CPoint p)
{
    if (!view.doc)
        return false;
    // Must come before DeselectAll: both functions read the document's selection lists, which it
    // empties.
    if (SelectionMenuAtBox(p) || SelectionMenuAtLine(p))
        return true;
    CVorlinDoc &doc = *view.doc;
    // From here on the press concerns one object, so the old selection goes. This holds for a
    // press on empty space too, which is why the path without a menu still redraws.
    CDiagramEdit(doc).DeselectAll();
    for (CBaseRect *box : doc.boxes) {
        // Boxes are tried before lines, so a box wins where a line touches it. The loop returns
        // straight after the menu because the command may have deleted the box and changed the
        // list being walked.
        if (box->HitTest(p.x, p.y) != HANDLE_NONE) {
            BoxMenu(*box);
            return true;
        }
    }
    for (CConnector *line : doc.lines) {
        if (line->HitSegment(p.x, p.y, nullptr)) {
            LineMenu(*line);
            return true;
        }
    }
    view.Redraw();
    return false;
}

bool CContextMenus::SelectionMenuAtBox(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    const auto &boxes = doc.selected_boxes;
    // At least one box and two objects in total are needed: one box alone falls through to
    // BoxMenu, while one box with one line, or two boxes, goes on.
    if (boxes.empty() || (doc.selected_lines.empty() && boxes.size() < 2))
        return false;
    const bool hit = std::ranges::any_of(
        boxes, [&](const CBaseRect *box) { return box->HitTest(p.x, p.y) != HANDLE_NONE; });
    if (!hit)
        return false;
    PopupMenu menu = Rect();
    Disable(menu, {ID_MENU_PROPERTIES, ID_MENU_CODE_CPP, ID_MENU_CODE_H});
    const int id = Track(menu);
    if (id == ID_MENU_COLOURS) {
        CObjectCommands::ChangeColours(view, doc.selected_boxes, doc.selected_lines);
    } else if (id == ID_MENU_DELETE &&
               AppUserInterface().Confirm("Вы действительно хотите удалить несколько объектов ?")) {
        // Works from the selected boxes; lines go with them as far as they are attached.
        CDiagramEdit(doc).DeleteSelectedBoxes();
    }
    view.Redraw();
    // True even for a dismissed menu: the press was used up, and the search for a single object
    // must not follow and drop the selection.
    return true;
}

bool CContextMenus::SelectionMenuAtLine(CPoint p)
{
    CVorlinDoc &doc = *view.doc;
    const auto &lines = doc.selected_lines;
    // The mirror of the test for boxes: one line alone is left to LineMenu, one line with one box
    // is a selection.
    if (lines.empty() || (doc.selected_boxes.empty() && lines.size() < 2))
        return false;
    const bool hit = std::ranges::any_of(
        lines, [&](const CConnector *line) { return line->HitSegment(p.x, p.y, nullptr); });
    if (!hit)
        return false;
    PopupMenu menu = Rect();
    // Delete is disabled because a selection reached through a line may hold no box, and
    // DeleteSelectedBoxes works on boxes.
    Disable(menu, {ID_MENU_PROPERTIES, ID_MENU_DELETE});
    if (Track(menu) == ID_MENU_COLOURS)
        CObjectCommands::ChangeColours(view, doc.selected_boxes, doc.selected_lines);
    view.Redraw();
    return true;
}

void CContextMenus::BoxMenu(CBaseRect &box)
{
    CVorlinDoc &doc = *view.doc;
    // Selected and redrawn before the menu opens, so the person sees which box the commands will
    // act on.
    doc.Select(box);
    view.Redraw();
    PopupMenu menu;
    switch (box.kind) {
    case 'a':
        menu = Rect();
        break;
    case 'd':
    case 'c':
    case 's':
        menu = Simple();
        break;
    case 'm': {
        menu = Composit();
        // A page reference offers its properties only while it has a line attached and is_target
        // is not 1.
        if (box.is_target == 1 || box.attached_lines.IsEmpty())
            Disable(menu, {ID_MENU_PROPERTIES});
        if (!CNavigationCommands::LinkSource(view))
            Disable(menu, {ID_GO_TO_LINK});
        break;
    }
    case 'n':
        menu = Note();
        break;
    default:
        return;
    }
    // The command may delete the box, so nothing after this call may use it.
    RunBoxCommand(box, Track(menu));
    view.Redraw();
}

// An id of 0 from a dismissed menu matches no case and ends in AddAttribute, which turns it away.
void CContextMenus::RunBoxCommand(CBaseRect &box, int id)
{
    CVorlinDoc &doc = *view.doc;
    switch (id) {
    case ID_MENU_PROPERTIES:
        box.EditProperties(doc);
        break;
    case ID_MENU_COLOURS:
        CObjectCommands::ChangeColours(view, {&box}, {});
        break;
    case ID_MENU_DELETE:
        if (AppUserInterface().Confirm("Вы действительно хотите удалить объект ?"))
            CDiagramEdit(doc).DeleteBox(&box, 1);
        break;
    case ID_GO_TO_LINK:
        CNavigationCommands::GoToLink(view);
        break;
    case ID_MENU_NOTE_FONT: {
        // The dialog works on a copy of the choice; when it is cancelled, the box keeps its font
        // and the document is not marked modified.
        FontChoice choice = ChoiceOfFont(box.font);
        if (AppUserInterface().ChooseFont(choice)) {
            box.font = FontOfChoice(choice, box.font);
            doc.SetModifiedFlag();
        }
        break;
    }
    case ID_MENU_CODE_H:
        // The cast holds because the two code entries exist only in Rect(), which BoxMenu shows
        // for kind 'a' alone.
        ApiSnippets::CopyHeader(static_cast<const CEntity &>(box));
        break;
    case ID_MENU_CODE_CPP:
        ApiSnippets::CopySource(static_cast<const CEntity &>(box));
        break;
    case ID_MENU_DISTRIBUTE_RIGHT:
        box.DistributeLines(DISTRIBUTE_RIGHT);
        break;
    case ID_MENU_DISTRIBUTE_LEFT:
        box.DistributeLines(DISTRIBUTE_LEFT);
        break;
    default:
        AddAttribute(box, id);
        break;
    }
}

void CContextMenus::AddAttribute(CBaseRect &box, int id)
{
    // The right-hand range ends where the left-hand one begins. 33027 is right with index 2,
    // SIMPLE_STRING; 33034 is left with index 4, ATTRIBUTE_TO_PAGE_REF.
    const bool right = id >= ID_MENU_ADD_RIGHT_INTEGER && id < ID_MENU_ADD_LEFT_INTEGER;
    const bool left = id >= ID_MENU_ADD_LEFT_INTEGER && id < ID_MENU_ADD_LEFT_INTEGER + 5;
    // Guards both the array index and the cast to CEntity below.
    if (box.kind != 'a' || (!right && !left))
        return;
    const int type = attribute_types[static_cast<std::size_t>(
        id - (right ? ID_MENU_ADD_RIGHT_INTEGER : ID_MENU_ADD_LEFT_INTEGER))];
    CObjectCommands::AddAttribute(view, static_cast<CEntity &>(box), right ? box.Right() : box.Left(), type);
}

void CContextMenus::LineMenu(CConnector &line)
{
    CVorlinDoc &doc = *view.doc;
    // The line becomes current and is marked selected without entering selected_lines. DeselectAll
    // therefore has to clear the mark through current_line as well.
    doc.current_line = &line;
    line.selected = true;
    view.Redraw();
    PopupMenu menu = Connector();
    if (PropertiesDisabled(line))
        Disable(menu, {ID_MENU_PROPERTIES});
    RunLineCommand(line, Track(menu));
    view.Redraw();
}

void CContextMenus::RunLineCommand(CConnector &line, int id)
{
    switch (id) {
    case ID_MENU_PROPERTIES:
        line.EditProperties();
        break;
    case ID_MENU_COLOURS:
        CObjectCommands::ChangeColours(view, {}, {&line});
        break;
    case ID_MENU_DELETE:
        if (AppUserInterface().Confirm("Вы действительно хотите удалить связь ?"))
            CDiagramEdit(*view.doc).DeleteLine(&line);
        break;
    case ID_MENU_STRAIGHTEN:
        line.Straighten();
        break;
    case ID_MENU_LABEL_BACK:
        // label_moved belongs to CNormal, so the kind is tested before the cast; for other lines
        // the command does nothing.
        if (line.kind == 'N')
            static_cast<CNormal &>(line).label_moved = 0;
        break;
    default:
        break;
    }
}
