/*
 * Checks what the commands that open the tool dialogs have in common, and the schema name dialog
 * in detail. A command needs a document behind its view; without one it is disabled and refuses to
 * run. With one it counts as run whether the dialog ends in OK or cancel, but OK alone stores the
 * fields and marks the document modified.
 */
#include "view/ToolDialogCommands.h"

#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"
#include "view/ShemaNmFields.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

namespace {

const int dialog_commands[] = {ID_SEARCH_ENTITIES, ID_SEARCH_ATTRIBUTES, ID_IDENTIFIERS, ID_GROUPS,
                               ID_VIEW_SETTINGS,   ID_PAGE_SETUP,        ID_SCHEMA_NAME};

} // namespace

TEST(ToolDialogCommands, AreEnabledWhileTheViewHasADocument)
{
    ScriptedUserInterface ui;
    CVorlinView without;
    CVorlinDoc doc;
    CVorlinView with(&doc);
    for (int id : dialog_commands) {
        EXPECT_EQ(without.GetCommandState(id), (CommandState{false, false})) << id;
        EXPECT_FALSE(without.OnCommand(id)) << id;
        EXPECT_EQ(with.GetCommandState(id), (CommandState{true, false})) << id;
        EXPECT_TRUE(with.OnCommand(id)) << id; // the scripted dialogs cancel
    }
    // Seven dialogs were opened and cancelled by now, and none of them may mark the document.
    EXPECT_FALSE(doc.modified);
}

TEST(ToolDialogCommands, SchemaNameAndVersionAreTakenOnOk)
{
    ScriptedUserInterface ui;
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.shema_name = "old";
    doc.shema_ver = 4;
    ShemaNmFields offered;
    ui.on_shema_nm = [&](ShemaNmFields &fields) {
        offered = fields;
        fields = {"Схема", 7};
        return true;
    };
    ASSERT_TRUE(view.OnCommand(ID_SCHEMA_NAME));
    EXPECT_EQ(offered.shema_name, "old");
    EXPECT_EQ(offered.shema_ver, 4);
    EXPECT_EQ(doc.shema_name, "Схема");
    EXPECT_EQ(doc.shema_ver, 7);
    EXPECT_TRUE(doc.modified);

    // Cleared after the OK above, so that a mark set by the cancelled dialog would show.
    doc.modified = false;
    ui.on_shema_nm = [](ShemaNmFields &fields) {
        fields = {"other", 1};
        return false;
    };
    ASSERT_TRUE(view.OnCommand(ID_SCHEMA_NAME));
    EXPECT_EQ(doc.shema_name, "Схема");
    EXPECT_FALSE(doc.modified);
}
