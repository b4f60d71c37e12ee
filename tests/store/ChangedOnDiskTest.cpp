/*
 * Checks that a save notices when the file it would replace is no longer the one the document last
 * read or wrote, and asks before overwriting it. The fixture saves and reopens model.qelb; a test
 * then changes the file from outside and saves again. The scripted user interface gives the
 * answers and records the messages, among which Asked looks for the exact question.
 */
#include "store/DocumentFile.h"

#include "DocumentFileFixture.h"
#include "model/ObjectInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// A document opened from model.qelb; other programs then write the file.
class ChangedOnDiskTest : public DocumentFileFixture
{
protected:
    ChangedOnDiskTest()
    {
        AddBox<CEntity>(100, 100, false)->name = "Ours";
        path = PathOf("model.qelb");
        EXPECT_TRUE(doc.OnSaveDocument(path));
        EXPECT_TRUE(doc.OnOpenDocument(path));
        doc.PushUndo(new CObjectInfo);
        doc.modified = true;
    }

    // The question the save asked, or "" when it asked none.
    std::string Asked() const
    {
        for (const ScriptedUserInterface::Message &message : ui.messages)
            if (message.text == CDocumentFile::ChangedOnDiskQuestion(path))
                return message.text;
        return {};
    }

    std::string path;
    const std::string theirs = Exchange("");
};

TEST_F(ChangedOnDiskTest, SaveAsksBeforeReplacingAFileAnotherProgramWrote)
{
    WriteFile("model.qelb", theirs);
    ui.answers = {IDNO};

    EXPECT_FALSE(doc.OnSaveDocument(path));

    EXPECT_NE(Asked(), "");
    // With the second button as the default, pressing Enter without reading keeps the other
    // program's file.
    EXPECT_EQ(ui.messages.front().type, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.undo_pos, 0); // a refused save keeps the history

    ui.answers = {IDYES};
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_NE(ReadFile(path), theirs);
    EXPECT_FALSE(doc.modified);
}

TEST_F(ChangedOnDiskTest, AFileReplacedByARenameCountsAsChanged)
{
    // The bytes are the same as before and only the file behind the name is another, so a
    // comparison of contents would miss this change.
    const std::string written = WriteFile("other.qelb", ReadFile(path));
    std::filesystem::rename(written, path);
    EXPECT_FALSE(doc.OnSaveDocument(path)); // the default answer keeps their file
    EXPECT_NE(Asked(), "");
}

TEST_F(ChangedOnDiskTest, NoQuestionWhenNothingOfAnotherProgramIsReplaced)
{
    struct Case
    {
        const char *name;
        std::function<void()> before;
        std::string target;
    };
    // Another name is the file chooser's business: it asked already.
    for (const Case &c :
         {Case{"after our own save", [&] { EXPECT_TRUE(doc.OnSaveDocument(path)); }, path},
          Case{"the file was deleted", [&] { std::filesystem::remove(path); }, path},
          Case{"another name", [&] { WriteFile("other.qelb", theirs); }, PathOf("other.qelb")}}) {
        // The cases share one document and run in order: the second removes the file that the
        // first has just saved.
        c.before();
        ui.messages.clear();
        EXPECT_TRUE(doc.OnSaveDocument(c.target)) << c.name;
        EXPECT_EQ(Asked(), "") << c.name;
    }
}

} // namespace
