/*
 * Checks what a progress function is told while a large document is opened or saved, and what its
 * answer can do. LargeFile writes a generated document, and the tests open that file in doc.
 * Returning false ends an open as long as can_stop is true; a save runs to its end whatever is
 * returned.
 */
#include "DocumentFileFixture.h"

#include "store/DocumentFile.h"
#include "support/LargeDocument.h"

#include <vector>

namespace {

// What a progress display was told.
struct Heard
{
    double done;
    bool can_stop;
};

class DocumentFileProgressTest : public DocumentFileFixture
{
protected:
    // A file of a few thousand entities with an attribute each, so that
    // reading it reports more than once.
    std::string LargeFile()
    {
        // Built in a document of its own, so doc is still empty when a test opens the file.
        CVorlinDoc large;
        CVorlinView large_view(&large);
        large.view = &large_view;
        AddLargeDocument(large, large_view, 3000);
        const std::string path = PathOf("large.qelb");
        EXPECT_TRUE(large.OnSaveDocument(path));
        return path;
    }

    static void ExpectFromStartToEnd(const std::vector<Heard> &heard)
    {
        ASSERT_GE(heard.size(), 3u);
        // The share may stay the same from one report to the next but must not go back.
        for (std::size_t i = 1; i < heard.size(); ++i)
            EXPECT_GE(heard[i].done, heard[i - 1].done) << i;
        EXPECT_LT(heard.front().done, 0.1);
        EXPECT_EQ(heard.back().done, 1.0);
    }
};

} // namespace

TEST_F(DocumentFileProgressTest, AnOpenIsHeardFromStartToEndAndCanStopOnlyWhileReading)
{
    const std::string path = LargeFile();
    std::vector<Heard> heard;
    ASSERT_TRUE(doc.OnOpenDocument(path, [&](double done, bool can_stop) {
        heard.push_back({done, can_stop});
        return true;
    }));
    EXPECT_EQ(doc.boxes.GetSize(), 6000);
    ExpectFromStartToEnd(heard);
    // A stop is possible exactly below read_share; from that share on the open has to run to its
    // end.
    for (const Heard &h : heard)
        EXPECT_EQ(h.can_stop, h.done < CDocumentFile::read_share) << h.done;
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentFileProgressTest, AnOpenStoppedWhileReadingLeavesTheDocumentAsItWas)
{
    const std::string path = LargeFile();
    CEntity *kept = AddBox<CEntity>(80, 80, false);
    kept->name = "Оставить";
    doc.path_name = "kept.qelb";
    doc.modified = true;
    int asked = 0;
    EXPECT_FALSE(doc.OnOpenDocument(path, [&](double, bool can_stop) {
        ++asked;
        // Agrees twice and refuses on the third call. The count of 3 checked below shows that the
        // open does not ask again after a refusal.
        return !can_stop || asked < 3;
    }));
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(doc.boxes.GetSize(), 1);
    // The pointer is compared as well as the name, so a document rebuilt with equal contents would
    // not pass.
    EXPECT_EQ(doc.boxes[0], kept);
    EXPECT_EQ(kept->name, "Оставить");
    EXPECT_EQ(doc.path_name, "kept.qelb");
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(ui.messages.empty()) << "a stop the person asked for needs no message";
}

TEST_F(DocumentFileProgressTest, ASaveIsHeardFromStartToEndAndCannotStop)
{
    const std::string path = LargeFile();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    std::vector<Heard> heard;
    ASSERT_TRUE(doc.OnSaveDocument(PathOf("again.qelb"), [&](double done, bool can_stop) {
        heard.push_back({done, can_stop});
        return false; // asking to stop changes nothing
    }));
    ExpectFromStartToEnd(heard);
    for (const Heard &h : heard)
        EXPECT_FALSE(h.can_stop) << h.done;
    // The texts are compared with == inside EXPECT_TRUE, so a failure does not print two files
    // with thousands of lines.
    const std::string saved = ReadFile(PathOf("again.qelb"));
    const std::string read = ReadFile(path);
    // The same instances after the options (whose max_eid an open raises).
    EXPECT_TRUE(saved.substr(saved.find("\n#2=")) == read.substr(read.find("\n#2=")));
}
