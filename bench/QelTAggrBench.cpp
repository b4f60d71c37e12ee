#include "platform/QelTAggr.h"

#include <benchmark/benchmark.h>

#include <vector>

// Appending with the duplicate check: the time per append should not grow
// with the list (compare the per-item times of the ranges).
static void AppendDistinctPointers(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<int> values(count);
    for (auto _ : state) {
        CqelTAggr<int> list;
        for (int &value : values)
            benchmark::DoNotOptimize(list.Add(&value));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(AppendDistinctPointers)->Arg(2000)->Arg(20000)->Arg(200000);

// Appending pointers that are already there changes nothing and stays cheap.
static void AppendDuplicates(benchmark::State &state)
{
    std::vector<int> values(200000);
    CqelTAggr<int> list;
    for (int &value : values)
        list.Add(&value);
    for (auto _ : state)
        for (int &value : values)
            benchmark::DoNotOptimize(list.Add(&value));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 200000);
}
BENCHMARK(AppendDuplicates);

BENCHMARK_MAIN();
