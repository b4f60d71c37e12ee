/*
 * Checks the commands that switch display options, each of which flips one flag and shows it as a
 * check mark. Some flags are globals shared by all views, others belong to the document, and the
 * commands for the latter are disabled while the view has none. A command goes in through
 * OnCommand, and its effect is read back from the flag, from GetCommandState and from the view's
 * repaint hooks.
 */
#include "view/DisplayOptionCommands.h"

#include "model/GlobalOptions.h"
#include "model/VorlinDoc.h"
#include "support/FlagScope.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <functional>

TEST(DisplayOptionCommands, EachCommandFlipsItsFlagAndCarriesItsCheckMark)
{
    struct Case
    {
        const char *name;
        int id;
        // Finds the flag for a given document, since each case makes its own; for a global the
        // argument is ignored. The lambdas spell out bool & as their result, because a deduced
        // type would be a copy.
        std::function<bool &(CVorlinDoc &)> flag;
        int repaints; // redraws and invalidations after the flip
    } cases[] = {
        {"orthogonal connectors", ID_ORTHOGONAL_MODE, [](CVorlinDoc &) -> bool & { return orthogonal_mode; },
         0},
        {"orthogonal lines only", ID_ORTHOGONAL_ONLY, [](CVorlinDoc &) -> bool & { return orthogonal_mode; },
         0},
        {"auto distribute", ID_AUTO_DISTRIBUTE, [](CVorlinDoc &) -> bool & { return auto_distribute; }, 0},
        {"identifiers", ID_SHOW_OBJ_ID, [](CVorlinDoc &) -> bool & { return show_obj_id; }, 1},
        {"page numbers", ID_SHOW_PAGE_NUM, [](CVorlinDoc &) -> bool & { return show_page_num; }, 0},
        {"selection colour", ID_NEW_SELECT_COLOR, [](CVorlinDoc &) -> bool & { return new_select_color; }, 1},
        {"frame style", ID_NEW_SELECT_FRAME_STYLE,
         [](CVorlinDoc &doc) -> bool & { return doc.new_select_frame_style; }, 0},
        {"highlight", ID_HIGHLIGHT_ITEM, [](CVorlinDoc &doc) -> bool & { return doc.highlight_item; }, 0},
        {"dynamic selection", ID_DYNAMIC_SELECTION,
         [](CVorlinDoc &doc) -> bool & { return doc.dynamic_selection; }, 0},
        {"object name", ID_SHOW_OBJECT_NAME, [](CVorlinDoc &doc) -> bool & { return doc.show_object_name; },
         1},
        {"object description", ID_SHOW_OBJECT_DESCR,
         [](CVorlinDoc &doc) -> bool & { return doc.show_object_descr; }, 1},
    };
    for (const Case &c : cases) {
        CVorlinDoc doc;
        CVorlinView view(&doc);
        doc.view = &view;
        int repaints = 0;
        // Both hooks feed one counter, so a case does not say which of the two ways of repainting
        // was used.
        view.on_redraw = [&] { ++repaints; };
        view.on_invalidate = [&](bool) { ++repaints; };
        bool &flag = c.flag(doc);
        // Starts the flag at false whatever its default. Declared after the document, it is
        // destroyed while a flag inside the document still exists.
        FlagScope keep(flag, false);
        EXPECT_EQ(view.GetCommandState(c.id), (CommandState{true, false})) << c.name;
        EXPECT_TRUE(view.OnCommand(c.id)) << c.name;
        EXPECT_TRUE(flag) << c.name;
        EXPECT_EQ(view.GetCommandState(c.id), (CommandState{true, true})) << c.name;
        // Compared before the command runs again, so that only the first flip is counted.
        EXPECT_EQ(repaints, c.repaints) << c.name;
        view.OnCommand(c.id);
        EXPECT_FALSE(flag) << c.name;
    }
}

// Each command is run in turn and its result read through the other one's check mark, so two
// separate flags would fail here.
TEST(DisplayOptionCommands, TheMenuAndTheToolbarShareTheOrthogonalMode)
{
    CVorlinView view;
    FlagScope keep(orthogonal_mode, true);
    view.OnCommand(ID_ORTHOGONAL_ONLY);
    EXPECT_FALSE(view.GetCommandState(ID_ORTHOGONAL_MODE).checked);
    view.OnCommand(ID_ORTHOGONAL_MODE);
    EXPECT_TRUE(view.GetCommandState(ID_ORTHOGONAL_ONLY).checked);
}

// The view has no document, so the command of a document option is disabled, unchecked and
// refused, while that of a global option stays enabled.
TEST(DisplayOptionCommands, DocumentOptionsWaitForADocument)
{
    CVorlinView view;
    EXPECT_EQ(view.GetCommandState(ID_DYNAMIC_SELECTION), (CommandState{false, false}));
    EXPECT_FALSE(view.OnCommand(ID_DYNAMIC_SELECTION));
    EXPECT_TRUE(view.GetCommandState(ID_SHOW_OBJ_ID).enabled);
}
