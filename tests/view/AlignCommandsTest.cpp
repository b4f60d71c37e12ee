/*
 * Runs the alignment, sizing, distribution and height commands by their ids through an Editor and
 * checks the resulting box geometry. A test places boxes, selects them, calls Run and compares
 * positions or sizes. For aligning and sizing, one box of the selection is the reference that the
 * others follow; distribution instead keeps the outermost boxes and moves those between them. The
 * two height commands ask for a number and apply it to all boxes of one kind, selected or not.
 */
#include "view/AlignCommands.h"

#include "Editor.h"
#include "platform/IntegerPromptFields.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class AlignTest : public ::testing::Test
{
protected:
    // Adds a box to the fixture's diagram and returns a reference to it, so a test can go on to
    // select it and read its geometry after the command. Tests that build a local Editor cannot
    // use this, as the box would land in the wrong document.
    CSimple &Box(int x, int y, int cx = 50, int cy = 50)
    {
        CSimple &box = editor.diagram.Simple(SIMPLE_INTEGER);
        box.point = {x, y};
        box.size = {cx, cy};
        return box;
    }

    // Keeps the order of the arguments, so expected lists must name the points in that same order,
    // whatever order the boxes were created or selected in.
    static std::vector<CPoint> Points(std::initializer_list<const CBaseRect *> boxes)
    {
        std::vector<CPoint> points;
        for (const CBaseRect *box : boxes)
            points.push_back(box->point);
        return points;
    }

    ScriptedUserInterface ui;
    Editor editor;
    // Declared after editor because it is bound to a member of it.
    CVorlinDoc &doc = editor.doc;
};

} // namespace

TEST_F(AlignTest, TheOthersLineUpWithTheReferenceBoxWhichStays)
{
    // The reference spans x 300 to 380 and y 200 to 280. For right alignment the 60 wide box goes
    // to 380 - 60 = 320 and the 40 wide one to 340; for bottom alignment they go to 280 - 60 = 220
    // and 280 - 40 = 240. The other coordinate of each box stays as it was.
    struct Case
    {
        int id;
        std::vector<CPoint> expected; // of the three boxes; the reference is the second
    };
    const Case cases[] = {
        {ID_ALIGN_LEFT, {{300, 0}, {300, 200}, {300, 500}}},
        {ID_ALIGN_RIGHT, {{320, 0}, {300, 200}, {340, 500}}},
        {ID_ALIGN_TOP, {{0, 200}, {300, 200}, {600, 200}}},
        {ID_ALIGN_BOTTOM, {{0, 220}, {300, 200}, {600, 240}}},
    };
    for (const Case &c : cases) {
        // Hides the fixture's editor: each command needs the starting positions again, since the
        // one before it has moved the boxes.
        Editor editor;
        auto add = [&](int x, int y, int cx, int cy) -> CSimple & {
            CSimple &box = editor.diagram.Simple(SIMPLE_REAL);
            box.point = {x, y};
            box.size = {cx, cy};
            return box;
        };
        CSimple &a = add(0, 0, 60, 60);
        CSimple &reference = add(300, 200, 80, 80);
        CSimple &b = add(600, 500, 40, 40);
        editor.Select({&a, &b, &reference}); // the last selected is the reference

        ASSERT_TRUE(editor.Run(c.id)) << c.id;

        EXPECT_EQ(Points({&a, &reference, &b}), c.expected) << c.id;
    }
}

TEST_F(AlignTest, ACtrlClickedReferenceDecidesAndTheLinesFollow)
{
    CEntity &owner = editor.diagram.Entity("Owner", 20);
    CSimple &type = Box(600, 400);
    CNormal &line = editor.diagram.Attribute(owner, "value", type);
    line.points = {{owner.Right(), 100}, {600, 420}};
    editor.ListNames();
    editor.Select({&type, &owner});
    // Selecting leaves owner, the last box, as the reference. Setting current_box overrides that,
    // so owner moves to the top edge of type instead of the other way round.
    doc.current_box = &type; // Ctrl+click on a box of the selection

    ASSERT_TRUE(editor.Run(ID_ALIGN_TOP));

    EXPECT_EQ(owner.point, (CPoint{80, 400}));
    // The line's start moves with the box and is again 20 units below its top edge: 400 + 20 =
    // 420.
    EXPECT_EQ(line.points.front(), (CPoint{owner.Right(), 420}));
}

TEST_F(AlignTest, SameSizesTakeTheReferenceBoxsAndKeepTheTopLeftCorners)
{
    // The box starts at 40 x 30 and the reference is 120 x 90, so a command that copies one
    // dimension must leave 30 or 40 in the other.
    struct Case
    {
        int id;
        CSize expected;
    };
    const Case cases[] = {
        {ID_SAME_WIDTH, {120, 30}},
        {ID_SAME_HEIGHT, {40, 90}},
        {ID_SAME_SIZE, {120, 90}},
    };
    for (const Case &c : cases) {
        Editor editor;
        CSimple &box = editor.diagram.Simple(SIMPLE_REAL);
        box.point = {500, 500};
        box.size = {40, 30};
        CSimple &reference = editor.diagram.Simple(SIMPLE_REAL);
        reference.size = {120, 90};
        editor.Select({&box, &reference});

        ASSERT_TRUE(editor.Run(c.id)) << c.id;

        EXPECT_EQ(box.size, c.expected) << c.id;
        EXPECT_EQ(box.point, (CPoint{500, 500})) << c.id;
        EXPECT_EQ(reference.size, (CSize{120, 90})) << c.id;
    }
}

TEST_F(AlignTest, DistributionSpreadsTheMiddleBoxesEvenly)
{
    CSimple &last = Box(500, 0);
    CSimple &first = Box(0, 10);
    CSimple &middle = Box(100, 20);
    // Selected out of order on purpose: the command has to find the first and last box by
    // position, not by their place in the selection.
    editor.Select({&last, &first, &middle});

    // The middle box lands at 0 + 50 + 200 = 250. Only x changes; the three different y values
    // stay.
    ASSERT_TRUE(editor.Run(ID_DISTRIBUTE_HORIZONTALLY));

    // span 550, widths 150: gaps of 200.
    EXPECT_EQ(Points({&first, &middle, &last}), (std::vector<CPoint>{{0, 10}, {250, 20}, {500, 0}}));
    EXPECT_EQ(doc.selected_boxes, (std::vector<CBaseRect *>{&first, &middle, &last}))
        << "the selection is left sorted";
}

TEST_F(AlignTest, VerticalDistributionLeavesTheRemainderInTheLastGap)
{
    CSimple &a = Box(0, 0, 50, 10);
    CSimple &b = Box(0, 15, 50, 10);
    CSimple &c = Box(0, 20, 50, 10);
    CSimple &d = Box(0, 100, 50, 10);
    editor.Select({&a, &b, &c, &d});

    // The free 70 units over three gaps give 23 each with 1 left over. So b goes to 0 + 10 + 23 =
    // 33 and c to 33 + 10 + 23 = 66, while d keeps its place at 100 and takes the extra unit.
    ASSERT_TRUE(editor.Run(ID_DISTRIBUTE_VERTICALLY));

    // span 110, heights 40: gaps of 23, the last one 24.
    EXPECT_EQ(Points({&a, &b, &c, &d}), (std::vector<CPoint>{{0, 0}, {0, 33}, {0, 66}, {0, 100}}));
}

TEST_F(AlignTest, OverlappingBoxesAndPairsDoNotMove)
{
    struct Case
    {
        const char *name;
        std::vector<int> xs;
    };
    // The overlapping boxes span 90 units but are 150 wide together, so there is no room for gaps.
    // With two boxes both are outermost and nothing lies between them. In both cases Run still
    // returns true.
    const Case cases[] = {
        {"three overlapping", {0, 20, 40}},
        {"two apart", {0, 500}},
    };
    for (const Case &c : cases) {
        Editor editor;
        std::vector<CBaseRect *> boxes;
        for (int x : c.xs) {
            CSimple &box = editor.diagram.Simple(SIMPLE_REAL);
            box.point = {x, 0};
            box.size = {50, 50};
            // The selection is built by hand here, so the flag in each box and the selected_boxes
            // array both have to be set.
            box.selected = true;
            boxes.push_back(&box);
        }
        editor.doc.selected_boxes = boxes;

        ASSERT_TRUE(editor.Run(ID_DISTRIBUTE_HORIZONTALLY)) << c.name;

        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->point.x, c.xs[i]) << c.name;
    }
}

TEST_F(AlignTest, OneHeightForEverySimpleTypeOfTheDocument)
{
    CSimple &selected = Box(0, 0, 200, 50);
    CSimple &other = Box(300, 100, 200, 20);
    CEntity &entity = editor.diagram.Entity("Keep", 20);
    editor.ListNames();
    editor.Select({&selected});
    IntegerPromptFields asked;
    ui.on_integer_prompt = [&](IntegerPromptFields &fields) {
        // Copies the fields before the answer overwrites them, so the checks below see what the
        // prompt offered: the height of the selected box, 50.
        asked = fields;
        fields.value = 80;
        return true;
    };

    ASSERT_TRUE(editor.Run(ID_HEIGHT_SIMPLE));

    EXPECT_EQ(asked.caption, "Высота элемента простого типа");
    EXPECT_EQ(asked.label, "Высота элемента:");
    EXPECT_EQ(asked.value, 50);
    EXPECT_EQ(selected.size.cy, 80);
    EXPECT_EQ(other.size.cy, 80);
    EXPECT_EQ(other.point, (CPoint{300, 100})) << "the top edge stays";
    EXPECT_EQ(entity.size.cy, 100);
}

TEST_F(AlignTest, OneHeightForEveryPageReferenceAndNoneForACancelOrANonsenseValue)
{
    CComposit &reference = editor.diagram.PageReference(0);
    CComposit &other = editor.diagram.PageReference(1);
    CSimple &simple = Box(0, 0);
    editor.Select({&reference});
    // The hook captures these by reference, so each step below changes the next answer without
    // installing a new hook.
    int value = 0;
    bool confirm = false;
    std::string caption;
    ui.on_integer_prompt = [&](IntegerPromptFields &fields) {
        caption = fields.caption;
        fields.value = value;
        return confirm;
    };

    value = 70;
    ASSERT_TRUE(editor.Run(ID_HEIGHT_PAGE_REF));
    EXPECT_EQ(caption, "Высота элемента страничной ссылки");
    EXPECT_EQ(reference.size.cy, 50) << "Cancel changes nothing";

    confirm = true;
    value = -10;
    ASSERT_TRUE(editor.Run(ID_HEIGHT_PAGE_REF));
    EXPECT_EQ(reference.size.cy, 50);
    // Exactly one message after two runs: the cancelled prompt was silent, and only the confirmed
    // value outside 0 to 4200 was reported.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Высота элемента должна быть от 0 до 4200");

    value = 70;
    ASSERT_TRUE(editor.Run(ID_HEIGHT_PAGE_REF));
    EXPECT_EQ(reference.size.cy, 70);
    EXPECT_EQ(other.size.cy, 70);
    EXPECT_EQ(simple.size.cy, 50);
}

TEST_F(AlignTest, EnableRules)
{
    CSimple &simple = Box(0, 0);
    CSimple &another = Box(100, 0);
    CComposit &reference = editor.diagram.PageReference(0);
    const int several[] = {ID_ALIGN_LEFT,
                           ID_ALIGN_RIGHT,
                           ID_ALIGN_TOP,
                           ID_ALIGN_BOTTOM,
                           ID_DISTRIBUTE_HORIZONTALLY,
                           ID_DISTRIBUTE_VERTICALLY,
                           ID_SAME_WIDTH,
                           ID_SAME_HEIGHT,
                           ID_SAME_SIZE};
    // Commands that compare boxes need at least two selected. A height command needs a single box
    // of its own kind, so two simple types disable it. Distribution is enabled for a pair too,
    // although it then moves nothing.
    struct Case
    {
        const char *name;
        std::vector<CBaseRect *> selection;
        bool several, simple_height, reference_height;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, false, false, false},
        {"one simple type", {&simple}, false, true, false},
        {"one page reference", {&reference}, false, false, true},
        {"two boxes", {&simple, &another}, true, false, false},
    };
    for (const Case &c : cases) {
        // All cases share one document, so the selection left by the previous case has to be
        // cleared first.
        CDiagramEdit(doc).DeselectAll();
        for (CBaseRect *box : c.selection) {
            box->selected = true;
            doc.selected_boxes.push_back(box);
        }
        for (int id : several)
            EXPECT_EQ(editor.Enabled(id), c.several) << c.name << ' ' << id;
        EXPECT_EQ(editor.Enabled(ID_HEIGHT_SIMPLE), c.simple_height) << c.name;
        EXPECT_EQ(editor.Enabled(ID_HEIGHT_PAGE_REF), c.reference_height) << c.name;
    }
}
