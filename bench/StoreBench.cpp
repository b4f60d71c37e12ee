// Reading and writing a diagram-sized population: about one box for every
// ten instances, the rest attribute lines with their points. Run with
// --benchmark_counters_tabular=true to see MB/s and memory per file byte.
#include "CountingHeap.h"

#include "store/QelStepData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Makes a new instance on every call, so no two owners share a point and each one adds to the
// population that Fill counts on.
CqelInstance *Point(CqelStepData &store, int x, int y)
{
    CqelInstance *point = store.CreateInstanceBN("qel_point");
    store.PutAttrBN(point, "x", x);
    store.PutAttrBN(point, "y", y);
    return point;
}

// Gives a box its place, size and colour. The two points make a box three instances in all. Boxes
// stand 1000 to a row: box 1005 lands at x = 80 + 5 * 300 = 1580, y = 80 + 200 = 280.
void PutBox(CqelStepData &store, CqelInstance *box, int i)
{
    store.PutAttrBN(box, "point", Point(store, 80 + (i % 1000) * 300, 80 + (i / 1000) * 200));
    store.PutAttrBN(box, "size", Point(store, 200, 100));
    CqelAggr color;
    color.Add(0);
    color.Add(0x00ff0000);
    store.PutAttrBN(box, "color", color);
}

// A population of about `count` instances.
void Fill(CqelStepData &store, int count)
{
    if (!store.LoadDictionary("Express_data_shema")) {
        std::fprintf(stderr, "%s\n", store.LastError().Describe().c_str());
        std::abort();
    }
    // A box takes three instances and a line four (itself, its label offset and two points). For
    // 20,000 instances that is 2,000 boxes, using 6,000, and 14,000 / 4 = 3,500 lines.
    const int boxes = count / 10;
    std::vector<CqelInstance *> made;
    made.reserve(static_cast<std::size_t>(boxes));
    for (int i = 0; i < boxes; ++i) {
        CqelInstance *box = nullptr;
        if (i % 3 != 2) {
            box = store.CreateInstanceBN("g_entity");
            store.PutAttrBN(box, "name", "Entity" + std::to_string(i));
            // Non-ASCII letters and quotes inside the string make every seventh text need more
            // than a plain copy; the other descriptions stay empty.
            store.PutAttrBN(box, "description", i % 7 == 0 ? "Сущность с описанием 'в кавычках'" : "");
            store.PutAttrBN(box, "api_var", "");
            store.PutAttrBN(box, "prefix", "");
            store.PutAttrBN(box, "group", "");
            store.PutAttrBN(box, "id", 20 + i);
            store.PutAttrBN(box, "normal_max", 0);
            store.PutAttrBN(box, "inherit_max", 0);
            store.PutAttrBN(box, "abstract", 0);
        } else {
            box = store.CreateInstanceBN("g_simple");
            store.PutAttrBN(box, "type", i % 8);
        }
        PutBox(store, box, i);
        made.push_back(box);
    }
    const int lines = (count - 3 * boxes) / 4;
    // With no boxes the remainders below would divide by zero, and with one a line could only join
    // the box to itself, so such small populations get no lines.
    for (int i = 0; i < lines && boxes > 1; ++i) {
        CqelInstance *line = store.CreateInstanceBN("g_normal");
        store.PutAttrBN(line, "name", "attr" + std::to_string(i));
        store.PutAttrBN(line, "description", "");
        store.PutAttrBN(line, "api_var", "");
        store.PutAttrBN(line, "id", 100000 + i);
        for (const char *zero : {"aggr_type", "aggr_opt", "bound_low", "bound_hi", "is_name_on", "is_aggr",
                                 "optional_rel", "unique", "my_pos"})
            store.PutAttrBN(line, zero, 0);
        // A bool, where the loop above puts integers: the schema declares this attribute and
        // is_bound_on BOOLEAN.
        store.PutAttrBN(line, "is_der_on", false);
        store.PutAttrBN(line, "der_string", "");
        store.PutAttrBN(line, "label_offset", Point(store, 10, -10));
        store.PutAttrBN(line, "is_bound_on", false);
        CqelAggr points;
        points.Add(Point(store, 280, 130 + i % 50));
        points.Add(Point(store, 380, 130 + i % 50));
        store.PutAttrBN(line, "points", points);
        CqelAggr color;
        color.Add(0);
        color.Add(0);
        store.PutAttrBN(line, "color", color);
        store.PutAttrBN(line, "start_rect", made[static_cast<std::size_t>(i % boxes)]);
        store.PutAttrBN(line, "end_rect", made[static_cast<std::size_t>((i * 7 + 1) % boxes)]);
    }
}

// Keeps the text for each size, because the benchmark library may call a benchmark function
// several times while it settles on an iteration count. References into a std::map survive later
// insertions, so the result stays valid until the program ends.
const std::string &Text(int count)
{
    static std::map<int, std::string> texts;
    auto it = texts.find(count);
    if (it == texts.end()) {
        CqelStepData store;
        Fill(store, count);
        it = texts.emplace(count, store.SaveToText("bench.qelb")).first;
    }
    return it->second;
}

void Read(benchmark::State &state)
{
    const std::string &text = Text(static_cast<int>(state.range(0)));
    CqelStepData store;
    store.LoadDictionary("Express_data_shema");
    long long heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.LoadDictionary("Express_data_shema"); // drop the last population outside the timing
        // Taken after the old population is dropped; taken earlier, the memory freed by that would
        // be subtracted from what the new one costs.
        const long long before = counting_heap::live;
        state.ResumeTiming();
        if (!store.LoadFromText(text))
            state.SkipWithError(store.LastError().Describe().c_str());
        // The difference in live bytes, not the peak: buffers the reader has already freed by now
        // are left out. The value of the last iteration is the one reported.
        heap = counting_heap::live - before;
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
    // The store still holds the last population read, so the count and its own memory figure
    // describe the same data as the heap figure.
    state.counters["instances"] = static_cast<double>(store.GetInstanceCount());
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["heap_per_file_byte"] = static_cast<double>(heap) / static_cast<double>(text.size());
    state.counters["store_per_file_byte"] =
        static_cast<double>(store.MemoryUsage()) / static_cast<double>(text.size());
}

// The population is built once, before the loop. Each iteration makes a new string and frees it
// again, and both are part of the time measured.
void Write(benchmark::State &state)
{
    CqelStepData store;
    Fill(store, static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = store.SaveToText("bench.qelb");
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * size));
    state.counters["instances"] = static_cast<double>(store.GetInstanceCount());
}

void SaveToFile(benchmark::State &state)
{
    CqelStepData store;
    Fill(store, static_cast<int>(state.range(0)));
    const std::string path = "/tmp/vorlin-store-bench.qelb";
    for (auto _ : state)
        if (!store.SaveToFile(path))
            state.SkipWithError(store.LastError().Describe().c_str());
    // Fill makes the same population for the same count, so the cached text gives the size. Should
    // it have to be built here, the timed loop is already over.
    state.SetBytesProcessed(
        static_cast<long long>(state.iterations() * Text(static_cast<int>(state.range(0))).size()));
    std::remove(path.c_str());
}

} // namespace

// Each size is ten times the one before, so a cost that grows faster than the data shows as
// falling MB/s.
BENCHMARK(Read)->Arg(20'000)->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Arg(20'000)->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToFile)->Arg(20'000)->Arg(200'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
