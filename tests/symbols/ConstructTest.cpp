/*
 * Tests boxes that hold either an enumeration or, with type true, a select: defaults, drawing, the
 * properties dialog and its OK check. Much of it turns on doc.used_names. EditProperties takes the
 * box's own name out before the dialog runs, ConstrutProperAccept appends the confirmed name, and
 * after a cancel the old name is appended again, so the order of the list can change when nothing
 * else does.
 */
#include "symbols/Construct.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/ConstrutProperFields.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class ConstructTest : public ::testing::Test
{
protected:
    ConstructTest() { doc.view = &view; }

    const CObjectInfo *LastRecord() const { return doc.undo_list.GetAt(doc.undo_pos); }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    ScriptedUserInterface ui;
};

TEST_F(ConstructTest, ConstructionDefaults)
{
    doc.obj_color[CLASS_SIMPLE] = RGB(7, 8, 9);
    doc.default_font[CLASS_SIMPLE].lfFaceName = "Tahoma";
    CConstruct box(&view, true);
    EXPECT_EQ(box.kind, 'c');
    EXPECT_EQ(box.name, "Construct");
    EXPECT_EQ(box.size, (CSize{200, 100}));
    EXPECT_TRUE(box.type);
    EXPECT_TRUE(box.enum_list.empty());
    EXPECT_EQ(box.font.lfFaceName, "Tahoma");
    EXPECT_EQ(box.obj_color, RGB(7, 8, 9));
    EXPECT_EQ(box.doc, &doc);
    EXPECT_FALSE(CConstruct(&view, false).type);
}

TEST_F(ConstructTest, EnumerationAndSelectAreDrawnAlike)
{
    CConstruct enumeration(&view, false);
    CConstruct select(&view, true);
    RecordingSurface first(1, 1), second(1, 1);
    // A new box is drawn at 80,80 with its default size of 200 by 100, which gives the right edge
    // 280 and the bar at 280 - 20 = 260.
    enumeration.Draw(first);
    select.Draw(second);
    EXPECT_EQ(first.calls, second.calls);
    // Dashed frame, dashed bar 20 units left of the right edge, the name
    // centred over the whole box.
    const std::vector<std::string> head = {
        "SelectPen(dash,1,#000000)",  "SelectBrush(#FFFFFF)", "SetBkMode(transparent)",
        "Rectangle(80,-80,280,-180)", "MoveTo(260,-80)",      "LineTo(260,-180)",
    };
    // Guards begin() + 6 below, which would run past the end of a shorter list.
    ASSERT_GE(first.calls.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(first.calls.begin(), first.calls.begin() + 6), head);
    // The clip covers the full width less 2 units a side, so the bar does not narrow the text
    // area.
    EXPECT_NE(std::ranges::find(first.calls, "SetTextClip(82,-82,278,-178)"), first.calls.end());
}

TEST_F(ConstructTest, OkTakesTheDialogsFieldsAndRecordsTheOldOnes)
{
    doc.used_names = {"Person", "Construct", "Address"};
    CConstruct box(&view, false);
    box.enum_list = {"red", "green"};
    ConstrutProperFields offered;
    ui.on_construt_proper = [&](ConstrutProperFields &fields) {
        // Copied before the hook edits anything, so offered holds what the dialog was given.
        offered = fields;
        fields.name = "Colour";
        fields.type = true;
        fields.enum_list = {"red", "green", ""};
        return ConstrutProperAccept(fields);
    };
    EXPECT_TRUE(box.EditProperties(doc));

    EXPECT_EQ(offered.name, "Construct");
    EXPECT_FALSE(offered.type);
    EXPECT_EQ(offered.enum_list, (Names{"red", "green"}));
    EXPECT_EQ(offered.used_names, (Names{"Person", "Address"})); // its own name is free

    EXPECT_EQ(box.name, "Colour");
    EXPECT_TRUE(box.type);
    EXPECT_EQ(box.enum_list, (Names{"red", "green", ""}));
    // Construct left the list before the dialog opened, and Colour was appended on OK.
    EXPECT_EQ(doc.used_names, (Names{"Person", "Address", "Colour"}));

    ASSERT_EQ(doc.undo_pos, 0);
    // The record holds the state before the edit: two items, not the three now in the box.
    const CObjectInfo *record = LastRecord();
    EXPECT_EQ(record->obj_kind, UNDO_CONSTRUCT);
    EXPECT_EQ(record->action, ACTION_PROPERTIES);
    EXPECT_EQ(record->Box(), &box);
    EXPECT_EQ(record->old_name, "Construct");
    EXPECT_EQ(record->old_items, (Names{"red", "green"}));
    EXPECT_FALSE(record->old_select);
}

TEST_F(ConstructTest, SwitchingToSelectKeepsTheItems)
{
    doc.used_names = {"Construct"};
    CConstruct box(&view, false);
    box.enum_list = {"a", "b"};
    ui.on_construt_proper = [](ConstrutProperFields &fields) {
        // The name stays as it was, yet the check lets it pass because it was taken out of
        // used_names first.
        fields.type = true;
        return ConstrutProperAccept(fields);
    };
    box.EditProperties(doc);
    EXPECT_TRUE(box.type);
    EXPECT_EQ(box.enum_list, (Names{"a", "b"}));
    EXPECT_EQ(doc.used_names, Names{"Construct"});
}

TEST_F(ConstructTest, CancelPutsTheNameBackAtTheEnd)
{
    doc.used_names = {"Person", "Construct", "Address"};
    CConstruct box(&view, false);
    EXPECT_TRUE(box.EditProperties(doc)); // no hook: cancelled
    EXPECT_EQ(doc.used_names, (Names{"Person", "Address", "Construct"}));
    EXPECT_EQ(doc.undo_pos, -1);
}

TEST_F(ConstructTest, ConfirmedWithoutTheCheckStillListsTheNewName)
{
    doc.used_names = {"Construct"};
    CConstruct box(&view, false);
    // Confirms without calling ConstrutProperAccept, so the new name can reach doc.used_names only
    // through EditProperties itself.
    ui.on_construt_proper = [](ConstrutProperFields &fields) {
        fields.name = "Kind";
        return true;
    };
    box.EditProperties(doc);
    EXPECT_EQ(doc.used_names, Names{"Kind"});
}

TEST(ConstrutProperAcceptTest, RefusesATakenNameAndAcceptsAnyOther)
{
    struct Case
    {
        const char *name;
        bool accepted;
    };
    const Case cases[] = {
        {"Person", false}, // an entity's name
        {"person", true},  // the comparison is case-sensitive
        {"a b$-1", true},  // no character check here
        {"", true},
    };
    for (const Case &c : cases) {
        // A new interface for each case starts with no messages; with no answers queued, the box
        // gets its default button.
        ScriptedUserInterface ui;
        ConstrutProperFields fields{c.name, false, {}, {"Person"}};
        EXPECT_EQ(ConstrutProperAccept(fields), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(ui.messages.empty()) << c.name;
            // An accepted name is appended whatever it is, the empty one included.
            EXPECT_EQ(fields.used_names, (Names{"Person", c.name})) << c.name;
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].text, "Сущность с таким именем уже существует");
            EXPECT_EQ(ui.messages[0].type, MB_OK);
            EXPECT_EQ(fields.used_names, Names{"Person"});
        }
    }
}

TEST(ConstrutItemControlsTest, EnabledForEnumerationsOnly)
{
    // The argument is true for a select, which has its item controls disabled.
    EXPECT_TRUE(ConstrutItemControlsEnabled(false));
    EXPECT_FALSE(ConstrutItemControlsEnabled(true));
}

} // namespace
