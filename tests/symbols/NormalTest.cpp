/*
 * Checks CNormal lines in three areas: the label text and its placement, the recorded drawing
 * calls, and property editing through NormalProperFields. For editing, a scripted user interface
 * plays the dialog: EditProperties fills the fields, the script changes them and returns true for
 * OK or false for Cancel, and the tests inspect the line, the entity's attribute names and the
 * undo list. The dialog's own rules are tested apart from any line, as plain functions on the
 * fields. One rule runs through the label and editing tests: is_aggr is true when the line is not
 * an aggregate, the reverse of the dialog's aggregate field.
 */
#include "symbols/Normal.h"

#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "symbols/NormalProperFields.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Names = std::vector<std::string>;

// Suits tests that only ask whether a call was made; where order matters, they compare the full
// list or step back from a found call.
bool Has(const Calls &calls, const std::string &call)
{
    return std::ranges::find(calls, call) != calls.end();
}

// Entity x 0..200, y 0..100; domain box x 400..500, y 0..100; the line
// leaves the entity's right edge and ends on the domain's left edge.
class NormalTest : public ::testing::Test
{
protected:
    NormalTest()
    {
        view.pick_tolerance = 10;
        doc.view = &view;
        doc.show_object_name = true;
        doc.show_object_descr = false;
        // Only the position is set; the owner keeps the size it was constructed with, while the
        // domain box is given its own.
        owner.point = {0, 0};
        domain.point = {400, 0};
        domain.size = {100, 100};
        line.start_rect = &owner;
        line.end_rect = &domain;
        line.points = {{200, 50}, {400, 50}};
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    CEntity owner{&view, false};
    CEntity domain{&view, false};
    CNormal line{&view, false};
    RecordingSurface surface;
};

TEST_F(NormalTest, ConstructionDefaults)
{
    // The document values are set before the line is built, because the constructor reads them.
    // The identifier is max_eid itself, 77, not the next number.
    doc.max_eid = 77;
    doc.obj_color[CLASS_NORMAL] = RGB(1, 2, 3);
    doc.txt_color[CLASS_NORMAL] = RGB(4, 5, 6);
    const CNormal made(&view, true);
    EXPECT_EQ(made.kind, 'N');
    EXPECT_EQ(made.name, "name");
    EXPECT_EQ(made.label_offset, (CPoint{10, 10}));
    EXPECT_EQ(made.id, 77);
    EXPECT_EQ(made.obj_color, RGB(1, 2, 3));
    EXPECT_EQ(made.txt_color, RGB(4, 5, 6));
    // The second constructor argument ends up here, as the opposite case at the end of the test
    // confirms.
    EXPECT_TRUE(made.optional_rel);
    EXPECT_EQ(made.label_moved, 0);
    EXPECT_EQ(made.doc, &doc);
    EXPECT_EQ(made.aggr_type, 3);
    EXPECT_EQ(made.bound_low, 0);
    EXPECT_EQ(made.bound_hi, 10);
    // True means a single value, so a new line shows no aggregate text even though a type and
    // bounds are already filled in.
    EXPECT_TRUE(made.is_aggr);
    EXPECT_TRUE(made.is_name_on);
    EXPECT_FALSE(made.is_bound_on);
    EXPECT_FALSE(made.is_der_on);
    EXPECT_FALSE(CNormal(&view, false).optional_rel);
}

TEST_F(NormalTest, LabelText)
{
    struct Case
    {
        const char *name;
        bool show_name;
        bool show_descr;
        bool ids;
        bool is_name_on;
        bool is_aggr;
        int aggr_type;
        int low;
        int high;
        bool bound_on;
        bool derived;
        const char *description;
        const char *expected;
    };
    // The parts come in a fixed order: the derived mark, name, description, aggregate, identifier.
    // The name needs both the document's show_name setting and the line's is_name_on. The
    // separator " / " appears only between a name and a description, so a lone description is just
    // "d". The aggregate part keeps its leading space even without a name. Types 0 to 3 give the
    // letters A, B, L and S. An upper bound that is not switched on prints as "?", so 1 and 10
    // become S[1:?].
    const Case cases[] = {
        {"plain", true, false, false, true, true, 3, 0, 10, false, false, "", "size"},
        {"SET unbounded", true, false, false, true, false, 3, 1, 10, false, false, "", "size S[1:?]"},
        {"no name, bounded SET", true, false, false, false, false, 3, 0, 10, true, false, "", " S[0:10]"},
        {"ARRAY", true, false, false, true, false, 0, 2, 5, true, false, "", "size A[2:5]"},
        {"BAG", true, false, false, true, false, 1, 0, 3, false, false, "", "size B[0:?]"},
        {"LIST", true, false, false, true, false, 2, 1, 9, true, false, "", "size L[1:9]"},
        {"derived", true, false, false, true, true, 3, 0, 0, false, true, "", "(DER) size"},
        {"description only", false, true, false, true, true, 3, 0, 0, false, false, "d", "d"},
        {"name and description", true, true, false, true, true, 3, 0, 0, false, false, "d", "size / d"},
        {"identifier", true, false, true, true, true, 3, 0, 0, false, false, "", "size   #31"},
        {"identifier needs the name", true, false, true, false, true, 3, 0, 0, false, false, "", ""},
        {"all", true, true, true, true, false, 2, 0, 4, true, true, "d", "(DER) size / d L[0:4]   #31"},
    };
    for (const Case &c : cases) {
        // The identifier switch belongs neither to the document nor to the line, so a scope object
        // sets it for one pass of the loop.
        FlagScope ids(show_obj_id, c.ids);
        doc.show_object_name = c.show_name;
        doc.show_object_descr = c.show_descr;
        line.name = "size";
        line.id = 31;
        line.is_name_on = c.is_name_on;
        line.is_aggr = c.is_aggr;
        line.aggr_type = c.aggr_type;
        line.bound_low = c.low;
        line.bound_hi = c.high;
        line.is_bound_on = c.bound_on;
        line.is_der_on = c.derived;
        line.description = c.description;
        EXPECT_EQ(line.LabelText(), c.expected) << c.name;
    }
}

TEST_F(NormalTest, WithoutPointsNothingIsDrawn)
{
    line.points.clear();
    EXPECT_FALSE(line.Draw(surface));
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(NormalTest, DrawsLineCircleAndLabelAboveTheFirstSegment)
{
    line.obj_color = RGB(0, 128, 0);
    EXPECT_TRUE(line.Draw(surface));
    // The label comes last, after the line and the circle. Its text takes txt_color, which stays
    // black here, while line and circle outline take obj_color.
    const Calls expected = {
        "SelectPen(solid,1,#008000)",
        "MoveTo(200,-50)",
        "LineTo(391,-50)", // the mark centre, 9 left of the domain box
        "SelectPen(solid,1,#008000)",
        "SelectBrush(#FFFFFF)",
        "Ellipse(381,-40,401,-60)",
        "SelectBrush(#FFFFFF)",
        "SelectPen(solid,1,#008000)",
        "SelectFont(Arial,-35,400)",
        "SelectPen(solid,0,#000000)",
        "SetTextColor(#000000)",
        "TextOut(300,10,\"name\")", // the middle of the segment, 60 above it
        "SetTextColor(#000000)",
        "SelectFont(,0,0)",
    };
    EXPECT_EQ(surface.calls, expected);
    // Half of the segment's 200 is 100, measured to the box edge at 400 and not to the mark centre
    // at 391. The text point (200 + 100, 50 - 60) is (300,-10) in the document, so (300,10) on the
    // surface.
    EXPECT_EQ(line.label_offset, (CPoint{100, -60}));
    // Four characters of width 1 end at 304, and the margin of 5 makes 295 and 309. The top is 10
    // + 5 = 15; the bottom is 10 - 1 = 9, with no margin.
    EXPECT_EQ(line.label_rect, (CRect{295, 15, 309, 9}));
}

TEST_F(NormalTest, LabelPlaceFollowsTheFirstSegmentUntilMoved)
{
    // Only the first two points count: 100 / 2 gives 50 across, and the height difference of 1
    // adds nothing to the -60.
    line.points = {{200, 50}, {300, 51}, {300, 90}, {400, 90}};
    line.Draw(surface);
    EXPECT_EQ(line.label_offset, (CPoint{50, -60})); // (1 / 2) truncates to 0

    line.points = {{200, 50}, {100, 50}};
    line.Draw(surface);
    EXPECT_EQ(line.label_offset, (CPoint{-50, -60})); // toward zero

    // The shift is added to the current place: -50 + 7 = -43 and -60 + 8 = -52. It also sets
    // label_moved, which makes later drawings leave the offset alone even when the points change.
    line.MoveLabel(7, 8);
    EXPECT_EQ(line.label_moved, 1);
    EXPECT_EQ(line.label_offset, (CPoint{-43, -52}));
    line.points = {{200, 50}, {400, 50}};
    line.Draw(surface);
    EXPECT_EQ(line.label_offset, (CPoint{-43, -52}));

    // Clearing the flag is enough to hand the label back to automatic placement; the next Draw
    // recomputes the offset from the points.
    line.label_moved = 0; // "Текст на линию"
    line.Draw(surface);
    EXPECT_EQ(line.label_offset, (CPoint{100, -60}));
}

TEST_F(NormalTest, PensBySelectionPrintingAndOptional)
{
    struct Case
    {
        const char *name;
        bool optional;
        bool selected;
        bool printing;
        const char *first_pen;
    };
    // Selection wins over the optional style, so a selected optional line is solid. The dashes are
    // kept in print, and a selected line is thinner there, 3 instead of 6.
    const Case cases[] = {
        {"plain", false, false, false, "SelectPen(solid,1,#008000)"},
        {"optional", true, false, false, "SelectPen(userdash,1,#008000,cosmetic,{3,2})"},
        {"optional printed", true, false, true, "SelectPen(userdash,1,#008000,cosmetic,{3,2})"},
        {"optional selected is solid", true, true, false, "SelectPen(solid,6,#008000)"},
        {"selected on screen", false, true, false, "SelectPen(solid,6,#008000)"},
        {"selected printed", false, true, true, "SelectPen(solid,3,#008000)"},
    };
    for (const Case &c : cases) {
        RecordingSurface out;
        out.printing = c.printing;
        line.obj_color = RGB(0, 128, 0);
        line.optional_rel = c.optional;
        line.selected = c.selected;
        line.Draw(out);
        ASSERT_FALSE(out.calls.empty()) << c.name;
        EXPECT_EQ(out.calls[0], c.first_pen) << c.name;
        // The circle always takes the solid pen.
        const auto circle = std::ranges::find(out.calls, "Ellipse(381,-40,401,-60)");
        ASSERT_NE(circle, out.calls.end()) << c.name;
        EXPECT_TRUE((circle - 2)->starts_with("SelectPen(solid,")) << c.name;
    }
}

TEST_F(NormalTest, NodeHandlesOnlyForALineSelectedAlone)
{
    line.selected = true;
    doc.selected_lines = {&line};
    line.Draw(surface);
    // Each handle reaches 10, the pick tolerance, to every side of its point. The last one is
    // centred on the stored end point x 400, not on the mark centre where the drawn line stops.
    EXPECT_TRUE(Has(surface.calls, "Rectangle(190,-40,210,-60)"));
    EXPECT_TRUE(Has(surface.calls, "Rectangle(390,-40,410,-60)"));

    RecordingSurface two;
    CNormal other(&view, false);
    // The line itself stays selected; a second entry in the list is what removes the handles.
    doc.selected_lines = {&line, &other};
    line.Draw(two);
    EXPECT_FALSE(Has(two.calls, "Rectangle(190,-40,210,-60)"));
}

// Adds a scripted dialog and a line with known texts. The interface object is never passed to
// EditProperties, so having it alive during the call is what connects the script.
class NormalEditTest : public NormalTest
{
protected:
    NormalEditTest()
    {
        line.name = "size";
        line.id = 31;
        line.description = "d";
        line.api_var = "v";
        // The line's own name appears twice on purpose: editing must take out both entries, not
        // just the first, before the dialog sees the list.
        owner.attr_names = {"size", "weight", "size"};
    }

    ScriptedUserInterface ui;
};

TEST_F(NormalEditTest, FillsTheDialogWithTheOtherNames)
{
    line.is_aggr = false;
    line.aggr_type = 2;
    line.bound_low = 1;
    line.bound_hi = 4;
    line.is_bound_on = true;
    NormalProperFields seen;
    // The script copies the fields out so they can be checked after EditProperties returns, then
    // answers Cancel.
    ui.on_normal_proper = [&](NormalProperFields &fields) {
        seen = fields;
        return false;
    };
    // The result is true even on Cancel, so a caller cannot use it to learn whether anything
    // changed.
    EXPECT_TRUE(line.EditProperties());
    EXPECT_EQ(seen.attr_names, (Names{"weight"}));
    EXPECT_EQ(seen.name, "size");
    EXPECT_EQ(seen.id, 31);
    EXPECT_TRUE(seen.is_name_on);
    // The line has is_aggr false, and the dialog receives the opposite.
    EXPECT_TRUE(seen.aggregate);
    EXPECT_EQ(seen.aggr_type, 2);
    EXPECT_EQ(seen.bound_low, 1);
    EXPECT_EQ(seen.bound_hi, 4);
    EXPECT_TRUE(seen.is_bound_on);
    EXPECT_EQ(seen.description, "d");
    EXPECT_EQ(seen.api_var, "v");
    // Cancel: the name returns at the end of the entity's list.
    EXPECT_EQ(owner.attr_names, (Names{"weight", "size"}));
    EXPECT_TRUE(doc.undo_list.IsEmpty());
}

TEST_F(NormalEditTest, OkStoresTheFieldsAndRecordsTheOldValues)
{
    // Every field is given a value that differs from the line's current one, so a field that was
    // not stored, or an old value recorded too late, would show up.
    ui.on_normal_proper = [](NormalProperFields &fields) {
        fields.name = "mass";
        fields.id = 999;
        fields.aggregate = true;
        fields.aggr_type = 0;
        fields.bound_low = 2;
        fields.bound_hi = 8;
        fields.is_bound_on = true;
        fields.optional_rel = true;
        fields.aggr_opt = true;
        fields.unique = true;
        fields.is_der_on = true;
        fields.der_string = "a + b";
        fields.is_name_on = false;
        fields.description = "d2";
        fields.api_var = "v2";
        // Does what AcceptNormalProper does on success, since the script takes the place of the
        // real dialog: the accepted name joins the list.
        fields.attr_names.push_back(fields.name);
        return true;
    };
    EXPECT_TRUE(line.EditProperties());
    EXPECT_EQ(line.name, "mass");
    EXPECT_EQ(line.id, 31); // shown only
    // The dialog's aggregate value true is stored as false, through the same inversion as when
    // filling.
    EXPECT_FALSE(line.is_aggr);
    EXPECT_EQ(line.aggr_type, 0);
    EXPECT_EQ(line.bound_low, 2);
    EXPECT_EQ(line.bound_hi, 8);
    EXPECT_TRUE(line.is_bound_on);
    EXPECT_TRUE(line.optional_rel);
    EXPECT_TRUE(line.aggr_opt);
    EXPECT_TRUE(line.unique);
    EXPECT_TRUE(line.is_der_on);
    EXPECT_EQ(line.der_string, "a + b");
    EXPECT_FALSE(line.is_name_on);
    EXPECT_EQ(line.description, "d2");
    EXPECT_EQ(line.api_var, "v2");
    // The old name is gone and the new one is present once.
    EXPECT_EQ(owner.attr_names, (Names{"weight", "mass"}));

    // One edit makes one record, however many fields changed. The check also guards the index
    // access that follows.
    ASSERT_EQ(doc.undo_list.GetSize(), 1);
    const CObjectInfo *record = doc.undo_list[0];
    EXPECT_EQ(record->obj_kind, UNDO_NORMAL);
    EXPECT_EQ(record->action, ACTION_PROPERTIES);
    EXPECT_EQ(record->Line(), &line);
    EXPECT_EQ(record->old_name, "size");
    EXPECT_EQ(record->old_description, "d");
    EXPECT_EQ(record->old_api_var, "v");
    // From here on the record holds the line's constructor defaults, which shows that it was
    // filled before the new values were stored.
    EXPECT_EQ(record->old_aggr_type, 3);
    EXPECT_EQ(record->old_bound_low, 0);
    EXPECT_EQ(record->old_bound_hi, 10);
    EXPECT_FALSE(record->old_optional_rel);
    EXPECT_FALSE(record->old_aggr_opt);
    EXPECT_FALSE(record->old_unique);
    EXPECT_FALSE(record->old_is_bound_on);
    // Keeps the line's own inverted sense, not the dialog's.
    EXPECT_TRUE(record->old_is_aggr);
    EXPECT_TRUE(record->old_is_name_on);
    EXPECT_FALSE(record->old_is_der_on);
    EXPECT_EQ(record->old_der_string, "");
}

TEST_F(NormalEditTest, LineFromAnotherBoxHasNoNameList)
{
    // This box differs from the owner in its second constructor argument. Its list holds the
    // line's name, so if the list were used, the edit would be expected to take that name out or
    // pass other names on.
    CEntity type(&view, true);
    type.attr_names = {"size"};
    line.start_rect = &type;
    NormalProperFields seen;
    ui.on_normal_proper = [&](NormalProperFields &fields) {
        seen = fields;
        return false;
    };
    line.EditProperties();
    EXPECT_TRUE(seen.attr_names.empty());
    EXPECT_EQ(type.attr_names, (Names{"size"}));
}

TEST(NormalProperFieldsTest, EnableRules)
{
    struct Case
    {
        const char *name;
        bool aggregate;
        int aggr_type;
        bool bound_on;
        bool aggr_opt;
        bool unique;
        bool bound_hi;
    };
    // The last three columns are expected results. The upper bound needs both an aggregate and its
    // own switch, so the first row keeps it disabled although the switch is on. The aggr_opt field
    // is open only for type 0, and unique only for types 0 and 2.
    const Case cases[] = {
        {"not aggregate", false, 0, true, false, false, false},
        {"ARRAY", true, 0, false, true, true, false},
        {"BAG", true, 1, false, false, false, false},
        {"LIST", true, 2, false, false, true, false},
        {"SET", true, 3, false, false, false, false},
        {"SET bounded", true, 3, true, false, false, true},
    };
    for (const Case &c : cases) {
        NormalProperFields fields;
        fields.aggregate = c.aggregate;
        fields.aggr_type = c.aggr_type;
        fields.is_bound_on = c.bound_on;
        const NormalProperEnables on = NormalProperEnableRules(fields);
        // These three depend on aggregate alone, so they need no column of their own.
        EXPECT_EQ(on.aggr_type, c.aggregate) << c.name;
        EXPECT_EQ(on.bound_low, c.aggregate) << c.name;
        EXPECT_EQ(on.is_bound_on, c.aggregate) << c.name;
        EXPECT_EQ(on.bound_hi, c.bound_hi) << c.name;
        EXPECT_EQ(on.aggr_opt, c.aggr_opt) << c.name;
        EXPECT_EQ(on.unique, c.unique) << c.name;
    }
    // Fresh fields have both switches off. The name and the derivation text each open with their
    // own switch, independently of the aggregate settings.
    NormalProperFields fields;
    EXPECT_FALSE(NormalProperEnableRules(fields).name);
    EXPECT_FALSE(NormalProperEnableRules(fields).der_string);
    fields.is_name_on = true;
    fields.is_der_on = true;
    EXPECT_TRUE(NormalProperEnableRules(fields).name);
    EXPECT_TRUE(NormalProperEnableRules(fields).der_string);
}

TEST(NormalProperFieldsTest, ChecksOfOk)
{
    struct Case
    {
        const char *name;
        const char *attr_name;
        bool bound_on;
        bool aggregate;
        int low;
        int high;
        const char *message; // empty: accepted
    };
    // With the upper bound switched on, it must be strictly greater than the lower one: 5 and 5 is
    // refused, 0 and 10 passes. This holds even when aggregate is off. With the switch off, 6 and
    // 5 passes. The bounds are checked first, so a taken name with bad bounds reports only the
    // bounds. Names are compared exactly, so "Weight" does not clash with "weight".
    const Case cases[] = {
        {"accepted", "mass", true, true, 0, 10, ""},
        {"upper equals lower", "mass", true, true, 5, 5, "Верхний предел меньше или равен нижнему"},
        {"upper below lower", "mass", true, true, 6, 5, "Верхний предел меньше или равен нижнему"},
        {"bounds checked without aggregate", "mass", true, false, 6, 5,
         "Верхний предел меньше или равен нижнему"},
        {"no upper bound", "mass", false, true, 6, 5, ""},
        {"taken name", "weight", false, true, 0, 10, "Атрибут с таким именем уже существует"},
        {"bounds before the name", "weight", true, true, 9, 1, "Верхний предел меньше или равен нижнему"},
        {"case-sensitive", "Weight", false, true, 0, 10, ""},
    };
    for (const Case &c : cases) {
        // A new interface for each case keeps the message count per case, so the checks for none
        // or exactly one are meaningful.
        ScriptedUserInterface ui;
        NormalProperFields fields;
        fields.name = c.attr_name;
        fields.is_bound_on = c.bound_on;
        fields.aggregate = c.aggregate;
        fields.bound_low = c.low;
        fields.bound_hi = c.high;
        fields.attr_names = {"weight"};
        const bool accepted = AcceptNormalProper(fields);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(accepted) << c.name;
            EXPECT_TRUE(ui.messages.empty()) << c.name;
            // Accepting has a side effect: the name is appended to the list. The caller must not
            // add it again.
            EXPECT_EQ(fields.attr_names, (Names{"weight", c.attr_name})) << c.name;
        } else {
            EXPECT_FALSE(accepted) << c.name;
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
            EXPECT_EQ(ui.messages[0].type, MB_OK) << c.name;
            // A refusal leaves the list as it was, so the user can correct the input and try again
            // without a leftover entry.
            EXPECT_EQ(fields.attr_names, (Names{"weight"})) << c.name;
        }
    }
}

} // namespace
