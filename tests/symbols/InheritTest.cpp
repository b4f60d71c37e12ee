/*
 * Checks how CInherit lines draw themselves by comparing the text records that RecordingSurface
 * keeps of drawing calls with expected strings. The fixture joins two boxes with a trunk, and
 * AttachBranch hangs a second line on a trunk point. The tests change these objects or the
 * document settings, call Draw, then read the recorded calls and the fields Draw updated. Document
 * y grows downward and is negated on the surface, so (50, 60) is recorded as (50,-60). Some tests
 * index into the calls and so depend on the order pen, font, text colour, first MoveTo.
 */
#include "symbols/Inherit.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Compares the whole text of a call, so coordinates and pen width must match exactly; the position
// in the list is ignored.
bool Has(const Calls &calls, const std::string &call)
{
    return std::ranges::find(calls, call) != calls.end();
}

// Supertype box x 0..100, y 0..60; subtypes below it.
class InheritTest : public ::testing::Test
{
protected:
    InheritTest()
    {
        view.pick_tolerance = 10;
        // This link has to wait for the constructor body, because view is built after doc and from
        // its address.
        doc.view = &view;
        supertype.point = {0, 0};
        supertype.size = {100, 60};
        subtype.point = {0, 300};
        subtype.size = {100, 60};
        other.point = {300, 300};
        other.size = {100, 60};
        trunk.start_rect = &supertype;
        trunk.end_rect = &subtype;
        trunk.points = {{50, 60}, {50, 200}, {50, 300}};
    }

    // Hangs a branch to `other` off the trunk's point 1.
    void AttachBranch()
    {
        // The link is set from both ends: the branch knows its parent and point index, and the
        // trunk lists the branch. The first branch point equals trunk.points[1], (50, 200).
        branch.parent = &trunk;
        branch.normal = true;
        branch.start_point_index = 1;
        branch.start_rect = &supertype;
        branch.end_rect = &other;
        branch.points = {{50, 200}, {350, 200}, {350, 300}};
        trunk.normal = true;
        trunk.branches.Add(&branch);
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    CBaseRect supertype{&view};
    CBaseRect subtype{&view};
    CBaseRect other{&view};
    CInherit trunk{&view, false};
    CInherit branch{&view, true};
    RecordingSurface surface;
};

TEST_F(InheritTest, WithoutPointsNothingIsDrawn)
{
    trunk.points.clear();
    EXPECT_FALSE(trunk.Draw(surface));
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(InheritTest, PlainLineIsThickWithAnEndCircleAndNoDigit)
{
    doc.obj_width[CLASS_INHERIT] = 3;
    EXPECT_TRUE(trunk.Draw(surface));
    // The circle has radius 10 around (50,-291), so it spans -281 to -301 and passes the box edge
    // at -300 by 1.
    const Calls expected = {
        "SelectPen(solid,5,#000000)",
        "SelectFont(Arial,-35,400)",
        "SetTextColor(#000000)",
        "MoveTo(50,-60)",
        "LineTo(50,-200)",
        "LineTo(50,-291)", // the last segment stops at the mark centre, 9 above the box
        "SelectPen(solid,5,#000000)",
        "SelectBrush(#FFFFFF)",
        "Ellipse(40,-281,60,-301)",
        "SelectBrush(#FFFFFF)",
        "SelectPen(solid,5,#000000)",
        "SelectPen(solid,0,#000000)",
        "SetTextColor(#000000)",
        "SelectFont(,0,0)",
    };
    EXPECT_EQ(surface.calls, expected);
    EXPECT_FALSE(trunk.normal);
}

TEST_F(InheritTest, PenWidthFollowsSelectionAndPrinting)
{
    struct Case
    {
        const char *name;
        int class_width;
        bool selected;
        bool printing;
        int pen_width;
    };
    // An unselected line is 2 wider than its class width, on screen and in print: 3 gives 5 and 1
    // gives 3. Selection widens it, more on screen than in print.
    const Case cases[] = {
        {"unselected", 3, false, false, 5},
        {"selected on screen", 3, true, false, 10},
        {"selected printed", 3, true, true, 6},
        {"unselected printed", 1, false, true, 3},
    };
    for (const Case &c : cases) {
        RecordingSurface out;
        out.printing = c.printing;
        doc.obj_width[CLASS_INHERIT] = c.class_width;
        trunk.selected = c.selected;
        trunk.Draw(out);
        ASSERT_FALSE(out.calls.empty()) << c.name;
        EXPECT_EQ(out.calls[0], "SelectPen(solid," + std::to_string(c.pen_width) + ",#000000)") << c.name;
    }
}

TEST_F(InheritTest, TrunkShowsTheDigitUpLeftOfTheBranchPoint)
{
    AttachBranch();
    // With a cell 4 wide and 35 high, the text starts at 50 - 4 = 46 and -200 + 35 = -165.
    RecordingSurface tall(4, 35); // a digit cell far larger than the 1 mm square
    trunk.Draw(tall);
    const Calls &calls = tall.calls;
    // Its bottom-right corner is the branch point (50, 200), and it is not clipped.
    const auto digit = std::ranges::find(calls, "TextOut(46,-165,\"1\")");
    ASSERT_NE(digit, calls.end());
    for (const std::string &call : calls)
        EXPECT_FALSE(call.starts_with("SetTextClip")) << call;
    // The digit comes before the line.
    EXPECT_LT(digit, std::ranges::find(calls, "MoveTo(50,-60)"));
}

TEST_F(InheritTest, BranchDrawsNoDigitOfItsOwn)
{
    AttachBranch();
    branch.Draw(surface);
    for (const std::string &call : surface.calls)
        EXPECT_EQ(call.find("TextOut"), std::string::npos) << call;
}

TEST_F(InheritTest, BranchStartFollowsTheTrunkPointAtEveryDrawing)
{
    AttachBranch();
    // The branch still holds (50, 200) as its first point; Draw has to refresh it from the parent
    // before the MoveTo.
    trunk.points[1] = {50, 220};
    branch.Draw(surface);
    EXPECT_EQ(branch.points[0], (CPoint{50, 220}));
    EXPECT_EQ(surface.calls[3], "MoveTo(50,-220)");

    // The insertion shifts (50, 220) from index 1 to 2, so the index is raised with it. Left at 1,
    // it would name the new point (50, 100).
    trunk.points.insert(trunk.points.begin() + 1, CPoint{50, 100});
    branch.start_point_index = 2;
    branch.Draw(surface);
    EXPECT_EQ(branch.points[0], (CPoint{50, 220}));
}

TEST_F(InheritTest, NodeHandlesOnlyForALineSelectedAloneOnScreen)
{
    const std::string handle = "Rectangle(40,-190,60,-210)"; // around point 1, pick tolerance 10
    trunk.selected = true;

    // The line stays selected for all three drawings. Only the selection list and the printing
    // flag vary, which shows that the selected flag alone does not bring handles.
    doc.selected_lines = {&trunk};
    trunk.Draw(surface);
    EXPECT_TRUE(Has(surface.calls, handle));
    EXPECT_TRUE(Has(surface.calls, "SelectPen(solid,1,#000000,cosmetic)"));

    RecordingSurface printer;
    printer.printing = true;
    trunk.Draw(printer);
    EXPECT_FALSE(Has(printer.calls, handle));

    RecordingSurface two;
    doc.selected_lines = {&trunk, &branch};
    trunk.Draw(two);
    EXPECT_FALSE(Has(two.calls, handle));
}

TEST_F(InheritTest, LabelRectangleSitsAtTheLabelOffset)
{
    trunk.Draw(surface);
    // Empty name at point 0 + (20, 0): widened by 5 left, right and up.
    EXPECT_EQ(trunk.label_rect, (CRect{65, -55, 75, -61}));
}

TEST_F(InheritTest, FontAndColoursComeFromTheInheritanceClass)
{
    // The trunk already exists when the face name changes, so Draw must fetch the font from the
    // document. The text colour is the line's own field.
    doc.default_font[CLASS_INHERIT].lfFaceName = "Tahoma";
    trunk.txt_color = RGB(0, 0, 255);
    trunk.Draw(surface);
    EXPECT_EQ(trunk.font.lfFaceName, "Tahoma");
    EXPECT_EQ(surface.calls[1], "SelectFont(Tahoma,-35,400)");
    EXPECT_EQ(surface.calls[2], "SetTextColor(#0000FF)");
}

} // namespace
