/*
 * Tests the page reference boxes that carry a line from one page of a sheet to another: their
 * text, drawing, properties dialog and undo record. The fixture builds two targets, first on page
 * 2 and second on page 4, each with a line on to person, and two arriving boxes on pages 1 and 3
 * that both point to first. A link is kept on both sides, ref_to in the arriving box and refs_from
 * in the target, and the tests check that the two change together. Dialog tests run EditProperties
 * with a hook in place of the dialog, then compare links and undo_pos.
 */
#include "symbols/Composit.h"

#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/CompositProperFields.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 2 x 2 sheet of 297 x 210 mm pages: page 1 top-left, 2 top-right,
// 3 bottom-left, 4 bottom-right (2970 x 2100 units each).
constexpr CPoint page1{100, 100};
// An x of 3000 is past the first page's 2970 units, hence the right column; a y of 2200 is past
// 2100, hence the lower row.
constexpr CPoint page2{3000, 100};
constexpr CPoint page3{100, 2200};
constexpr CPoint page4{3000, 2200};

class CompositTest : public ::testing::Test
{
protected:
    CompositTest()
    {
        doc.view = &view;
        doc.show_object_name = true;
        doc.show_object_descr = false;
        person.name = "Person";
        address.name = "Address";
        first.point = page2;
        second.point = page4;
        // The order matters: a target's number in the texts is its place here counted from 1, so
        // first is 1 and second is 2.
        doc.ref_targets.Add(&first);
        doc.ref_targets.Add(&second);
        LeaveFor(first, first_line, person);
        LeaveFor(second, second_line, person);
        from1.point = page1;
        from3.point = page3;
        ArriveAt(from1, line_to1, first);
        ArriveAt(from3, line_to3, first);
    }

    // The continued line from a target towards its real end box.
    static void LeaveFor(CComposit &target, CConnector &line, CBaseRect &end)
    {
        // Linked from both ends: the line knows its boxes and each box lists the line. A target's
        // text needs the list, since the far box's name is found through it.
        line.start_rect = &target;
        line.end_rect = &end;
        target.attached_lines.Add(&line);
        end.attached_lines.Add(&line);
    }

    // An arriving page reference with the line that ends at it, pointing to target.
    static void ArriveAt(CComposit &box, CConnector &line, CComposit &target)
    {
        // Only the end is set; the start of an arriving line plays no part in these tests.
        line.end_rect = &box;
        box.attached_lines.Add(&line);
        box.ref_to = &target;
        target.refs_from.Add(&box);
    }

    // undo_pos is -1 while nothing has been recorded, so check it before calling this.
    const CObjectInfo *LastRecord() const { return doc.undo_list.GetAt(doc.undo_pos); }

    // Members are built from top to bottom, so doc and view exist before the boxes that take
    // &view, and are destroyed after them.
    CVorlinDoc doc;
    CVorlinView view{&doc};
    ScriptedUserInterface ui;
    CEntity person{&view, false};
    CEntity address{&view, false};
    CComposit first{&view, 1};
    CComposit second{&view, 1};
    CComposit from1{&view, 0};
    CComposit from3{&view, 0};
    CConnector first_line{&view}, second_line{&view}, line_to1{&view}, line_to3{&view};
};

TEST_F(CompositTest, ConstructionDefaults)
{
    // Set before the box is made, since the constructor takes the class colour from doc.
    doc.obj_color[CLASS_SIMPLE] = RGB(1, 1, 1);
    CComposit box(&view, 1);
    EXPECT_EQ(box.kind, 'm');
    EXPECT_EQ(box.is_target, 1);
    EXPECT_EQ(box.size, (CSize{200, 50}));
    EXPECT_EQ(box.ref_to, nullptr);
    EXPECT_TRUE(box.refs_from.IsEmpty());
    EXPECT_EQ(box.obj_color, RGB(1, 1, 1));
    EXPECT_EQ(box.doc, &doc);
    EXPECT_EQ(CComposit(&view, 0).is_target, 0);
}

TEST_F(CompositTest, TargetListsThePagesReferringToIt)
{
    EXPECT_EQ(first.Text(), "2, 1( 1,3 )");
    // Without references the parentheses stay and hold just the two blanks.
    first.refs_from.RemoveAll();
    EXPECT_EQ(first.Text(), "2, 1(  )");
    doc.ref_targets.Remove(&first);
    EXPECT_EQ(first.Text(), "") << "a target missing from ref_targets shows nothing";
}

TEST_F(CompositTest, ArrivingSideNamesWhereItsPartnersLineLeads)
{
    // Page 1 is where box itself stands. The text gives the partner's page 4 and number 2 instead,
    // then the box at the far end of the partner's line.
    CComposit box(&view, 0);
    box.point = page1;
    CConnector in{&view};
    ArriveAt(box, in, second);
    person.description = "человек";
    struct Case
    {
        const char *name;
        bool show_name;
        bool show_descr;
        const char *text;
    };
    // The blank after the number belongs to the fixed part, so hiding the name still leaves one at
    // the end.
    const Case cases[] = {
        {"names shown", true, false, "4, 2 Person"},
        {"names hidden", false, false, "4, 2 "},
        {"name and description", true, true, "4, 2 Person / человек"},
        {"description only", false, true, "4, 2 человек"},
    };
    for (const Case &c : cases) {
        doc.show_object_name = c.show_name;
        doc.show_object_descr = c.show_descr;
        EXPECT_EQ(box.Text(), c.text) << c.name;
    }
}

TEST_F(CompositTest, TextIsEmptyWithoutLineAndNamelessWithoutPartnerLine)
{
    CComposit lonely(&view, 0);
    // A partner alone is not enough: without a line attached to the box itself there is no text.
    lonely.ref_to = &second;
    EXPECT_EQ(lonely.Text(), "");
    EXPECT_EQ(CComposit(&view, 1).Text(), "");

    CComposit orphan(&view, 0);
    CConnector in{&view};
    in.end_rect = &orphan;
    orphan.attached_lines.Add(&in);
    EXPECT_EQ(orphan.Text(), "") << "no partner";

    second.attached_lines.RemoveAll(); // the partner's line was deleted
    orphan.ref_to = &second;
    EXPECT_EQ(orphan.Text(), "4, 2 ");
}

TEST_F(CompositTest, DrawsARoundedBoxAndLeavesTheTextColour)
{
    first.txt_color = RGB(0, 0, 255);
    RecordingSurface surface(1, 1);
    surface.SetTextColor(RGB(9, 9, 9));
    // Drops the colour call just made, leaving only what Draw does.
    surface.calls.clear();
    EXPECT_TRUE(first.Draw(surface));
    // The clip is the box drawn in by 2 on each side, 196 by 46. The text has 11 characters, 1
    // wide and 1 high, so with integer division it starts at 3002 + (196 - 11) / 2 = 3094 and -102
    // - (46 - 1) / 2 = -124. Drawing negates the document's y, hence the minus signs.
    const std::vector<std::string> expected = {
        "SelectPen(solid,1,#000000)",
        "SelectBrush(#FFFFFF)",
        "SetBkMode(transparent)",
        "RoundRect(3000,-100,3200,-150,16,16)",
        "SelectFont(Arial,-35,400)",
        "SetTextColor(#0000FF)",
        "SetTextClip(3002,-102,3198,-148)",
        "TextOut(3094,-124,\"2, 1( 1,3 )\")",
        "SetTextClip(none)",
        "SelectBrush(#FFFFFF)",
        "SelectFont(,0,0)",
        "SelectPen(solid,0,#000000)",
    };
    EXPECT_EQ(surface.calls, expected);
    // Pen, brush and font are put back but the text colour is not, so the caller's 9,9,9 is gone.
    EXPECT_EQ(surface.text_color, RGB(0, 0, 255));
}

TEST_F(CompositTest, DialogListsTheTargetsWithPageNumbersWhenShown)
{
    CompositProperFields plain = MakeCompositProperFields(doc, from1, false);
    ASSERT_EQ(plain.entries.size(), 2u);
    EXPECT_EQ(plain.entries[0].text, "Person");
    EXPECT_EQ(plain.entries[1].text, "Person");
    // selected is a position in entries, while target_index is a position in ref_targets.
    EXPECT_EQ(plain.entries[plain.selected].target_index, 0);

    CComposit box(&view, 0);
    CConnector in{&view};
    ArriveAt(box, in, second);
    CompositProperFields numbered = MakeCompositProperFields(doc, box, true);
    ASSERT_EQ(numbered.entries.size(), 2u);
    // Page, number, then how many boxes refer to the target: from1 and from3 for first, box alone
    // for second.
    EXPECT_EQ(numbered.entries[0].text, "(2,1,2) Person ");
    EXPECT_EQ(numbered.entries[1].text, "(4,2,1) Person ");
    EXPECT_EQ(numbered.selected, 1);
    EXPECT_EQ(MakeCompositProperFields(doc, CComposit(&view, 0), true).selected, -1);
}

TEST_F(CompositTest, DialogEntriesAreSortedIgnoringCase)
{
    CComposit third(&view, 1);
    CConnector third_line{&view};
    LeaveFor(third, third_line, address);
    // third gets index 2 in ref_targets but sorts to the front as Address, so positions in the
    // list and target indices no longer agree.
    doc.ref_targets.Add(&third);
    person.name = "person";
    CompositProperFields fields = MakeCompositProperFields(doc, from1, false);
    ASSERT_EQ(fields.entries.size(), 3u);
    EXPECT_EQ(fields.entries[0].text, "Address");
    EXPECT_EQ(fields.entries[0].target_index, 2);
    EXPECT_EQ(fields.entries[1].target_index, 0); // equal texts keep their order
    EXPECT_EQ(fields.entries[2].target_index, 1);
    EXPECT_EQ(fields.selected, 1);
}

TEST(CompositProperAcceptTest, TypedTextPicksTheFirstEntryItBegins)
{
    struct Case
    {
        const char *typed;
        CompositProperResult result;
        int chosen;
    };
    // chosen receives the target index, not the entry's position: "adr" begins the entry at
    // position 1, which gives 3. Case is ignored, for Cyrillic letters too. "Persona" begins none
    // of the entries, as the similar one is in Cyrillic.
    const Case cases[] = {
        {"", CompositProperResult::Stay, -1},
        {"adr", CompositProperResult::Chosen, 3},
        {"ПЕРС", CompositProperResult::Chosen, 1},
        {"(4,2", CompositProperResult::Chosen, 2},
        {"Persona", CompositProperResult::Unchanged, -1},
    };
    for (const Case &c : cases) {
        CompositProperFields fields;
        fields.entries = {{"(4,2,1) Person ", 2}, {"Adresse", 3}, {"персона", 1}};
        fields.text = c.typed;
        EXPECT_EQ(CompositProperAccept(fields), c.result) << c.typed;
        EXPECT_EQ(fields.chosen, c.chosen) << c.typed;
    }
}

// Two partners whose boxes have the same name give two equal entries; the
// one picked from the list is the one taken.
TEST(CompositProperAcceptTest, TheSelectedEntryWinsWhenItsTextIsTyped)
{
    struct Case
    {
        int selected;
        const char *typed;
        int chosen;
    };
    const Case cases[] = {
        {1, "Person", 1},  // the second of the equal entries
        {0, "Person", 0},  // the first
        {2, "Person", 0},  // another text than the selected one's: the first it begins
        {1, "person", 0},  // typed in another case: the first it begins
        {-1, "Person", 0}, // nothing selected
    };
    for (const Case &c : cases) {
        CompositProperFields fields;
        fields.entries = {{"Person", 4}, {"Person", 1}, {"Persona", 2}};
        // The cases name an entry by position; this turns it into the target index, so position 0
        // must give 4 and position 1 must give 1.
        const int target_of[] = {4, 1, 2};
        fields.selected = c.selected;
        fields.text = c.typed;
        EXPECT_EQ(CompositProperAccept(fields), CompositProperResult::Chosen) << c.selected << ' ' << c.typed;
        EXPECT_EQ(fields.chosen, target_of[c.chosen]) << c.selected << ' ' << c.typed;
    }
}

TEST_F(CompositTest, ChoosingANewPartnerMovesTheBoxAndRecordsTheOldOne)
{
    // With page numbers the entry of second starts with "(4,", which is what lets the typed "(4"
    // pick it. Plain entries would both read "Person" and match nothing.
    const FlagScope page_numbers(show_page_num, true);
    ui.on_composit_proper = [](CompositProperFields &fields) {
        fields.text = "(4";
        return CompositProperAccept(fields) != CompositProperResult::Stay;
    };
    EXPECT_TRUE(from1.EditProperties(doc));
    EXPECT_EQ(from1.ref_to, &second);
    EXPECT_FALSE(first.refs_from.Contains(&from1));
    EXPECT_TRUE(second.refs_from.Contains(&from1));
    EXPECT_EQ(first.refs_from.GetSize(), 1);
    EXPECT_EQ(from1.is_target, 0);
    EXPECT_EQ(doc.ref_targets.GetSize(), 2);
    // The arriving line stays with the box; only the partner changes.
    EXPECT_EQ(from1.attached_lines.GetAt(0), &line_to1);

    ASSERT_EQ(doc.undo_pos, 0);
    const CObjectInfo *record = LastRecord();
    EXPECT_EQ(record->obj_kind, UNDO_COMPOSIT);
    EXPECT_EQ(record->action, ACTION_PROPERTIES);
    EXPECT_EQ(record->Box(), &from1);
    EXPECT_EQ(record->old_ref_to, &first);
}

TEST_F(CompositTest, ChoosingTheSamePartnerAddsNoDuplicate)
{
    ui.on_composit_proper = [](CompositProperFields &fields) {
        // Index 0 is first, the partner from1 already has. The edit is still recorded, but the box
        // must not be listed twice in refs_from.
        fields.chosen = 0;
        return true;
    };
    from1.EditProperties(doc);
    EXPECT_EQ(from1.ref_to, &first);
    EXPECT_EQ(first.refs_from.GetSize(), 2);
    EXPECT_EQ(doc.undo_pos, 0);
}

TEST_F(CompositTest, NoMatchCancelOrItselfChangeNothing)
{
    struct Case
    {
        const char *name;
        CComposit *box;
        int chosen;
        bool ok;
    };
    // In the second case index 1 is a real new partner, so only the cancel prevents the move. The
    // cases can share one fixture because none of them may change it.
    const Case cases[] = {
        {"no entry matched", &from1, -1, true},
        {"cancelled", &from1, 1, false},
        {"a target choosing itself", &first, 0, true},
    };
    for (const Case &c : cases) {
        ui.on_composit_proper = [&](CompositProperFields &fields) {
            fields.chosen = c.chosen;
            return c.ok;
        };
        CComposit *before = c.box->ref_to;
        // The result is true after a cancel as well, so it does not tell whether anything changed.
        EXPECT_TRUE(c.box->EditProperties(doc)) << c.name;
        EXPECT_EQ(c.box->ref_to, before) << c.name;
        EXPECT_EQ(doc.undo_pos, -1) << c.name;
    }
    EXPECT_FALSE(first.refs_from.Contains(&first));
}

} // namespace
