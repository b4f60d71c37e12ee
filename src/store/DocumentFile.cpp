#include "store/DocumentFile.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/FileStamp.h"
#include "platform/UserInterface.h"
#include "store/DocumentLoader.h"
#include "store/DocumentSaver.h"
#include "store/QelStepData.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// More lines than this would not fit a message box.
constexpr std::size_t max_listed_problems = 20;

bool LoadDictionaryQuietly(CVorlinDoc &doc, CqelStepData &store)
{
    doc.default_dict_path = CqelStepData::ProgramFolder();
    store.SetDictionaryFolder(doc.default_dict_path);
    return store.LoadDictionary(CDocumentFile::dictionary_name);
}

bool LoadDictionary(CVorlinDoc &doc, CqelStepData &store)
{
    if (LoadDictionaryQuietly(doc, store))
        return true;
    AppUserInterface().MessageBox(CDocumentFile::dictionary_error, MB_OK | MB_ICONSTOP);
    return false;
}

// Another program may have written the document's file since this one read
// or wrote it; a save would then lose that version unnoticed.
bool MayOverwrite(const CVorlinDoc &doc, const std::string &path)
{
    if (path != doc.path_name || !doc.disk_stamp)
        return true;
    const std::optional<FileStamp> now = FileStamp::Of(path);
    if (!now || *now == *doc.disk_stamp)
        return true;
    return AppUserInterface().MessageBox(CDocumentFile::ChangedOnDiskQuestion(path),
                                         MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

// The handles the objects keep into the document's own store, put back
// after a save into another store has replaced them: the trash is purged
// through them, and the next real save starts from them.
class KeptHandles
{
public:
    explicit KeptHandles(CVorlinDoc &doc) : doc_(doc)
    {
        for (const CBaseRect *box : doc.boxes)
            handles_.push_back(box->instance);
        for (const CConnector *line : doc.lines)
            handles_.push_back(line->instance);
        for (const CComplexType &complex : doc.complex_types)
            handles_.push_back(complex.instance);
    }
    ~KeptHandles()
    {
        std::size_t i = 0;
        for (CBaseRect *box : doc_.boxes)
            box->instance = handles_[i++];
        for (CConnector *line : doc_.lines)
            line->instance = handles_[i++];
        for (CComplexType &complex : doc_.complex_types)
            complex.instance = handles_[i++];
    }
    KeptHandles(const KeptHandles &) = delete;
    KeptHandles &operator=(const KeptHandles &) = delete;

private:
    CVorlinDoc &doc_;
    std::vector<CqelInstance *> handles_;
};

// What the store and the loader left out or put right, one line each, in
// file order; the store lists only its first skipped instances.
struct Problems
{
    std::vector<std::string> lines;
    std::size_t unlisted = 0; // skipped instances the store did not list
    std::size_t dropped = 0;  // objects left out, listed or not
};

Problems Collect(const CqelStepData &store, const CDocumentLoader &loader)
{
    Problems problems;
    for (const SkippedInstance &skipped : store.SkippedInstances())
        problems.lines.push_back("строка " + std::to_string(skipped.line) + ", #" +
                                 std::to_string(skipped.file_id) + " " + skipped.type_name + ": " +
                                 skipped.reason + ", объект пропущен");
    problems.unlisted = store.SkippedCount() - store.SkippedInstances().size();
    problems.lines.insert(problems.lines.end(), loader.Problems().begin(), loader.Problems().end());
    problems.dropped = store.SkippedCount() + loader.DroppedCount();
    return problems;
}

// Tells the person what was left out, so that a later save does not lose it
// unnoticed.
void ShowProblems(const Problems &problems)
{
    if (problems.lines.empty() && problems.unlisted == 0)
        return;
    std::string text =
        problems.dropped > 0
            ? "Файл прочитан не полностью. Пропущено объектов: " + std::to_string(problems.dropped) + "."
            : std::string("Файл прочитан с исправлениями.");
    const std::size_t listed = std::min(problems.lines.size(), max_listed_problems);
    for (std::size_t i = 0; i < listed; ++i)
        text += "\n" + problems.lines[i];
    if (const std::size_t rest = problems.lines.size() - listed + problems.unlisted; rest > 0)
        text += "\n... и ещё " + std::to_string(rest) + ".";
    if (problems.dropped > 0)
        text += "\nПри сохранении пропущенные объекты будут потеряны.";
    AppUserInterface().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

std::string CDocumentFile::ChangedOnDiskQuestion(const std::string &path)
{
    return "Файл " + path +
           " изменён другой программой после того, как был открыт или сохранён здесь.\n\n"
           "Заменить его этим документом? Изменения, сделанные другой программой, будут потеряны.";
}

bool CDocumentFile::Save(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress)
{
    if (!MayOverwrite(doc, path))
        return false;
    doc.ClearUndo();
    doc.purge();
    CqelStepData &store = *doc.store;
    if (!LoadDictionary(doc, store))
        return false;

    CDocumentSaver saver(doc, store);
    saver.SetProgress(ProgressPart(progress, 0, 0.5));
    saver.PutGlobalOptions();
    saver.PutBoxes();
    if (!saver.PutLinks())
        return false;
    saver.PutLines();
    if (const std::string refused = saver.Refusals(); !refused.empty()) {
        AppUserInterface().MessageBox(
            "Документ не сохранён: словарь схемы данных не принимает " + refused + ".", MB_OK | MB_ICONSTOP);
        return false;
    }
    store.SetProgress(ProgressPart(progress, 0.5, 1));
    const bool saved = store.SaveToFile(path, false);
    store.SetProgress({});
    if (saved) {
        doc.disk_stamp = FileStamp::Of(path);
        return true;
    }
    AppUserInterface().MessageBox("Документ не сохранён.\n" + store.LastError().Describe(),
                                  MB_OK | MB_ICONSTOP);
    return false;
}

bool CDocumentFile::Open(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress,
                         std::vector<std::string> *left_out)
{
    auto store = std::make_unique<CqelStepData>();
    if (!LoadDictionary(doc, *store))
        return false;
    // Taken before the read: a write in between makes the next save ask
    // once too often rather than never.
    const std::optional<FileStamp> stamp = FileStamp::Of(path);
    // Reading may be stopped: the document is not touched until it is done.
    store->SetProgress(ProgressPart(progress, 0, read_share));
    const bool read = store->LoadFromFile(path, false, true);
    store->SetProgress({});
    if (!read) {
        if (!store->LastError().stopped)
            AppUserInterface().MessageBox("Файл не открыт.\n" + store->LastError().Describe(),
                                          MB_OK | MB_ICONSTOP);
        return false;
    }
    Adopt(doc, std::move(store), ProgressPart(progress, read_share, 1), left_out);
    doc.disk_stamp = stamp;
    return true;
}

std::optional<std::string> CDocumentFile::CopyText(CVorlinDoc &doc, const std::string &file_name,
                                                   std::string &error)
{
    CqelStepData store;
    if (!LoadDictionaryQuietly(doc, store)) {
        error = dictionary_error;
        return std::nullopt;
    }
    const KeptHandles kept(doc);
    CDocumentSaver saver(doc, store);
    saver.PutGlobalOptions();
    saver.PutBoxes();
    saver.PutLinks(false);
    saver.PutLines();
    if (const std::string refused = saver.Refusals(); !refused.empty()) {
        error = "словарь схемы данных не принимает " + refused;
        return std::nullopt;
    }
    return store.SaveToText(file_name);
}

void CDocumentFile::Adopt(CVorlinDoc &doc, std::unique_ptr<CqelStepData> store, const StoreProgress &progress,
                          std::vector<std::string> *left_out)
{
    // The old store stays until the reset has purged the trash through it.
    doc.DeleteContents();
    doc.store = std::move(store);

    CDocumentLoader loader(doc, *doc.store);
    loader.SetProgress(progress);
    loader.Read();
    doc.BuildNameLists();
    if (progress)
        progress(1, false);
    Problems problems = Collect(*doc.store, loader);
    if (!left_out) {
        ShowProblems(problems);
        return;
    }
    *left_out = std::move(problems.lines);
    if (problems.unlisted > 0)
        left_out->push_back("и ещё пропущено объектов: " + std::to_string(problems.unlisted));
}
