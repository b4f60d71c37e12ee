#include "LargeDiagram.h"
#include "qt/DiagramWidget.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void Repaint(benchmark::State &state, LargeDiagram &diagram)
{
    QImage picture(window_width, window_height, QImage::Format_RGB32);
    CDiagramWidget::DrawView(diagram.view, picture); // builds the spatial index
    for (auto _ : state) {
        CDiagramWidget::DrawView(diagram.view, picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// 1,000 entities and 2,000 attribute lines, all in the window.
// Goal: at most 8 ms median on one core.
void BM_FullRepaint(benchmark::State &state)
{
    LargeDiagram diagram(40, 25, true);
    diagram.view.ZoomToWindow();
    Repaint(state, diagram);
    state.counters["objects"] = diagram.doc.boxes.GetSize() + diagram.doc.lines.GetSize();
    state.counters["shown"] = diagram.VisibleObjects();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// 20,000 entities (and as many lines), zoomed in on about thirty objects.
// Goal: at most 1 ms.
LargeDiagram &LargeSheet()
{
    static LargeDiagram diagram(200, 100, false);
    diagram.ZoomInOnTheMiddle();
    return diagram;
}

void BM_ZoomedRepaint(benchmark::State &state)
{
    LargeDiagram &diagram = LargeSheet();
    Repaint(state, diagram);
    state.counters["objects"] = diagram.doc.boxes.GetSize() + diagram.doc.lines.GetSize();
    state.counters["shown"] = diagram.VisibleObjects();
}
BENCHMARK(BM_ZoomedRepaint)->Unit(benchmark::kMillisecond);

// The same after every edit: the spatial index is rebuilt each time.
void BM_ZoomedRepaintAfterAnEdit(benchmark::State &state)
{
    LargeDiagram &diagram = LargeSheet();
    QImage picture(window_width, window_height, QImage::Format_RGB32);
    for (auto _ : state) {
        diagram.view.index.MarkStale();
        CDiagramWidget::DrawView(diagram.view, picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ZoomedRepaintAfterAnEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts and painting without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
