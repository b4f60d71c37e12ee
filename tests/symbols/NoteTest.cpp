/*
 * Exercises a note by drawing it on a surface that logs each call as text and by running its
 * property dialog through scripted hooks. The fixture builds a document, a view on it and a note
 * on that view; a test changes their fields, calls Draw or EditProperties, then compares the
 * logged calls, the note's text or the undo records. Drawn y values are negated, so a point
 * further down the note has a larger negative y.
 */
#include "symbols/Note.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/NotePropertyFields.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The calls that start with prefix, in order.
Calls Only(const Calls &calls, const std::string &prefix)
{
    Calls out;
    std::ranges::copy_if(calls, std::back_inserter(out),
                         [&](const std::string &c) { return c.starts_with(prefix); });
    return out;
}

// A note at (0, 0), 100 x 100: its text rectangle runs from x 2 to 98.
class NoteTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so note was constructed before "Note
    // Face" became the default. Tests that check the font construct a note of their own.
    NoteTest()
    {
        doc.view = &view;
        view.pick_tolerance = 10;
        doc.default_font[CLASS_ENTITY].lfFaceName = "Note Face";
        note.point = {0, 0};
        note.size = {100, 100};
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
    ScriptedUserInterface ui;
    CNote note{&view};
};

TEST_F(NoteTest, NewNoteShowsItsTextInTheClassZeroFontWithoutFrame)
{
    doc.txt_color[CLASS_ENTITY] = RGB(0, 0, 200);
    CNote fresh(&view);
    EXPECT_EQ(fresh.kind, 'n');
    EXPECT_EQ(fresh.size, (CSize{250, 100}));
    EXPECT_EQ(fresh.name, "Add your comment here");
    EXPECT_EQ(fresh.txt_color, RGB(0, 0, 200));
    EXPECT_EQ(fresh.doc, &doc);

    // Each character is one unit wide and high here. The 21 characters leave 225 of the 246 units
    // between 82 and 328, so the text starts at 82 + 112 = 194; vertically it starts at 82 + 49 =
    // 131.
    RecordingSurface surface(1, 1);
    EXPECT_TRUE(fresh.Draw(surface));
    const Calls expected = {
        "SelectBrush(#FFFFFF)",
        "SetBkMode(transparent)",
        "SelectFont(Note Face,-35,400)",
        "SetTextColor(#0000C8)",
        "SetTextClip(82,-82,328,-182)",
        "TextOut(194,-131,\"Add your comment here\")",
        "SetTextClip(none)",
        "SetTextColor(#000000)",
        "SelectBrush(#FFFFFF)",
        "SelectFont(,0,0)",
    };
    EXPECT_EQ(surface.calls, expected);
}

TEST_F(NoteTest, KeepsItsFontWhenTheDefaultChanges)
{
    CNote mine(&view);
    doc.default_font[CLASS_ENTITY].lfFaceName = "Other";
    RecordingSurface surface(1, 1);
    mine.Draw(surface);
    // The first SelectFont is the one for the text; a later one puts the surface's earlier font
    // back.
    EXPECT_EQ(Only(surface.calls, "SelectFont(").front(), "SelectFont(Note Face,-35,400)");
}

TEST_F(NoteTest, SelectedNoteHasAHairlineFrameOnScreenOnly)
{
    note.selected = true;
    RecordingSurface screen(1, 1);
    note.Draw(screen);
    const Calls frame = {"SelectBrush(#FFF15F)", "SetBkMode(transparent)", "SelectPen(solid,0,#000000)",
                         "Rectangle(0,0,100,-100)"};
    EXPECT_EQ(Calls(screen.calls.begin(), screen.calls.begin() + 4), frame);
    EXPECT_EQ(Only(screen.calls, "Rectangle(").size(), 1u) << "no handles unless current";

    // Being selected is not enough for handles: the note must also be current_box. The nine
    // rectangles are then the frame and eight handles.
    doc.current_box = &note;
    RecordingSurface with_handles(1, 1);
    note.Draw(with_handles);
    EXPECT_EQ(Only(with_handles.calls, "Rectangle(").size(), 9u);

    RecordingSurface paper(1, 1);
    paper.printing = true;
    note.Draw(paper);
    EXPECT_TRUE(Only(paper.calls, "Rectangle(").empty());
    EXPECT_TRUE(Only(paper.calls, "SelectPen(").empty());
    EXPECT_EQ(Only(paper.calls, "TextOut(").size(), 1u);
}

TEST_F(NoteTest, LongTextWrapsAtWordsFromTheTop)
{
    note.name = "aaa bbb ccc";
    RecordingSurface surface(10, 10); // 110 units: wider than the 96 of the text rectangle
    // "aaa bbb" takes 70 units and starts at 2 + (96 - 70) / 2 = 15; "ccc" takes 30 and starts at
    // 2 + 33 = 35, one text height lower.
    note.Draw(surface);
    const Calls expected = {"TextOut(15,-2,\"aaa bbb\")", "TextOut(35,-12,\"ccc\")"};
    EXPECT_EQ(Only(surface.calls, "TextOut("), expected);
}

TEST_F(NoteTest, ShortTextWithALineBreakStaysOnOneCentredLine)
{
    note.name = "ab\ncd";
    RecordingSurface surface(10, 10);
    note.Draw(surface);
    // Measured as one line the 5 code points fit the 96 units; drawn on one
    // line halfway down 2 .. 102, the break dropped.
    EXPECT_EQ(Only(surface.calls, "TextOut("), Calls{"TextOut(30,-47,\"abcd\")"});
}

TEST_F(NoteTest, OkTakesTheTextAsTypedAndRecordsTheOldOne)
{
    struct Case
    {
        const char *name;
        const char *typed;
    };
    const Case cases[] = {{"new text", "Первая строка\nвторая"}, {"empty text", ""}};
    for (const Case &c : cases) {
        note.name = "old";
        std::string offered;
        ui.on_note_property = [&](NotePropertyFields &fields) {
            offered = fields.text;
            fields.text = c.typed;
            return true;
        };
        // Both cases share doc, so the position is read afresh in each round; every accepted
        // dialog moves it on by one.
        const int before = doc.undo_pos;
        EXPECT_TRUE(note.EditProperties(doc));
        EXPECT_EQ(offered, "old") << c.name;
        EXPECT_EQ(note.name, c.typed) << c.name;
        ASSERT_EQ(doc.undo_pos, before + 1) << c.name;
        const CObjectInfo *record = doc.undo_list.GetAt(doc.undo_pos);
        EXPECT_EQ(record->obj_kind, UNDO_NOTE);
        EXPECT_EQ(record->action, ACTION_PROPERTIES);
        EXPECT_EQ(record->Box(), &note);
        EXPECT_EQ(record->old_name, "old");
    }
}

TEST_F(NoteTest, CancelKeepsTheText)
{
    // Without a hook the dialog counts as cancelled, yet EditProperties still returns true. Only
    // the text and undo_pos show that nothing changed.
    EXPECT_TRUE(note.EditProperties(doc));
    EXPECT_EQ(note.name, "Add your comment here");
    EXPECT_EQ(doc.undo_pos, -1);
}

} // namespace
