/*
 * Exercises the box of a simple type: what it takes from the document when built, what it draws,
 * and how its property dialog changes it. Each test builds its own box on the fixture's view, then
 * either draws it on a surface that logs the calls as text or runs EditProperties with a hook
 * playing the user. The type code is the leading value: the box's name is the keyword for that
 * code and changes with it.
 */
#include "symbols/Simple.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/SimpleProperFields.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Compares whole call texts, so every argument has to match, while the position in the log does
// not matter.
bool Has(const Calls &calls, const std::string &call)
{
    return std::ranges::find(calls, call) != calls.end();
}

class SimpleTest : public ::testing::Test
{
protected:
    SimpleTest()
    {
        doc.view = &view;
        view.pick_tolerance = 10;
    }

    // Needs an undo_pos of 0 or more. It starts at -1, so tests assert the position before they
    // call this.
    const CObjectInfo *LastRecord() const { return doc.undo_list.GetAt(doc.undo_pos); }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    ScriptedUserInterface ui;
};

TEST_F(SimpleTest, ConstructionTakesTheKeywordAndClassOneDefaults)
{
    // The colours are set before any box exists because a box takes them over in its constructor.
    doc.obj_color[CLASS_SIMPLE] = RGB(1, 2, 3);
    doc.txt_color[CLASS_SIMPLE] = RGB(4, 5, 6);
    const std::vector<std::string> keywords = {"BINARY", "BOOLEAN", "LOGICAL", "STRING",
                                               "NUMBER", "INTEGER", "REAL",    "INTEGRATEDBIN"};
    // The type code doubles as the index into keywords, so the order of that list is part of what
    // is checked.
    for (int code = 0; code < SIMPLE_TYPE_COUNT; ++code) {
        CSimple box(&view, code);
        EXPECT_EQ(box.name, keywords[static_cast<std::size_t>(code)]) << code;
        EXPECT_EQ(box.type, code);
        EXPECT_EQ(box.kind, 's');
        EXPECT_EQ(box.size, (CSize{200, 50}));
        EXPECT_EQ(box.obj_color, RGB(1, 2, 3));
        EXPECT_EQ(box.txt_color, RGB(4, 5, 6));
        EXPECT_EQ(box.doc, &doc);
        EXPECT_FALSE(box.selected);
    }
    // The codes just below and just above the valid range give an empty keyword.
    EXPECT_EQ(CSimple::Keyword(-1), "");
    EXPECT_EQ(CSimple::Keyword(SIMPLE_TYPE_COUNT), "");
}

TEST_F(SimpleTest, InnerBarSitsATenthOfTheWidthLeftOfTheRightEdge)
{
    // The tenth is an integer division. At width 200 the bar is 20 left of the right edge at 280;
    // at width 9 the tenth is 0, so the bar falls on the right edge, 80 + 9 = 89; at width 0 it
    // falls on the left edge.
    struct Case
    {
        const char *name;
        int width;
        int bar_x;
    };
    const Case cases[] = {
        {"200 units wide", 200, 280 - 20}, {"9 units wide", 9, 89}, {"0 units wide", 0, 80}};
    for (const Case &c : cases) {
        CSimple box(&view, SIMPLE_STRING);
        box.point = {80, 80};
        box.size = {c.width, 50};
        RecordingSurface surface(1, 1);
        box.Draw(surface);
        EXPECT_TRUE(Has(surface.calls, "MoveTo(" + std::to_string(c.bar_x) + ",-80)")) << c.name;
        EXPECT_TRUE(Has(surface.calls, "LineTo(" + std::to_string(c.bar_x) + ",-130)")) << c.name;
    }
}

TEST_F(SimpleTest, DrawsFrameBarAndKeywordCentredLeftOfTheBar)
{
    CSimple box(&view, SIMPLE_REAL);
    // With one unit per character the 176 units from 82 to 258 leave 172 around "REAL", so it
    // starts at 82 + 86 = 168. Vertically 82 to 128 leaves 45 around a height of 1, which gives 82
    // + 22 = 104.
    RecordingSurface surface(1, 1);
    EXPECT_TRUE(box.Draw(surface));
    // "REAL" is 4 wide, centred in 82 .. 258 (the bar at 260 minus 2).
    const Calls expected = {
        "SelectPen(solid,1,#000000)", "SelectBrush(#FFFFFF)",  "SetBkMode(transparent)",
        "Rectangle(80,-80,280,-130)", "MoveTo(260,-80)",       "LineTo(260,-130)",
        "SelectFont(Arial,-35,400)",  "SetTextColor(#000000)", "SetTextClip(82,-82,258,-128)",
        "TextOut(168,-104,\"REAL\")", "SetTextClip(none)",     "SetTextColor(#000000)",
        "SelectBrush(#FFFFFF)",       "SelectFont(,0,0)",      "SelectPen(solid,0,#000000)",
    };
    EXPECT_EQ(surface.calls, expected);
}

TEST_F(SimpleTest, TakesTheDocumentsFontAndWidthOnEveryDraw)
{
    CSimple box(&view, SIMPLE_REAL);
    // Changed after the box was built, unlike the colours above: Draw itself fetches the font and
    // pen width, and it stores the font in the box. A note, in contrast, keeps the font it was
    // built with.
    doc.default_font[CLASS_SIMPLE].lfFaceName = "Tahoma";
    doc.obj_width[CLASS_SIMPLE] = 3;
    RecordingSurface surface(1, 1);
    box.Draw(surface);
    EXPECT_EQ(box.font.lfFaceName, "Tahoma");
    EXPECT_TRUE(Has(surface.calls, "SelectPen(solid,3,#000000)"));
}

TEST_F(SimpleTest, SelectedBoxDoublesThePenOnScreenOnly)
{
    CSimple box(&view, SIMPLE_REAL);
    box.selected = true;
    box.pulse = 0x140;
    doc.current_box = &box;

    RecordingSurface screen(1, 1);
    box.Draw(screen);
    EXPECT_TRUE(Has(screen.calls, "SelectPen(solid,2,#000000)"));
    // The handle reaches 10 units to each side of the corner at (80, 80), the same distance as the
    // fixture's pick_tolerance.
    EXPECT_TRUE(Has(screen.calls, "Rectangle(70,-70,90,-90)")); // top-left handle
    EXPECT_EQ(screen.calls.back(), "FillTranslucent(80,-80,280,-130,#4000FF00)");

    // Paper loses the doubled pen and the handles although the box is still selected and current.
    // The translucent fill, drawn last, appears on both surfaces.
    RecordingSurface paper(1, 1);
    paper.printing = true;
    box.Draw(paper);
    EXPECT_TRUE(Has(paper.calls, "SelectPen(solid,1,#000000)"));
    EXPECT_FALSE(Has(paper.calls, "Rectangle(70,-70,90,-90)"));
    EXPECT_EQ(paper.calls.back(), "FillTranslucent(80,-80,280,-130,#4000FF00)");
}

TEST_F(SimpleTest, OkRenamesToTheNewKeywordAndRecordsTheOldType)
{
    CSimple box(&view, SIMPLE_INTEGER);
    box.point = {300, 400};
    int offered = -1;
    ui.on_simple_proper = [&](SimpleProperFields &fields) {
        // The offered type is saved before the hook overwrites the field, which shows that the
        // dialog opens with the box's present type.
        offered = fields.type;
        fields.type = SIMPLE_REAL;
        return true;
    };
    EXPECT_TRUE(box.EditProperties(doc));
    EXPECT_EQ(offered, SIMPLE_INTEGER);
    EXPECT_EQ(box.type, SIMPLE_REAL);
    EXPECT_EQ(box.name, "REAL");
    EXPECT_EQ(box.point, (CPoint{300, 400}));
    EXPECT_EQ(box.size, (CSize{200, 50}));
    ASSERT_EQ(doc.undo_pos, 0);
    const CObjectInfo *record = LastRecord();
    EXPECT_EQ(record->obj_kind, UNDO_SIMPLE);
    EXPECT_EQ(record->action, ACTION_PROPERTIES);
    EXPECT_EQ(record->Box(), &box);
    EXPECT_EQ(record->old_type, SIMPLE_INTEGER);
    EXPECT_EQ(record->old_name, "INTEGER");
}

TEST_F(SimpleTest, OkWithoutAChangeStillRecords)
{
    CSimple box(&view, SIMPLE_INTEGER);
    ui.on_simple_proper = [](SimpleProperFields &) { return true; };
    box.EditProperties(doc);
    EXPECT_EQ(doc.undo_pos, 0);
    EXPECT_EQ(box.name, "INTEGER");
}

TEST_F(SimpleTest, CancelOrAnUnknownCodeChangesNothing)
{
    CSimple box(&view, SIMPLE_INTEGER);
    EXPECT_TRUE(box.EditProperties(doc)); // no hook: cancelled
    ui.on_simple_proper = [](SimpleProperFields &fields) {
        // SIMPLE_TYPE_COUNT is one past the last valid code. Even though the hook answers OK, the
        // box stays as it was and no undo record is made.
        fields.type = SIMPLE_TYPE_COUNT;
        return true;
    };
    EXPECT_TRUE(box.EditProperties(doc));
    EXPECT_EQ(doc.undo_pos, -1);
    EXPECT_EQ(box.type, SIMPLE_INTEGER);
    EXPECT_EQ(box.name, "INTEGER");
}

} // namespace
