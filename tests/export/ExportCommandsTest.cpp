/*
 * Drives the export commands from the chosen path to the files on disk, in a temporary folder and
 * with scripted dialogs. Every test starts from the same small diagram, which the fixture builds.
 * Run asks the save dialog for a path and reports trouble as a message, so its tests call Choose
 * first; Export takes the path directly and hands back an error text. The tests then read the
 * written files, the recorded messages and the document's version and flags.
 */
#include "DiagramBuilder.h"

#include "export/ExportCommands.h"
#include "export/ExpressWriter.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUserInterface.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

class ExportCommandsTest : public ::testing::Test
{
protected:
    ExportCommandsTest()
    {
        // A Cyrillic name makes the code page visible in the bytes and in the proposed file names.
        builder.doc.shema_name = "Магазин";
        CEntity &person = builder.Entity("Покупатель", 20);
        person.obj_color = RGB(255, 0, 0);
        CEntity &order = builder.Entity("Order", 21);
        CSimple &text = builder.Simple(SIMPLE_STRING);
        CConstruct &payment = builder.Select("Payment");
        builder.Attribute(person, "name", text, 22);
        // The buyer is reached through a page-reference pair, so the link test also covers a name
        // that has to be followed.
        builder.Attribute(order, "buyer", builder.Jump(person), 23);
        builder.Attribute(order, "payment", payment, 24);
        builder.Attribute(payment, "", order);
        builder.Inherit(person, builder.Entity("Vip", 25));
    }

    // The answer of the save dialog, and what it was asked.
    void Choose(const std::optional<std::string> &path)
    {
        // The path is captured by value because the hook outlives this call. The hook stays in
        // place for every later Run until Choose replaces it, and std::nullopt plays a cancelled
        // dialog.
        ui.on_save_file = [this, path](const std::string &name, const std::vector<FileFilter> &filters,
                                       const std::string &extension) {
            asked_name = name;
            asked_filters = filters;
            asked_extension = extension;
            return path;
        };
    }

    // Only joins the names; a subfolder mentioned in the argument is not created.
    std::string In(const std::string &name) const { return (folder / name).string(); }

    // The commands are never handed this object, yet their dialogs and messages reach it, so it
    // has to live as long as the test.
    ScriptedUserInterface ui;
    DiagramBuilder builder;
    TemporaryFolder temporary;
    // Initialised from temporary, which must therefore be declared first.
    fs::path folder{temporary.Path()};
    std::string asked_name;
    std::vector<FileFilter> asked_filters;
    std::string asked_extension;
};

// One row per format: the full path proposed, then the first filter's text and pattern, then the
// default extension.
struct DialogCase
{
    int mode;
    const char *initial;
    const char *filter;
    const char *pattern;
    const char *extension;
};

TEST_F(ExportCommandsTest, SaveDialogProposesTheDocumentNameWithTheFormatsExtension)
{
    const DialogCase cases[] = {
        {OUTPUT_EXPRESS, "/work/model.exp", "Файл Express (*.exp)", "*.exp", "exp"},
        {OUTPUT_DICT, "/work/model.dict", "Файл DICT (*.dict)", "*.dict", "dict"},
        {OUTPUT_HTML, "/work/model.html", "Файл HTML (*.html)", "*.html", "html"},
    };
    // Nothing exists at this path. Only its text is used: the folder and stem stay and the
    // extension is swapped, so model.qelb becomes model.exp.
    builder.doc.path_name = "/work/model.qelb";
    Choose(std::nullopt);
    for (const DialogCase &c : cases) {
        EXPECT_FALSE(ExportCommands::Run(builder.doc, c.mode));
        EXPECT_EQ(asked_name, c.initial);
        EXPECT_EQ(asked_extension, c.extension);
        // An assertion rather than an expectation, because the lines below index the list.
        ASSERT_EQ(asked_filters.size(), 2u);
        EXPECT_EQ(asked_filters[0].description, c.filter);
        EXPECT_EQ(asked_filters[0].pattern, c.pattern);
        EXPECT_EQ(asked_filters[1].pattern, "*.*");
    }
    // Cancelled: not even the DICT version moves.
    EXPECT_EQ(builder.doc.shema_ver, 0);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ExportCommandsTest, DocumentWithoutAFileProposesTheSchemaName)
{
    struct Case
    {
        const char *schema;
        int mode;
        const char *initial;
    };
    // The last two rows are the special ones: an empty schema name falls back to "schema", and in
    // "../shop/base" each slash becomes an underscore while the dots stay.
    const Case cases[] = {
        {"Магазин", OUTPUT_EXPRESS, "Магазин.exp"},
        {"Магазин", OUTPUT_DICT, "Магазин.dict"},
        {"Магазин", OUTPUT_HTML, "Магазин.html"},
        {"", OUTPUT_EXPRESS, "schema.exp"},
        {"../shop/base", OUTPUT_EXPRESS, ".._shop_base.exp"}, // a name, not a way to another folder
    };
    Choose(std::nullopt);
    for (const Case &c : cases) {
        builder.doc.shema_name = c.schema;
        EXPECT_FALSE(ExportCommands::Run(builder.doc, c.mode));
        EXPECT_EQ(asked_name, c.initial) << c.schema;
    }
}

TEST_F(ExportCommandsTest, ExpressFileIsWindows1251AndLeavesTheModifiedFlag)
{
    // Set beforehand so that an export which cleared the flag, as a save might, would show.
    builder.doc.modified = true;
    Choose(In("model.exp"));
    EXPECT_TRUE(ExportCommands::Run(builder.doc, OUTPUT_EXPRESS));
    const std::string bytes = ReadFile(In("model.exp"));
    // This compares the file with the writer's own text after conversion; the next check pins real
    // bytes, independent of the codec.
    EXPECT_EQ(bytes, Utf8ToCp1251(ExpressWriter::Write(builder.doc)));
    // Sixteen bytes are "SCHEMA " with 7, the name with 7, the semicolon and \r. In UTF-8 the name
    // alone would take 14.
    EXPECT_EQ(bytes.substr(0, 16), "SCHEMA \xCC\xE0\xE3\xE0\xE7\xE8\xED;\r");
    EXPECT_TRUE(builder.doc.modified);
    EXPECT_EQ(builder.doc.output_mode, OUTPUT_NONE);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportCommandsTest, EachDictExportRaisesTheVersionAndSavesTheDocument)
{
    builder.doc.shema_ver = 6;
    const std::string document = In("model.qelb");
    // Saved with version 6 first, so a 7 or 8 read back later can only come from the export saving
    // the document again.
    ASSERT_TRUE(builder.doc.OnSaveDocument(document));
    builder.doc.path_name = document;
    for (int version : {7, 8}) {
        std::string error;
        ASSERT_TRUE(ExportCommands::Export(builder.doc, OUTPUT_DICT, In("model.dict"), error)) << error;
        // The line breaks on both sides make the match exact: version 7 would not be found in a
        // line reading "ver 70".
        EXPECT_NE(ReadFile(In("model.dict")).find("\r\nver " + std::to_string(version) + "\r\n"),
                  std::string::npos);
        // A second document needs its own view, wired in both directions as in DiagramBuilder,
        // before it opens the file.
        CVorlinDoc reopened;
        CVorlinView view(&reopened);
        reopened.view = &view;
        ASSERT_TRUE(reopened.OnOpenDocument(document));
        EXPECT_EQ(reopened.shema_ver, version);
    }
}

TEST_F(ExportCommandsTest, FailedDictExportStillSpendsTheVersion)
{
    // The folder "missing" is never created, so the file cannot be opened.
    Choose(In("missing/model.dict"));
    EXPECT_FALSE(ExportCommands::Run(builder.doc, OUTPUT_DICT));
    // The version went from 0 to 1 although no file came out, so a number is not used again after
    // a failure.
    EXPECT_EQ(builder.doc.shema_ver, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(ui.messages[0].text.empty());
}

// An export chosen onto the document's own file would replace the diagram
// with text; it is refused and the document file stays whole.
TEST_F(ExportCommandsTest, ExportOntoTheDocumentFileIsRefused)
{
    const std::string document = In("model.qelb");
    ASSERT_TRUE(builder.doc.OnSaveDocument(document));
    builder.doc.path_name = document;
    const std::string saved = ReadFile(document);
    for (int mode : {OUTPUT_EXPRESS, OUTPUT_DICT, OUTPUT_HTML}) {
        // Cleared for each mode, so the count below shows exactly one message per refusal.
        ui.messages.clear();
        // The same file under another spelling: comparing the two path strings would not recognise
        // it.
        Choose(In("./model.qelb"));
        EXPECT_FALSE(ExportCommands::Run(builder.doc, mode)) << mode;
        ASSERT_EQ(ui.messages.size(), 1u) << mode;
        EXPECT_EQ(ui.messages[0].text, "Файл документа нельзя заменить экспортом. Выберите другое имя файла.")
            << mode;
        EXPECT_EQ(ReadFile(document), saved) << mode;
    }
    // Still 0 after the DICT round, so the refusal comes before the version is raised.
    EXPECT_EQ(builder.doc.shema_ver, 0);
    // The HTML round is refused before either of its side pages is written.
    EXPECT_FALSE(fs::exists(In("model_list.html")));
}

TEST_F(ExportCommandsTest, HtmlWritesThreeFilesSideBySide)
{
    Choose(In("model.html"));
    EXPECT_TRUE(ExportCommands::Run(builder.doc, OUTPUT_HTML));
    // The frames name their pages relative to this file, so the three files can be moved together.
    EXPECT_EQ(ReadFile(In("model.html")), "<HTML><HEAD><TITLE>EXPRESS</TITLE></HEAD>\r\n"
                                          "\t<FRAMESET COLS=\"20, 80\">\r\n"
                                          "<FRAME name=\"list\" src=\"model_list.html\" > \r\n"
                                          "<FRAME name=\"data\" src=\"model_data.html\" > \r\n"
                                          "</FRAMESET></HTML>\r\n");
    EXPECT_TRUE(fs::exists(In("model_list.html")));
    EXPECT_TRUE(fs::exists(In("model_data.html")));
    EXPECT_TRUE(ui.messages.empty());
}

// Every link of the list page and of the data page lands on an anchor of
// the data page, and every entity and type is listed.
TEST_F(ExportCommandsTest, HtmlLinksLandOnAnchors)
{
    std::string error;
    ASSERT_TRUE(ExportCommands::Export(builder.doc, OUTPUT_HTML, In("model.html"), error)) << error;
    // Converted back to UTF-8 to match the names in the expectations below.
    const std::string list = Cp1251ToUtf8(ReadFile(In("model_list.html")));
    const std::string data = Cp1251ToUtf8(ReadFile(In("model_data.html")));

    std::set<std::string> anchors;
    // The quotes are optional in the pattern and excluded from the capture, so both spellings of
    // an anchor give the same name. The raw string needs its own delimiter because the pattern
    // contains a bracket followed by a quote.
    const std::regex anchor(R"re(<a NAME = "?([^">]+)"?>)re");
    for (auto it = std::sregex_iterator(data.begin(), data.end(), anchor); it != std::sregex_iterator(); ++it)
        anchors.insert((*it)[1]);
    // The STRING box has no anchor; only entities and the SELECT do.
    EXPECT_EQ(anchors, (std::set<std::string>{"Покупатель", "Order", "Payment", "Vip"}));

    std::set<std::string> listed;
    const std::regex list_link(R"re(<A TARGET="data" HREF="model_data\.html#([^"]+)">)re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), list_link); it != std::sregex_iterator();
         ++it)
        listed.insert((*it)[1]);
    EXPECT_EQ(listed, anchors);

    const std::regex data_link(R"re(<a href="#([^"]+)" >)re");
    // Counted as well as looked up, since a pattern that matched nothing would pass the loop
    // without a single check.
    int links = 0;
    for (auto it = std::sregex_iterator(data.begin(), data.end(), data_link); it != std::sregex_iterator();
         ++it, ++links)
        EXPECT_TRUE(anchors.count((*it)[1])) << (*it)[1];
    EXPECT_EQ(links, 4); // buyer, payment, the SELECT item, Vip's supertype
    // The red set on the first entity, written as six hex digits with red first.
    EXPECT_NE(data.find("<FONT color=FF0000>\n"), std::string::npos);
}

TEST_F(ExportCommandsTest, HtmlPagesThatCannotBeWrittenStopTheExport)
{
    const fs::path blocked = folder / "model_list.html";
    // The subfolder keeps the blocking folder from being empty, so it cannot simply be removed as
    // an empty folder to make room.
    fs::create_directories(blocked / "in-the-way"); // a folder where the list page should go
    Choose(In("model.html"));
    EXPECT_FALSE(ExportCommands::Run(builder.doc, OUTPUT_HTML));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The old message, then which page and why.
    const std::string &text = ui.messages[0].text;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("Немогу открыть файл\n", 0), 0u) << text;
    EXPECT_NE(text.find(blocked.string()), std::string::npos) << text;
    EXPECT_NE(text.find("не является обычным файлом"), std::string::npos) << text;
    // The frame page must not appear when a page it points to failed.
    EXPECT_FALSE(fs::exists(In("model.html")));
    EXPECT_FALSE(fs::exists(In("model_data.html")));
}

TEST_F(ExportCommandsTest, OlderDictCommandsPointToThePreviousVersion)
{
    ExportCommands::ShowPreviousVersionNote();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Смотри предыдущую версию");
}

} // namespace
