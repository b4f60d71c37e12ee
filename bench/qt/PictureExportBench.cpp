#include "LargeDiagram.h"
#include "qt/PictureWriter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The command line's svg export without the file, of the drawing
// benchmarks' 1,000 entities and 2,000 attribute lines: measure what the
// sheet covers, then write every box, line and label.
void BM_SvgOfTheSheet(benchmark::State &state)
{
    LargeDiagram diagram(40, 25, true);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = CPictureWriter::Svg(CPictureWriter::Sheet(diagram.view));
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["objects"] = diagram.doc.boxes.GetSize() + diagram.doc.lines.GetSize();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgOfTheSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text is measured through Qt's fonts, which need a GUI application;
    // no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
