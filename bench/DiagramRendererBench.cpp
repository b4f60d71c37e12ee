#include "LargeDiagram.h"
#include "platform/Surface.h"

#include <benchmark/benchmark.h>

namespace {

// A surface that draws nothing: what the view's own drawing work costs,
// without the rasteriser. Text is 20 units a byte and 40 high, its
// baseline 32 down.
class NullSurface : public Surface
{
public:
    Pen SelectPen(const Pen &pen) override { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush &brush) override { return std::exchange(brush_, brush); }
    LOGFONT SelectFont(const LOGFONT &font) override { return std::exchange(font_, font); }
    COLORREF SetTextColor(COLORREF color) override { return std::exchange(text_color_, color); }
    int SetBkMode(int mode) override { return std::exchange(bk_mode_, mode); }
    void Rectangle(int, int, int, int) override { ++calls; }
    void RoundRect(int, int, int, int, int, int) override { ++calls; }
    void Ellipse(int, int, int, int) override { ++calls; }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++calls; }
    void Polyline(const std::vector<CPoint> &) override { ++calls; }
    void FillSolidRect(const CRect &, COLORREF) override { ++calls; }
    void FillTranslucent(const CRect &, std::uint32_t) override { ++calls; }
    void DrawFocusRect(const CRect &) override { ++calls; }
    void TextOut(int, int, const std::string &) override { ++calls; }
    CSize GetTextExtent(const std::string &text) override { return {static_cast<int>(text.size()) * 20, 40}; }
    int GetTextAscent() override { return 32; }
    void SetTextClip(const CRect *) override {}
    bool IsPrinting() const override { return false; }

    long calls = 0;

private:
    Pen pen_;
    Brush brush_;
    LOGFONT font_;
    COLORREF text_color_ = 0;
    int bk_mode_ = OPAQUE;
};

// 20,000 entities and as many lines, zoomed in on about thirty objects: the
// cost does not grow with the objects outside the window.
void BM_ZoomedDrawingWork(benchmark::State &state)
{
    LargeDiagram diagram(200, 100, false);
    diagram.ZoomInOnTheMiddle();
    NullSurface surface;
    diagram.view.OnDraw(surface); // builds the spatial index
    for (auto _ : state)
        diagram.view.OnDraw(surface);
    state.counters["objects"] = diagram.doc.boxes.GetSize() + diagram.doc.lines.GetSize();
    state.counters["shown"] = diagram.VisibleObjects();
}
BENCHMARK(BM_ZoomedDrawingWork)->Unit(benchmark::kMicrosecond);

// The spatial index rebuilt, as after every change of the document.
void BM_SpatialIndexRebuild(benchmark::State &state)
{
    LargeDiagram diagram(200, 100, false);
    diagram.ZoomInOnTheMiddle();
    std::vector<int> candidates;
    for (auto _ : state) {
        diagram.view.index.MarkStale();
        diagram.view.index.BoxCandidates(diagram.doc, diagram.view.VisibleRect(), candidates);
    }
}
BENCHMARK(BM_SpatialIndexRebuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
