#include "model/VorlinDoc.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/VorlinView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// A document of count entities, count simple types and count attribute
// lines, each entity joined to its own simple type. Goal: 100,000 of each
// open and save again in under 2 seconds on one core.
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

std::string BenchPath()
{
    return (std::filesystem::temp_directory_path() / "vorlin-document-file-bench.qelb").string();
}

// The file of a large document of the benchmark's size, for opening.
std::string SavedLargeDocument(benchmark::State &state)
{
    const std::string path = BenchPath();
    LargeDocument large(static_cast<int>(state.range(0)));
    if (!large.doc.OnSaveDocument(path))
        state.SkipWithError("save failed");
    return path;
}

void SaveDocument(benchmark::State &state)
{
    LargeDocument large(static_cast<int>(state.range(0)));
    const std::string path = BenchPath();
    for (auto _ : state)
        if (!large.doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}

void OpenDocument(benchmark::State &state)
{
    const std::string path = SavedLargeDocument(state);
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    for (auto _ : state)
        if (!doc.OnOpenDocument(path))
            state.SkipWithError("open failed");
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}

// The scripted round trip: open a file and save it again.
void OpenAndSaveAgain(benchmark::State &state)
{
    const std::string path = SavedLargeDocument(state);
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    for (auto _ : state)
        if (!doc.OnOpenDocument(path) || !doc.OnSaveDocument(path))
            state.SkipWithError("round trip failed");
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}

} // namespace

BENCHMARK(SaveDocument)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocument)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndSaveAgain)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
