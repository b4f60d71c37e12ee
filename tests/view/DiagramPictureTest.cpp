/*
 * Checks the pictures that CDiagramPicture takes of a document, as the whole diagram, its
 * selection or one page, by building small diagrams and then drawing or measuring them. Draw sends
 * its calls to a RecordingSurface, whose strings the tests compare, while Bounds takes a surface
 * to measure text with. A picture points at the document's own boxes and lines, so drawing must
 * also leave their selection as it was.
 */
#include "view/DiagramPicture.h"

#include "export/DiagramBuilder.h"
#include "model/GlobalOptions.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

bool Has(const Calls &calls, const std::string &call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

TEST(DiagramPicture, EveryObjectIsOneGroupNamedAfterItsBox)
{
    DiagramBuilder diagram;
    CEntity &person = diagram.Entity("Person", 1);
    CEntity &other = diagram.Entity("", 2);
    diagram.Simple(SIMPLE_STRING);
    diagram.Note().name = "a note's long text";
    diagram.Inherit(person, other);

    RecordingSurface surface;
    CDiagramPicture::Whole(diagram.doc).Draw(surface);
    // Boxes come first, in the order they were added, and lines follow. The note's group carries
    // its kind, because its name holds the whole text.
    EXPECT_EQ(surface.Of("BeginGroup"),
              (Calls{"BeginGroup(entity,Person)", "BeginGroup(entity,entity)",
                     "BeginGroup(simple-type,STRING)", "BeginGroup(note,note)", "BeginGroup(inheritance,)"}));
    EXPECT_EQ(std::count(surface.calls.begin(), surface.calls.end(), "EndGroup()"), 5);
}

TEST(DiagramPicture, SelectionIsDrawnUnselectedAndStaysSelected)
{
    const FlagScope old_colour(new_select_color, false);
    DiagramBuilder diagram;
    CEntity &person = diagram.Entity("Person", 1);
    CEntity &address = diagram.Entity("Address", 2);
    address.point = {600, 80};
    CNormal &line = diagram.Attribute(person, "home", address);
    diagram.Entity("Left out", 3);
    for (CBaseRect *box : {static_cast<CBaseRect *>(&person), static_cast<CBaseRect *>(&address)}) {
        box->selected = true;
        diagram.doc.selected_boxes.push_back(box);
    }
    // Selection is held twice, as a flag on the object and as an entry in the document's list, so
    // both are set for the line as for the boxes.
    line.selected = true;
    diagram.doc.selected_lines.push_back(&line);

    RecordingSurface surface;
    CDiagramPicture::Selection(diagram.doc).Draw(surface);
    EXPECT_EQ(surface.Of("BeginGroup"),
              (Calls{"BeginGroup(entity,Person)", "BeginGroup(entity,Address)", "BeginGroup(attribute,)"}));
    // Unselected boxes are white with a frame one unit wide.
    EXPECT_FALSE(Has(surface.calls, "SelectBrush(" + RecordingSurface::Color(tooltip_background) + ")"));
    EXPECT_FALSE(Has(surface.calls, "SelectPen(solid,2,#000000)"));
    // The unselected look belongs to the picture alone; the flags in the document must still be
    // set after drawing.
    EXPECT_TRUE(person.selected && address.selected && line.selected);
}

TEST(DiagramPicture, PageKeepsTheLinesWhoseBoxesAreBothOnIt)
{
    DiagramBuilder diagram;
    CEntity &a = diagram.Entity("A", 1);
    CEntity &b = diagram.Entity("B", 2);
    CEntity &c = diagram.Entity("C", 3);
    c.point = {3000, 80}; // page 2 of the 2 x 2 sheet
    CEntity &off = diagram.Entity("Off", 4);
    off.point = {-500, 80}; // off the sheet: on no page
    diagram.Attribute(a, "ab", b);
    // This line starts on page 1 and ends on page 2, so neither page's picture takes it.
    diagram.Attribute(a, "ac", c);

    const CDiagramPicture page1 = CDiagramPicture::Page(diagram.doc, 1);
    EXPECT_EQ(page1.boxes, (std::vector<CBaseRect *>{&a, &b}));
    // Stops the test here when the list is empty, since the next line reads its first element.
    ASSERT_EQ(page1.lines.size(), 1u);
    EXPECT_EQ(page1.lines[0]->name, "ab");
    const CDiagramPicture page2 = CDiagramPicture::Page(diagram.doc, 2);
    EXPECT_EQ(page2.boxes, (std::vector<CBaseRect *>{&c}));
    EXPECT_TRUE(page2.lines.empty());
    EXPECT_TRUE(CDiagramPicture::Page(diagram.doc, 3).Empty());
}

TEST(DiagramPicture, BoundsTakeInLabelsFarFromTheirLine)
{
    DiagramBuilder diagram;
    CEntity &a = diagram.Entity("A", 1);
    a.point = {100, 100}; // 300 x 120
    CSimple &s = diagram.Simple(SIMPLE_STRING);
    s.point = {800, 100};
    CNormal &line = diagram.Attribute(a, "far", s);
    line.points = {{400, 150}, {800, 150}};
    line.PlaceLabel({0, 900}); // the label hangs 90 mm below the line's start

    RecordingSurface measure(10, 30);
    const std::optional<CRect> bounds = CDiagramPicture::Whole(diagram.doc).Bounds(measure, false);
    ASSERT_TRUE(bounds);
    EXPECT_LE(bounds->left, 100);
    EXPECT_LE(bounds->top, 100);
    EXPECT_GE(bounds->right, 1000);
    // The label's top is at 150 + 900 = 1050, far below box A, which ends at 100 + 120 = 220.
    // Bounds taken from the boxes and line points alone would cut the label off.
    EXPECT_EQ(bounds->bottom, 150 + 900 + 30); // the label's cell is 30 high

    // With nothing selected there is no rectangle at all, rather than one of size zero.
    EXPECT_FALSE(CDiagramPicture::Selection(diagram.doc).Bounds(measure, false));
}
