// Opening and saving a large document through the document's own paths, as
// the editor does. Sizes: 50,000 entities, 50,000 simple types and 50,000
// attribute lines (500,000 instances, about 22 MB), and five times as many.
// Each run reports the file's MB/s and the peak memory the operation takes on
// top of what was held before it, per byte of the file: heap_per_file_byte
// counts every byte asked of operator new (CountingHeap.h), reserved memory
// never touched included, so it is an upper bound; resident_per_file_byte is
// what the kernel found resident; heap_kept_per_file_byte is the heap still
// held when the operation is done (the opened document, the saved one's
// population). Files go to the temporary folder; a save ends
// with fsync, so TMPDIR=/dev/shm leaves the disk out of it.
#include "CountingHeap.h"

#include "model/VorlinDoc.h"
#include "store/DocumentFile.h"
#include "store/QelStepData.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The largest peak of memory an operation adds to what was held when it
// started: the heap asked of operator new, and the resident memory the
// kernel counts (VmHWM, reset through /proc/self/clear_refs), which leaves
// out room reserved and never touched. Freed heap goes back to the kernel
// first, so that the operation cannot hide in memory an earlier one left.
class PeakMemory
{
public:
    void Start()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        resident_before_ = Status("VmRSS:");
        heap_before_ = counting_heap::StartPeak();
    }
    void Stop()
    {
        heap_ = std::max(heap_, counting_heap::peak - heap_before_);
        kept_ = counting_heap::live - heap_before_;
        resident_ = std::max(resident_, Status("VmHWM:") - resident_before_);
    }
    long long Heap() const { return heap_; }
    long long Resident() const { return resident_; }
    long long Kept() const { return kept_; }

private:
    // A line of /proc/self/status in bytes; 0 where there is none.
    static long long Status(const std::string &field)
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(field))
                return std::stoll(line.substr(field.size())) * 1024;
        return 0;
    }

    long long heap_before_ = 0;
    long long heap_ = 0;
    long long resident_before_ = 0;
    long long resident_ = 0;
    long long kept_ = 0;
};

// A document of count entities, count simple types and count attribute
// lines, each entity joined to its own simple type: ten instances for each
// three objects (the boxes with their point and size, the line with its
// label offset and two points).
struct LargeDocument
{
    explicit LargeDocument(int count)
    {
        doc.view = &view;
        view.page_cols = 100;
        view.page_rows = 100;
        for (int i = 0; i < count; ++i) {
            const int x = (i % 500) * 600;
            const int y = (i / 500) * 150;
            auto *entity = new CEntity(&view, false);
            entity->name = "Сущность" + std::to_string(i);
            entity->id = 20 + i;
            entity->point = {x, y};
            entity->normal_max = 1;
            auto *simple = new CSimple(&view, i % SIMPLE_TYPE_COUNT);
            simple->point = {x + 350, y};
            doc.boxes.Add(entity);
            doc.boxes.Add(simple);
            auto *line = new CNormal(&view, i % 2 == 0);
            line->name = "attr" + std::to_string(i);
            line->id = 20 + count + i;
            line->start_rect = entity;
            line->end_rect = simple;
            line->points = {{entity->Right(), y + 20}, {simple->Left(), y + 20}};
            entity->attached_lines.Add(line);
            simple->attached_lines.Add(line);
            doc.lines.Add(line);
        }
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
};

std::string BenchPath(benchmark::State &state)
{
    const std::string name = "vorlin-document-file-bench-" + std::to_string(state.range(0)) + ".qelb";
    return (std::filesystem::temp_directory_path() / name).string();
}

// The file of a large document of the benchmark's size, for opening.
std::string SavedLargeDocument(benchmark::State &state)
{
    const std::string path = BenchPath(state);
    LargeDocument large(static_cast<int>(state.range(0)));
    if (!large.doc.OnSaveDocument(path))
        state.SkipWithError("save failed");
    return path;
}

void Report(benchmark::State &state, const std::string &path, const PeakMemory &peak)
{
    const auto size = static_cast<double>(std::filesystem::file_size(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * static_cast<double>(size)));
    state.counters["file_MB"] = size / 1e6;
    state.counters["heap_per_file_byte"] = static_cast<double>(peak.Heap()) / size;
    state.counters["resident_per_file_byte"] = static_cast<double>(peak.Resident()) / size;
    state.counters["heap_kept_per_file_byte"] = static_cast<double>(peak.Kept()) / size;
}

void SaveDocument(benchmark::State &state)
{
    LargeDocument large(static_cast<int>(state.range(0)));
    const std::string path = BenchPath(state);
    PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        // The last save's population goes outside the timing, so that every
        // save builds its own in an empty store.
        large.doc.store->LoadDictionary(CDocumentFile::dictionary_name);
        peak.Start();
        state.ResumeTiming();
        if (!large.doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
        peak.Stop();
    }
    Report(state, path, peak);
    std::filesystem::remove(path);
}

// Runs work on the saved file of the benchmark's size, each time in a new
// empty document that is destroyed outside the timing.
template <class Work> void OnFreshDocuments(benchmark::State &state, Work work)
{
    const std::string path = SavedLargeDocument(state);
    PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVorlinDoc>();
        CVorlinView view(doc.get());
        doc->view = &view;
        peak.Start();
        state.ResumeTiming();
        if (!work(*doc, path))
            state.SkipWithError("open or save failed");
        peak.Stop();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    Report(state, path, peak);
    std::filesystem::remove(path);
}

void OpenDocument(benchmark::State &state)
{
    OnFreshDocuments(state,
                     [](CVorlinDoc &doc, const std::string &path) { return doc.OnOpenDocument(path); });
}

// The scripted round trip: open a file and save it again.
void OpenAndSaveAgain(benchmark::State &state)
{
    OnFreshDocuments(state, [](CVorlinDoc &doc, const std::string &path) {
        return doc.OnOpenDocument(path) && doc.OnSaveDocument(path);
    });
}

} // namespace

BENCHMARK(SaveDocument)->Arg(50'000)->Arg(250'000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocument)->Arg(50'000)->Arg(250'000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndSaveAgain)->Arg(50'000)->Arg(250'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
