/*
 * Checks how an entity box wraps its label, draws itself, lists its attributes and supertypes, and
 * runs its properties dialog. Drawing tests pass a RecordingSurface to Draw and compare the logged
 * strings, so the order of calls counts as much as their arguments. Dialog tests set a hook that
 * plays the user: it edits the fields and calls the OK check, or returns false to cancel. They
 * then inspect the entity, the document's used names and its undo list.
 */
#include "symbols/Entity.h"

#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/DefProperFields.h"
#include "symbols/EntityProperFields.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Names = std::vector<std::string>;

// Every code point is 1 unit wide unless listed.
class WidthSurface : public RecordingSurface
{
public:
    explicit WidthSurface(std::map<char, int> widths) : RecordingSurface(1, 10), widths_(std::move(widths)) {}

    CSize GetTextExtent(const std::string &text) override
    {
        // Adds up the widths char by char: "iiW" with W listed as 3 measures 1 + 1 + 3 = 5. The
        // lookup is by byte, so the labels measured here are plain ASCII.
        int width = 0;
        for (char c : text) {
            const auto it = widths_.find(c);
            width += it == widths_.end() ? 1 : it->second;
        }
        return {width, line_height};
    }

private:
    std::map<char, int> widths_;
};

// The calls from the first that starts with prefix, count of them.
Calls From(const Calls &calls, const std::string &prefix, std::size_t count)
{
    const auto first =
        std::ranges::find_if(calls, [&](const std::string &call) { return call.starts_with(prefix); });
    // The distance to the end caps count, so asking for more calls than remain gives a shorter
    // list. When nothing matches, available is 0 and the result is empty, which shows as a failed
    // comparison and not as a read past the end.
    const auto available = static_cast<std::size_t>(calls.end() - first);
    return Calls(first, first + static_cast<std::ptrdiff_t>(std::min(count, available)));
}

Calls TextOuts(const Calls &calls)
{
    Calls out;
    std::ranges::copy_if(calls, std::back_inserter(out),
                         [](const std::string &call) { return call.starts_with("TextOut"); });
    return out;
}

// Common ground for the tests: an entity named Person with its top left corner at the origin, so
// its frame runs to (width,-height). Lines of text are 10 high and a code point is 1 wide, which
// lets the expected coordinates be worked out by hand.
class EntityTest : public ::testing::Test
{
protected:
    EntityTest()
    {
        view.pick_tolerance = 10;
        doc.view = &view;
        doc.show_object_name = true;
        doc.show_object_descr = false;
        entity.name = "Person";
        entity.point = {0, 0};
    }

    // Declaration order matters: the view takes the document's address and the entity the view's,
    // and members are built from top to bottom.
    CVorlinDoc doc;
    CVorlinView view{&doc};
    CEntity entity{&view, false};
    RecordingSurface surface{1, 10};
};

TEST_F(EntityTest, ConstructionDefaults)
{
    // Set before made is constructed, because the constructor takes its colours from the document;
    // the fixture's own entity was built earlier.
    doc.obj_color[CLASS_ENTITY] = RGB(1, 2, 3);
    doc.txt_color[CLASS_ENTITY] = RGB(4, 5, 6);
    const CEntity made(&view, false);
    EXPECT_EQ(made.kind, 'a');
    EXPECT_EQ(made.is_defined_type, 0);
    EXPECT_EQ(made.name, "Entity");
    EXPECT_EQ(made.size, (CSize{200, 100}));
    EXPECT_EQ(made.obj_color, RGB(1, 2, 3));
    EXPECT_EQ(made.txt_color, RGB(4, 5, 6));
    EXPECT_EQ(made.doc, &doc);
    EXPECT_FALSE(made.abstract);
    EXPECT_EQ(made.id, 0);
    EXPECT_EQ(made.normal_max, 0);
    EXPECT_EQ(made.inherit_max, 0);
    EXPECT_EQ(made.attr_counter, 0);

    const CEntity type(&view, true);
    EXPECT_EQ(type.kind, 'd');
    EXPECT_EQ(type.is_defined_type, 1);
    EXPECT_EQ(type.obj_color, RGB(1, 2, 3)); // class 0 as an entity
}

TEST_F(EntityTest, LabelText)
{
    struct Case
    {
        const char *name;
        bool show_name;
        bool show_descr;
        bool abstract;
        const char *entity_name;
        const char *description;
        const char *expected;
    };
    // The "(ABS)" mark depends on neither switch. The separator " / " appears when both parts are
    // shown and not empty, so an empty name leaves "x" and not " / x".
    const Case cases[] = {
        {"both off, abstract", false, false, true, "Person", "a human", "(ABS)"},
        {"both off", false, false, false, "Person", "a human", ""},
        {"abstract, both on", true, true, true, "Person", "a human", "(ABS)Person / a human"},
        {"name only", true, false, false, "Person", "a human", "Person"},
        {"description only, empty", false, true, false, "Person", "", ""},
        {"empty name", true, true, false, "", "x", "x"},
        {"empty description", true, true, false, "Person", "", "Person"},
        {"description without name", false, true, false, "Person", "a human", "a human"},
    };
    for (const Case &c : cases) {
        doc.show_object_name = c.show_name;
        doc.show_object_descr = c.show_descr;
        entity.abstract = c.abstract;
        entity.name = c.entity_name;
        entity.description = c.description;
        EXPECT_EQ(entity.LabelText(), c.expected) << c.name;
    }
}

TEST(WrapLabel, BreaksAtBlanksUnderscoresAndParentheses)
{
    struct Case
    {
        const char *label;
        int width;
        const char *expected;
    };
    // A line is broken once its text reaches the width. ENTITY_NAME_LONG in 6: "ENTITY" is 6 wide
    // with no place to break, so "ENTIT" is cut off; "Y_NAME" reaches 6 again and breaks after the
    // underscore; "NAME_L" gives "NAME_"; "LONG" is 4 wide and stays whole. A blank counts towards
    // the width too: "Длинное " is 8 wide and fits in 9, but in 8 it reaches the width and the
    // blank moves to the next line.
    const Case cases[] = {
        {"ENTITY_NAME_LONG", 6, "ENTIT\nY_\nNAME_\nLONG"},
        {"AB CD EF", 6, "AB \nCD EF"},
        {"f(x)yz", 4, "f(\nx)\nyz"},
        {"ABCDEFGH", 3, "AB\nCD\nEF\nGH"},
        {"ENTITY", 2, "EN"},       // the first two characters fill the width
        {"ENTITY", 1, "EN"},       // and when they overflow it
        {"_ABCD", 3, "_A\nBC\nD"}, // the first character is never a break
        {"Z", 1, "Z"},
        {"", 5, ""},
        {"Длинное имя", 9, "Длинное \nимя"},
        {"Длинное имя", 8, "Длинное\n имя"}, // letters are code points, not bytes
        {"ОЧЕНЬ ДЛИННОЕ ИМЯ СУЩНОСТИ", 10, "ОЧЕНЬ \nДЛИННОЕ \nИМЯ \nСУЩНОСТИ"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10, "ABCDEFGHI\nJKLMNOPQR\nSTUVWXYZ"},
    };
    RecordingSurface surface;
    for (const Case &c : cases)
        EXPECT_EQ(CEntity::WrapLabel(surface, c.label, c.width), c.expected) << c.label << " in " << c.width;
}

TEST(WrapLabel, CharacterAsWideAsTheBoxGetsALineOfItsOwn)
{
    WidthSurface surface({{'W', 3}});
    // A W of 3 reaches the width by itself, yet it must not be dropped: the two i's make a line
    // and every W follows on its own. In the last case seven i's and a W measure 10 and a second W
    // would make 13 in a width of 12, so the break falls between the two.
    EXPECT_EQ(CEntity::WrapLabel(surface, "iiWWW", 3), "ii\nW\nW\nW");
    EXPECT_EQ(CEntity::WrapLabel(surface, "iiW", 3), "ii\nW");
    // The wide characters come late in a long line, past the middle.
    EXPECT_EQ(CEntity::WrapLabel(surface, "iiiiiiiWWiiii", 12), "iiiiiiiW\nWiiii");
}

TEST_F(EntityTest, DrawsFrameLabelAndRestoresTheSurface)
{
    doc.obj_width[CLASS_ENTITY] = 1;
    entity.size = {200, 100};
    EXPECT_TRUE(entity.Draw(surface));
    // The label rectangle starts at (10,-10), is 200 - 2 * 10 = 180 wide and keeps the full height
    // of 100. Person is 6 wide and 10 high, so x = 10 + (180 - 6) / 2 = 97 and y = -10 - (100 -
    // 10) / 2 = -55. The calls after SetTextClip(none) put back the state the surface started
    // with.
    const Calls expected = {
        "SelectPen(solid,1,#000000)",
        "SelectBrush(#FFFFFF)",
        "SetBkMode(transparent)",
        "Rectangle(0,0,200,-100)",
        "SelectFont(Arial,-35,400)",
        "SetTextColor(#000000)",
        "SetTextClip(10,-10,190,-110)",
        "TextOut(97,-55,\"Person\")", // centred both ways in the shifted rectangle
        "SetTextClip(none)",
        "SetTextColor(#000000)",
        "SelectBrush(#FFFFFF)",
        "SelectFont(,0,0)",
        "SelectPen(solid,0,#000000)",
    };
    EXPECT_EQ(surface.calls, expected);
}

TEST_F(EntityTest, LongLabelIsWrappedAndCentredVertically)
{
    entity.name = "ENTITY_NAME_LONG";
    entity.size = {26, 100}; // 6 units for the text
    entity.Draw(surface);
    // Four lines of 10 in a rectangle 100 high: the block starts 30 lower.
    const Calls expected = {
        "TextOut(10,-40,\"ENTIT\")",
        "TextOut(12,-50,\"Y_\")",
        "TextOut(10,-60,\"NAME_\")",
        "TextOut(11,-70,\"LONG\")",
    };
    // Each line is centred on its own in the 6 units: Y_ is 2 wide and starts at 10 + (6 - 2) / 2
    // = 12, LONG at 11. For ENTIT the one spare unit halves to 0 in integer division, so it starts
    // at 10.
    EXPECT_EQ(TextOuts(surface.calls), expected);
}

TEST_F(EntityTest, FirstTwoCharactersAloneWhenTheyFillTheWidth)
{
    entity.name = "ENTITY";
    entity.size = {22, 100}; // 2 units for the text
    entity.Draw(surface);
    // The other letters are not drawn at all, so the block is one line high and sits at -55 like a
    // short label.
    EXPECT_EQ(TextOuts(surface.calls), Calls{"TextOut(10,-55,\"EN\")"});
}

TEST_F(EntityTest, VeryNarrowBoxGivesAWideCharacterALineOfItsOwn)
{
    WidthSurface narrow({{'W', 3}});
    entity.name = "iiWWW";
    entity.size = {23, 100}; // 3 units: one W fills a line
    EXPECT_TRUE(entity.Draw(narrow));
    const Calls expected = {
        "TextOut(10,-40,\"ii\")",
        "TextOut(10,-50,\"W\")",
        "TextOut(10,-60,\"W\")",
        "TextOut(10,-70,\"W\")",
    };
    EXPECT_EQ(TextOuts(narrow.calls), expected);
    EXPECT_EQ(narrow.calls.back(), "SelectPen(solid,0,#000000)");
}

TEST_F(EntityTest, BlockTallerThanTheBoxRisesAboveIt)
{
    entity.name = "ABCDEFGH";
    entity.size = {23, 20}; // 3 units wide: four lines of 10 in 20
    entity.Draw(surface);
    // The block is 4 * 10 = 40 high in a box of 20, so the centring offset is (20 - 40) / 2 = -10
    // and the first line moves up from -10 to 0. The offset must be able to go negative for the
    // block to stay centred.
    const Calls expected = {
        "TextOut(10,0,\"AB\")",
        "TextOut(10,-10,\"CD\")",
        "TextOut(10,-20,\"EF\")",
        "TextOut(10,-30,\"GH\")",
    };
    EXPECT_EQ(TextOuts(surface.calls), expected);
}

TEST_F(EntityTest, IdentifierInItsOwnFontBelowTheLabel)
{
    FlagScope ids(show_obj_id, true);
    entity.size = {200, 100};
    entity.id = 25;
    entity.txt_color = RGB(0, 0, 255);
    entity.Draw(surface);
    // The identifier's rectangle is inset by 2 on the left and right, which leaves 196 units.
    // "#25" is 3 wide, so it starts at 2 + (196 - 3) / 2 = 98 in integer division. Vertically it
    // starts at the top edge, -75, and is not centred.
    const Calls expected = {
        "SelectFont(Tahoma,-30,800)", "SetTextColor(#0000FF)", "SetTextClip(2,-75,198,-120)",
        "TextOut(98,-75,\"#25\")",    "SetTextClip(none)",
    };
    EXPECT_EQ(From(surface.calls, "SelectFont(Tahoma", 5), expected);
}

TEST_F(EntityTest, DefinedTypeIsDashedWithoutIdentifierOrAbs)
{
    FlagScope ids(show_obj_id, true);
    CEntity type(&view, true);
    type.name = "Length";
    type.point = {0, 0};
    // The flag is on and the identifier set, so its absence below comes from the box being a
    // defined type.
    type.id = 25;
    type.Draw(surface);
    EXPECT_EQ(surface.calls[0], "SelectPen(dash,1,#000000)");
    for (const std::string &call : surface.calls) {
        EXPECT_EQ(call.find("#25"), std::string::npos) << call;
        EXPECT_EQ(call.find("Tahoma"), std::string::npos) << call;
    }
    EXPECT_EQ(TextOuts(surface.calls), Calls{"TextOut(97,-55,\"Length\")"});
}

TEST_F(EntityTest, SelectionDoublesThePenOnScreenOnly)
{
    doc.obj_width[CLASS_ENTITY] = 2;
    entity.selected = true;
    // The pulse sets the strength of the selection fill: 0x180 comes out as alpha 0x80.
    entity.pulse = 0x180;
    entity.Draw(surface);
    EXPECT_EQ(surface.calls[0], "SelectPen(solid,4,#000000)");
    EXPECT_EQ(surface.calls.back(), "FillTranslucent(0,0,200,-100,#8000FF00)");

    RecordingSurface printer(1, 10);
    printer.printing = true;
    entity.Draw(printer);
    EXPECT_EQ(printer.calls[0], "SelectPen(solid,2,#000000)");
    EXPECT_EQ(printer.calls.back(), "FillTranslucent(0,0,200,-100,#8000FF00)");
}

TEST_F(EntityTest, HandlesOnlyOnTheCurrentBoxOnScreen)
{
    const auto rectangles = [](Calls::const_iterator from, Calls::const_iterator to) {
        return std::count_if(from, to,
                             [](const std::string &call) { return call.starts_with("Rectangle("); });
    };
    entity.selected = true;
    doc.current_box = &entity;
    entity.Draw(surface);
    // The frame and eight handles; the handles come between the frame and the label.
    EXPECT_EQ(rectangles(surface.calls.begin(), surface.calls.end()), 9);
    const auto frame = std::ranges::find(surface.calls, "Rectangle(0,0,200,-100)");
    const auto font = std::ranges::find(surface.calls, "SelectFont(Arial,-35,400)");
    // Stops the test if the frame was not logged, because frame + 1 would then step past the end.
    ASSERT_NE(frame, surface.calls.end());
    EXPECT_EQ(rectangles(frame + 1, font), 8);

    RecordingSurface printer(1, 10);
    printer.printing = true;
    entity.Draw(printer);
    EXPECT_EQ(rectangles(printer.calls.begin(), printer.calls.end()), 1);

    RecordingSurface other(1, 10);
    // The entity is still selected, so the single rectangle shows that the handles depend on the
    // current box and not on the selection.
    doc.current_box = nullptr;
    entity.Draw(other);
    EXPECT_EQ(rectangles(other.calls.begin(), other.calls.end()), 1);
}

// Attribute lines at positions 2, 0 and a gap at 1; supertypes at 1 and 0.
class EntityOrderTest : public EntityTest
{
protected:
    EntityOrderTest()
    {
        super_a.name = "Animal";
        super_b.name = "Named";
        attr_c.name = "c";
        attr_c.start_rect = &entity;
        attr_c.my_pos = 2;
        attr_a.name = "a";
        attr_a.start_rect = &entity;
        attr_a.my_pos = 0;
        foreign.name = "foreign"; // ends here, an attribute of another box
        foreign.start_rect = &super_a;
        foreign.end_rect = &entity;
        // Position 1 is the one the entity's own attributes leave free, so a list that took lines
        // by position without looking at start_rect would contain foreign.
        foreign.my_pos = 1;
        // A supertype line starts at the supertype and ends at the subtype, whereas an attribute
        // line starts at the box that owns the attribute.
        parent_b.start_rect = &super_b;
        parent_b.end_rect = &entity;
        parent_b.my_pos = 1;
        parent_a.start_rect = &super_a;
        parent_a.end_rect = &entity;
        parent_a.my_pos = 0;
        // Attached out of order, c before a and Named before Animal, so a result in list order
        // would not match.
        for (CConnector *line :
             std::initializer_list<CConnector *>{&attr_c, &foreign, &parent_b, &attr_a, &parent_a})
            entity.attached_lines.Add(line);
        // One more than the highest position in use: 2 + 1 for attributes, 1 + 1 for supertypes.
        // The first count therefore covers the gap as well.
        entity.normal_max = 3;
        entity.inherit_max = 2;
    }

    CEntity super_a{&view, false};
    CEntity super_b{&view, false};
    CNormal attr_c{&view, false};
    CNormal attr_a{&view, false};
    CNormal foreign{&view, false};
    CInherit parent_b{&view, false};
    CInherit parent_a{&view, false};
};

TEST_F(EntityOrderTest, AttributesByPositionSkippingGaps)
{
    EXPECT_EQ(EntityOrderList(entity, ORDER_ATTRIBUTES), (Names{"a", "c"}));
}

TEST_F(EntityOrderTest, ParentsBySupertypeName)
{
    EXPECT_EQ(EntityOrderList(entity, ORDER_PARENTS), (Names{"Animal", "Named"}));
}

// Gives the entity a distinct value in each field, so that one copied to the wrong place shows up,
// and the document a list of used names that includes the entity's own.
class EntityEditTest : public EntityTest
{
protected:
    EntityEditTest()
    {
        doc.used_names = {"Person", "Car", "Colour"};
        doc.groups = {"Core", "Extra"};
        entity.abstract = false;
        entity.id = 42;
        entity.description = "a human";
        entity.api_var = "person";
        entity.prefix = "p_";
        entity.group = "Extra";
    }

    ScriptedUserInterface ui;
};

TEST_F(EntityEditTest, FillsTheDialogWithoutTheOwnName)
{
    EntityProperFields seen;
    // Returning false plays Cancel, and EditProperties still returns true. The fields are copied
    // out so that they can be checked after the dialog has ended.
    ui.on_entity_proper = [&](EntityProperFields &fields) {
        seen = fields;
        return false;
    };
    EXPECT_TRUE(entity.EditProperties(doc));
    EXPECT_EQ(seen.name, "Person");
    // The entity's own name is taken off the list before the dialog opens; otherwise keeping it
    // would be refused as already taken.
    EXPECT_EQ(seen.used_names, (Names{"Car", "Colour"}));
    EXPECT_EQ(seen.id, 42);
    EXPECT_EQ(seen.description, "a human");
    EXPECT_EQ(seen.api_var, "person");
    EXPECT_EQ(seen.prefix, "p_");
    EXPECT_EQ(seen.groups, (Names{"Core", "Extra"}));
    EXPECT_EQ(seen.group, "Extra");
    EXPECT_EQ(seen.order_mode, ORDER_ATTRIBUTES);
    EXPECT_EQ(seen.entity, &entity);
}

TEST_F(EntityEditTest, OkAppliesTheFieldsAndRecordsTheOldValues)
{
    ui.on_entity_proper = [](EntityProperFields &fields) {
        fields.name = "Human";
        fields.abstract = true;
        fields.description = "d";
        fields.api_var = "v";
        fields.prefix = "x_";
        fields.group = "Core";
        // The OK check appends the accepted name to used_names, which is how Human comes last in
        // the document's list below.
        return AcceptEntityProper(fields);
    };
    EXPECT_TRUE(entity.EditProperties(doc));
    EXPECT_EQ(entity.name, "Human");
    EXPECT_TRUE(entity.abstract);
    EXPECT_EQ(entity.description, "d");
    EXPECT_EQ(entity.api_var, "v");
    EXPECT_EQ(entity.prefix, "x_");
    EXPECT_EQ(entity.group, "Core");
    EXPECT_EQ(doc.used_names, (Names{"Car", "Colour", "Human"}));

    // An ASSERT, since undo_list[0] is read next. One edit makes one record in a group of its own,
    // and the record holds the old values because the entity already has the new ones.
    ASSERT_EQ(doc.undo_list.GetSize(), 1);
    EXPECT_EQ(doc.undo_pos, 0);
    const CObjectInfo *record = doc.undo_list[0];
    EXPECT_EQ(record->obj_kind, UNDO_ENTITY);
    EXPECT_EQ(record->action, ACTION_PROPERTIES);
    EXPECT_EQ(record->Box(), &entity);
    EXPECT_EQ(record->old_name, "Person");
    EXPECT_FALSE(record->old_abstract);
    EXPECT_EQ(record->old_description, "a human");
    EXPECT_EQ(record->old_api_var, "person");
    EXPECT_EQ(record->old_prefix, "p_");
    EXPECT_EQ(record->old_group, "Extra");
    EXPECT_EQ(record->group_size, 1);
}

TEST_F(EntityEditTest, OkWithoutChangesStillRecords)
{
    ui.on_entity_proper = [](EntityProperFields &fields) { return AcceptEntityProper(fields); };
    entity.EditProperties(doc);
    EXPECT_EQ(entity.name, "Person");
    EXPECT_EQ(doc.used_names, (Names{"Car", "Colour", "Person"}));
    EXPECT_EQ(doc.undo_list.GetSize(), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EntityEditTest, CancelMovesTheNameToTheEndAndRecordsNothing)
{
    ui.on_entity_proper = [](EntityProperFields &fields) {
        fields.name = "Other";
        return false;
    };
    EXPECT_TRUE(entity.EditProperties(doc));
    EXPECT_EQ(entity.name, "Person");
    // The name was taken out for the dialog and is appended again afterwards, so the list keeps
    // its names but not their order: Person moves from first to last.
    EXPECT_EQ(doc.used_names, (Names{"Car", "Colour", "Person"}));
    EXPECT_TRUE(doc.undo_list.IsEmpty());
    EXPECT_EQ(doc.undo_pos, -1);
}

TEST_F(EntityEditTest, GroupNoLongerInTheDocumentIsClearedEvenOnCancel)
{
    entity.group = "Gone";
    std::string seen = "unset";
    ui.on_entity_proper = [&](EntityProperFields &fields) {
        seen = fields.group;
        return false;
    };
    entity.EditProperties(doc);
    EXPECT_EQ(seen, "");
    // The entity itself changes although the dialog was cancelled: the missing group is already
    // cleared when the hook sees the fields.
    EXPECT_EQ(entity.group, "");
}

TEST_F(EntityEditTest, WithoutWindowsTheDialogCancels)
{
    // No hook is set, so the scripted interface returns false and the outcome is that of Cancel.
    EXPECT_TRUE(entity.EditProperties(doc));
    EXPECT_EQ(doc.used_names, (Names{"Car", "Colour", "Person"}));
    EXPECT_TRUE(doc.undo_list.IsEmpty());
}

TEST_F(EntityEditTest, DefinedTypeRunsItsOwnDialog)
{
    CEntity type(&view, true);
    type.name = "Colour";
    DefProperFields seen;
    ui.on_def_proper = [&](DefProperFields &fields) {
        seen = fields;
        fields.name = "Hue";
        return AcceptDefProper(fields);
    };
    EXPECT_TRUE(type.EditProperties(doc));
    EXPECT_EQ(seen.caption, "Пользовательский тип данных");
    EXPECT_EQ(seen.name, "Colour");
    // Defined types and entities share one list of names; taking out Colour leaves the other two
    // in their order.
    EXPECT_EQ(seen.used_names, (Names{"Person", "Car"}));
    EXPECT_EQ(type.name, "Hue");
    EXPECT_EQ(doc.used_names, (Names{"Person", "Car", "Hue"}));
    ASSERT_EQ(doc.undo_list.GetSize(), 1);
    EXPECT_EQ(doc.undo_list[0]->obj_kind, UNDO_DEFINED_TYPE);
    EXPECT_EQ(doc.undo_list[0]->action, ACTION_PROPERTIES);
    EXPECT_EQ(doc.undo_list[0]->Box(), &type);
    EXPECT_EQ(doc.undo_list[0]->old_name, "Colour");
}

TEST_F(EntityEditTest, DefinedTypeCancelKeepsTheName)
{
    CEntity type(&view, true);
    type.name = "Car";
    ui.on_def_proper = [](DefProperFields &) { return false; };
    type.EditProperties(doc);
    EXPECT_EQ(type.name, "Car");
    EXPECT_EQ(doc.used_names, (Names{"Person", "Colour", "Car"}));
    EXPECT_TRUE(doc.undo_list.IsEmpty());
}

TEST(EntityProperFieldsTest, ChecksOfOk)
{
    struct Case
    {
        const char *name;
        const char *entity_name;
        std::deque<int> answers;
        bool accepted;
        std::vector<std::string> messages; // beginnings of the texts shown
    };
    const std::string question = "В именах объектов нельзя использовать символы: ";
    // To the question about forbidden characters IDYES refuses the name and IDNO keeps it, so
    // "first name" with IDNO is accepted. A taken name is refused without a choice. Names are
    // compared with case, so "car" passes beside "Car".
    const Case cases[] = {
        {"new name", "Human", {}, true, {}},
        {"underscore passes", "first_name", {}, true, {}},
        {"hyphen forbidden", "first-name", {IDYES}, false, {question}},
        {"blank kept anyway", "first name", {IDNO}, true, {question}},
        {"taken", "Car", {}, false, {"Сущность с таким именем уже существует"}},
        {"case-sensitive", "car", {}, true, {}},
        {"empty name", "", {}, true, {}},
        {"rule before the list", "Car-1", {IDYES}, false, {question}},
    };
    for (const Case &c : cases) {
        // A new interface for each case starts with no messages, and its destructor runs before
        // the next one registers.
        ScriptedUserInterface ui;
        ui.answers = c.answers;
        EntityProperFields fields;
        fields.name = c.entity_name;
        fields.used_names = {"Car", "Colour"};
        EXPECT_EQ(AcceptEntityProper(fields), c.accepted) << c.name;
        // The counts must agree before the loop indexes ui.messages; for cases that expect no
        // message this is the whole check.
        ASSERT_EQ(ui.messages.size(), c.messages.size()) << c.name;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(ui.messages[i].text.starts_with(c.messages[i]))
                << c.name << ": " << ui.messages[i].text;
        // The check itself appends an accepted name, even an empty one; a refusal leaves the list
        // as it was.
        if (c.accepted)
            EXPECT_EQ(fields.used_names, (Names{"Car", "Colour", c.entity_name})) << c.name;
        else
            EXPECT_EQ(fields.used_names, (Names{"Car", "Colour"})) << c.name;
    }
}

TEST(DefProperFieldsTest, TakenNameIsRefused)
{
    ScriptedUserInterface ui;
    // The check refuses a listed name even if it is the edited object's own, so the caller must
    // take that name off the list first.
    DefProperFields fields{"", "Person", {"Person", "Car"}};
    EXPECT_FALSE(AcceptDefProper(fields));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Сущность с таким именем уже существует");
    EXPECT_EQ(ui.messages[0].type, MB_OK);
    EXPECT_EQ(fields.used_names, (Names{"Person", "Car"}));
}

} // namespace
