/*
 * Checks how the view settings command carries widths, colours and fonts from its dialog to the
 * document. A scripted handler stands in for the dialog: it edits the fields it is given and
 * returns true to accept or false to cancel, and it may open the colour or font dialog, which has
 * a handler of its own. Handlers must be set before OnCommand runs. The last test calls the width
 * parser directly.
 */
#include "view/GlobViewFields.h"

#include "export/DiagramBuilder.h"
#include "platform/FontChoice.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/ColorSelectFields.h"
#include "view/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Matches the whole text of a recorded call anywhere in the list; order and repeats do not matter.
bool Drew(const RecordingSurface &surface, const std::string &call)
{
    return std::ranges::find(surface.calls, call) != surface.calls.end();
}

} // namespace

TEST(ViewSettings, AnAttributeLineWidthShowsAtOnceOnExistingLines)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    CEntity &a = d.Entity("A", 1);
    CEntity &b = d.Entity("B", 2);
    CNormal &line = d.Attribute(a, "n", b);
    CNormal &selected = d.Attribute(b, "m", a);
    selected.selected = true;
    ui.on_glob_view = [](GlobViewFields &fields) {
        StoreClassWidth(fields, CLASS_NORMAL, "3");
        return true;
    };
    int redraws = 0;
    d.view.on_redraw = [&] { ++redraws; };

    ASSERT_TRUE(d.view.OnCommand(ID_VIEW_SETTINGS));

    EXPECT_EQ(d.doc.obj_width[CLASS_NORMAL], 3);
    EXPECT_TRUE(d.doc.modified);
    EXPECT_EQ(redraws, 1);
    RecordingSurface surface;
    line.Draw(surface);
    EXPECT_TRUE(Drew(surface, "SelectPen(solid,3,#000000)"));
    RecordingSurface selected_surface;
    selected.Draw(selected_surface);
    // The doubling covers the sum: 2 * (3 + 2) = 10.
    EXPECT_TRUE(Drew(selected_surface, "SelectPen(solid,10,#000000)")); // twice the width and 2
}

TEST(ViewSettings, WidthsBeyondTheFourClassesStay)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    // Five widths, one more than the dialog's classes. The edit changes index 3 from 1 to 2, and
    // the fifth value, 6, must survive the copy back.
    d.doc.obj_width = {1, 1, 3, 1, 6};
    ui.on_glob_view = [](GlobViewFields &fields) {
        StoreClassWidth(fields, CLASS_NORMAL, "2");
        return true;
    };
    ASSERT_TRUE(d.view.OnCommand(ID_VIEW_SETTINGS));
    EXPECT_EQ(d.doc.obj_width, (std::vector<int>{1, 1, 3, 2, 6}));
}

TEST(ViewSettings, ALineColourReachesOnlyTheLinesDrawnAfterwards)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    CEntity &a = d.Entity("A", 1);
    CEntity &b = d.Entity("B", 2);
    CInherit &existing = d.Inherit(a, b);
    ColorSelectFields offered;
    ui.on_color_select = [&](ColorSelectFields &colors) {
        offered = colors;
        colors.obj_color = RGB(255, 0, 0);
        colors.txt_color = RGB(0, 0, 255);
        return true;
    };
    // Set after the existing line was built, so that line keeps its colour 0 while the dialog is
    // offered this one.
    d.doc.obj_color[CLASS_INHERIT] = RGB(1, 2, 3);
    ui.on_glob_view = [](GlobViewFields &fields) { return EditClassColors(fields, CLASS_INHERIT); };

    ASSERT_TRUE(d.view.OnCommand(ID_VIEW_SETTINGS));

    EXPECT_EQ(offered.obj_color, RGB(1, 2, 3));
    EXPECT_EQ(d.doc.obj_color[CLASS_INHERIT], RGB(255, 0, 0));
    EXPECT_EQ(d.doc.txt_color[CLASS_INHERIT], RGB(0, 0, 255));
    EXPECT_EQ(existing.obj_color, 0u);
    // A line takes its colours from the document when it is constructed, unlike the width, which
    // existing lines follow at once.
    const CInherit next(&d.view, false);
    EXPECT_EQ(next.obj_color, RGB(255, 0, 0));
    EXPECT_EQ(next.txt_color, RGB(0, 0, 255));
}

TEST(ViewSettings, AChosenFontBecomesTheClassFontSizedLikeTheDefaults)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    FontChoice offered;
    ui.on_choose_font = [&](FontChoice &choice) {
        offered = choice;
        choice = {"DejaVu Serif", 125, 700, true};
        return true;
    };
    ui.on_glob_view = [](GlobViewFields &fields) { return EditClassFont(fields, CLASS_SIMPLE); };

    ASSERT_TRUE(d.view.OnCommand(ID_VIEW_SETTINGS));

    EXPECT_EQ(offered.face, "Arial");
    // 35 tenths of a millimetre are about 9.92 points, so the offered size is rounded to a whole
    // point.
    EXPECT_EQ(offered.point_tenths, 100); // the default -35 is 10 points
    EXPECT_EQ(offered.weight, 400);
    const LOGFONT &font = d.doc.default_font[CLASS_SIMPLE];
    EXPECT_EQ(font.lfFaceName, "DejaVu Serif");
    EXPECT_EQ(font.lfHeight, -44); // 12.5 points: 44.1 tenths of a millimetre
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfCharSet, 204);
    // The size in points drops the fraction: 12.5 becomes 12.
    EXPECT_EQ(d.doc.font_size[CLASS_SIMPLE], 12);
    EXPECT_EQ(d.doc.font_size[CLASS_ENTITY], 33);
}

TEST(ViewSettings, CancelDiscardsEveryEdit)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    ui.on_color_select = [](ColorSelectFields &colors) {
        colors.obj_color = RGB(255, 0, 0);
        return true;
    };
    ui.on_choose_font = [](FontChoice &choice) {
        choice.point_tenths = 200;
        return true;
    };
    // All three kinds of edit are made before the refusal, so a value written straight to the
    // document would show below.
    ui.on_glob_view = [](GlobViewFields &fields) {
        StoreClassWidth(fields, CLASS_ENTITY, "7");
        EditClassColors(fields, CLASS_ENTITY);
        EditClassFont(fields, CLASS_ENTITY);
        return false;
    };
    const LOGFONT font = d.doc.default_font[CLASS_ENTITY];
    // The command counts as handled even when the dialog is cancelled.
    ASSERT_TRUE(d.view.OnCommand(ID_VIEW_SETTINGS));
    EXPECT_EQ(d.doc.obj_width[CLASS_ENTITY], 1);
    EXPECT_EQ(d.doc.obj_color[CLASS_ENTITY], 0u);
    EXPECT_EQ(d.doc.default_font[CLASS_ENTITY], font);
    EXPECT_FALSE(d.doc.modified);
}

TEST(ViewSettings, TheWidthIsTheTextsLeadingDigits)
{
    struct Case
    {
        const char *text;
        int width;
    };
    GlobViewFields fields;
    // Reading stops at the first character that is not a digit: "12px" gives 12, while "-4" stops
    // at the sign and gives 0.
    for (const Case &c : {Case{"3", 3}, Case{"12px", 12}, Case{"abc", 0}, Case{"", 0}, Case{"-4", 0}}) {
        // A start value that no case expects, so a 0 proves that the width was written and not
        // left alone.
        fields.obj_width[CLASS_INHERIT] = 99;
        StoreClassWidth(fields, CLASS_INHERIT, c.text);
        EXPECT_EQ(fields.obj_width[CLASS_INHERIT], c.width) << c.text;
    }
}
