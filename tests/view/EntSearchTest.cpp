/*
 * Checks the search dialog's logic without a window: which rows are listed, what choosing or
 * cancelling leaves behind and what the saved list contains. MakeEntSearchFields turns the
 * document into rows with check boxes, a filter text and a history; ShownSearchRows filters and
 * sorts them, and ChooseSearchRow or CancelSearch records the outcome in the same fields. Tests of
 * whole commands go through the view's OnCommand with a ScriptedUserInterface handler answering
 * for the user, so the handler is set before the command runs, and the results are read back from
 * the document.
 */
#include "view/EntSearchFields.h"

#include "export/DiagramBuilder.h"
#include "support/ScriptedUserInterface.h"
#include "support/TemporaryFolder.h"
#include "view/CommandIds.h"
#include "view/HighlightPulse.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int page_height = 2100; // document units of a 210 mm page

// Entity1 and Entity2 on pages 1 and 3, a defined type, a SELECT, a
// simple type, a note and a page-reference pair that leads to Entity2.
class EntSearch : public ::testing::Test
{
protected:
    EntSearch()
    {
        // The document took the check boxes from the profile, which earlier tests changed.
        d.doc.search_show_entities = true;
        d.doc.search_show_types = false;
        d.doc.search_show_links = false;
        CEntity &entity1 = d.Entity("Entity1", 21);
        CEntity &entity2 = d.Entity("Entity2", 22);
        // With y = 2180 the box lies one page down. Pages are numbered row by row, so on a sheet
        // two pages wide the second row starts with page 3.
        entity2.point = {80, page_height + 80};
        CEntity &length = d.DefinedType("Length");
        d.Select("Shape");
        CSimple &simple = d.Simple(3);
        d.Note().name = "Entity note";
        // The last argument is the line's identifier. With 21 and 22 on the entities, 33 is the
        // largest in use, which is why max_eid is expected to come out as 34.
        d.Attribute(entity1, "Name1", simple, 30);
        d.Attribute(entity1, "Size", length, 31);
        d.Inherit(entity1, entity2);
        CComposit &jump = d.Jump(entity2);
        d.Attribute(entity1, "Far", jump, 32);
        d.Attribute(entity2, "Back", entity1, 33);
    }

    // ShownSearchRows returns indices into fields.rows in display order, so comparing the texts
    // checks the filter and the sorting at once.
    std::vector<std::string> Shown(const EntSearchFields &fields) const
    {
        std::vector<std::string> texts;
        for (int row : ShownSearchRows(fields))
            texts.push_back(fields.rows[static_cast<std::size_t>(row)].text);
        return texts;
    }

    // Looks through hidden rows too, so a test can pick Shape while the types box is off. The
    // first match wins: Entity2 is also the text of two link rows, and the tests rely on the
    // entity's row coming before them. ADD_FAILURE marks the test as failed but lets it run on,
    // with -1 for no row.
    int RowOf(const EntSearchFields &fields, const std::string &text) const
    {
        for (std::size_t i = 0; i < fields.rows.size(); ++i)
            if (fields.rows[i].text == text)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << text;
        return -1;
    }

    DiagramBuilder d;
};

} // namespace

TEST_F(EntSearch, TextMatchesAsTypedAndTheCheckBoxesChooseTheKinds)
{
    struct Case
    {
        const char *name;
        std::string text;
        bool entities, types, links;
        std::vector<std::string> shown;
    };
    // In the last case the text is a lower-case e: Length and Shape contain it, Entity1 and
    // Entity2 do not, so they drop out although their box is checked. The note's name does contain
    // it and still must not be listed.
    const Case cases[] = {
        {"entities only, sorted", "", true, false, false, {"Entity1", "Entity2"}},
        {"a piece of the name", "Ent", true, false, false, {"Entity1", "Entity2"}},
        {"case counts", "ent", true, false, false, {}},
        {"without entities", "", false, false, false, {}},
        {"types", "", false, true, false, {"Length", "Shape"}},
        // The reference pair is listed under the box its relation leads to.
        {"links", "", false, false, true, {"Entity2", "Entity2"}},
        {"never simple types or notes", "e", true, true, true, {"Length", "Shape"}},
    };
    for (const Case &c : cases) {
        EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
        fields.text = c.text;
        fields.show_entities = c.entities;
        fields.show_types = c.types;
        fields.show_links = c.links;
        EXPECT_EQ(Shown(fields), c.shown) << c.name;
    }
}

TEST_F(EntSearch, RowsCarryThePageAndTheIdentifierOfEntitiesOnly)
{
    const EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
    const SearchRow &entity2 = fields.rows[static_cast<std::size_t>(RowOf(fields, "Entity2"))];
    EXPECT_EQ(entity2.item.page, 3);
    EXPECT_EQ(entity2.item.index, 1);
    EXPECT_EQ(SearchIdText(entity2), "22");
    // A SELECT's identifier text is empty, not 0.
    EXPECT_EQ(SearchIdText(fields.rows[static_cast<std::size_t>(RowOf(fields, "Shape"))]), "");
}

TEST_F(EntSearch, AttributeRowsNameTheLineAndItsEntity)
{
    EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_ATTRIBUTES);
    // Not the inheritance line, not the line to a page reference, not the
    // line that only ends at Entity1; the check boxes play no part.
    fields.show_entities = false;
    EXPECT_EQ(Shown(fields),
              (std::vector<std::string>{"Back (Entity2)", "Name1 (Entity1)", "Size (Entity1)"}));
    const SearchRow &row = fields.rows[static_cast<std::size_t>(RowOf(fields, "Name1 (Entity1)"))];
    // The row shows the attribute, but its item is the owning entity, which is what the command
    // selects; the identifier, 30, is the line's own.
    EXPECT_EQ(row.item.name, "Entity1");
    EXPECT_EQ(row.item.page, 1);
    EXPECT_EQ(SearchIdText(row), "30");
    // The filter runs over the whole displayed text, so a bracket and an entity name narrow the
    // list to that entity's attributes.
    fields.text = "(Entity2";
    EXPECT_EQ(Shown(fields), std::vector<std::string>{"Back (Entity2)"});
}

TEST_F(EntSearch, GoingToAnAttributeSelectsItsEntityAndKeepsTheStateInTheDocument)
{
    ScriptedUserInterface ui;
    d.doc.search_history = {"Shape"};
    // Far above the identifiers in use, so the check for 34 fails if the command only ever raises
    // the value.
    d.doc.max_eid = 500;
    ui.on_ent_search = [&](EntSearchFields &fields) {
        EXPECT_EQ(fields.history, std::vector<std::string>{"Shape"});
        fields.show_types = true;
        return ChooseSearchRow(fields, RowOf(fields, "Name1 (Entity1)"));
    };
    int redraws = 0;
    d.view.on_redraw = [&] { ++redraws; };
    // Shape starts out selected, so the command has to clear both the box's own flag and the list
    // of selected boxes.
    d.doc.SelectOnly(*d.doc.boxes[3]);
    // Far enough from the sheet's corner that no scroll limit applies: the 400 by 300 window gives
    // 1500 - 400 = 1100 and 900 - 300 = 600.
    d.doc.boxes[0]->point = {1500, 900};
    d.view.SetClientSize({400, 300});
    d.view.SetZoom(0.5, false);

    ASSERT_TRUE(d.view.OnCommand(ID_SEARCH_ATTRIBUTES));

    // Brought into the window at zoom 1.0.
    EXPECT_EQ(d.view.zoom, 1.0);
    EXPECT_EQ(d.view.ScrollPosition(), (CPoint{1500 - 400, 900 - 300}));
    CBaseRect *entity1 = d.doc.boxes[0];
    EXPECT_EQ(d.doc.selected_boxes, std::vector<CBaseRect *>{entity1});
    EXPECT_EQ(d.doc.current_box, entity1);
    EXPECT_TRUE(entity1->selected);
    EXPECT_FALSE(d.doc.boxes[3]->selected);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(d.doc.search_history, (std::vector<std::string>{"Shape", "Name1 (Entity1)"}));
    EXPECT_TRUE(d.doc.search_show_types);
    EXPECT_EQ(d.doc.max_eid, 34); // one more than the largest identifier in use
}

TEST_F(EntSearch, TheFoundBoxFlashesWhenHighlightingIsOn)
{
    ScriptedUserInterface ui;
    ui.on_ent_search = [&](EntSearchFields &fields) {
        return ChooseSearchRow(fields, RowOf(fields, "Entity2"));
    };
    // Highlighting on comes first: it leaves a pulse that the end timer must clear, or the second
    // round would find step instead of 0. The timers are fired by hand, so the test does not wait.
    for (const bool highlight : {true, false}) {
        d.doc.highlight_item = highlight;
        ASSERT_TRUE(d.view.OnCommand(ID_SEARCH_ENTITIES));
        EXPECT_EQ(d.view.HasTimer(CHighlightPulse::pulse_timer_id), highlight) << highlight;
        d.view.OnTimer(CHighlightPulse::pulse_timer_id);
        EXPECT_EQ(d.doc.boxes[1]->pulse, highlight ? CHighlightPulse::step : 0) << highlight;
        d.view.OnTimer(CHighlightPulse::end_timer_id);
    }
}

TEST_F(EntSearch, GoWithoutASelectedRowKeepsTheDialogOpen)
{
    EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
    // The refusal has to come before the history is extended, as there is no row whose text could
    // be added.
    EXPECT_FALSE(ChooseSearchRow(fields, -1));
    EXPECT_EQ(fields.chosen, -1);
    EXPECT_TRUE(fields.history.empty());
}

TEST_F(EntSearch, CancelKeepsTheHistoryAndCheckBoxesAndSelectsNothing)
{
    ScriptedUserInterface ui;
    ui.on_ent_search = [&](EntSearchFields &fields) {
        fields.show_entities = false;
        fields.show_links = true;
        CancelSearch(fields, RowOf(fields, "Shape"));
        return false;
    };
    // The result says that the command was handled, not that a row was chosen, so it is true after
    // a cancel as well.
    ASSERT_TRUE(d.view.OnCommand(ID_SEARCH_ENTITIES));
    EXPECT_TRUE(d.doc.selected_boxes.empty());
    EXPECT_EQ(d.doc.search_history, std::vector<std::string>{"Shape"});
    EXPECT_FALSE(d.doc.search_show_entities);
    EXPECT_TRUE(d.doc.search_show_links);
}

TEST(EntSearchHistory, ATextIsAddedUnlessAnEntryBeginsWithItWithoutRegardToCase)
{
    struct Case
    {
        std::vector<std::string> history;
        std::vector<std::string> after;
    };
    // The row chosen below reads Entity1. The entry entity10 begins with it once case is ignored,
    // so nothing is added; Entity is shorter than the text, so Entity1 goes in at the end.
    const Case cases[] = {
        {{}, {"Entity1"}},
        {{"entity10"}, {"entity10"}},
        {{"Entity"}, {"Entity", "Entity1"}},
        {{"Другое"}, {"Другое", "Entity1"}},
    };
    DiagramBuilder d;
    d.Entity("Entity1", 1);
    for (const Case &c : cases) {
        EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
        fields.history = c.history;
        // The index counts in fields.rows, not in the shown list, so check boxes left over from
        // the profile do not matter here.
        ASSERT_TRUE(ChooseSearchRow(fields, 0));
        EXPECT_EQ(fields.history, c.after);
        EXPECT_EQ(fields.chosen, 0);
    }
}

TEST(EntSearchMaxEid, IsOneWithoutEntitiesOrAttributeLines)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    d.Select("Shape");
    // With no identifier in the document the largest counts as 0, and one more gives 1. No dialog
    // handler is scripted, so this does not depend on a row being chosen.
    ASSERT_TRUE(d.view.OnCommand(ID_SEARCH_ENTITIES));
    EXPECT_EQ(d.doc.max_eid, 1);
}

TEST_F(EntSearch, TheListSavesAsNameAndPageLinesInWindows1251)
{
    // Windows-1251 takes one byte per Cyrillic letter, so these eight letters become eight bytes
    // in the file, where UTF-8 would need sixteen.
    d.Entity("Сущность", 40);
    ScriptedUserInterface ui;
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/list.csv";
    std::vector<FileFilter> filters;
    // Starts as a text the callback is not expected to receive, so the later check for an empty
    // extension also proves that the callback ran.
    std::string extension = "unset";
    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &offered,
                          const std::string &ext) {
        filters = offered;
        extension = ext;
        return std::optional<std::string>(path);
    };
    EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
    const std::vector<int> rows = ShownSearchRows(fields);
    ASSERT_TRUE(SaveSearchList(fields, rows));
    EXPECT_EQ(ReadFile(path), "Entity1;1\nEntity2;3\n\xD1\xF3\xF9\xED\xEE\xF1\xF2\xFC;1\n");
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].description, "csv файлы (*.csv)");
    EXPECT_EQ(filters[0].pattern, "*.csv");
    EXPECT_EQ(extension, "");

    // An attribute row stands for its entity; the order is the list's.
    EntSearchFields attributes = MakeEntSearchFields(d.doc, SEARCH_ATTRIBUTES);
    ASSERT_TRUE(SaveSearchList(attributes,
                               {RowOf(attributes, "Back (Entity2)"), RowOf(attributes, "Size (Entity1)")}));
    EXPECT_EQ(ReadFile(path), "Entity2;3\nEntity1;1\n");

    // An empty list is still a successful save: the two lines written before are replaced by an
    // empty file.
    ASSERT_TRUE(SaveSearchList(attributes, {}));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EntSearch, AListThatCannotBeWrittenIsReportedAndCancelWritesNothing)
{
    ScriptedUserInterface ui;
    TemporaryFolder folder;
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::string path = folder.Path() + "/missing/list.csv";
    EntSearchFields fields = MakeEntSearchFields(d.doc, SEARCH_OBJECTS);
    EXPECT_FALSE(SaveSearchList(fields, ShownSearchRows(fields))); // no file chosen
    EXPECT_TRUE(ui.messages.empty());

    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &, const std::string &) {
        return std::optional<std::string>(path);
    };
    EXPECT_FALSE(SaveSearchList(fields, ShownSearchRows(fields)));
    // A cancelled and a failed save both return false; the message naming the path is what tells
    // them apart.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(path), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}
