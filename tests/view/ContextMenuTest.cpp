/*
 * Right clicks in a small diagram editor are played against a scripted user interface, and the
 * tests check which popup appears, which entries are enabled and what the chosen entry does. The
 * fixture answers every popup with the id held in one field, so a test sets up boxes and lines,
 * clicks at a point that hits one of them, and then reads the recorded menu, the messages and the
 * document. Selection decides much of the outcome: a click on an unselected object acts on that
 * object, while a click inside a selection of several acts on the whole set. Commands that change
 * the diagram are also followed through undo and, in one case, redo.
 */
#include "view/ContextMenus.h"

#include "platform/FontChoice.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/ColorSelectFields.h"
#include "view/Editor.h"
#include "view/ObjectCommands.h"
#include "view/ToolCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// With MB_YESNO the second button is No, so pressing Enter at the delete question keeps the
// object. The delete test compares these flags exactly.
constexpr unsigned question = MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2;

// The entries of a menu as the person reads them: sub-menus end in '>',
// disabled entries start with '~', separators are '-'.
std::string Describe(const std::vector<PopupMenuEntry> &entries)
{
    std::string text;
    for (const PopupMenuEntry &entry : entries) {
        if (!text.empty())
            text += '|';
        // A separator is written as a bare '-' and skips the rest of the loop, so it never gets
        // the disabled or sub-menu marks.
        if (entry.IsSeparator()) {
            text += '-';
            continue;
        }
        // The '~' goes in front and the '>' behind, so a disabled entry with a sub-menu would read
        // "~text>".
        text += (entry.enabled ? "" : "~") + entry.text + (entry.entries.empty() ? "" : ">");
    }
    return text;
}

// The blank after the last word belongs to the expected text. The Rect and Simple popups have it,
// while the Note, Connector and Composit ones do not, so trimming it breaks the comparison.
const std::string rect_entries =
    "Распределить>|Вид|-|Удалить|-|Сгенерировать код *.h|Сгенерировать код *.cpp|-|"
    "Добавить атрибут>|-|Свойства ";

// The members are complete before the constructor body installs the menu handler, so the handler
// can safely hold this and read choice later.
class ContextMenu : public ::testing::Test
{
protected:
    ContextMenu()
    {
        // The handler reads choice at the moment the menu opens, not when it is installed. A test
        // therefore changes the answer by setting the field just before the click.
        ui.on_popup_menu = [this](const PopupMenu &) { return choice; };
        e.view.SetClientSize({800, 600});
    }

    // The menu the last right click showed.
    const PopupMenu &Shown() const { return ui.menus.back(); }

    // Builds the box directly instead of clicking with a tool, so a test can put it anywhere. The
    // position is set before Created is called, and the returned reference is the diagram's own
    // box, which tests go on changing in place.
    CSimple &Simple(int x, int y)
    {
        CSimple &simple = e.diagram.Simple(SIMPLE_STRING);
        simple.point = {x, y};
        e.Created(&simple);
        return simple;
    }

    // Right click at p, choosing the entry id from the menu.
    void RightClickChoosing(CPoint p, int id)
    {
        // The id holds for this one click and goes back to 0, so that a later plain RightClick
        // opens its menu without running a command again.
        choice = id;
        e.RightClick(p);
        choice = 0;
    }

    // Members are built in this order and destroyed in reverse, so the scripted interface exists
    // before the editor does and outlives it.
    ScriptedUserInterface ui;
    Editor e;
    int choice = 0;
};

} // namespace

// The objects lie far apart, so each click point can hit one of them alone. The expected strings
// fix the order of the entries, the separators and the enabled state in one comparison.
TEST_F(ContextMenu, EachKindOfBoxAndTheLineHaveTheirPopup)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CNormal &line = e.CreateAttribute(entity, simple);
    CEntity &type = e.diagram.DefinedType("Length");
    type.point = {100, 600};
    CNote &note = e.diagram.Note();
    note.point = {600, 600};
    // For the line, x = 450 is the middle between the entity's right edge (100 + 200 = 300) and
    // the simple type's left edge at 600, so the click falls on neither box.
    const struct
    {
        CPoint at;
        const char *popup;
        std::string entries;
    } cases[] = {
        {{150, 150}, "Rect", rect_entries},
        {{650, 120}, "Simple", "Вид|-|Удалить|-|Свойства "},
        {{150, 650}, "Simple", "Вид|-|Удалить|-|Свойства "},
        {{650, 650}, "Note", "Вид|Шрифт|-|Удалить|-|Свойства"},
        {{450, line.points[0].y}, "Connector", "Выпрямить|Текст на линию|Вид|-|Удалить|-|Свойства"},
    };
    // The defined type comes from the builder, which leaves the list of used names to the caller,
    // so its name is added by hand before the first click.
    e.doc.used_names.push_back("Length");
    for (const auto &c : cases) {
        e.RightClick(c.at);
        // Shown() takes the last element of the list, which is undefined when no menu was opened,
        // hence an ASSERT before it is called.
        ASSERT_FALSE(ui.menus.empty());
        EXPECT_EQ(Shown().name, c.popup) << c.popup;
        EXPECT_EQ(Describe(Shown().entries), c.entries) << c.popup;
        // Emptying the list makes the next round's check prove that its own click opened a menu,
        // and not an earlier one.
        ui.menus.clear();
    }
    // Separators count in the indexes: positions 2, 4 and 7 are separators, which puts the
    // attribute sub-menu at 8.
    const PopupMenu rect = CContextMenus::Rect();
    EXPECT_EQ(Describe(rect.entries[0].entries), "Справа|Слева");
    const PopupMenuEntry &add = rect.entries[8];
    EXPECT_EQ(Describe(add.entries), "Справа>|Слева>");
    EXPECT_EQ(Describe(add.entries[0].entries), "Integer|Real|String|Bool|Ссылка");
    // No page reference stands in this diagram, so its popup is taken straight from the factory
    // function instead of from a click.
    EXPECT_EQ(Describe(CContextMenus::Composit().entries), "Вид|Перейти по ссылке|-|Удалить|-|Свойства");
}

// The clicked simple type is outside the selection of two entities. The click must drop both and
// leave the simple type as the sole selected and current box, so that a menu command cannot reach
// objects the person did not click.
TEST_F(ContextMenu, ASingleObjectsMenuReplacesTheSelectionWithIt)
{
    CEntity &first = e.CreateEntity("First", 100, 100);
    CEntity &second = e.CreateEntity("Second", 400, 100);
    CSimple &simple = Simple(700, 100);
    e.Select({&first, &second});

    e.RightClick({750, 120});

    EXPECT_EQ(Shown().name, "Simple");
    EXPECT_EQ(e.doc.selected_boxes, std::vector<CBaseRect *>{&simple});
    EXPECT_EQ(e.doc.current_box, &simple);
    // The flag on the box and the document's list are separate state, so the old box is checked as
    // well as the list.
    EXPECT_FALSE(first.selected);

    // The empty sheet shows no menu and clears the selection.
    e.RightClick({2000, 1500});
    // The count is still the 1 from the first click, which shows that the second click opened
    // nothing.
    EXPECT_EQ(ui.menus.size(), 1u);
    EXPECT_TRUE(e.doc.selected_boxes.empty());
}

// Here the clicked box is itself part of the selection, so the selection survives the click and
// the menu is the one for a set, even though neither box is an entity.
TEST_F(ContextMenu, SeveralSelectedBoxesShowTheRectPopupWithoutPropertiesOrCode)
{
    CNote &note = e.diagram.Note();
    note.point = {100, 100};
    CSimple &simple = Simple(500, 100);
    e.Select({&note, &simple});

    RightClickChoosing({550, 120}, ID_MENU_ADD_RIGHT_INTEGER); // an entry that does nothing here

    EXPECT_EQ(Shown().name, "Rect");
    // Delete, colours and the attribute entries stay enabled. The two code entries and the
    // properties are greyed for this pair of a note and a simple type.
    EXPECT_EQ(Describe(Shown().entries),
              "Распределить>|Вид|-|Удалить|-|~Сгенерировать код *.h|~Сгенерировать код *.cpp|-|"
              "Добавить атрибут>|-|~Свойства ");
    EXPECT_EQ(e.doc.selected_boxes, (std::vector<CBaseRect *>{&note, &simple}));
    // Choosing the integer attribute with no entity selected must leave the two boxes and no
    // lines, so the command has to cope with a selection it cannot use.
    EXPECT_EQ(e.doc.boxes.GetSize(), 2);
    EXPECT_EQ(e.doc.lines.GetSize(), 0);
}

// One entity and its line form the selection. The click lands on the line, yet the Rect popup
// appears because more than one object is selected.
TEST_F(ContextMenu, ALineOfASelectionOfSeveralObjectsOffersOnlyTheColours)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CNormal &line = e.CreateAttribute(entity, simple);
    e.Select({&entity});
    // The line is selected by hand, which takes two steps: its own flag and the document's list
    // have to agree.
    line.selected = true;
    e.doc.selected_lines.push_back(&line);
    ui.on_color_select = [](ColorSelectFields &fields) {
        EXPECT_TRUE(fields.mixed); // a box and a line
        fields.obj_color = RGB(0, 0, 255);
        // A pick in the dialog ends the mixed state. If the flag stayed set, OK would count as no
        // pick and the colours would be left alone, as the next test shows.
        fields.mixed = false;
        return true;
    };

    RightClickChoosing({450, line.points[0].y}, ID_MENU_COLOURS);

    // Delete is greyed for a mix of box and line. The code entries stay enabled here, with an
    // entity as the one selected box.
    EXPECT_EQ(Describe(Shown().entries),
              "Распределить>|Вид|-|~Удалить|-|Сгенерировать код *.h|Сгенерировать код *.cpp|-|"
              "Добавить атрибут>|-|~Свойства ");
    EXPECT_EQ(entity.obj_color, RGB(0, 0, 255));
    EXPECT_EQ(line.obj_color, RGB(0, 0, 255));
    EXPECT_EQ(simple.obj_color, 0u); // not selected
    EXPECT_EQ(line.txt_color, 0u);   // the colour not picked is black
}

// The two boxes differ in both colours, so there is no common value to show. The dialog opens with
// the mixed flag and zeros, and confirming it untouched must not write those zeros into the boxes.
TEST_F(ContextMenu, MixedColoursOpenWithoutSwatchesAndOkWithoutAPickChangesNothing)
{
    CSimple &red = Simple(100, 100);
    CSimple &blue = Simple(500, 100);
    red.obj_color = RGB(255, 0, 0);
    blue.obj_color = RGB(0, 0, 255);
    blue.txt_color = RGB(0, 0, 255);
    e.Select({&red, &blue});
    // Counted after the setup, so that steps recorded while the boxes were made do not blur the
    // comparison at the end.
    const int records = e.doc.undo_list.GetSize();
    ColorSelectFields opened;
    ui.on_color_select = [&](ColorSelectFields &fields) {
        // A copy is kept because the checks run after the dialog call has ended.
        opened = fields;
        return true;
    };

    RightClickChoosing({150, 120}, ID_MENU_COLOURS);

    EXPECT_TRUE(opened.mixed);
    EXPECT_EQ(opened.obj_color, 0u);
    EXPECT_EQ(opened.txt_color, 0u);
    EXPECT_EQ(red.obj_color, RGB(255, 0, 0));
    EXPECT_EQ(blue.txt_color, RGB(0, 0, 255));
    EXPECT_EQ(e.doc.undo_list.GetSize(), records);
}

// Both boxes share the text colour and have the same object colour, so the dialog opens unmixed
// with real values. Picking just the object colour writes the unchanged text colour back as well.
TEST_F(ContextMenu, ColoursOfASetAreOneUndoStep)
{
    CSimple &first = Simple(100, 100);
    CSimple &second = Simple(500, 100);
    first.txt_color = second.txt_color = RGB(0, 128, 0);
    e.Select({&first, &second});
    ColorSelectFields opened;
    ui.on_color_select = [&](ColorSelectFields &fields) {
        opened = fields;
        fields.obj_color = RGB(255, 0, 0);
        return true;
    };

    // This goes through the command instead of the popup, so it also covers the path without a
    // click.
    ASSERT_TRUE(e.Run(ID_OBJECT_COLOUR));

    EXPECT_FALSE(opened.mixed);
    EXPECT_EQ(opened.txt_color, RGB(0, 128, 0));
    for (CSimple *box : {&first, &second}) {
        EXPECT_EQ(box->obj_color, RGB(255, 0, 0));
        EXPECT_EQ(box->txt_color, RGB(0, 128, 0));
    }
    // The top record carries the group size of 2, which is what lets a single Undo put both boxes
    // back.
    const CObjectInfo &top = *e.doc.undo_list.GetAt(e.doc.undo_list.GetSize() - 1);
    EXPECT_EQ(top.action, ACTION_COLORS);
    EXPECT_EQ(top.group_size, 2);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(first.obj_color, 0u);
    EXPECT_EQ(second.obj_color, 0u);

    // Cancel records nothing; the toolbar command needs a selection.
    ui.on_color_select = [](ColorSelectFields &) { return false; };
    const int records = e.doc.undo_list.GetSize();
    ASSERT_TRUE(e.Run(ID_OBJECT_COLOUR));
    EXPECT_EQ(e.doc.undo_list.GetSize(), records);
    e.Select({});
    EXPECT_FALSE(e.Enabled(ID_OBJECT_COLOUR));
}

// All three cases run on one diagram. That works because No must leave it untouched, so each round
// again expects three boxes and one line.
TEST_F(ContextMenu, DeletingAsksFirstAndNoKeepsEverything)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CNormal &line = e.CreateAttribute(entity, simple);
    CSimple &other = Simple(600, 600);
    const struct
    {
        const char *name;
        // The selection is prepared just before the click. The single cases start from an empty
        // one, since a click inside a set of several would ask the question for the set.
        std::function<void()> select;
        CPoint at;
        const char *question;
    } cases[] = {
        {"a box", [&] { e.Select({}); }, {650, 120}, "Вы действительно хотите удалить объект ?"},
        {"a line", [&] { e.Select({}); }, {450, line.points[0].y}, "Вы действительно хотите удалить связь ?"},
        {"several boxes",
         [&] {
             e.Select({&simple, &other});
         },
         {650, 120},
         "Вы действительно хотите удалить несколько объектов ?"},
    };
    for (const auto &c : cases) {
        c.select();
        ui.messages.clear();
        // The answer is given afresh for each round, as each round asks one question.
        ui.answers = {IDNO};
        RightClickChoosing(c.at, ID_MENU_DELETE);
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, c.question) << c.name;
        EXPECT_EQ(ui.messages[0].type, question) << c.name;
        EXPECT_EQ(e.doc.boxes.GetSize(), 3) << c.name;
        EXPECT_EQ(e.doc.lines.GetSize(), 1) << c.name;
    }
}

// The line is deleted first and the three boxes afterwards as a set, which gives two undo steps.
// The first Undo returns all three boxes together, the second returns the line.
TEST_F(ContextMenu, YesDeletesTheObjectOrTheWholeSelectionAsOneUndoStep)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CNormal &line = e.CreateAttribute(entity, simple);
    CSimple &other = Simple(600, 600);

    ui.answers = {IDYES};
    RightClickChoosing({450, line.points[0].y}, ID_MENU_DELETE);
    EXPECT_EQ(e.doc.lines.GetSize(), 0);

    e.Select({&simple, &other, &entity});
    ui.answers = {IDYES};
    // The point lies in the entity, which is one of the selected boxes, so the command takes the
    // whole selection.
    RightClickChoosing({150, 150}, ID_MENU_DELETE);
    EXPECT_TRUE(e.doc.boxes.IsEmpty());

    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.doc.boxes.GetSize(), 3);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.doc.lines.GetSize(), 1);
}

// Four lines differ in what they start from or in kind, and just the attribute that starts at an
// entity offers its properties.
TEST_F(ContextMenu, PropertiesOfALineAreOfferedForAttributesThatMayHaveThem)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CConstruct &select = e.diagram.Select("Shape");
    select.point = {100, 1000};
    e.doc.used_names.push_back("Shape");
    CComposit &target = e.diagram.PageReference(1);
    target.point = {1000, 1000};
    e.doc.ref_targets.Add(&target);
    CEntity &sub = e.CreateEntity("Sub", 1000, 100);
    // The attribute built below has an empty name, and the entity's list of names has to carry an
    // entry for it.
    entity.attr_names.push_back("");
    const struct
    {
        const char *name;
        // The lines are built while the array is initialised, from top to bottom, so all four
        // exist before the first click.
        CConnector &line;
        bool enabled;
    } cases[] = {
        {"from an entity", e.diagram.Attribute(entity, "", simple), true},
        {"from a constructed type", e.diagram.Attribute(select, "", simple), false},
        {"from a page reference", e.diagram.Attribute(target, "", simple), false},
        {"an inheritance line", e.diagram.Inherit(entity, sub), false},
    };
    for (const auto &c : cases) {
        // Each line is moved under the same click point for its turn and parked 400 lower
        // afterwards, so the click finds one line and no box.
        c.line.points = {{2000, 1500}, {2400, 1500}};
        e.RightClick({2200, 1500});
        ASSERT_EQ(Shown().name, "Connector") << c.name;
        // Find gives a pointer that is used without a check, so the entry has to be in the menu
        // even when it is disabled.
        EXPECT_EQ(Shown().Find(ID_MENU_PROPERTIES)->enabled, c.enabled) << c.name;
        c.line.points = {{2000, 1900}, {2400, 1900}};
    }
}

// Properties need an arriving reference with its line, while going to the partner works from
// either end of the link. The lonely reference has neither a line nor a partner, so both entries
// are greyed.
TEST_F(ContextMenu, APageReferencesPropertiesAndGoToFollowItsPartners)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CComposit &target = e.diagram.PageReference(1);
    target.point = {1000, 100};
    e.doc.ref_targets.Add(&target);
    CComposit &arriving = e.diagram.PageReference(0);
    arriving.point = {600, 100};
    // A link is kept on both sides, as ref_to here and as refs_from on the target, and the target
    // is also listed in the document. All three are set by hand.
    arriving.ref_to = &target;
    target.refs_from.Add(&arriving);
    CComposit &lonely = e.diagram.PageReference(0);
    lonely.point = {600, 600};
    e.diagram.Attribute(entity, "far", arriving);
    entity.attr_names.push_back("far");
    const struct
    {
        const char *name;
        CComposit &box;
        bool properties;
        bool go_to;
    } cases[] = {
        {"arriving with its line", arriving, true, true},
        {"target", target, false, true},
        {"without line or partner", lonely, false, false},
    };
    for (const auto &c : cases) {
        e.RightClick({c.box.point.x + 50, c.box.point.y + 20});
        ASSERT_EQ(Shown().name, "Composit") << c.name;
        EXPECT_EQ(Shown().Find(ID_MENU_PROPERTIES)->enabled, c.properties) << c.name;
        EXPECT_EQ(Shown().Find(ID_GO_TO_LINK)->enabled, c.go_to) << c.name;
    }

    // Going to the partner selects the target and puts the reference that was left into the
    // history.
    RightClickChoosing({650, 120}, ID_GO_TO_LINK);
    EXPECT_EQ(e.doc.selected_boxes, std::vector<CBaseRect *>{&target});
    EXPECT_EQ(e.doc.nav_history, std::vector<CComposit *>{&arriving});
}

// The entity covers x 1000 to 1200 and y 1000 to 1100. Attributes on one side are placed 60 apart
// from 1060 on; the second would come to 1120, is held at the bottom edge of 1100, and the third
// stays there too. The left side counts for itself and starts again at 1060.
TEST_F(ContextMenu, AddingAnAttributePlacesItsBoxBelowTheLastOneButNeverBelowTheEntity)
{
    CEntity &entity = e.CreateEntity("Person", 1000, 1000); // 200 x 100
    const int first_id = e.doc.max_eid;
    const struct
    {
        // The ids run in the order of the sub-menu: integer, real, string, boolean and reference
        // are the first id plus 0 to 4.
        int id;
        int line_y;
        // On the right the box starts 300 past the edge, 1200 + 300 = 1500. On the left its right
        // side is 300 before the edge, so its left is 1000 - 300 - 200 = 500.
        int box_left;
        char kind;
        const char *name;
    } steps[] = {
        {ID_MENU_ADD_RIGHT_INTEGER, 1060, 1500, 's', "INTEGER"},
        {ID_MENU_ADD_RIGHT_INTEGER + 1, 1100, 1500, 's', "REAL"}, // 1120 is below the bottom
        {ID_MENU_ADD_RIGHT_INTEGER + 4, 1100, 1500, 'm', ""},
        {ID_MENU_ADD_LEFT_INTEGER + 2, 1060, 500, 's', "STRING"},
        {ID_MENU_ADD_LEFT_INTEGER + 3, 1100, 500, 's', "BOOLEAN"},
    };
    int count = 0;
    for (const auto &step : steps) {
        RightClickChoosing({1100, 1050}, step.id);
        ++count;
        ASSERT_EQ(e.doc.lines.GetSize(), count) << step.name;
        // New lines are appended, so the newest is at count - 1, and count is also the number in
        // its generated name.
        const CConnector &line = *e.doc.lines[count - 1];
        const CBaseRect &box = *line.end_rect;
        const bool right = box.Left() > entity.Left();
        EXPECT_EQ(box.kind, step.kind) << step.name;
        EXPECT_EQ(box.name, step.name);
        EXPECT_EQ(box.Left(), step.box_left) << step.name;
        // The line meets the box halfway down: for a box 50 high and a line at 1060 the top is
        // 1035.
        EXPECT_EQ(box.Top(), step.line_y - box.size.cy / 2) << step.name;
        EXPECT_EQ(line.points, (std::vector<CPoint>{{right ? 1200 : 1000, step.line_y},
                                                    {right ? 1500 : 700, step.line_y}}))
            << step.name;
        EXPECT_EQ(line.name, "Name" + std::to_string(count));
        // Positions and identifiers run on over both sides, in the order the attributes were
        // added.
        EXPECT_EQ(line.my_pos, count - 1);
        EXPECT_EQ(line.id, first_id + count - 1);
        EXPECT_EQ(line.start_rect, &entity);
        EXPECT_FALSE(static_cast<const CNormal &>(line).optional_rel);
    }
    EXPECT_EQ(entity.attr_names, (std::vector<std::string>{"Name1", "Name2", "Name3", "Name4", "Name5"}));
    // The reference entry makes an arriving page reference, not a target.
    EXPECT_EQ(static_cast<const CComposit &>(*e.doc.lines[2]->end_rect).is_target, 0);
}

// The menu command makes a box and a line, yet one Undo removes both. The entity must also lose
// the line from its list, the generated name and the advanced position counter, or the next
// attribute would be numbered wrongly.
TEST_F(ContextMenu, UndoingTheAddedBoxTakesItsLineAlong)
{
    CEntity &entity = e.CreateEntity("Person", 1000, 1000);
    entity.attr_names = {"Name1"}; // a name taken: the next free one is used
    RightClickChoosing({1100, 1050}, ID_MENU_ADD_RIGHT_INTEGER);
    ASSERT_EQ(e.doc.lines.GetSize(), 1);
    EXPECT_EQ(e.doc.lines[0]->name, "Name2");

    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.doc.boxes.GetSize(), 1);
    EXPECT_TRUE(e.doc.lines.IsEmpty());
    EXPECT_TRUE(entity.attached_lines.IsEmpty());
    EXPECT_EQ(entity.attr_names, std::vector<std::string>{"Name1"});
    EXPECT_EQ(entity.normal_max, 0);

    ASSERT_TRUE(e.Redo());
    ASSERT_EQ(e.doc.lines.GetSize(), 1);
    // After Redo the line has to end at the box that is in the diagram now, with the entity's list
    // filled again.
    EXPECT_EQ(e.doc.lines[0]->end_rect, e.doc.boxes[1]);
    EXPECT_EQ(entity.attached_lines.GetSize(), 1);
}

// Before the command the three lines on the right leave at 1060, 1100 and 1100. Afterwards they
// leave at 1020, 1050 and 1080, evenly 30 apart within the entity's height.
TEST_F(ContextMenu, DistributeLaysTheAttributesOfOneSideOutEvenly)
{
    CEntity &entity = e.CreateEntity("Person", 1000, 1000); // 100 high
    for (int i = 0; i < 3; ++i)
        RightClickChoosing({1100, 1050}, ID_MENU_ADD_RIGHT_INTEGER);
    RightClickChoosing({1100, 1050}, ID_MENU_ADD_LEFT_INTEGER);
    RightClickChoosing({1100, 1050}, ID_MENU_DISTRIBUTE_RIGHT);
    // The list follows the order of creation, so the left attribute comes last, and the front
    // point of each line is the one at the entity.
    std::vector<int> ends;
    for (const CConnector *line : entity.attached_lines)
        ends.push_back(line->points.front().y);
    EXPECT_EQ(ends, (std::vector<int>{1020, 1050, 1080, 1060})); // the left one stays
}

// Without a prefix the command shows a message instead of producing code. Once the prefix is set,
// the attribute's variable is the prefix, an underscore and the attribute name.
TEST_F(ContextMenu, TheEntitysCodeGoesToTheClipboard)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    e.CreateAttribute(entity, simple);
    entity.api_var = "m_buyer";
    RightClickChoosing({150, 150}, ID_MENU_CODE_H);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Префикс для аттрибутов не определен.");
    EXPECT_EQ(ui.clipboard_text, "");

    entity.prefix = "buy";
    RightClickChoosing({150, 150}, ID_MENU_CODE_H);
    EXPECT_EQ(ui.clipboard_text, "CqelEntity* m_buyer;\r\nCqelAttr*    buy_Name1;\r\n");
    RightClickChoosing({150, 150}, ID_MENU_CODE_CPP);
    // Searching backwards from position 0 can match at the start alone, so this tests how the text
    // begins and leaves the rest open.
    EXPECT_EQ(ui.clipboard_text.rfind("CHECK_ZERO_ATTR(m_buyer,", 0), 0u);
}

// The dialog gets the note's present font, its answer is written to the note, and the undo list
// does not grow. A cancelled dialog must leave the font alone, even if the fields were changed
// first.
TEST_F(ContextMenu, ANotesFontIsChosenWithoutAnUndoRecord)
{
    CNote &note = e.diagram.Note();
    note.point = {100, 100};
    note.font.lfFaceName = "Arial";
    note.font.lfHeight = -35;
    // The font is converted with the same function the offer is compared against, so the check
    // does not depend on how a height maps to points.
    const FontChoice original = ChoiceOfFont(note.font);
    const int records = e.doc.undo_list.GetSize();
    FontChoice offered;
    // The parameter named choice hides the fixture's field here, so these assignments change the
    // font and not the menu answer.
    ui.on_choose_font = [&](FontChoice &choice) {
        offered = choice;
        choice.face = "Tahoma";
        choice.point_tenths = 140;
        return true;
    };
    RightClickChoosing({150, 150}, ID_MENU_NOTE_FONT);
    EXPECT_EQ(offered.face, original.face);
    EXPECT_EQ(offered.point_tenths, original.point_tenths);
    EXPECT_EQ(note.font.lfFaceName, "Tahoma");
    EXPECT_EQ(note.font.lfHeight, FontOfChoice({"Tahoma", 140, 400, false}, note.font).lfHeight);
    EXPECT_EQ(e.doc.undo_list.GetSize(), records);

    ui.on_choose_font = [](FontChoice &choice) {
        choice.face = "Arial";
        return false;
    };
    RightClickChoosing({150, 150}, ID_MENU_NOTE_FONT);
    EXPECT_EQ(note.font.lfFaceName, "Tahoma");
}

// The first click is on the bend at (450, 140). Straightening brings that bend to y = 110, the
// height at which the line leaves the entity, so the first segment becomes horizontal.
TEST_F(ContextMenu, StraightenAndTextOnLineActOnTheClickedLine)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    CSimple &simple = Simple(600, 100);
    CNormal &line = e.CreateAttribute(entity, simple);
    line.points = {{300, 110}, {450, 140}, {600, 130}};
    line.label_moved = 1;

    RightClickChoosing({450, 140}, ID_MENU_STRAIGHTEN);
    EXPECT_EQ(line.points[1].y, 110); // the first segment leaves the entity square
    // The point is worked out from the line as it is now, since straightening has moved it.
    RightClickChoosing({line.points[0].x + 20, line.points[0].y}, ID_MENU_LABEL_BACK);
    EXPECT_EQ(line.label_moved, 0);
}

// The first right click is used up by ending the tool, although it lands on an entity. The second
// one, at the same place, selects the entity and opens its menu.
TEST_F(ContextMenu, TheRightButtonEndsAChosenToolWithoutAMenu)
{
    CEntity &entity = e.CreateEntity("Person", 100, 100);
    ASSERT_TRUE(e.Run(ID_TOOL_SIMPLE));
    e.RightClick({150, 150});
    EXPECT_TRUE(ui.menus.empty());
    EXPECT_EQ(e.view.tool, TOOL_NONE);
    e.RightClick({150, 150});
    ASSERT_EQ(ui.menus.size(), 1u);
    EXPECT_EQ(e.doc.selected_boxes, std::vector<CBaseRect *>{&entity});
}
