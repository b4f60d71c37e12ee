/*
 * Tests for the editor of complex types, which are identifiers paired with lists of entity names.
 * The editor works on its own copy of the document's list, and EditComplexTypes writes that copy
 * back only when the dialog is accepted. Identifiers and store instances are the exception, as
 * they are spent at once and a cancel does not bring them back. The dialogs are answered by
 * callbacks on the scripted interface, and the WS export is checked byte by byte in a temporary
 * folder.
 */
#include "DiagramBuilder.h"

#include "export/CmplxItemFields.h"
#include "export/ComplexTypesEditor.h"
#include "platform/IntegerPromptFields.h"
#include "store/QelAggr.h"
#include "store/QelStepData.h"
#include "support/ScriptedUserInterface.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ComplexTypesEditorTest : public ::testing::Test
{
protected:
    ComplexTypesEditorTest()
    {
        builder.Entity("Alpha", 3);
        builder.Entity("Beta", 5);
        builder.DefinedType("NotAnEntity");
        // A second Alpha shows that the item dialog is offered one name per box, without merging
        // duplicates or sorting, while the defined type between them is left out.
        builder.Entity("Alpha", 8);
        // Entries 0 and 1 with identifiers 12 and 13; the null instance means that no store object
        // is tied to them yet.
        builder.doc.complex_types = {{12, {"Alpha", "Beta"}, nullptr}, {13, {"Beta"}, nullptr}};
    }

    ScriptedUserInterface ui;
    DiagramBuilder builder;
    TemporaryFolder temporary;
    std::filesystem::path folder{temporary.Path()};
};

TEST_F(ComplexTypesEditorTest, ItemDialogOffersEveryEntityInBoxOrder)
{
    std::vector<std::string> offered;
    ui.on_cmplx_item = [&](CmplxItemFields &fields) {
        // The offered names are copied out during the callback, and returning false then cancels
        // the dialog, so Add must leave the two entries as they were.
        offered = fields.available;
        return false;
    };
    ComplexTypesEditor editor(builder.doc);
    EXPECT_FALSE(editor.Add());
    EXPECT_EQ(offered, (std::vector<std::string>{"Alpha", "Beta", "Alpha"}));
    EXPECT_EQ(editor.WorkingCopy().size(), 2u);
}

TEST_F(ComplexTypesEditorTest, CancelKeepsTheDocumentButNotTheSpentIdentifier)
{
    ui.on_cmplx_item = [](CmplxItemFields &fields) {
        fields.components = {"Beta"};
        fields.max_id = true;
        return true;
    };
    ui.on_dict_proper = [](ComplexTypesEditor &editor) {
        // Add runs inside the dialog callback, so the item dialog answers first and the new entry
        // exists only in the working copy when the outer dialog is cancelled.
        editor.Add();
        return false; // Cancel
    };
    EXPECT_FALSE(ComplexTypesEditor::EditComplexTypes(builder.doc));
    EXPECT_EQ(builder.doc.complex_types.size(), 2u);
    // The list is back to two types, but the counter keeps the step taken by Add, so the cancelled
    // identifier is not given out again. Even so, the document does not count as modified.
    EXPECT_EQ(builder.doc.max_eid, 21);
    EXPECT_FALSE(builder.doc.modified);
}

TEST_F(ComplexTypesEditorTest, OkCommitsAndMarksTheDocumentModified)
{
    // Remove returns true here, and that value also serves as the OK of the outer dialog.
    ui.on_dict_proper = [](ComplexTypesEditor &editor) { return editor.Remove(0); };
    EXPECT_TRUE(ComplexTypesEditor::EditComplexTypes(builder.doc));
    ASSERT_EQ(builder.doc.complex_types.size(), 1u);
    EXPECT_EQ(builder.doc.complex_types[0].id, 13);
    EXPECT_TRUE(builder.doc.modified);
}

TEST_F(ComplexTypesEditorTest, ButtonsWithoutAnEntryDoNothing)
{
    ComplexTypesEditor editor(builder.doc);
    int dialogs = 0;
    // Counts the call and answers OK, since ++dialogs is above 0, so a dialog opened by mistake
    // would show up in the count.
    ui.on_cmplx_item = [&](CmplxItemFields &) { return ++dialogs > 0; };
    ui.on_integer_prompt = [&](IntegerPromptFields &) { return ++dialogs > 0; };
    // With two entries these are the nearest invalid indexes on either side, -1 standing for no
    // selection.
    for (int index : {-1, 2}) {
        EXPECT_FALSE(editor.Remove(index));
        EXPECT_FALSE(editor.Change(index));
        EXPECT_FALSE(editor.EditId(index));
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(editor.WorkingCopy().size(), 2u);
}

TEST_F(ComplexTypesEditorTest, EntriesAreSortedByTheirText)
{
    builder.doc.complex_types.push_back({100, {"Gamma"}, nullptr});
    ComplexTypesEditor editor(builder.doc);
    const std::vector<ComplexTypesEditor::Entry> entries = editor.Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The order is that of text, not of numbers: 100 comes before 12 because 0 sorts before 2 in
    // the second character.
    EXPECT_EQ(entries[0].text, "100  Gamma");
    // The index names the place in the working copy, so a sorted row can still be passed on to
    // Remove or Change.
    EXPECT_EQ(entries[0].index, 2);
    EXPECT_EQ(entries[1].text, "12  Alpha+Beta");
    EXPECT_EQ(entries[2].text, "13  Beta");
}

TEST_F(ComplexTypesEditorTest, RemovingSpendsTheStoreInstanceAtOnce)
{
    CqelStepData &store = *builder.doc.store;
    // The store needs an entity definition of this name before an instance can be created by name.
    ASSERT_TRUE(store.LoadDictionaryText("SCHEMA s; ENTITY g_complex_type; id : INTEGER; comp_list : LIST "
                                         "[0:?] OF STRING; END_ENTITY; END_SCHEMA;"));
    CqelInstance *instance = store.CreateInstanceBN("g_complex_type");
    ASSERT_NE(instance, nullptr);
    // The document's entry holds the handle, and the editor made next copies that entry, so both
    // lists refer to the same instance.
    builder.doc.complex_types[0].instance = instance;

    ComplexTypesEditor editor(builder.doc);
    EXPECT_TRUE(editor.Remove(0));
    CqelAggr extent;
    store.GetEntityExtentBN("g_complex_type", extent);
    EXPECT_EQ(extent.GetSize(), 0);
    // Cancelled: the document's list keeps the type, but no longer the handle.
    EXPECT_EQ(builder.doc.complex_types.size(), 2u);
    // The instance is gone from the store, so a handle kept here would dangle; removal has to
    // clear it in the document as well as in the working copy.
    EXPECT_EQ(builder.doc.complex_types[0].instance, nullptr);
}

TEST_F(ComplexTypesEditorTest, WsFileListsEveryTypeWithTabs)
{
    const std::string path = (folder / "types.ws").string();
    std::string initial;
    std::vector<FileFilter> filters;
    std::string extension;
    ui.on_save_file = [&](const std::string &name, const std::vector<FileFilter> &offered,
                          const std::string &ext) {
        initial = name;
        filters = offered;
        extension = ext;
        return std::optional<std::string>(path);
    };
    // Covers a name outside ASCII and a repeated component; the file must keep both Alphas and
    // their order.
    builder.doc.complex_types.push_back({14, {"Мера", "Alpha", "Alpha"}, nullptr});
    ComplexTypesEditor editor(builder.doc);
    EXPECT_TRUE(editor.SaveWs());
    EXPECT_EQ(initial, ".ws");
    EXPECT_EQ(extension, "ws");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Файл WS (*.ws)");
    EXPECT_EQ(filters[0].pattern, "*.ws");
    EXPECT_EQ(filters[1].pattern, "*.*");
    // Components are separated by tabs and lines end in CR LF. The last line holds Мера in
    // Windows-1251, one byte per letter.
    EXPECT_EQ(ReadFile(path), "ANDOR( Alpha\tBeta )\r\n"
                              "ANDOR( Beta )\r\n"
                              "ANDOR( \xCC\xE5\xF0\xE0\tAlpha\tAlpha )\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ComplexTypesEditorTest, EmptyListTruncatesTheWsFile)
{
    const std::string path = (folder / "types.ws").string();
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // SaveWs opens the file.
    std::ofstream(path) << "old contents";
    ui.on_save_file = [&](auto &&...) { return std::optional<std::string>(path); };
    builder.doc.complex_types.clear();
    ComplexTypesEditor editor(builder.doc);
    EXPECT_TRUE(editor.SaveWs());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path), "");
}

TEST_F(ComplexTypesEditorTest, WsFileThatCannotBeOpenedIsReported)
{
    // The folder missing is never created, so opening the file for writing has to fail.
    const std::string path = (folder / "missing" / "types.ws").string();
    ui.on_save_file = [&](auto &&...) { return std::optional<std::string>(path); };
    ComplexTypesEditor editor(builder.doc);
    EXPECT_FALSE(editor.SaveWs());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Немогу открыть файл");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ComplexTypesEditorTest, CancelledWsDialogWritesNothing)
{
    // No on_save_file answer is set, which the scripted interface treats as a cancelled dialog.
    ComplexTypesEditor editor(builder.doc);
    EXPECT_FALSE(editor.SaveWs());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace
