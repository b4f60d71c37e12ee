// The EXPRESS import on the largest public schema, IFC2X3_TC1.exp, when it
// lies beside the repository (or where VORLIN_SCHEMAS says): parsing alone
// (goal: 50 MB/s), and the whole import with its layout (goal: 5 s on one core).
#include "import/ExpressImport.h"
#include "import/ExpressParser.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string rather than an error; both benchmarks test
// for that and skip themselves.
std::string Schema()
{
    // Only an unset variable falls back to the source tree. One set to nothing gives an empty
    // path, so the file is looked for in the working directory.
    const char *given = std::getenv("VORLIN_SCHEMAS");
    const std::filesystem::path folder =
        given ? std::filesystem::path(given)
              : std::filesystem::path(VORLIN_SOURCE_DIR) / ".." / "shared" / "schemas";
    std::ifstream file(folder / "IFC2X3_TC1.exp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ParseIfc(benchmark::State &state)
{
    // Read before the loop, so that the disk stays out of the parsing speed.
    const std::string text = Schema();
    if (text.empty()) {
        state.SkipWithError("IFC2X3_TC1.exp is not there");
        return;
    }
    for (auto _ : state) {
        ExpressParser::Result result = ExpressParser::Parse(text);
        // Nothing else uses the result, so without this the compiler could drop work being
        // measured.
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseIfc)->Unit(benchmark::kMillisecond);

void ImportIfcWithLayout(benchmark::State &state)
{
    const std::string text = Schema();
    if (text.empty()) {
        state.SkipWithError("IFC2X3_TC1.exp is not there");
        return;
    }
    ImportReport report;
    // Each run imports into a new document; building and destroying it is part of the time.
    for (auto _ : state) {
        CVorlinDoc doc;
        CVorlinView view(&doc);
        doc.view = &view;
        const ExpressImport::Result result = ExpressImport::Run(text, "", doc);
        if (!result.done) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        // Copied out because the result ends with its iteration; the counters show the last
        // import.
        report = result.report;
    }
    state.counters["pages"] = report.pages;
    state.counters["page_reference_pairs"] = report.page_references;
    state.counters["boxes"] =
        report.entities + report.defined_types + report.selects + report.enumerations + report.simple_types;
}
// The count is fixed at three, so the library does not search for one with imports that take
// seconds.
BENCHMARK(ImportIfcWithLayout)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
