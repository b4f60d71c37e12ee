// libFuzzer target for opening a document file. Whatever population the
// store reads, the document built from it must keep the invariants the
// drawing relies on, and saving it must give a file that opens into the
// same number of objects.
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/ConsoleUserInterface.h"
#include "store/DocumentFile.h"
#include "store/DocumentSaver.h"
#include "store/QelStepData.h"
#include "symbols/Inherit.h"
#include "view/VorlinView.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Answers every box with its default button and says nothing.
class SilentUserInterface : public ConsoleUserInterface
{
public:
    int MessageBox(const std::string &, unsigned type, const std::string &) override
    {
        return DefaultAnswer(type);
    }
};

// Each store needs its dictionary before it can read or be filled. A failure here has nothing to
// do with the input, so it stops the run instead of passing for a refused file.
std::unique_ptr<CqelStepData> NewStore()
{
    auto store = std::make_unique<CqelStepData>();
    store->SetDictionaryFolder(CqelStepData::ProgramFolder());
    if (!store->LoadDictionary(CDocumentFile::dictionary_name))
        std::abort();
    return store;
}

// Aborts so that libFuzzer records the input as a crash; unlike assert, it also works in builds
// with NDEBUG.
void Check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Follows the links between lines and boxes in both directions, so a pointer to an object the
// document does not hold is caught here, before drawing or saving would use it.
void CheckInvariants(const CVorlinDoc &doc)
{
    for (const CConnector *line : doc.lines) {
        Check(line->points.size() >= 2, "a line has two points");
        Check(doc.boxes.Contains(line->start_rect) && doc.boxes.Contains(line->end_rect),
              "a line's boxes are loaded");
        Check(line->end_rect->attached_lines.Contains(line), "a line is attached to its end box");
        if (line->kind != 'I')
            continue;
        // The kind checked above is what makes this cast valid.
        const auto *inherit = static_cast<const CInherit *>(line);
        if (const CInherit *trunk = inherit->parent) {
            // Branches go one level deep: a trunk has no parent of its own. The index below must
            // name an existing point, so 0 to 2 for a trunk of three points.
            Check(!trunk->parent && trunk->branches.Contains(inherit), "a branch hangs off a trunk");
            Check(inherit->start_point_index >= 0 &&
                      inherit->start_point_index < static_cast<int>(trunk->points.size()),
                  "a branch starts on a point of its trunk");
        }
    }
    for (const CBaseRect *box : doc.boxes)
        for (const CConnector *line : box->attached_lines)
            Check(doc.lines.Contains(line), "attached lines are loaded");
    Check(doc.view->page_high > 0 && doc.view->page_width > 0 && doc.view->page_rows > 0 &&
              doc.view->page_cols > 0,
          "the page grid is not empty");
}

struct Document
{
    Document() { doc.view = &view; }
    CVorlinDoc doc;
    CVorlinView view{&doc};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Static, because the pointer registered on the next line outlives this call.
    static SilentUserInterface ui;
    SetAppUserInterface(&ui);
    std::unique_ptr<CqelStepData> store = NewStore();
    if (!store->LoadFromText(std::string_view(reinterpret_cast<const char *>(data), size)))
        return 0;
    Document opened;
    CDocumentFile::Adopt(opened.doc, std::move(store));
    CheckInvariants(opened.doc);

    std::unique_ptr<CqelStepData> saved = NewStore();
    // The saver is driven step by step into a second store, so no file is written and its refusals
    // can be looked at before the text is made.
    CDocumentSaver saver(opened.doc, *saved);
    saver.PutGlobalOptions();
    saver.PutBoxes();
    Check(saver.PutLinks(), "the save goes on after the questions");
    saver.PutLines();
    Check(saver.Refusals().empty(), "the store takes everything");
    const std::string text = saved->SaveToText("fuzz.qelb");

    std::unique_ptr<CqelStepData> again = NewStore();
    // Stricter than the first read: fuzzed input may hold instances the reader skips, but text the
    // program wrote itself may not.
    Check(again->LoadFromText(text) && again->SkippedCount() == 0, "the saved file reads whole");
    Document reopened;
    CDocumentFile::Adopt(reopened.doc, std::move(again));
    // Only the numbers of objects are compared, not their contents.
    Check(reopened.doc.boxes.GetSize() == opened.doc.boxes.GetSize(), "the boxes survive a save");
    Check(reopened.doc.lines.GetSize() == opened.doc.lines.GetSize(), "the lines survive a save");
    return 0;
}
