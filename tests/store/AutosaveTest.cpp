/*
 * Runs the autosave against a real folder on disk and checks what is left there: a copy of the
 * unsaved document, a record of where it came from and a lock. The fixture saves a document, adds
 * one more box and marks it modified, so the disk file starts one box behind memory. A test calls
 * Start with the recovery folder and then Tick to write; further CAutosave objects on the same
 * folder play other editors that find, restore or discard what an ended one left. Two plain tests
 * at the end need no document: they check the record text and the interval setting.
 */
#include "store/Autosave.h"

#include "DocumentFileFixture.h"
#include "model/ObjectInfo.h"
#include "platform/Profile.h"
#include "store/DocumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A document saved to model.qelb and then edited, and the recovery folder
// two editors share.
class AutosaveTest : public DocumentFileFixture
{
protected:
    // The second box is added after the save, so model.qelb holds one box and memory two. That
    // difference tells a copy of the edits from a copy of the file. AddBox does not set modified
    // itself, so it is set by hand.
    AutosaveTest()
    {
        AddBox<CEntity>(100, 100, false)->name = "Saved";
        original = PathOf("model.qelb");
        EXPECT_TRUE(doc.OnSaveDocument(original));
        doc.path_name = original;
        saved_text = ReadFile(original);
        AddBox<CEntity>(400, 100, false)->name = "Unsaved";
        doc.modified = true;
    }

    // What an editor that opens the copy finds in it.
    std::vector<std::string> NamesIn(const std::string &path)
    {
        // A separate document and view open the copy, so doc keeps the state that the tests go on
        // comparing.
        CVorlinDoc reopened;
        CVorlinView reopened_view(&reopened);
        reopened.view = &reopened_view;
        EXPECT_TRUE(reopened.OnOpenDocument(path));
        std::vector<std::string> names;
        for (const CBaseRect *box : reopened.boxes)
            names.push_back(box->name);
        return names;
    }

    // Extensions are enough here, as a test need not know the file stem of a session. Duplicates
    // stay in the list: two lock files give two entries.
    std::vector<std::string> FilesInRecovery() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(recovery))
            names.push_back(entry.path().extension().string());
        // A directory_iterator promises no order, so the list is sorted before it is compared with
        // a literal one.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string original;
    std::string saved_text;
    // Only the path is built here; the folder does not exist until Start or the test itself
    // creates it.
    std::string recovery = PathOf("recovery");
};

TEST_F(AutosaveTest, CopyHoldsTheUnsavedEditsAndLeavesTheDocumentAlone)
{
    // A lonely page reference makes a save ask; a copy must not.
    AddBox<CComposit>(700, 100, 0);
    // A real save clears the trash and the undo history, so finding both untouched after Tick
    // shows that writing a copy has none of those side effects.
    doc.trash_boxes.push_back(new CEntity(&view, false));
    doc.PushUndo(new CObjectInfo);
    const std::optional<FileStamp> stamp = doc.disk_stamp;
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery)) << autosave.Error();

    ASSERT_TRUE(autosave.Tick(doc)) << autosave.Error();

    EXPECT_TRUE(ui.messages.empty());
    // The three are Saved, Unsaved and the composite; the entity in the trash is not written.
    EXPECT_EQ(NamesIn(autosave.CopyPath()).size(), 3u);
    EXPECT_EQ(ReadFile(original), saved_text);
    EXPECT_EQ(FileStamp::Of(original), stamp);
    EXPECT_EQ(doc.path_name, original);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.undo_pos, 0);
    EXPECT_EQ(doc.trash_boxes.size(), 1u);
    // The next save still purges the trash and writes the document.
    EXPECT_TRUE(doc.OnSaveDocument(original));
    EXPECT_TRUE(doc.trash_boxes.empty());
}

TEST_F(AutosaveTest, CopyGoesWhenTheChangesAreSavedOrDropped)
{
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery));
    ASSERT_TRUE(autosave.Tick(doc));
    EXPECT_EQ(FilesInRecovery(), (std::vector<std::string>{".info", ".lock", ".qelb"}));
    EXPECT_EQ(fs::status(recovery).permissions(), fs::perms::owner_all);

    // Forget removes the copy and its record but leaves the lock, since the session goes on and
    // the next Tick has to write again.
    autosave.Forget();
    EXPECT_EQ(FilesInRecovery(), std::vector<std::string>{".lock"});

    ASSERT_TRUE(autosave.Tick(doc));
    doc.modified = false; // saved by a command that does not tell the autosave
    // Tick on an unmodified document succeeds without writing and removes the copy of the earlier
    // tick.
    ASSERT_TRUE(autosave.Tick(doc));
    EXPECT_EQ(FilesInRecovery(), std::vector<std::string>{".lock"});
}

TEST_F(AutosaveTest, UnchangedDocumentIsNotWrittenAgain)
{
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery));
    ASSERT_TRUE(autosave.Tick(doc));
    const std::optional<FileStamp> first = FileStamp::Of(autosave.CopyPath());

    // modified is still true here, so the flag alone must not cause a second write.
    ASSERT_TRUE(autosave.Tick(doc));
    EXPECT_EQ(FileStamp::Of(autosave.CopyPath()), first);

    // The name is set directly, without an undo entry or a change of the flag, so Tick has to
    // notice the new content by itself.
    doc.boxes[1]->name = "Renamed";
    ASSERT_TRUE(autosave.Tick(doc));
    EXPECT_NE(FileStamp::Of(autosave.CopyPath()), first);
    EXPECT_EQ(NamesIn(autosave.CopyPath())[1], "Renamed");
}

TEST_F(AutosaveTest, RunningEditorsKeepTheirCopiesAndADeadOnesIsOffered)
{
    // Held by pointer so that reset can end this editor in the middle of the test.
    auto first = std::make_unique<CAutosave>();
    ASSERT_TRUE(first->Start(recovery));
    ASSERT_TRUE(first->Tick(doc));
    CAutosave second;
    ASSERT_TRUE(second.Start(recovery));
    // The copy of first is in the folder, but its session still runs, so it is not an orphan.
    EXPECT_TRUE(second.FindOrphans().empty());

    // The first editor ends with its changes neither saved nor dropped.
    first.reset();
    // While this vector lives it keeps hold of the orphan, which is what hides it from third
    // below.
    std::vector<CRecoveryFile> orphans = second.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].original, original);
    EXPECT_EQ(orphans[0].original_stamp, doc.disk_stamp);
    EXPECT_GT(orphans[0].written, 0);
    // While this editor decides, a third one does not offer it too.
    CAutosave third;
    ASSERT_TRUE(third.Start(recovery));
    EXPECT_TRUE(third.FindOrphans().empty());

    CVorlinDoc restored;
    CVorlinView restored_view(&restored);
    restored.view = &restored_view;
    // Restore reads the copy but gives the document the path and stamp of the original, so the
    // next save goes to model.qelb. It is marked modified because the restored edits are not in
    // that file yet.
    ASSERT_TRUE(second.Restore(restored, orphans[0]));
    EXPECT_EQ(restored.boxes.GetSize(), 2);
    EXPECT_EQ(restored.path_name, original);
    EXPECT_EQ(restored.disk_stamp, doc.disk_stamp);
    EXPECT_TRUE(restored.modified);
    // The restoring editor's own copy took the orphan's place.
    EXPECT_FALSE(fs::exists(orphans[0].copy_path));
    EXPECT_EQ(NamesIn(second.CopyPath()).size(), 2u);
    EXPECT_TRUE(third.FindOrphans().empty());
}

TEST_F(AutosaveTest, DiscardDeletesTheOrphanAndKeepingItOffersItAgain)
{
    {
        CAutosave dead;
        ASSERT_TRUE(dead.Start(recovery));
        ASSERT_TRUE(dead.Tick(doc));
    }
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery));
    EXPECT_EQ(autosave.FindOrphans().size(), 1u); // let go: kept
    std::vector<CRecoveryFile> orphans = autosave.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);

    // Discard takes the lock of the dead session along with its copy and record; the one lock left
    // belongs to autosave.
    orphans[0].Discard();
    EXPECT_TRUE(autosave.FindOrphans().empty());
    EXPECT_EQ(FilesInRecovery(), std::vector<std::string>{".lock"});
}

TEST_F(AutosaveTest, SessionsThatWroteNoCopyAreCleanedUp)
{
    {
        CAutosave idle;
        ASSERT_TRUE(idle.Start(recovery));
    }
    // An editor killed before its first copy leaves its lock file behind.
    fs::create_directories(recovery);
    // A lock and a record without a .qelb beside them hold nothing to restore, so they are removed
    // instead of being offered.
    WriteFile("recovery/4242-abcdef.lock", "");
    WriteFile("recovery/4242-abcdef.info", CRecoveryFile::RecordText(original, std::nullopt));
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery));
    EXPECT_TRUE(autosave.FindOrphans().empty());
    EXPECT_EQ(FilesInRecovery(), std::vector<std::string>{".lock"});
}

TEST_F(AutosaveTest, CopyWithoutItsRecordRestoresAsANewDocument)
{
    fs::create_directories(recovery);
    // Neither a record nor a lock lies beside this copy. It is offered all the same, because the
    // edits in it may be the only ones left.
    fs::copy_file(original, recovery + "/77-xyzxyz.qelb");
    CAutosave autosave;
    ASSERT_TRUE(autosave.Start(recovery));
    std::vector<CRecoveryFile> orphans = autosave.FindOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].original, "");
    // doc comes in with model.qelb as its path, so the check below shows that Restore replaces the
    // path and does not just leave it alone.
    ASSERT_TRUE(autosave.Restore(doc, orphans[0]));
    EXPECT_EQ(doc.path_name, "");
    EXPECT_TRUE(doc.modified);
}

TEST_F(AutosaveTest, WithoutAFolderNothingIsWritten)
{
    // A regular file cannot have a folder below it, so Start fails here whatever rights the user
    // has.
    WriteFile("plain", "a file where the folder should be");
    CAutosave autosave;
    EXPECT_FALSE(autosave.Start(PathOf("plain/recovery")));
    EXPECT_FALSE(autosave.Error().empty());
    // After a failed Start, Tick fails too. Neither shows a message; the reason is only in
    // Error().
    EXPECT_FALSE(autosave.Tick(doc));
    EXPECT_TRUE(ui.messages.empty());
}

TEST(RecoveryRecordTest, ReadsBackWhatItWrote)
{
    const FileStamp stamp{2049, 1234567, 5120, 1700000000, 999999999};
    struct Case
    {
        const char *name;
        std::string original;
        std::optional<FileStamp> stamp;
    };
    // The record is itself made of lines, so a name with a line break must come back whole and not
    // end at the break.
    for (const Case &c :
         {Case{"saved file", "/home/a/model.qelb", stamp}, Case{"never saved", "", std::nullopt},
          Case{"line break and spaces in the name", "/tmp/a b\nc.qelb", stamp}}) {
        CRecoveryFile file;
        ASSERT_TRUE(file.ReadRecord(CRecoveryFile::RecordText(c.original, c.stamp))) << c.name;
        EXPECT_EQ(file.original, c.original) << c.name;
        EXPECT_EQ(file.original_stamp, c.stamp) << c.name;
    }
    // Among these are a 2 in the first line, a stamp of two numbers instead of five, and a stamp
    // with a letter among its numbers. A failed read must not leave a half-read name in original.
    for (const char *bad :
         {"", "Vorlin++ recovery 2\nstamp -\noriginal x", "Vorlin++ recovery 1\nstamp 1 2\n",
          "Vorlin++ recovery 1\nstamp 1 2 x 4 5\noriginal /a"}) {
        CRecoveryFile file;
        EXPECT_FALSE(file.ReadRecord(bad)) << bad;
        EXPECT_EQ(file.original, "") << bad;
    }
}

TEST(AutosaveIntervalTest, ComesFromTheProfile)
{
    EXPECT_EQ(CAutosave::Interval(AppProfile()), 120);
    // A negative value counts as zero: -5 gives 0, while 30 is taken as it is.
    for (const auto &[stored, seconds] : {std::pair{30, 30}, std::pair{0, 0}, std::pair{-5, 0}}) {
        AppProfile().WriteProfileInt("Settings", CAutosave::interval_key, stored);
        EXPECT_EQ(CAutosave::Interval(AppProfile()), seconds) << stored;
    }
    // The profile outlives this test, so the default is put back for whatever runs next.
    AppProfile().WriteProfileInt("Settings", CAutosave::interval_key, CAutosave::default_interval);
}

} // namespace
