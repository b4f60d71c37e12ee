/*
 * The creation tools are exercised as a person uses them: a command chooses a tool, clicks act
 * with it, and the tests look at the view's tool and cursor, the document's boxes and lines, and
 * the undo list. Box tools finish with one click, while line tools keep a line in progress in the
 * view and enter it in the document when a box accepts its end. Further groups cover branches off
 * an inheritance line, adding and deleting nodes, and cutting a line into a linked pair of page
 * references and joining it again. Fixtures draw their starting diagram with the same tools, so
 * creation order matters for list indexes and undo.
 */
#include "view/CreationTools.h"

#include "Editor.h"
#include "model/GlobalOptions.h"
#include "support/FlagScope.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/CompositProperFields.h"
#include "view/ToolCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Boxes are made with the tools at these top-left corners (document units);
// an entity is 200 x 100, a simple type and a page reference 200 x 50.
constexpr CPoint left_box{200, 200};
// With the left box ending at x = 400 and this one starting at 1000, 700 is halfway, and many
// tests click there. Both entities are met at y = 200 + 50 = 250.
constexpr CPoint right_box{1000, 200};
constexpr CPoint lower_box{1000, 800};

// The box a tool makes with one click at its corner.
CBaseRect &MakeBox(Editor &editor, int tool_id, CPoint at)
{
    // The editor is a parameter, so tests with a fresh editor per case can use this too. It takes
    // the last box in the document for the new one and therefore relies on the click having made a
    // box.
    EXPECT_TRUE(editor.Run(tool_id));
    editor.Click(at);
    return *editor.doc.boxes[editor.doc.boxes.GetSize() - 1];
}

class CreationToolsTest : public ::testing::Test
{
protected:
    CBaseRect &Make(int tool_id, CPoint at) { return MakeBox(editor, tool_id, at); }
    // The cast is unchecked and holds because the entity tool makes an entity.
    CEntity &MakeEntity(CPoint at) { return static_cast<CEntity &>(Make(ID_TOOL_ENTITY, at)); }

    // A point just inside the box's left or right side, halfway down.
    static CPoint LeftSide(const CBaseRect &box) { return {box.Left() + 2, box.Top() + box.size.cy / 2}; }
    // Two units inside the edge makes sure the box is hit. The line itself is put on the edge: a
    // click at 398 gives a line that starts at 400.
    static CPoint RightSide(const CBaseRect &box) { return {box.Right() - 2, box.Top() + box.size.cy / 2}; }

    // Chooses the tool and clicks each point in turn.
    void Draw(int tool_id, std::initializer_list<CPoint> clicks)
    {
        // Choosing a tool that is already active ends it, so this must be called while the tool is
        // not chosen.
        EXPECT_TRUE(editor.Run(tool_id));
        for (CPoint at : clicks)
            editor.Click(at);
    }
    CConnector *LastLine() const
    {
        // Gives null while the document has no lines.
        return doc.lines.IsEmpty() ? nullptr : doc.lines[doc.lines.GetSize() - 1];
    }
    // This is the length of the undo list, not the current position in it; TopRecord uses the
    // position instead.
    int Records() const { return doc.undo_list.GetSize(); }
    // A line from one entity to the other, cut by the split tool; the
    // pair's target side.
    CBaseRect &SplitLine(const CEntity &from, const CEntity &to)
    {
        // The cut point (700, 251) is fixed, so the two entities have to stand at left_box and
        // right_box. The split appends the target first and the arriving reference last, hence the
        // index of size - 2.
        Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(from), LeftSide(to)});
        Draw(ID_TOOL_RESTORE_LINK, {{700, 251}});
        return *doc.boxes[doc.boxes.GetSize() - 2];
    }
    // A partner chosen in the page reference's dialog.
    void ChoosePartner(CBaseRect &reference, const CBaseRect &partner)
    {
        // The dialog speaks of partners by their index in the document's targets, so the partner
        // must be listed there before this is called.
        ui.on_composit_proper = [&](CompositProperFields &fields) {
            fields.chosen = doc.ref_targets.Find(&partner);
            return true;
        };
        reference.EditProperties(doc);
    }
    // Reads the step the next Undo would take back, and needs at least one recorded step.
    const CObjectInfo &TopRecord() const { return *doc.undo_list[doc.undo_pos]; }

    // The order of these members matters: the interface and both flags are set before the editor
    // is built, and the two references below can be bound only after it exists. The flags are
    // fixed to false so that the tests do not depend on the global defaults.
    ScriptedUserInterface ui;
    FlagScope orthogonal{orthogonal_mode, false};
    FlagScope distribute{auto_distribute, false};
    Editor editor;
    CVorlinDoc &doc = editor.doc;
    CVorlinView &view = editor.view;
};

// The id is the command that is run, and tool is the code the view then holds.
struct ToolCase
{
    const char *name;
    int id;
    int tool;
    ViewCursor cursor;
};

// Mind the last two rows: ID_TOOL_RESTORE_LINK chooses the split tool and ID_TOOL_BREAK_LINK the
// join tool. The tests further down use the command ids.
const ToolCase tool_cases[] = {
    {"note", ID_TOOL_NOTE, TOOL_NOTE, ViewCursor::Box},
    {"entity", ID_TOOL_ENTITY, TOOL_ENTITY, ViewCursor::Box},
    {"simple", ID_TOOL_SIMPLE, TOOL_SIMPLE, ViewCursor::Simple},
    {"construct", ID_TOOL_CONSTRUCT, TOOL_CONSTRUCT, ViewCursor::Construct},
    {"mandatory", ID_TOOL_MANDATORY_ATTR, TOOL_MANDATORY_ATTR, ViewCursor::Line},
    {"optional", ID_TOOL_OPTIONAL_ATTR, TOOL_OPTIONAL_ATTR, ViewCursor::Line},
    {"inherit", ID_TOOL_INHERIT, TOOL_INHERIT, ViewCursor::Line},
    {"defined type", ID_TOOL_DEFINED_TYPE, TOOL_DEFINED_TYPE, ViewCursor::DefinedType},
    {"page reference", ID_TOOL_PAGE_REF, TOOL_PAGE_REF, ViewCursor::PageRef},
    {"add node", ID_TOOL_ADD_NODE, TOOL_ADD_NODE, ViewCursor::AddNode},
    {"delete node", ID_TOOL_DELETE_NODE, TOOL_DELETE_NODE, ViewCursor::DeleteNode},
    {"oneof", ID_TOOL_ONEOF, TOOL_ONEOF, ViewCursor::Oneof},
    {"split", ID_TOOL_RESTORE_LINK, TOOL_SPLIT, ViewCursor::Split},
    {"join", ID_TOOL_BREAK_LINK, TOOL_JOIN, ViewCursor::Join},
};

} // namespace

TEST_F(CreationToolsTest, EachToolCommandChecksItsToolShowsItsCursorAndASecondChoiceEndsIt)
{
    for (const ToolCase &c : tool_cases) {
        // A zoom mode is switched on before each choice, to show that choosing a tool ends it.
        view.zoom_mode = 1;
        EXPECT_TRUE(editor.Run(c.id)) << c.name;
        EXPECT_EQ(view.tool, c.tool) << c.name;
        EXPECT_EQ(view.zoom_mode, 0) << c.name;
        EXPECT_EQ(view.cursor, c.cursor) << c.name;
        EXPECT_EQ(view.GetCommandState(c.id), (CommandState{true, true})) << c.name;
        // Checks all the other commands too, so that two tools never appear chosen at once.
        for (const ToolCase &other : tool_cases)
            EXPECT_EQ(view.GetCommandState(other.id).checked, other.id == c.id)
                << c.name << " and " << other.name;

        // Running the same command again switches the tool off, and the command stays enabled but
        // unchecked. It also leaves the view ready for the next row.
        EXPECT_TRUE(editor.Run(c.id)) << c.name;
        EXPECT_EQ(view.tool, TOOL_NONE) << c.name;
        EXPECT_EQ(view.cursor, ViewCursor::Arrow) << c.name;
        EXPECT_EQ(view.GetCommandState(c.id), (CommandState{true, false})) << c.name;
    }
}

// The cases share one document, so each round has to hand it on empty: Undo removes the box and
// its name, and clearing the undo list lets the next round expect one record again.
TEST_F(CreationToolsTest, BoxToolsMakeOneBoxAtTheClickRecordItAndUndoTakesItBack)
{
    struct Case
    {
        int id;
        char kind;
        CSize size;
    };
    const Case cases[] = {
        {ID_TOOL_NOTE, 'n', {250, 100}},         {ID_TOOL_ENTITY, 'a', {200, 100}},
        {ID_TOOL_DEFINED_TYPE, 'd', {200, 100}}, {ID_TOOL_SIMPLE, 's', {200, 50}},
        {ID_TOOL_CONSTRUCT, 'c', {200, 100}},    {ID_TOOL_PAGE_REF, 'm', {200, 50}},
    };
    for (const Case &c : cases) {
        // Making the box must set the flag by itself, so it is cleared first.
        doc.SetModifiedFlag(false);
        CBaseRect &box = Make(c.id, {300, 400});
        EXPECT_EQ(doc.boxes.GetSize(), 1) << c.kind;
        EXPECT_EQ(box.kind, c.kind);
        EXPECT_EQ(box.point, (CPoint{300, 400})) << c.kind;
        EXPECT_EQ(box.size, c.size) << c.kind;
        EXPECT_EQ(view.tool, TOOL_NONE) << c.kind;
        EXPECT_EQ(view.cursor, ViewCursor::Arrow) << c.kind;
        EXPECT_TRUE(doc.modified) << c.kind;
        EXPECT_EQ(Records(), 1) << c.kind;
        EXPECT_EQ(TopRecord().obj_kind, UNDO_BOX) << c.kind;
        EXPECT_EQ(TopRecord().action, ACTION_CREATED) << c.kind;
        EXPECT_EQ(TopRecord().Box(), &box) << c.kind;

        // The tool acted once: the next click is the pointer's.
        editor.Click({2000, 2000});
        EXPECT_EQ(doc.boxes.GetSize(), 1) << c.kind;

        EXPECT_TRUE(editor.Undo()) << c.kind;
        EXPECT_TRUE(doc.boxes.IsEmpty()) << c.kind;
        EXPECT_TRUE(doc.used_names.empty()) << c.kind;
        doc.ClearUndo();
    }
}

// The points lie one unit past the right and the lower edge. A refused click also uses up no
// generated name, which the counter shows.
TEST_F(CreationToolsTest, ABoxToolClickedRightOfOrBelowTheSheetMakesNothingAndEnds)
{
    const int width = view.SheetWidth();
    const int height = view.SheetHeight();
    for (const CPoint at : {CPoint{width + 1, 100}, CPoint{100, height + 1}}) {
        editor.Run(ID_TOOL_ENTITY);
        // Press and release are sent apart because the tool has to end at the press already.
        editor.Press(at);
        EXPECT_EQ(view.tool, TOOL_NONE);
        editor.Release(at);
        EXPECT_TRUE(doc.boxes.IsEmpty());
        EXPECT_EQ(Records(), 0);
        EXPECT_EQ(doc.name_counter, 0);
    }
    // The sheet's own edge still takes a box.
    Make(ID_TOOL_ENTITY, {width, height});
    // Only the clicked corner has to lie on the sheet: this box starts at the far corner and
    // reaches beyond it.
    EXPECT_EQ(doc.boxes.GetSize(), 1);
}

// The counter moves on by one for each generated name and steps over names in use. With Entity2
// taken the numbers are 1, then 3 instead of 2, then 4. Defined types use the entity word, and the
// kinds share the number, so the third box is Entity3 after Construct2.
TEST_F(CreationToolsTest, GeneratedNamesShareOneCounterAndSkipUsedNames)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> used;
        std::vector<int> tools;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"three entities",
         {},
         {ID_TOOL_ENTITY, ID_TOOL_ENTITY, ID_TOOL_ENTITY},
         {"Entity1", "Entity2", "Entity3"}},
        {"Entity2 is taken",
         {"Entity2"},
         {ID_TOOL_ENTITY, ID_TOOL_ENTITY, ID_TOOL_ENTITY},
         {"Entity1", "Entity3", "Entity4"}},
        {"kinds share the counter",
         {},
         {ID_TOOL_ENTITY, ID_TOOL_CONSTRUCT, ID_TOOL_DEFINED_TYPE},
         {"Entity1", "Construct2", "Entity3"}},
        {"other kinds take no number",
         {},
         {ID_TOOL_ENTITY, ID_TOOL_SIMPLE, ID_TOOL_NOTE, ID_TOOL_PAGE_REF, ID_TOOL_ENTITY},
         {"Entity1", "", "", "", "Entity2"}},
    };
    for (const Case &c : cases) {
        // A new editor per case starts the counter over.
        Editor fresh;
        // Boxes of an opened file that carry the names.
        for (const std::string &name : c.used) {
            fresh.diagram.Entity(name, 1);
            fresh.doc.used_names.push_back(name);
        }
        std::vector<std::string> names;
        int x = 100;
        for (int id : c.tools) {
            const CBaseRect &box = MakeBox(fresh, id, {x, 100});
            // A step of 300 keeps the boxes apart, the widest being 250.
            x += 300;
            // Simple types, notes and page references are reduced to an empty string here,
            // whatever name they carry, to match the expected lists.
            names.push_back(box.kind == 'a' || box.kind == 'd' || box.kind == 'c' ? box.name : "");
        }
        EXPECT_EQ(names, c.expected) << c.name;
        // The list must hold the names of the opened file first and then the generated ones in the
        // order they were made.
        std::vector<std::string> used = c.used;
        for (const std::string &name : c.expected)
            if (!name.empty())
                used.push_back(name);
        EXPECT_EQ(fresh.doc.used_names, used) << c.name;
    }
}

// max_eid is the next identifier to give out: the entities take 40 and 41 and leave it at 42. The
// defined type in between takes none.
TEST_F(CreationToolsTest, EntitiesTakeTheNextIdentifierAndDefinedTypesKeepTheirOwn)
{
    doc.max_eid = 40;
    CEntity &first = MakeEntity(left_box);
    auto &type = static_cast<CEntity &>(Make(ID_TOOL_DEFINED_TYPE, right_box));
    CEntity &second = MakeEntity(lower_box);
    EXPECT_EQ(first.id, 40);
    // The expected value comes from a newly built defined type, so the test does not fix the
    // number itself.
    EXPECT_EQ(type.id, CEntity(&view, true).id);
    EXPECT_EQ(second.id, 41);
    EXPECT_EQ(doc.max_eid, 42);

    // Undo leaves the counter advanced.
    editor.Undo();
    // The entity undone had 41, and the new one gets 42, so an identifier is not given out a
    // second time.
    EXPECT_EQ(MakeEntity(lower_box).id, 42);
}

// Follows one line through its whole life. Until a box accepts the end, the line belongs to the
// view alone: the document has no line and no record, though the entity already lists the new
// name.
TEST_F(CreationToolsTest, AnAttributeLineIsDrawnPointByPointAndEnteredWhenFinished)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    doc.max_eid = 50;
    // The line takes its position from this counter and moves it on, so 3 becomes its position and
    // the counter ends at 4.
    a.normal_max = 3;
    const int records = Records();

    editor.Run(ID_TOOL_MANDATORY_ATTR);
    editor.Click(RightSide(a));
    ASSERT_NE(view.line_in_progress, nullptr);
    EXPECT_EQ(view.tool, TOOL_MANDATORY_ATTR);
    EXPECT_TRUE(doc.lines.IsEmpty());
    EXPECT_EQ(view.line_in_progress->name, "Name1");
    EXPECT_EQ(a.attr_names, (std::vector<std::string>{"Name1"}));
    editor.Click({600, 250});
    editor.Click({600, 400});
    // The last fixed point is where the next segment starts.
    EXPECT_EQ(view.anchor_point, (CPoint{600, 400}));
    EXPECT_EQ(Records(), records);
    editor.Click(LeftSide(b));

    EXPECT_EQ(view.line_in_progress, nullptr);
    EXPECT_EQ(view.tool, TOOL_NONE);
    ASSERT_EQ(doc.lines.GetSize(), 1);
    auto &line = static_cast<CNormal &>(*doc.lines[0]);
    // The clicks at 398 and 1002 were moved to the box edges at 400 and 1000, while the two bends
    // stay exactly where they were clicked.
    EXPECT_EQ(line.points, (std::vector<CPoint>{{400, 250}, {600, 250}, {600, 400}, {1000, 250}}));
    EXPECT_EQ(line.start_rect, &a);
    EXPECT_EQ(line.end_rect, &b);
    EXPECT_FALSE(line.optional_rel);
    EXPECT_TRUE(line.is_name_on);
    EXPECT_EQ(line.id, 50);
    EXPECT_EQ(doc.max_eid, 51);
    EXPECT_EQ(line.my_pos, 3);
    EXPECT_EQ(a.normal_max, 4);
    EXPECT_TRUE(a.attached_lines.Contains(&line));
    EXPECT_TRUE(b.attached_lines.Contains(&line));
    // Four clicks make one undo step, recorded when the line is finished.
    ASSERT_EQ(Records(), records + 1);
    EXPECT_EQ(TopRecord().obj_kind, UNDO_LINE);
    EXPECT_EQ(TopRecord().action, ACTION_CREATED);
    EXPECT_EQ(TopRecord().Line(), &line);

    editor.Undo();
    EXPECT_TRUE(doc.lines.IsEmpty());
    EXPECT_TRUE(a.attached_lines.IsEmpty());
    EXPECT_TRUE(b.attached_lines.IsEmpty());
    // Undoing a finished line frees its name again, unlike cancelling one that is still being
    // drawn.
    EXPECT_TRUE(a.attr_names.empty());
}

TEST_F(CreationToolsTest, InOrthogonalModeTheFinishedLineIsStraightened)
{
    // This inner flag overrides the fixture's, which holds the mode off.
    FlagScope on{orthogonal_mode, true};
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(lower_box);
    // The clicks are slightly askew, 250 to 260 and 700 to 710, so the line passes only if the
    // finishing step straightens it.
    Draw(ID_TOOL_OPTIONAL_ATTR, {RightSide(a), {700, 260}, {710, 840}, LeftSide(b)});
    ASSERT_EQ(doc.lines.GetSize(), 1);
    const CConnector &line = *doc.lines[0];
    EXPECT_TRUE(static_cast<const CNormal &>(line).optional_rel);
    // Starts at 1 because each round looks back at the previous point. A segment is straight when
    // its ends share x or y.
    for (std::size_t i = 1; i < line.points.size(); ++i)
        EXPECT_TRUE(line.points[i].x == line.points[i - 1].x || line.points[i].y == line.points[i - 1].y)
            << "segment " << i;
}

// The last click, at (300, 202), is just inside the top edge of the box the line started from.
// Being both start and end must not enter the line twice, or one Undo would leave an entry behind.
TEST_F(CreationToolsTest, ALineFromAnEntityToItselfIsEnteredOnceInItsList)
{
    CEntity &a = MakeEntity(left_box);
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), {600, 250}, {600, 100}, {300, 100}, {300, 202}});
    ASSERT_EQ(doc.lines.GetSize(), 1);
    EXPECT_EQ(doc.lines[0]->start_rect, &a);
    EXPECT_EQ(doc.lines[0]->end_rect, &a);
    EXPECT_EQ(a.attached_lines.GetSize(), 1);
    editor.Undo();
    EXPECT_TRUE(a.attached_lines.IsEmpty());
}

// The start is checked at the press: a refused box begins no line and ends the tool at once, so
// the click on the other box belongs to the pointer. This differs from a refused end, which keeps
// the line going.
TEST_F(CreationToolsTest, LinesDoNotStartWhereTheyMayNot)
{
    struct Case
    {
        const char *name;
        int tool_id;
        int box_tool_id;
        bool line_first; // the box already has a line that starts at it
        bool select;     // a constructed type made a SELECT
    };
    const Case cases[] = {
        {"inheritance from a SELECT", ID_TOOL_INHERIT, ID_TOOL_CONSTRUCT, false, true},
        {"inheritance from a defined type", ID_TOOL_INHERIT, ID_TOOL_DEFINED_TYPE, false, false},
        {"attribute from a simple type", ID_TOOL_MANDATORY_ATTR, ID_TOOL_SIMPLE, false, false},
        {"inheritance from a simple type", ID_TOOL_INHERIT, ID_TOOL_SIMPLE, false, false},
        {"attribute from a note", ID_TOOL_OPTIONAL_ATTR, ID_TOOL_NOTE, false, false},
        {"attribute from an ENUMERATION", ID_TOOL_MANDATORY_ATTR, ID_TOOL_CONSTRUCT, false, false},
        {"second line from a defined type", ID_TOOL_MANDATORY_ATTR, ID_TOOL_DEFINED_TYPE, true, false},
        {"second line at a page reference", ID_TOOL_MANDATORY_ATTR, ID_TOOL_PAGE_REF, true, false},
    };
    for (const Case &c : cases) {
        Editor fresh;
        CBaseRect &box = MakeBox(fresh, c.box_tool_id, left_box);
        // The construct tool makes an ENUMERATION, with type false. Setting it to true gives the
        // SELECT that one of the cases needs.
        if (c.select)
            static_cast<CConstruct &>(box).type = true;
        CBaseRect &other = MakeBox(fresh, ID_TOOL_ENTITY, right_box);
        // Draws a real line away from the box first, so that the start under test would be its
        // second.
        if (c.line_first) {
            fresh.Run(ID_TOOL_MANDATORY_ATTR);
            fresh.Click(RightSide(box));
            fresh.Click(LeftSide(other));
            ASSERT_EQ(fresh.doc.lines.GetSize(), 1) << c.name;
        }
        const int lines = fresh.doc.lines.GetSize();

        fresh.Run(c.tool_id);
        // The press is sent alone to show that no line exists even before the release.
        fresh.Press(RightSide(box));
        EXPECT_EQ(fresh.view.line_in_progress, nullptr) << c.name;
        fresh.Release(RightSide(box));
        EXPECT_EQ(fresh.view.tool, TOOL_NONE) << c.name;
        fresh.Click(LeftSide(other));
        EXPECT_EQ(fresh.doc.lines.GetSize(), lines) << c.name;
    }
}

// An unsuitable box is neither an end nor a bend. The line keeps its single point and its tool,
// the document does not change, and the next suitable box finishes it.
TEST_F(CreationToolsTest, AnEndThatIsRefusedKeepsTheLineInProgressForAnotherBox)
{
    struct Case
    {
        const char *name;
        int tool_id;
        int start_tool_id;
        int end_tool_id;
        bool end_has_line;
    };
    const Case cases[] = {
        {"attribute to a note", ID_TOOL_MANDATORY_ATTR, ID_TOOL_ENTITY, ID_TOOL_NOTE, false},
        {"inheritance to a simple type", ID_TOOL_INHERIT, ID_TOOL_ENTITY, ID_TOOL_SIMPLE, false},
        {"inheritance to a SELECT", ID_TOOL_INHERIT, ID_TOOL_ENTITY, ID_TOOL_CONSTRUCT, false},
        {"inheritance to a defined type", ID_TOOL_INHERIT, ID_TOOL_ENTITY, ID_TOOL_DEFINED_TYPE, false},
        {"a page reference that has its line", ID_TOOL_MANDATORY_ATTR, ID_TOOL_ENTITY, ID_TOOL_PAGE_REF,
         true},
        {"a simple type that has its line", ID_TOOL_MANDATORY_ATTR, ID_TOOL_ENTITY, ID_TOOL_SIMPLE, true},
        {"page reference to page reference", ID_TOOL_MANDATORY_ATTR, ID_TOOL_PAGE_REF, ID_TOOL_PAGE_REF,
         false},
    };
    for (const Case &c : cases) {
        Editor fresh;
        auto make = [&fresh](int id, CPoint at) -> CBaseRect & { return MakeBox(fresh, id, at); };
        CBaseRect &start = make(c.start_tool_id, left_box);
        CBaseRect &end = make(c.end_tool_id, right_box);
        // An entity takes the end of both kinds of line, so one fallback serves all the cases.
        CEntity &fallback = static_cast<CEntity &>(make(ID_TOOL_ENTITY, lower_box));
        // The feeder fills the one place such a box has for a line. It stands lower down, and its
        // line comes in on the right, away from the side clicked below.
        if (c.end_has_line) {
            CBaseRect &feeder = make(ID_TOOL_ENTITY, {1000, 1400});
            fresh.Run(ID_TOOL_MANDATORY_ATTR);
            fresh.Click(RightSide(feeder));
            fresh.Click(RightSide(end));
            ASSERT_EQ(fresh.doc.lines.GetSize(), 1) << c.name;
        }
        const int lines = fresh.doc.lines.GetSize();
        const int records = fresh.doc.undo_list.GetSize();

        fresh.Run(c.tool_id);
        fresh.Click(RightSide(start));
        ASSERT_NE(fresh.view.line_in_progress, nullptr) << c.name;
        fresh.Click(LeftSide(end));
        EXPECT_NE(fresh.view.line_in_progress, nullptr) << c.name;
        // One point means that the start is there and the refused click added nothing.
        EXPECT_EQ(fresh.view.line_in_progress->points.size(), 1u) << c.name;
        EXPECT_EQ(fresh.doc.lines.GetSize(), lines) << c.name;
        EXPECT_EQ(fresh.doc.undo_list.GetSize(), records) << c.name;

        // The same line still ends on a box that takes it.
        fresh.Click(LeftSide(fallback));
        EXPECT_EQ(fresh.view.line_in_progress, nullptr) << c.name;
        ASSERT_EQ(fresh.doc.lines.GetSize(), lines + 1) << c.name;
        // The count taken beforehand is the index of the line added after it.
        EXPECT_EQ(fresh.doc.lines[lines]->end_rect, &fallback) << c.name;
    }
}

// Cancelling drops the line without a trace in the document or the undo list, but the name it was
// given stays with the entity. The next line is therefore Name2.
TEST_F(CreationToolsTest, TheRightButtonCancelsTheLineBeingDrawnAndKeepsItsName)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    const int records = Records();
    editor.Run(ID_TOOL_MANDATORY_ATTR);
    editor.Click(RightSide(a));
    editor.Click({600, 250});
    editor.RightClick({600, 400});
    EXPECT_EQ(view.line_in_progress, nullptr);
    EXPECT_EQ(view.tool, TOOL_NONE);
    EXPECT_EQ(view.cursor, ViewCursor::Arrow);
    EXPECT_TRUE(doc.lines.IsEmpty());
    EXPECT_TRUE(a.attached_lines.IsEmpty());
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(a.attr_names, (std::vector<std::string>{"Name1"}));

    // The next line takes the next name; a click on a box is the pointer's.
    editor.Click(LeftSide(b));
    EXPECT_TRUE(doc.lines.IsEmpty());
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), LeftSide(b)});
    ASSERT_EQ(doc.lines.GetSize(), 1);
    EXPECT_EQ(doc.lines[0]->name, "Name2");
}

TEST_F(CreationToolsTest, TheRightButtonEndsEveryOtherTool)
{
    for (const ToolCase &c : tool_cases) {
        editor.Run(c.id);
        // This point is far from everything, so the click can do nothing but end the tool.
        editor.RightClick({5000, 3000});
        EXPECT_EQ(view.tool, TOOL_NONE) << c.name;
        EXPECT_EQ(view.cursor, ViewCursor::Arrow) << c.name;
    }
    EXPECT_TRUE(doc.boxes.IsEmpty());
}

// An attribute line that starts at a page reference makes it a target, and one that ends there
// makes it an arriving reference. For inheritance the start gives the opposite role: the reference
// becomes an arriving one.
TEST_F(CreationToolsTest, PageReferencesTakeTheirRoleFromTheLine)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(lower_box);
    auto &from = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, right_box));
    auto &to = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, {200, 800}));
    auto &super = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, {200, 1400}));
    const int eid = doc.max_eid;

    Draw(ID_TOOL_MANDATORY_ATTR, {LeftSide(from), RightSide(b)});
    const auto &out = static_cast<const CNormal &>(*LastLine());
    EXPECT_EQ(from.is_target, 1);
    EXPECT_FALSE(out.is_name_on);
    EXPECT_TRUE(doc.ref_targets.Contains(&from));
    // A line that continues from a page reference is no attribute of its own: it has no visible
    // name and identifier 0, and takes nothing from the counter.
    EXPECT_EQ(out.id, 0);
    EXPECT_EQ(doc.max_eid, eid);

    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), RightSide(to)});
    EXPECT_EQ(to.is_target, 0);
    EXPECT_FALSE(doc.ref_targets.Contains(&to));

    b.inherit_max = 2;
    Draw(ID_TOOL_INHERIT, {RightSide(super), RightSide(b)});
    EXPECT_EQ(super.is_target, 0);
    // The position comes from the entity at the end of the inheritance line, whose counter goes
    // from 2 to 3.
    EXPECT_EQ(LastLine()->my_pos, 2);
    EXPECT_EQ(b.inherit_max, 3);
    EXPECT_EQ(LastLine()->id, 0);
}

// A reference at the end has no such counter to count with, so the position stays 0, and the
// entity at the start is not counted either. The reference becomes the target.
TEST_F(CreationToolsTest, AnInheritanceLineToAPageReferenceKeepsPositionZero)
{
    CEntity &a = MakeEntity(left_box);
    auto &reference = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, right_box));
    Draw(ID_TOOL_INHERIT, {RightSide(a), LeftSide(reference)});
    ASSERT_NE(LastLine(), nullptr);
    EXPECT_EQ(reference.is_target, 1);
    EXPECT_EQ(LastLine()->my_pos, 0);
    EXPECT_EQ(a.inherit_max, 0);
}

TEST_F(CreationToolsTest, AnAttributeOfASelectIsUnnamedAndHasNoIdentifier)
{
    auto &select = static_cast<CConstruct &>(Make(ID_TOOL_CONSTRUCT, left_box));
    // Without this the construct would be an ENUMERATION, from which no attribute can start.
    select.type = true;
    CEntity &b = MakeEntity(right_box);
    const int eid = doc.max_eid;
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(select), LeftSide(b)});
    ASSERT_EQ(doc.lines.GetSize(), 1);
    const auto &line = static_cast<const CNormal &>(*doc.lines[0]);
    EXPECT_FALSE(line.is_name_on);
    // The name must be the one a new line has before anything is generated, so it is compared with
    // a line built here.
    EXPECT_EQ(line.name, CNormal(&view, false).name);
    EXPECT_EQ(line.id, 0);
    EXPECT_EQ(doc.max_eid, eid);
}

// Laying out after each line must end with the same picture as a single layout of the finished
// diagram. The result may not depend on how often the layout has run.
TEST_F(CreationToolsTest, AutomaticDistributionLaysOutTheStartBoxAsItsOwnCommandDoes)
{
    auto draw = [](Editor &e) {
        for (CPoint corner : {left_box, CPoint{1000, 100}, CPoint{1000, 600}})
            MakeBox(e, ID_TOOL_ENTITY, corner);
        CBaseRect &a = *e.doc.boxes[0];
        for (int i : {1, 2}) {
            e.Run(ID_TOOL_MANDATORY_ATTR);
            // The lines leave 10 and 20 below the top of the box, which is uneven enough for the
            // layout to have something to do.
            e.Click({a.Right() - 2, a.Top() + 10 * i});
            e.Click(LeftSide(*e.doc.boxes[i]));
        }
    };
    Editor plain;
    draw(plain);
    // Laid out once per line, as the finishing step does it.
    Editor distributed;
    {
        FlagScope on{auto_distribute, true};
        draw(distributed);
    }
    plain.doc.boxes[0]->DistributeLines(DISTRIBUTE_BOTH);
    // The boxes are compared as well, in case the layout moves one of them and not just the ends
    // of its lines.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(distributed.doc.boxes[i]->point, plain.doc.boxes[i]->point) << i;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(distributed.doc.lines[i]->points, plain.doc.lines[i]->points) << i;
}

// The entities are member initialisers and thus made while the fixture is constructed, in
// declaration order. SetUp draws the trunk afterwards, so it is the newest undo step when a test
// begins.
class OneofTest : public CreationToolsTest
{
protected:
    void SetUp() override
    {
        // The trunk runs from the supertype's right side down and right to
        // the first subtype: four points, its bends at (700, 250) and (700, 850).
        Draw(ID_TOOL_INHERIT, {RightSide(super), {700, 250}, {700, 850}, LeftSide(first)});
        // Without a line the index on the next statement would be out of range.
        ASSERT_EQ(doc.lines.GetSize(), 1);
        trunk = static_cast<CInherit *>(doc.lines[0]);
    }

    CEntity &super = MakeEntity(left_box);
    CEntity &first = MakeEntity(lower_box);
    CEntity &second = MakeEntity({1000, 1400});
    CEntity &third = MakeEntity({1000, 2000});
    CInherit *trunk = nullptr;
};

// The click at (700, 500) is in the middle of the trunk's long vertical part, but the branch
// begins at the bend above it, (700, 250), which is point 1 of the trunk.
TEST_F(OneofTest, ABranchStartsAtTheTrunksFirstBendAndHangsOffTheTrunk)
{
    Draw(ID_TOOL_ONEOF, {{700, 500}});
    ASSERT_NE(view.line_in_progress, nullptr);
    EXPECT_EQ(view.line_in_progress->points, (std::vector<CPoint>{{700, 250}}));
    editor.Click({700, 1450});
    editor.Click(LeftSide(second));
    EXPECT_EQ(view.tool, TOOL_NONE);
    ASSERT_EQ(doc.lines.GetSize(), 2);
    auto *branch = static_cast<CInherit *>(doc.lines[1]);
    EXPECT_EQ(branch->parent, trunk);
    EXPECT_EQ(branch->start_point_index, 1);
    EXPECT_EQ(branch->points, (std::vector<CPoint>{{700, 250}, {700, 1450}, {1000, 1450}}));
    EXPECT_EQ(branch->start_rect, &super);
    EXPECT_EQ(branch->end_rect, &second);
    EXPECT_TRUE(branch->normal);
    EXPECT_TRUE(trunk->normal);
    EXPECT_EQ(trunk->branches.GetSize(), 1);
    // The branch names the supertype as its start box, yet the supertype does not list it. It is
    // reached through the trunk's branches, while the subtype at its end lists it as usual.
    EXPECT_FALSE(super.attached_lines.Contains(branch));
    EXPECT_TRUE(second.attached_lines.Contains(branch));
    EXPECT_EQ(branch->my_pos, 0);
    EXPECT_EQ(second.inherit_max, 1);
    EXPECT_EQ(TopRecord().Line(), branch);

    // A click on the branch starts the next one where the branch leaves the
    // trunk, and it joins the same group.
    Draw(ID_TOOL_ONEOF, {{850, 1450}, LeftSide(third)});
    ASSERT_EQ(doc.lines.GetSize(), 3);
    auto *next = static_cast<CInherit *>(doc.lines[2]);
    // The parent is the trunk and not the branch that was clicked, so a group stays one level
    // deep.
    EXPECT_EQ(next->parent, trunk);
    EXPECT_EQ(next->start_point_index, 1);
    EXPECT_EQ(next->points.front(), (CPoint{700, 250}));
    EXPECT_EQ(trunk->branches.GetSize(), 2);

    // Undo takes the branches out of the group again.
    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(trunk->branches.IsEmpty());
    EXPECT_EQ(doc.lines.GetSize(), 1);
}

// The three refused boxes are the trunk's own end, the end of an existing branch and the
// supertype. Each refusal leaves the branch in progress, and so the same gesture can still end on
// the third subtype.
TEST_F(OneofTest, EachSubtypeOccursOnceInAGroupAndTheSupertypeIsNoneOfThem)
{
    Draw(ID_TOOL_ONEOF, {{700, 500}, LeftSide(second)});
    ASSERT_EQ(trunk->branches.GetSize(), 1);
    editor.Run(ID_TOOL_ONEOF);
    editor.Click({700, 500});
    for (const CEntity *refused : {&first, &second, &super}) {
        editor.Click(refused == &super ? RightSide(*refused) : LeftSide(*refused));
        EXPECT_NE(view.line_in_progress, nullptr) << refused->name;
    }
    EXPECT_EQ(doc.lines.GetSize(), 2);
    editor.Click(LeftSide(third));
    EXPECT_EQ(trunk->branches.GetSize(), 2);
}

TEST_F(OneofTest, AClickOnATwoPointLineOrBesideEveryLineStartsNoBranch)
{
    Draw(ID_TOOL_INHERIT, {RightSide(second), LeftSide(third)});
    const CConnector &straight = *LastLine();
    // A branch begins at the first bend of its trunk, and a line of two points has no bend.
    ASSERT_EQ(straight.points.size(), 2u);
    const CPoint on_it{(straight.points[0].x + straight.points[1].x) / 2, straight.points[0].y};
    for (CPoint at : {on_it, CPoint{3000, 3000}}) {
        editor.Run(ID_TOOL_ONEOF);
        editor.Click(at);
        EXPECT_EQ(view.line_in_progress, nullptr);
        EXPECT_EQ(view.tool, TOOL_NONE);
    }
}

TEST_F(OneofTest, TheGestureAfterTheMessageOfAPointThatCannotGoIsTheViewsAgain)
{
    Draw(ID_TOOL_ONEOF, {{700, 500}, LeftSide(second)});
    editor.Run(ID_TOOL_DELETE_NODE);
    // The branch starts at the trunk's first bend: the message box takes the
    // release of this press.
    editor.Press({700, 250});
    ASSERT_EQ(ui.messages.size(), 1u);
    // The trunk keeps all four points, because the branch's start depends on the one that was
    // clicked.
    EXPECT_EQ(trunk->points.size(), 4u);

    editor.Run(ID_TOOL_ADD_NODE);
    editor.MoveTo({700, 600}, false);
    EXPECT_EQ(view.cursor, ViewCursor::AddNodeOnLine);
    editor.Click({700, 600});
    // The new gesture works normally and adds one node to the four, so nothing of the interrupted
    // gesture is left over.
    EXPECT_EQ(trunk->points.size(), 5u);
}

// The branch in progress refers to the trunk. When Undo takes the trunk away the branch has to go
// with it, and the following click on a box finishes nothing.
TEST_F(OneofTest, ABranchWhoseTrunkLeavesWhileItIsDrawnIsDropped)
{
    editor.Run(ID_TOOL_ONEOF);
    editor.Click({700, 500});
    ASSERT_NE(view.line_in_progress, nullptr);
    editor.Undo(); // the trunk's creation
    EXPECT_EQ(view.line_in_progress, nullptr);
    editor.Click(LeftSide(second));
    EXPECT_TRUE(doc.lines.IsEmpty());
}

// Both ways of depending on the old diagram are tried: a line that starts at a box and a branch
// that starts at another line.
TEST_F(CreationToolsTest, TheWindowPaintedWhileAnotherFileIsReadDrawsNoLineOfTheOldDiagram)
{
    // An open empties the document first, then reads the file while its
    // progress dialog lets the window paint.
    for (int tool_id : {ID_TOOL_MANDATORY_ATTR, ID_TOOL_ONEOF}) {
        CEntity &super = MakeEntity(left_box);
        CEntity &sub = MakeEntity(lower_box);
        Draw(ID_TOOL_INHERIT, {RightSide(super), {700, 250}, {700, 850}, LeftSide(sub)});
        // The second click fixes a bend at (1500, 1500), which gives the drawing a point that can
        // be searched for.
        Draw(tool_id, {tool_id == ID_TOOL_ONEOF ? CPoint{700, 500} : RightSide(sub), {1500, 1500}});
        ASSERT_NE(view.line_in_progress, nullptr) << tool_id;

        // The contents go without any mouse event in between, so the view must have let go of its
        // line by the time it paints.
        doc.DeleteContents();
        RecordingSurface surface;
        view.DrawDiagram(surface);
        EXPECT_EQ(view.line_in_progress, nullptr) << tool_id;
        // The surface gets y with its sign reversed, so the bend at y = 1500 would appear as
        // -1500.
        EXPECT_EQ(std::ranges::count(surface.calls, "LineTo(1500,-1500)"), 0) << tool_id;
    }
}

// Undo removes the newest box first. Losing a box the line does not touch keeps the line, and
// losing the box it starts from drops it.
TEST_F(CreationToolsTest, ALineWhoseStartBoxLeavesWhileItIsDrawnIsDropped)
{
    CEntity &a = MakeEntity(left_box);
    MakeEntity(right_box);
    editor.Run(ID_TOOL_MANDATORY_ATTR);
    editor.Click(RightSide(a));
    ASSERT_NE(view.line_in_progress, nullptr);
    editor.Undo(); // the other box's creation
    EXPECT_NE(view.line_in_progress, nullptr);
    editor.Undo(); // the start box's
    EXPECT_EQ(view.line_in_progress, nullptr);
}

TEST_F(CreationToolsTest, TheFeedbackSegmentFollowsTheMouseFromTheLastFixedPoint)
{
    CEntity &a = MakeEntity(left_box);
    editor.Run(ID_TOOL_MANDATORY_ATTR);
    editor.Click(RightSide(a));
    editor.Click({600, 250});
    editor.MoveTo({650, 420}, false);
    EXPECT_EQ(view.last_point, (CPoint{650, 420}));
    RecordingSurface surface;
    view.DrawDiagram(surface);
    // The three calls must follow one another directly: the pen is selected, then the segment runs
    // from the last fixed point (600, 250) to the mouse at (650, 420).
    const auto feedback = std::ranges::search(surface.calls, std::vector<std::string>{
                                                                 "SelectPen(solid,1,#004000,cosmetic)",
                                                                 "MoveTo(600,-250)",
                                                                 "LineTo(650,-420)",
                                                             });
    EXPECT_FALSE(feedback.empty());

    // Without a tool (a zoom command ended it) the line stays but has no
    // segment following the mouse.
    view.tool = TOOL_NONE;
    RecordingSurface plain;
    view.DrawDiagram(plain);
    EXPECT_EQ(std::ranges::count(plain.calls, "LineTo(650,-420)"), 0);
}

// The start and one bend make 2 points. If both clicks of the pair counted, there would be 3, two
// of them at the same place.
TEST_F(CreationToolsTest, ADoubleClickWhileALineIsDrawnAddsOneBend)
{
    CEntity &a = MakeEntity(left_box);
    editor.Run(ID_TOOL_MANDATORY_ATTR);
    editor.Click(RightSide(a));
    editor.DoubleClick({600, 250});
    ASSERT_NE(view.line_in_progress, nullptr);
    EXPECT_EQ(view.line_in_progress->points.size(), 2u);
    EXPECT_EQ(view.tool, TOOL_MANDATORY_ATTR);
}

// The lower box is at y = 550, so that its middle is at 600 and the last segment runs level. The
// line has the points (400, 250), (700, 250), (700, 600) and (1000, 600).
class NodeToolsTest : public CreationToolsTest
{
protected:
    void SetUp() override
    {
        Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), {700, 250}, {700, 600}, LeftSide(b)});
        ASSERT_EQ(doc.lines.GetSize(), 1);
        line = doc.lines[0];
        // Taken after the drawing, so the tests count just their own steps.
        records = Records();
    }

    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity({1000, 550});
    CConnector *line = nullptr;
    int records = 0;
};

// The click is 2 units below the first segment. The node goes to the clicked point and not onto
// the old line, and becomes point 1, between the two ends of that segment.
TEST_F(NodeToolsTest, AddNodeInsertsWhereTheLineIsClickedAndUndoTakesItOut)
{
    const std::vector<CPoint> before = line->points;
    Draw(ID_TOOL_ADD_NODE, {{550, 252}});
    EXPECT_EQ(view.tool, TOOL_NONE);
    EXPECT_EQ(line->points,
              (std::vector<CPoint>{{400, 250}, {550, 252}, {700, 250}, {700, 600}, {1000, 600}}));
    ASSERT_EQ(Records(), records + 1);
    EXPECT_EQ(TopRecord().obj_kind, UNDO_NODE_ADDED);
    EXPECT_EQ(TopRecord().action, ACTION_NODE);
    // The record keeps the index and the position, which Undo and the checks below rely on to find
    // the node.
    EXPECT_EQ(TopRecord().node_index, 1);
    EXPECT_EQ(TopRecord().node_x, 550);
    EXPECT_EQ(TopRecord().node_y, 252);
    editor.Undo();
    EXPECT_EQ(line->points, before);
}

// Both tools end after a miss, so a person has to choose the tool again, and the miss costs no
// undo step.
TEST_F(NodeToolsTest, AClickOffEveryLineChangesNothingAndRecordsNothing)
{
    for (int id : {ID_TOOL_ADD_NODE, ID_TOOL_DELETE_NODE}) {
        const std::vector<CPoint> before = line->points;
        Draw(id, {{3000, 3000}});
        EXPECT_EQ(view.tool, TOOL_NONE) << id;
        EXPECT_EQ(line->points, before) << id;
        EXPECT_EQ(Records(), records) << id;
    }
}

TEST_F(NodeToolsTest, DeleteNodeTakesAnInnerNodeAndUndoPutsItBack)
{
    const std::vector<CPoint> before = line->points;
    // The click is 2 units off the node in each direction, so a near hit counts. The node found is
    // point 2.
    Draw(ID_TOOL_DELETE_NODE, {{702, 598}});
    EXPECT_EQ(line->points, (std::vector<CPoint>{{400, 250}, {700, 250}, {1000, 600}}));
    ASSERT_EQ(Records(), records + 1);
    EXPECT_EQ(TopRecord().obj_kind, UNDO_NODE_DELETED);
    EXPECT_EQ(TopRecord().node_index, 2);
    // This record holds the complete points from before the deletion, so Undo can restore the line
    // as a whole.
    EXPECT_EQ(TopRecord().old_points, before);
    editor.Undo();
    EXPECT_EQ(line->points, before);
}

// The ends hold the line to its boxes. The click is exactly on point 0, and still nothing is
// removed or recorded.
TEST_F(NodeToolsTest, AnEndPointIsNotDeletedAndLeavesNoRecord)
{
    const std::vector<CPoint> before = line->points;
    Draw(ID_TOOL_DELETE_NODE, {{400, 250}});
    EXPECT_EQ(line->points, before);
    EXPECT_EQ(Records(), records);
}

TEST_F(NodeToolsTest, TheCursorSaysWhatAClickWouldDo)
{
    struct Case
    {
        int id;
        CPoint at;
        ViewCursor cursor;
    };
    // For adding, 3 units off the line still counts and 150 does not. For deleting, the mouse must
    // be at an inner node: an end point and a spot in the middle of a segment both keep the plain
    // cursor.
    const Case cases[] = {
        {ID_TOOL_ADD_NODE, {550, 253}, ViewCursor::AddNodeOnLine},
        {ID_TOOL_ADD_NODE, {550, 400}, ViewCursor::AddNode},
        {ID_TOOL_DELETE_NODE, {700, 250}, ViewCursor::DeleteNodeOnNode},
        {ID_TOOL_DELETE_NODE, {400, 250}, ViewCursor::DeleteNode},
        {ID_TOOL_DELETE_NODE, {550, 250}, ViewCursor::DeleteNode},
    };
    for (const Case &c : cases) {
        editor.Run(c.id);
        editor.MoveTo(c.at, false);
        EXPECT_EQ(view.cursor, c.cursor) << c.at.x << "," << c.at.y;
        // Ends the tool before the next row. Otherwise a second row with the same command would
        // switch the tool off instead of choosing it.
        editor.RightClick(c.at);
    }
}

TEST_F(CreationToolsTest, SplitCutsALineIntoAPairOfPageReferencesAndJoinMendsIt)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), LeftSide(b)});
    CConnector &line = *doc.lines[0];
    const int records = Records();

    // The arriving reference starts at the click, x = 700, and is centred on it, 251 - 25 = 226.
    // The continuing one follows after its width and a gap of 10, 700 + 200 + 10 = 910.
    Draw(ID_TOOL_RESTORE_LINK, {{700, 251}});
    EXPECT_EQ(view.tool, TOOL_NONE);
    ASSERT_EQ(doc.boxes.GetSize(), 4);
    // The target is appended before the arriving reference, which is why the indexes run against
    // the reading direction.
    auto &continuing = static_cast<CComposit &>(*doc.boxes[2]);
    auto &arriving = static_cast<CComposit &>(*doc.boxes[3]);
    EXPECT_EQ(arriving.point, (CPoint{700, 226}));
    EXPECT_EQ(continuing.point, (CPoint{910, 226}));
    EXPECT_EQ(arriving.is_target, 0);
    EXPECT_EQ(continuing.is_target, 1);
    EXPECT_EQ(arriving.ref_to, &continuing);
    EXPECT_TRUE(continuing.refs_from.Contains(&arriving));
    EXPECT_TRUE(doc.ref_targets.Contains(&continuing));
    EXPECT_EQ(line.end_rect, &arriving);
    EXPECT_EQ(line.points.back(), (CPoint{700, 251}));
    ASSERT_EQ(doc.lines.GetSize(), 2);
    const auto &rest = static_cast<const CNormal &>(*doc.lines[1]);
    EXPECT_EQ(rest.start_rect, &continuing);
    EXPECT_EQ(rest.end_rect, &b);
    EXPECT_FALSE(rest.is_name_on);
    // The second part starts at the right edge of the continuing reference, 910 + 200 = 1110, and
    // keeps the old end point at the entity.
    EXPECT_EQ(rest.points, (std::vector<CPoint>{{1110, 251}, {1000, 250}}));
    EXPECT_FALSE(b.attached_lines.Contains(&line));
    // Neither the split nor the join adds a step to the undo list.
    EXPECT_EQ(Records(), records);

    // The point lies in the arriving reference, which covers x 700 to 900 and y 226 to 276.
    Draw(ID_TOOL_BREAK_LINK, {{800, 240}});
    EXPECT_EQ(view.tool, TOOL_NONE);
    // The original line takes over the end box and end point of the second part and is listed at
    // the entity again.
    EXPECT_EQ(line.end_rect, &b);
    EXPECT_EQ(line.points.back(), (CPoint{1000, 250}));
    EXPECT_TRUE(b.attached_lines.Contains(&line));
    EXPECT_FALSE(doc.boxes.Contains(&arriving));
    EXPECT_TRUE(continuing.refs_from.IsEmpty());
    // Only the arriving reference goes. The continuing one stays with its own line, so the
    // document still has two lines.
    EXPECT_TRUE(doc.boxes.Contains(&continuing));
    EXPECT_EQ(doc.lines.GetSize(), 2);
    EXPECT_EQ(Records(), records);
}

// The line runs from x = 1000 to 400. The arriving reference again covers 700 to 900 but is met at
// its right edge, 900, and the continuing one stands to its left at 700 - 10 - 200 = 490.
TEST_F(CreationToolsTest, SplitOfALineDrawnRightToLeftPutsThePairTheOtherWayRound)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    Draw(ID_TOOL_MANDATORY_ATTR, {LeftSide(b), RightSide(a)});
    CConnector &line = *doc.lines[0];
    Draw(ID_TOOL_RESTORE_LINK, {{700, 250}});
    ASSERT_EQ(doc.boxes.GetSize(), 4);
    EXPECT_EQ(doc.boxes[2]->point, (CPoint{490, 225}));
    EXPECT_EQ(line.points.back(), (CPoint{900, 250}));
    EXPECT_EQ(doc.lines[1]->points, (std::vector<CPoint>{{490, 250}, {400, 250}}));
}

// A split normally takes the line out of its end box's list. Here that box is also the start, so
// the entry has to stay.
TEST_F(CreationToolsTest, SplitOfALineFromABoxToItselfKeepsItAtItsStart)
{
    CEntity &a = MakeEntity(left_box);
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), {600, 250}, {600, 100}, {300, 100}, {300, 202}});
    CConnector &line = *doc.lines[0];
    Draw(ID_TOOL_RESTORE_LINK, {{600, 180}});
    EXPECT_TRUE(a.attached_lines.Contains(&line));
    EXPECT_EQ(line.start_rect, &a);
}

// An inheritance line continued from a page reference that was then given
// a partner: joining there would take the line's start box away.
TEST_F(CreationToolsTest, JoinLeavesAPageReferenceThatALineLeaves)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    CEntity &sub = MakeEntity(lower_box);
    CBaseRect &continuing = SplitLine(a, b);
    CBaseRect &reference = Make(ID_TOOL_PAGE_REF, {200, 800});
    // Starting an inheritance line makes the reference an arriving one, so it can be given a
    // partner below.
    Draw(ID_TOOL_INHERIT, {RightSide(reference), LeftSide(sub)});
    CConnector &inherit = *LastLine();
    ASSERT_EQ(inherit.start_rect, &reference);
    ChoosePartner(reference, continuing);
    ASSERT_EQ(static_cast<CComposit &>(reference).ref_to, &continuing);

    // This clicks inside the reference, which covers x 200 to 400 and y 800 to 850.
    Draw(ID_TOOL_BREAK_LINK, {{300, 825}});

    EXPECT_TRUE(doc.boxes.Contains(&reference));
    EXPECT_EQ(inherit.start_rect, &reference);
    EXPECT_EQ(inherit.end_rect, &sub);
}

// A page reference that was a target once (its line drawn and undone), now
// the end of a line with a partner of its own, chosen as partner by another:
// the join takes it only once nothing points to it, and off the targets.
TEST_F(CreationToolsTest, JoinTakesAPageReferenceOnlyWhenNothingPointsToIt)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    CEntity &sub = MakeEntity(lower_box);
    CBaseRect &continuing = SplitLine(a, b);
    auto &middle = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, {200, 800}));
    // Starting an attribute line here makes the reference a target. Undo takes the line back but
    // leaves the reference among the targets, which the rest of the test needs.
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(middle), LeftSide(sub)});
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(doc.ref_targets.Contains(&middle));
    // Ending a line here turns the same reference into an arriving one.
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), LeftSide(middle)});
    ChoosePartner(middle, continuing);
    auto &first = static_cast<CComposit &>(Make(ID_TOOL_PAGE_REF, {200, 1100}));
    // The dialog finds partners among the listed targets, so this choice is possible just because
    // the reference is still in that list.
    ChoosePartner(first, middle);
    ASSERT_EQ(first.ref_to, &middle);

    Draw(ID_TOOL_BREAK_LINK, {{300, 825}});
    EXPECT_TRUE(doc.boxes.Contains(&middle));
    EXPECT_EQ(first.ref_to, &middle);

    // Choosing another partner removes the last link to the reference, and the same click now
    // joins it.
    ChoosePartner(first, continuing);
    Draw(ID_TOOL_BREAK_LINK, {{300, 825}});
    EXPECT_FALSE(doc.boxes.Contains(&middle));
    // Being taken out of the diagram is not enough: a leftover entry would offer a box that is
    // gone as a partner.
    EXPECT_FALSE(doc.ref_targets.Contains(&middle));
}

// An inheritance line continued over a pair of page references: the join
// tool mends only attribute lines, as the split tool cuts them.
TEST_F(CreationToolsTest, JoinLeavesAnInheritanceLineContinuedOverAPair)
{
    // The builder sets up the pair directly, so the link has to be written on both sides and the
    // target listed by hand.
    DiagramBuilder &d = editor.diagram;
    CEntity &base = d.Entity("Base", 20);
    CEntity &sub = d.Entity("Sub", 21);
    CComposit &arriving = d.PageReference(0);
    CComposit &target = d.PageReference(1);
    arriving.point = {200, 800};
    target.point = {600, 800};
    sub.point = {1000, 800};
    arriving.ref_to = &target;
    target.refs_from.Add(&arriving);
    doc.ref_targets.Add(&target);
    CInherit &to_reference = d.Inherit(base, arriving);
    CInherit &onward = d.Inherit(target, sub);
    // The names given to the builder are entered in the document before the first event.
    editor.ListNames();

    Draw(ID_TOOL_BREAK_LINK, {{300, 825}});

    EXPECT_TRUE(doc.boxes.Contains(&arriving));
    EXPECT_EQ(to_reference.end_rect, &arriving);
    EXPECT_EQ(onward.end_rect, &sub);
    // If the join had gone ahead, the line from the base would have been listed at this entity
    // too.
    EXPECT_EQ(sub.attached_lines.GetSize(), 1);
}

// A second line ending at the arriving reference would be left on the box
// the join takes away: it leaves such a reference alone.
TEST_F(CreationToolsTest, JoinLeavesAnArrivingReferenceWithTwoLines)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    SplitLine(a, b);
    // After two entities the split adds the target at index 2 and the arriving reference at index
    // 3.
    CBaseRect &arriving = *doc.boxes[3];
    // The line tool refuses a second line at a page reference, so the builder has to make this
    // one.
    CNormal &second = editor.diagram.Attribute(b, "back", arriving);
    b.attr_names.push_back("back");

    Draw(ID_TOOL_BREAK_LINK, {{800, 240}});

    EXPECT_TRUE(doc.boxes.Contains(&arriving));
    EXPECT_EQ(second.end_rect, &arriving);
}

// A deleted line whose page reference the join took away since: undoing the
// deletion has no box to put it back on and leaves it out.
TEST_F(CreationToolsTest, AnUndoneDeletionPutsNoLineOnAJoinedReference)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    SplitLine(a, b);
    CBaseRect &arriving = *doc.boxes[3];
    CNormal &second = editor.diagram.Attribute(b, "back", arriving);
    b.attr_names.push_back("back");
    CBaseRect &continuing = *doc.boxes[2];
    // The deletion cut the pair's link; it is chosen again.
    CDiagramEdit(doc).DeleteLine(&second);
    ChoosePartner(arriving, continuing);
    Draw(ID_TOOL_BREAK_LINK, {{800, 240}});
    ASSERT_FALSE(doc.boxes.Contains(&arriving));

    // The join recorded nothing, so the first Undo takes back the choice of partner and the second
    // the deletion of the line.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());

    EXPECT_FALSE(doc.lines.Contains(&second));
    // The entity must not list a line that is not in the document.
    EXPECT_FALSE(b.attached_lines.Contains(&second));
}

// A target deleted and its arriving reference joined elsewhere afterwards:
// undoing the deletion links the target again with the references still
// in the diagram only.
TEST_F(CreationToolsTest, AnUndoneDeletionLinksNoJoinedReferenceAgain)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    CEntity &c = MakeEntity({200, 800});
    CEntity &d = MakeEntity({1000, 800});
    CBaseRect &first = SplitLine(a, b);
    // Kept now because the second split appends more boxes, after which this reference is no
    // longer the last.
    auto &arriving = static_cast<CComposit &>(*doc.boxes[doc.boxes.GetSize() - 1]);
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(c), LeftSide(d)});
    // The second pair of entities is 600 lower, so its line runs at y = 850 and is cut there.
    Draw(ID_TOOL_RESTORE_LINK, {{700, 851}});
    CBaseRect &second = *doc.boxes[doc.boxes.GetSize() - 2];
    CDiagramEdit(doc).DeleteBox(&first, 1);
    // With its first target deleted, the reference gets the target of the other pair, which makes
    // it joinable.
    ChoosePartner(arriving, second);
    Draw(ID_TOOL_BREAK_LINK, {{800, 240}});
    ASSERT_FALSE(doc.boxes.Contains(&arriving));

    // The choice of partner is undone first and the deletion second.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());

    ASSERT_TRUE(doc.boxes.Contains(&first));
    // The restored target must come back without the joined reference, or it would point to a box
    // that is no longer in the diagram.
    EXPECT_TRUE(static_cast<CComposit &>(first).refs_from.IsEmpty());
}

// The join records nothing: a step recorded on the page reference it takes
// away has nothing to put back, and undo and redo keep step over it.
TEST_F(CreationToolsTest, StepsRecordedOnAJoinedPageReferenceChangeNothing)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    auto &continuing = static_cast<CComposit &>(SplitLine(a, b));
    auto &arriving = static_cast<CComposit &>(*doc.boxes[3]);
    // The same partner is chosen again so that the undo list has a step that belongs to the
    // reference the join is about to remove.
    ChoosePartner(arriving, continuing);
    Draw(ID_TOOL_BREAK_LINK, {{800, 240}});
    ASSERT_FALSE(doc.boxes.Contains(&arriving));
    const int records = Records();

    // The step still counts as undone and the position moves, although there is nothing left to
    // change. The same holds for Redo, and the list keeps its length.
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(continuing.refs_from.IsEmpty());
    EXPECT_TRUE(editor.Redo());
    EXPECT_TRUE(continuing.refs_from.IsEmpty());
    EXPECT_EQ(Records(), records);
}

TEST_F(CreationToolsTest, SplitAndJoinWithNothingToActOnLeaveTheClickToThePointer)
{
    CEntity &a = MakeEntity(left_box);
    CEntity &b = MakeEntity(right_box);
    Draw(ID_TOOL_MANDATORY_ATTR, {RightSide(a), LeftSide(b)});
    // Neither tool finds a line or a reference at the empty place, so both end without adding a
    // box.
    for (int id : {ID_TOOL_RESTORE_LINK, ID_TOOL_BREAK_LINK}) {
        Draw(id, {{3000, 3000}});
        EXPECT_EQ(view.tool, TOOL_NONE) << id;
        EXPECT_EQ(doc.boxes.GetSize(), 2) << id;
    }
    // The join tool takes only an arriving page reference with a partner.
    Draw(ID_TOOL_BREAK_LINK, {{250, 250}});
    EXPECT_EQ(doc.boxes.GetSize(), 2);
    EXPECT_EQ(doc.lines[0]->end_rect, &b);
}
