/*
 * Checks the editing of the document's list of group names, first through the functions behind the
 * dialog and then through the menu command. The functions work on the dialog's fields and report
 * refusals and questions through the scripted user interface, whose answers are set beforehand.
 * The command hands the dialog a copy of the document's list and stores it back on OK, so a
 * cancelled dialog loses its changes. Names are compared with regard to case when they are
 * created, but sorting ignores case.
 */
#include "view/GrpDlgFields.h"

#include "export/DiagramBuilder.h"
#include "support/ScriptedUserInterface.h"
#include "view/CommandIds.h"

#include <gtest/gtest.h>

TEST(Groups, ANameIsCreatedOnceAndCaseMakesItAnother)
{
    ScriptedUserInterface ui;
    GrpDlgFields fields;
    EXPECT_TRUE(CreateGroup(fields, "A"));
    EXPECT_FALSE(CreateGroup(fields, "A"));
    EXPECT_TRUE(CreateGroup(fields, "a"));
    EXPECT_FALSE(CreateGroup(fields, ""));
    EXPECT_EQ(fields.groups, (std::vector<std::string>{"A", "a"}));
    // Four calls give two messages: the duplicate and the empty name are reported, the two
    // successes are silent.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Такая группа уже существует!");
    EXPECT_EQ(ui.messages[1].text, "Не задано имя группы!");
    EXPECT_EQ(ui.messages[1].type, MB_OK);
}

TEST(Groups, TheListIsSortedWithoutRegardToCaseAndTypingSelectsByExactPrefix)
{
    const GrpDlgFields fields{{"beta", "Alpha", "Гамма", "alphabet"}};
    const std::vector<std::string> sorted = SortedGroups(fields);
    EXPECT_EQ(sorted, (std::vector<std::string>{"Alpha", "alphabet", "beta", "Гамма"}));
    struct Case
    {
        const char *text;
        int selected;
    };
    // The expected numbers are places in the sorted list. "al" skips "Alpha" and finds "alphabet"
    // at 1, and "AL" matches neither. An empty text selects nothing, although it is a prefix of
    // any name.
    for (const Case &c : {Case{"Al", 0}, Case{"al", 1}, Case{"AL", -1}, Case{"", -1}, Case{"Гам", 3}})
        EXPECT_EQ(GroupToSelect(sorted, c.text), c.selected) << c.text;
}

TEST(Groups, DeletionAsksAboutTheSelectedGroupAndRemovesEveryCopy)
{
    ScriptedUserInterface ui;
    GrpDlgFields fields{{"Alpha", "beta", "Alpha"}};
    ui.answers = {IDYES};
    // The text typed is only "Al"; the question and the deletion go by the selected name.
    EXPECT_TRUE(DeleteGroup(fields, "Al", "Alpha"));
    EXPECT_EQ(fields.groups, std::vector<std::string>{"beta"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Вы действительно хотите удалить группу 'Alpha'?");
    EXPECT_EQ(ui.messages[0].type, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2);
}

TEST(Groups, DeletionRefusals)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::string selected;
        // The result expected of DeleteGroup. It is true for a name that does not exist as well as
        // for a deletion carried out, so true alone does not tell that a group was removed.
        bool empty_field;
        std::string message;
    };
    const Case cases[] = {
        {"no text", "", "", false, "Не задано имя группы для удаления!"},
        {"no such group", "Gamma", "", true, "Такой группы не существует!"},
        // "Нет" is the default answer.
        {"not confirmed", "beta", "beta", false, "Вы действительно хотите удалить группу 'beta'?"},
    };
    for (const Case &c : cases) {
        ScriptedUserInterface ui;
        GrpDlgFields fields{{"Alpha", "beta"}};
        EXPECT_EQ(DeleteGroup(fields, c.text, c.selected), c.empty_field) << c.name;
        EXPECT_EQ(fields.groups, (std::vector<std::string>{"Alpha", "beta"})) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
    }
}

// The text selects nothing when it matches only without regard to case; the
// group asked about is then the first that begins with it that way.
TEST(Groups, ATextMatchingOnlyWithoutRegardToCaseDeletesThatGroupWhenConfirmed)
{
    ScriptedUserInterface ui;
    // Both "alphabet" and "Alpha" begin with the text when case is ignored. "Alpha" is taken
    // because it comes first in sorted order, although "alphabet" stands before it in this list.
    GrpDlgFields fields{{"Beta", "alphabet", "Alpha"}};
    ui.answers = {IDYES};
    EXPECT_TRUE(DeleteGroup(fields, "ALPHA", ""));
    EXPECT_EQ(ui.messages.back().text, "Вы действительно хотите удалить группу 'Alpha'?");
    EXPECT_EQ(fields.groups, (std::vector<std::string>{"Beta", "alphabet"}));
}

TEST(Groups, OkKeepsTheListAndEntitiesKeepTheirGroup)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    d.doc.groups = {"Old", "Kept"};
    CEntity &entity = d.Entity("Person", 1);
    entity.group = "Old";
    // Without this answer the question would be answered with No and "Old" would stay in the list.
    ui.answers = {IDYES};
    ui.on_grp_dlg = [](GrpDlgFields &fields) {
        CreateGroup(fields, "New");
        DeleteGroup(fields, "Old", "Old");
        return true;
    };
    ASSERT_TRUE(d.view.OnCommand(ID_GROUPS));
    EXPECT_EQ(d.doc.groups, (std::vector<std::string>{"Kept", "New"}));
    // Deleting a group does not touch the entities in it, so an entity can carry a name that is no
    // longer in the list.
    EXPECT_EQ(entity.group, "Old");
    EXPECT_TRUE(d.doc.modified);
}

TEST(Groups, CancelLeavesTheGroupsAsTheyWere)
{
    ScriptedUserInterface ui;
    DiagramBuilder d;
    d.doc.groups = {"Old"};
    ui.answers = {IDYES};
    ui.on_grp_dlg = [](GrpDlgFields &fields) {
        CreateGroup(fields, "New");
        DeleteGroup(fields, "Old", "Old");
        return false;
    };
    // The command counts as handled even when its dialog is cancelled.
    ASSERT_TRUE(d.view.OnCommand(ID_GROUPS));
    EXPECT_EQ(d.doc.groups, std::vector<std::string>{"Old"});
    EXPECT_FALSE(d.doc.modified);
}
