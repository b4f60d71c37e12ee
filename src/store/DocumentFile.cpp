#include "store/DocumentFile.h"

#include "model/VorlinDoc.h"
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

bool LoadDictionary(CVorlinDoc &doc, CqelStepData &store)
{
    doc.default_dict_path = CqelStepData::ProgramFolder();
    store.SetDictionaryFolder(doc.default_dict_path);
    if (store.LoadDictionary(CDocumentFile::dictionary_name))
        return true;
    AppUserInterface().MessageBox(CDocumentFile::dictionary_error, MB_OK | MB_ICONSTOP);
    return false;
}

// Tells the person what the store and the loader left out, so that a later
// save does not lose it unnoticed.
void ReportProblems(const CqelStepData &store, const CDocumentLoader &loader)
{
    std::vector<std::string> lines;
    for (const SkippedInstance &skipped : store.SkippedInstances())
        lines.push_back("строка " + std::to_string(skipped.line) + ", #" + std::to_string(skipped.file_id) +
                        " " + skipped.type_name + ": " + skipped.reason + ", объект пропущен");
    const std::size_t store_unlisted = store.SkippedCount() - store.SkippedInstances().size();
    lines.insert(lines.end(), loader.Problems().begin(), loader.Problems().end());
    if (lines.empty() && store_unlisted == 0)
        return;

    const std::size_t dropped = store.SkippedCount() + loader.DroppedCount();
    std::string text =
        dropped > 0 ? "Файл прочитан не полностью. Пропущено объектов: " + std::to_string(dropped) + "."
                    : std::string("Файл прочитан с исправлениями.");
    const std::size_t listed = std::min(lines.size(), max_listed_problems);
    for (std::size_t i = 0; i < listed; ++i)
        text += "\n" + lines[i];
    if (const std::size_t rest = lines.size() - listed + store_unlisted; rest > 0)
        text += "\n... и ещё " + std::to_string(rest) + ".";
    if (dropped > 0)
        text += "\nПри сохранении пропущенные объекты будут потеряны.";
    AppUserInterface().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool CDocumentFile::Save(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress)
{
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
    if (saved)
        return true;
    AppUserInterface().MessageBox("Документ не сохранён.\n" + store.LastError().Describe(),
                                  MB_OK | MB_ICONSTOP);
    return false;
}

bool CDocumentFile::Open(CVorlinDoc &doc, const std::string &path, const StoreProgress &progress)
{
    auto store = std::make_unique<CqelStepData>();
    if (!LoadDictionary(doc, *store))
        return false;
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
    Adopt(doc, std::move(store), ProgressPart(progress, read_share, 1));
    return true;
}

void CDocumentFile::Adopt(CVorlinDoc &doc, std::unique_ptr<CqelStepData> store, const StoreProgress &progress)
{
    // The old store stays until the reset has purged the trash through it.
    doc.DeleteContents();
    doc.store = std::move(store);

    CDocumentLoader loader(doc, *doc.store);
    loader.SetProgress(progress);
    loader.ReadGlobalOptions();
    loader.ReadBoxes();
    loader.ReadLinks();
    loader.ReadLines();
    doc.BuildNameLists();
    if (progress)
        progress(1, false);
    ReportProblems(*doc.store, loader);
}
