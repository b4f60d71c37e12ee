/*
 * Checks the commands that go from a page reference to its counterpart and back again. The fixture
 * wires reference pairs by hand; a test selects a box, runs ID_GO_TO_LINK or ID_GO_BACK and then
 * reads the selection, zoom and scroll position. An arriving reference leads straight to its
 * target, while a target asks through ui.on_go_to_link which arriving one to show. Both commands
 * share nav_history, the references left so far, and nav_pos, the entry the next step back visits,
 * or -1 when the history is empty.
 */
#include "view/NavigationCommands.h"

#include "support/ScriptedUserInterface.h"
#include "view/Editor.h"
#include "view/GoToLinkFields.h"
#include "view/HighlightPulse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Pages of 297 x 210 mm, three columns and two rows: page 3 is the top
// right one, page 5 the middle one of the bottom row.
constexpr int page_w = 2970;
constexpr int page_h = 2100;

class Navigation : public ::testing::Test
{
protected:
    Navigation()
    {
        // The page counts are set before UpdateScrollSizes so that the scroll range fits the whole
        // sheet of 3 x 2970 = 8910 by 2 x 2100 = 4200 units. The expected scroll positions depend
        // on this and on the 800 by 600 window.
        e.view.page_cols = 3;
        e.view.page_rows = 2;
        e.view.UpdateScrollSizes();
        e.view.SetClientSize({800, 600});
    }

    // An arriving reference at (x, y), its line coming from an entity named
    // from, that leads to target.
    CComposit &Arriving(const std::string &from, int x, int y, CComposit &target)
    {
        // The link is kept on both sides: ref_to leads to the target and refs_from lists the
        // references that arrive there, so a test pair needs both. The attribute line matters too,
        // since the dialog names an arriving reference by the entity its line comes from; without
        // a line it is not listed.
        CEntity &entity = NamedEntity(from, x - 400, y);
        CComposit &reference = e.diagram.PageReference(0);
        reference.point = {x, y};
        reference.ref_to = &target;
        target.refs_from.Add(&reference);
        e.diagram.Attribute(entity, "to_" + from, reference);
        entity.attr_names.push_back("to_" + from);
        return reference;
    }

    // A target at (x, y) whose line leads on to an entity.
    CComposit &Target(int x, int y)
    {
        // The name of the far entity is built before NamedEntity raises ids, so a test that starts
        // with a target gets Far20 with identifier 21. As ids grows with each entity, two targets
        // never lead to the same name.
        CComposit &target = e.diagram.PageReference(1);
        target.point = {x, y};
        e.doc.ref_targets.Add(&target);
        e.diagram.Attribute(target, "", NamedEntity("Far" + std::to_string(ids), x + 400, y));
        return target;
    }

    CEntity &NamedEntity(const std::string &name, int x, int y)
    {
        CEntity &entity = e.diagram.Entity(name, ++ids);
        entity.point = {x, y};
        e.doc.used_names.push_back(name);
        return entity;
    }

    // A reference the view went from to its target, then deleted.
    CComposit &VisitedThenDeleted()
    {
        // Target is evaluated as an argument, so the target exists before Arriving links to it.
        // The deleted box is not destroyed yet: undo can bring the same object back, and the
        // returned reference stays usable until a save. EXPECT_TRUE is used because gtest's ASSERT
        // macros return void and do not compile in a function with a result.
        CComposit &arriving = Arriving("Owner", 900, 300, Target(4000, 300));
        e.Select({&arriving});
        EXPECT_TRUE(e.Run(ID_GO_TO_LINK));
        CDiagramEdit(e.doc).DeleteBox(&arriving, 1);
        return arriving;
    }

    std::vector<CBaseRect *> Selected() const { return e.doc.selected_boxes; }
    std::vector<CComposit *> History() const { return e.doc.nav_history; }

    // Declared ahead of the Editor, so it is constructed before it and destroyed after it.
    ScriptedUserInterface ui;
    Editor e;
    // The last identifier given out; it is raised before use, so the first entity gets 21.
    int ids = 20;
};

} // namespace

TEST_F(Navigation, GoingToTheCounterpartShowsItAtZoomOneAndGoingBackSelectsTheReferenceAgain)
{
    CComposit &target = Target(500, page_h + 700);             // page 4
    CComposit &arriving = Arriving("Owner", 900, 300, target); // page 1
    // Zoom is 2.5 here and 0.5 before going back, so the command has to arrive at 1.0 from either
    // side.
    e.view.SetZoom(2.5, false);
    e.Select({&arriving});

    ASSERT_TRUE(e.Run(ID_GO_TO_LINK));

    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&target});
    EXPECT_EQ(e.doc.current_box, &target);
    EXPECT_FALSE(arriving.selected);
    EXPECT_EQ(e.view.zoom, 1.0);
    // The corner a window's size in tenths of a millimetre in from the
    // window's corner, held at the sheet's left edge.
    EXPECT_EQ(e.view.ScrollPosition(), (CPoint{0, page_h + 700 - 600}));
    EXPECT_EQ(History(), std::vector<CComposit *>{&arriving});
    EXPECT_EQ(e.doc.nav_pos, 0);

    e.view.SetZoom(0.5, false);
    ASSERT_TRUE(e.Run(ID_GO_BACK));
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&arriving});
    EXPECT_EQ(e.doc.current_box, &arriving);
    EXPECT_FALSE(target.selected);
    EXPECT_EQ(e.view.zoom, 1.0);
    // 900 - 800 leaves 100, while 300 - 600 is negative and is held at the sheet's top edge, 0.
    EXPECT_EQ(e.view.ScrollPosition(), (CPoint{900 - 800, 0}));
    EXPECT_EQ(e.doc.nav_pos, 0); // wrapped round to the newest, the only entry
}

TEST_F(Navigation, TheCounterpartFlashesWhenHighlightingIsOn)
{
    CComposit &target = Target(500, page_h + 700);
    CComposit &arriving = Arriving("Owner", 900, 300, target);
    // The round with highlighting off comes second, so it also checks that the end timer set pulse
    // back to 0.
    for (const bool highlight : {true, false}) {
        e.doc.highlight_item = highlight;
        e.Select({&arriving});
        ASSERT_TRUE(e.Run(ID_GO_TO_LINK));
        EXPECT_EQ(e.view.HasTimer(CHighlightPulse::pulse_timer_id), highlight) << highlight;
        e.view.OnTimer(CHighlightPulse::pulse_timer_id);
        EXPECT_EQ(target.pulse, highlight ? CHighlightPulse::step : 0) << highlight;
        e.view.OnTimer(CHighlightPulse::end_timer_id);
    }
}

TEST_F(Navigation, TheHistoryTakesEachReferenceOnceAndGoingBackWrapsRoundToTheNewest)
{
    CComposit &target = Target(4000, 300);
    CComposit &first = Arriving("First", 900, 300, target);
    CComposit &second = Arriving("Second", 900, 1200, target);
    // The second visit from first must not add a duplicate, and the last one must not move the
    // position from index 1 to first's index 0.
    for (CComposit *from : {&first, &first, &second, &first}) {
        e.Select({from});
        ASSERT_TRUE(e.Run(ID_GO_TO_LINK));
    }
    EXPECT_EQ(History(), (std::vector<CComposit *>{&first, &second}));
    // Going again from a reference already listed leaves the position.
    EXPECT_EQ(e.doc.nav_pos, 1);

    std::vector<CBaseRect *> visited;
    // Each step selects the entry at nav_pos and then moves the position down by one: 1 gives
    // second, 0 gives first, and below 0 it wraps to 1 for second again. Going back removes
    // nothing, so the size stays 2.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(e.Run(ID_GO_BACK));
        visited.push_back(e.doc.current_box);
    }
    EXPECT_EQ(visited, (std::vector<CBaseRect *>{&second, &first, &second}));
    EXPECT_EQ(History().size(), 2u);
}

TEST_F(Navigation, ATargetAsksWhichArrivingReferenceAndGoesToTheChosenOne)
{
    CComposit &target = Target(500, 300);
    // x = 3870 lies in the second column and y = 2400 in the second row, so the page is 3 + 2 = 5.
    CComposit &from_5 = Arriving("Zeta", page_w + 900, page_h + 300, target); // page 5
    CComposit &from_2 = Arriving("Alpha", page_w + 900, 300, target);         // page 2
    CComposit &lonely = e.diagram.PageReference(0);                           // no line: not listed
    lonely.ref_to = &target;
    target.refs_from.Add(&lonely);

    GoToLinkFields offered;
    ui.on_go_to_link = [&](GoToLinkFields &fields) {
        // Copied so that the candidates can be checked after the command. They come in the order
        // of refs_from, Zeta first, and ShownGoToLinkRows sorts them by name, so row 1 is Zeta on
        // page 5.
        offered = fields;
        const std::vector<GoToLinkRow> rows = ShownGoToLinkRows(fields);
        fields.page = rows[1].page;
        fields.name = rows[1].name;
        return true;
    };
    e.Select({&target});
    ASSERT_TRUE(e.Run(ID_GO_TO_LINK));

    EXPECT_EQ(offered.candidates, (std::vector<GoToLinkRow>{{"Zeta", 5}, {"Alpha", 2}}));
    EXPECT_EQ(ShownGoToLinkRows(offered), (std::vector<GoToLinkRow>{{"Alpha", 2}, {"Zeta", 5}}));
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&from_5});
    // The history takes the box that was left, here the target, not the one arrived at.
    EXPECT_EQ(History(), std::vector<CComposit *>{&target});
    EXPECT_FALSE(from_2.selected);
}

TEST_F(Navigation, TheDialogsFilterIsACaseSensitivePieceOfTheName)
{
    GoToLinkFields fields;
    // A page of -1 does not keep a row out of the list. The filter rder is found in Border, Order
    // and order_line, but Order only in the first-letter capital spelling, since Border and
    // order_line have a small o.
    fields.candidates = {{"Order", 2}, {"Customer", 5}, {"order_line", 3}, {"Border", -1}};
    const struct
    {
        const char *filter;
        std::vector<GoToLinkRow> rows;
    } cases[] = {
        {"", {{"Border", -1}, {"Customer", 5}, {"Order", 2}, {"order_line", 3}}},
        {"rder", {{"Border", -1}, {"Order", 2}, {"order_line", 3}}},
        {"Order", {{"Order", 2}}},
        {"ORDER", {}},
    };
    for (const auto &c : cases) {
        fields.filter = c.filter;
        EXPECT_EQ(ShownGoToLinkRows(fields), c.rows) << "filter '" << c.filter << "'";
    }
}

TEST_F(Navigation, CancelOrAReferenceOffTheSheetChangesNothing)
{
    CComposit &target = Target(500, 300);
    Arriving("Outside", 20000, 300, target); // beyond the sheet: page -1
    // The first round cancels, the second confirms page -1. Both must stop before the selection,
    // the history or the zoom is touched, and Run still returns true because the command was
    // handled.
    for (bool confirm : {false, true}) {
        ui.on_go_to_link = [&](GoToLinkFields &fields) {
            EXPECT_EQ(fields.candidates, std::vector<GoToLinkRow>({{"Outside", -1}}));
            fields.page = -1;
            fields.name = "Outside";
            return confirm;
        };
        e.Select({&target});
        e.view.SetZoom(2.0, false);
        EXPECT_TRUE(e.Run(ID_GO_TO_LINK));
        EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&target}) << confirm;
        EXPECT_TRUE(History().empty()) << confirm;
        EXPECT_EQ(e.view.zoom, 2.0) << confirm;
    }
}

TEST_F(Navigation, ACounterpartThatCannotBeFoundLeavesTheReferenceDeselected)
{
    CComposit &target = Target(500, 300);
    Arriving("Owner", 900, page_h + 300, target);
    // Owner stands at y = 2400 in the first column, which is page 4, so no reference has both this
    // name and this page. Unlike page -1, this comes to light only after the target has entered
    // the history and lost its selection.
    ui.on_go_to_link = [](GoToLinkFields &fields) {
        fields.page = 2; // no reference on page 2
        fields.name = "Owner";
        return true;
    };
    e.Select({&target});
    EXPECT_TRUE(e.Run(ID_GO_TO_LINK));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(target.selected);
    EXPECT_EQ(History(), std::vector<CComposit *>{&target});
}

TEST_F(Navigation, GoingBackToADeletedReferenceSaysSoAndDropsIt)
{
    VisitedThenDeleted();
    const std::vector<CBaseRect *> shown = Selected(); // the target
    // Deleting the box leaves its entry in the history, so the command stays enabled until a step
    // back finds the reference gone.
    EXPECT_TRUE(e.Enabled(ID_GO_BACK));

    EXPECT_TRUE(e.Run(ID_GO_BACK));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Ссылка была удалена, обратный переход невозможен!");
    EXPECT_EQ(ui.messages[0].type, MB_OK | MB_ICONSTOP);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(e.doc.nav_pos, -1);
    EXPECT_FALSE(e.Enabled(ID_GO_BACK));
    EXPECT_EQ(Selected(), shown);
}

TEST_F(Navigation, AReferenceBroughtBackByUndoCanBeVisitedAgain)
{
    CComposit &arriving = VisitedThenDeleted();
    // Undo puts the same object back into the document, so the pointer held in the history leads
    // to a live box again.
    ASSERT_TRUE(e.Undo());

    ASSERT_TRUE(e.Run(ID_GO_BACK));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&arriving});
}

TEST_F(Navigation, AnEntryOfTheHistoryBeforeTheDeletedOneStaysReachable)
{
    CComposit &target = Target(4000, 300);
    CComposit &first = Arriving("First", 900, 300, target);
    CComposit &second = Arriving("Second", 900, 1200, target);
    for (CComposit *from : {&second, &first}) {
        e.Select({from});
        ASSERT_TRUE(e.Run(ID_GO_TO_LINK));
    }
    // The history is second, first with the position at 1, so this step selects first and leaves
    // the position at 0.
    ASSERT_TRUE(e.Run(ID_GO_BACK)); // to first; the position moves to second
    CDiagramEdit(e.doc).DeleteBox(&second, 1);
    // Dropping entry 0 would take the position to -1 although first remains; it has to wrap to the
    // last entry, now index 0.
    EXPECT_TRUE(e.Run(ID_GO_BACK)); // says second was deleted
    EXPECT_EQ(ui.messages.size(), 1u);
    // The position does not fall off the history that still has first.
    ASSERT_TRUE(e.Run(ID_GO_BACK));
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&first});
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(Navigation, ASaveDestroysTheDeletedReferencesOfTheHistory)
{
    VisitedThenDeleted();
    ASSERT_EQ(History().size(), 1u);
    // The history holds plain pointers. Once a save destroys the boxes kept for undo, their
    // entries have to go as well, or the next step back would read a destroyed object.
    e.Saved();
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(e.doc.nav_pos, -1);
    EXPECT_FALSE(e.Enabled(ID_GO_BACK));
}

TEST_F(Navigation, GoToIsEnabledForOneSelectedReferenceWithACounterpartOnly)
{
    CComposit &target = Target(4000, 300);
    CComposit &arriving = Arriving("Owner", 900, 300, target);
    // Made without the helpers, these two have no counterpart: unlinked has no ref_to set, and
    // nothing was added to the refs_from of unreferred.
    CComposit &unlinked = e.diagram.PageReference(0);
    CComposit &unreferred = e.diagram.PageReference(1);
    CEntity &entity = NamedEntity("Alone", 100, 1500);
    CConnector &line = *e.doc.lines[0];
    // The selection is a function so that it is made just before its own check. The last case adds
    // the line by hand, which takes both the line's flag and the document's list.
    const struct
    {
        const char *name;
        std::function<void()> select;
        bool enabled;
    } cases[] = {
        {"nothing", [&] { e.Select({}); }, false},
        {"an arriving reference", [&] { e.Select({&arriving}); }, true},
        {"a target", [&] { e.Select({&target}); }, true},
        {"an arriving reference without partner", [&] { e.Select({&unlinked}); }, false},
        {"a target nobody refers to", [&] { e.Select({&unreferred}); }, false},
        {"an entity", [&] { e.Select({&entity}); }, false},
        {"two boxes",
         [&] {
             e.Select({&arriving, &entity});
         },
         false},
        {"the reference and a line",
         [&] {
             e.Select({&arriving});
             line.selected = true;
             e.doc.selected_lines.push_back(&line);
         },
         false},
    };
    for (const auto &c : cases) {
        c.select();
        EXPECT_EQ(e.Enabled(ID_GO_TO_LINK), c.enabled) << c.name;
    }
    // References were selected but none was visited, so the history is still empty.
    EXPECT_FALSE(e.Enabled(ID_GO_BACK));
}

TEST_F(Navigation, ScrollToBoxWithoutABoxDoesNothing)
{
    e.view.SetZoom(2.0, false);
    CEntity &entity = e.diagram.Entity("Kept", 1);
    e.Select({&entity});
    // True asks for the box to be selected, yet with a null box the old selection and zoom must
    // both survive.
    CNavigationCommands::ScrollToBox(e.view, nullptr, true);
    EXPECT_EQ(e.view.zoom, 2.0);
    EXPECT_EQ(Selected(), std::vector<CBaseRect *>{&entity});
    // With false the view still goes to zoom 1.0, and the selection is cleared even though this
    // very box was the selected one.
    CNavigationCommands::ScrollToBox(e.view, &entity, false);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(e.view.zoom, 1.0);
}
