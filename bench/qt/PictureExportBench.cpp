#include "model/VorlinDoc.h"
#include "qt/PictureWriter.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// count entities in rows of 25 on a sheet of 10 x 10 pages, each with two
// attribute lines: to the next entity of its row and to the one below
// (wrapping round), so 2 * count lines with their labels.
struct Diagram
{
    explicit Diagram(int count)
    {
        doc.view = &view;
        view.page_cols = 10;
        view.page_rows = 10;
        const int columns = 25;
        std::vector<CEntity *> entities;
        for (int i = 0; i < count; ++i) {
            auto *entity = new CEntity(&view, false);
            entity->name = "Сущность_" + std::to_string(i);
            entity->id = 20 + i;
            entity->point = {200 + (i % columns) * 1100, 200 + (i / columns) * 500};
            entity->size = {300, 120}; // as the examples' entities, the name on one line
            doc.boxes.Add(entity);
            entities.push_back(entity);
        }
        for (int i = 0; i < count; ++i) {
            Connect(*entities[i], *entities[(i + 1) % count], "следующий_" + std::to_string(i), 0);
            Connect(*entities[i], *entities[(i + columns) % count], "нижний_" + std::to_string(i), 1);
        }
    }

    void Connect(CEntity &from, CEntity &to, const std::string &name, int side)
    {
        auto *line = new CNormal(&view, side == 1);
        line->name = name;
        line->id = doc.max_eid++;
        line->my_pos = from.normal_max++;
        line->start_rect = &from;
        line->end_rect = &to;
        if (side == 0)
            line->points = {{from.Right(), from.Top() + 30}, {to.Left(), to.Top() + 30}};
        else
            line->points = {{from.Left() + 50, from.Bottom()}, {from.Left() + 50, to.Top()}};
        from.attached_lines.Add(line);
        to.attached_lines.Add(line);
        doc.lines.Add(line);
    }

    CVorlinDoc doc;
    CVorlinView view{&doc};
};

// The command line's svg export without the file: measure what the sheet
// covers, then write every box, line and label.
void BM_SvgOfTheSheet(benchmark::State &state)
{
    Diagram diagram(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = CPictureWriter::Svg(CPictureWriter::Sheet(diagram.view));
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgOfTheSheet)->Arg(1000)->Unit(benchmark::kMillisecond);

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
