// Redrawing a cartesian graph that fills a 1000 x 700 memory image (10 x 7 inches at 100
// pixels an inch), autoscaled over x = row and y = sin(10 pi x / n) plus seeded uniform noise
// of +-0.1, for n = 10^4 to 10^7, once as a connected line and once as plus marks. Beside each
// redraw, in the same run, the same points are mapped to pixels by a plain loop and drawn with
// QPainter (drawPolyline or drawPoints, a one-pixel pen, no antialiasing);
// BM_RedrawAgainstQPainter reports their ratio. The program then prints the times and ratios
// and fails when a redraw of 10^6 to 10^7 points takes twice its QPainter polyline or more
// (three times its drawPoints for marks), or more than 2 x 100 times the 10^4-point redraw
// at 10^6. BM_RedrawGraphWithSymbols redraws the connected line with a hollow square on every
// point, as a teacher's default graph shows it. BM_UnorderedAgainstQPainter and the printout's last part draw the same points in a
// random row order, as a sort by another column leaves them, so that every segment crosses the
// plot, with a one-pixel and a thick (round-ended) line, beside QPainter's
// drawPolyline of the same points with the same pen. BM_FullScreenLineAgainstQPainter draws a
// line through 1 000 to 10 000 points in random order over a 1000 x 700 plot on a 3840 x 2160
// surface (a graph on a full-screen window: the surface is the clip) straight on the canvas,
// beside QPainter's drawPolyline of the same points with the same pen on an image of the same
// size, with the ratio of their times and how far each raised the peak resident size.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnOptions.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "Platform/Canvas.h"
#include "bench/support/CartesianGraphOfPoints.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/NoisyWave.h"
#include "bench/support/PeakMemory.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kHollowSquare = kPPEmptySquare;

// A brain whose page holds one graph over a data set of n noisy sine points.
struct DrawnGraph {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(kWidth, kHeight);
    GUIGraphCartesian* graph = nullptr;
    std::vector<double> xs;
    std::vector<double> ys;

    DrawnGraph(int n, bool connected, bool shuffled = false, bool thick = false,
               bool symbols = false)
    {
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        brain->SetThickGraphLines(thick);
        NoisyWave wave = MakeNoisyWave(n);
        xs = std::move(wave.xs);
        ys = std::move(wave.ys);
        if (shuffled)
            ShuffleRows();
        graph = AddGraphOfPoints(*brain, xs, ys, kWidth, kHeight);
        graph->SetConnectLines(connected);
        graph->SetShowPointProtectors(symbols);
        GColumn* y = brain->GetDataWorld()->FindDataSetByName("Bench")->FindColumnByName("Y");
        y->SetPointProtectorStyle(kHollowSquare);
        y->SetPointProtectorInterval(1);
        graph->SetXAutoscaleMode(kAutoscaleAutoscale);
        graph->SetYAutoscaleMode(kAutoscaleAutoscale);
        graph->Autoscale(kAutoscaleEachAxisOwnMode);
        Redraw();
    }
    // The rows in a random order of their own, the same in every run.
    void ShuffleRows()
    {
        std::vector<std::size_t> order(xs.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::vector<double> shuffledXs(xs.size());
        std::vector<double> shuffledYs(ys.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            shuffledXs[i] = xs[order[i]];
            shuffledYs[i] = ys[order[i]];
        }
        xs = std::move(shuffledXs);
        ys = std::move(shuffledYs);
    }
    // The graph line's width in pixels.
    int LinePixels() const { return GDrawing::PointsToPixels(brain->GetGraphLineWidth(), false); }
    void Redraw()
    {
        GPage* page = brain->GetCurrentPage();
        page->SetCDC(canvas.get());
        page->SetDrawingForScreen(true);
        graph->OSInvalidate();  // else the graph shows the picture it kept of its last drawing
        graph->OSDraw();
        page->SetCDC(nullptr);
    }
};

// The same points mapped into the graph's plot by a plain loop and drawn with QPainter.
struct PainterDrawing {
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    QPolygon polygon;
    bool connected;
    QPen pen;
    GRect plot;
    double xMin, xMax, yMin, yMax;
    const std::vector<double>& xs;
    const std::vector<double>& ys;

    PainterDrawing(const DrawnGraph& drawn, bool connectedLine, int penWidth = 1)
        : connected(connectedLine),
          pen(Qt::red, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
          plot(drawn.graph->GetPlotRect()), xMin(drawn.graph->GetXMin()),
          xMax(drawn.graph->GetXMax()), yMin(drawn.graph->GetYMin()), yMax(drawn.graph->GetYMax()),
          xs(drawn.xs), ys(drawn.ys)
    {
        image.fill(Qt::white);
    }
    void Draw()
    {
        const double sx = (plot.right - plot.left) / (xMax - xMin);
        const double sy = (plot.bottom - plot.top) / (yMax - yMin);
        polygon.resize(static_cast<int>(xs.size()));
        for (std::size_t i = 0; i < xs.size(); ++i)
            polygon[static_cast<int>(i)] =
                QPoint(plot.left + static_cast<int>(std::lround((xs[i] - xMin) * sx)),
                       plot.bottom - static_cast<int>(std::lround((ys[i] - yMin) * sy)));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        if (connected)
            painter.drawPolyline(polygon);
        else
            painter.drawPoints(polygon);
    }
};

template <class Draw>
double SecondsPerCall(Draw&& draw)
{
    draw();
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> elapsed{};
    // At least five calls and half a second.
    while (calls < 5 || elapsed.count() < 0.5) {
        draw();
        ++calls;
        elapsed = std::chrono::steady_clock::now() - start;
    }
    return elapsed.count() / calls;
}

void BM_RedrawGraph(benchmark::State& state)
{
    DrawnGraph drawn(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        drawn.Redraw();
}
BENCHMARK(BM_RedrawGraph)
    ->ArgsProduct({{10000, 1000000}, {1, 0}})
    ->ArgNames({"n", "connected"})
    ->Unit(benchmark::kMillisecond);

// A teacher's graph: a connected line with a hollow square on every point, in x order.
void BM_RedrawGraphWithSymbols(benchmark::State& state)
{
    DrawnGraph drawn(static_cast<int>(state.range(0)), true, false, false, true);
    for (auto _ : state)
        drawn.Redraw();
}
BENCHMARK(BM_RedrawGraphWithSymbols)->Arg(1000000)->ArgName("n")->Unit(benchmark::kMillisecond);

void BM_QPainterDrawing(benchmark::State& state)
{
    DrawnGraph drawn(static_cast<int>(state.range(0)), state.range(1) != 0);
    PainterDrawing painter(drawn, state.range(1) != 0);
    for (auto _ : state)
        painter.Draw();
}
BENCHMARK(BM_QPainterDrawing)
    ->ArgsProduct({{10000, 1000000}, {1, 0}})
    ->ArgNames({"n", "connected"})
    ->Unit(benchmark::kMillisecond);

// Our drawing and its QPainter reference timed in turn in each iteration, after `prepare`
// (not timed); "ratio" is their quotient.
template <class Prepare, class Ours, class Reference>
void TimeAgainstPainter(benchmark::State& state, Prepare&& prepare, Ours&& ours,
                        Reference&& reference)
{
    double oursSeconds = 0.0;
    double painterSeconds = 0.0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        ours();
        const auto drawn = std::chrono::steady_clock::now();
        reference();
        const auto painted = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(drawn - start).count();
        oursSeconds += seconds;
        painterSeconds += std::chrono::duration<double>(painted - drawn).count();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = oursSeconds / painterSeconds;
    state.counters["qpainter_ms"] = 1e3 * painterSeconds / static_cast<double>(state.iterations());
}

// The redraw and its QPainter drawing timed in turn in each iteration.
void TimeRedrawAgainstPainter(benchmark::State& state, DrawnGraph& drawn, PainterDrawing& painter)
{
    TimeAgainstPainter(
        state, [] {}, [&] { drawn.Redraw(); }, [&] { painter.Draw(); });
}

void BM_RedrawAgainstQPainter(benchmark::State& state)
{
    const bool connected = state.range(1) != 0;
    DrawnGraph drawn(static_cast<int>(state.range(0)), connected);
    PainterDrawing painter(drawn, connected);
    TimeRedrawAgainstPainter(state, drawn, painter);
}
BENCHMARK(BM_RedrawAgainstQPainter)
    ->ArgsProduct({{1000000, 2000000, 5000000, 10000000}, {1, 0}})
    ->ArgNames({"n", "connected"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A connected line through the points in random row order, one pixel or thick, timed
// against QPainter's drawPolyline of the same points with the same pen.
void BM_UnorderedAgainstQPainter(benchmark::State& state)
{
    const bool thick = state.range(1) != 0;
    DrawnGraph drawn(static_cast<int>(state.range(0)), true, true, thick);
    PainterDrawing painter(drawn, true, drawn.LinePixels());
    TimeRedrawAgainstPainter(state, drawn, painter);
}
BENCHMARK(BM_UnorderedAgainstQPainter)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"n", "thick"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- A long line on a full-screen surface ----

constexpr int kScreenWidth = 3840;
constexpr int kScreenHeight = 2160;
// The plot the points fall in, as a graph on the screen's page.
constexpr int kPlotLeft = 1400;
constexpr int kPlotTop = 700;
constexpr int kPlotWidth = 1000;
constexpr int kPlotHeight = 700;

// n points in random order over the plot, the same in every run.
std::vector<Platform::CanvasPoint> ScatteredPlotPoints(int n)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(kPlotLeft, kPlotLeft + kPlotWidth - 1);
    std::uniform_int_distribution<int> y(kPlotTop, kPlotTop + kPlotHeight - 1);
    std::vector<Platform::CanvasPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        points.push_back({x(random), y(random)});
    return points;
}

void BM_FullScreenLineAgainstQPainter(benchmark::State& state)
{
    const std::vector<Platform::CanvasPoint> points =
        ScatteredPlotPoints(static_cast<int>(state.range(0)));
    const int penWidth = state.range(1) != 0 ? 3 : 1;
    QPolygon polygon;
    for (const Platform::CanvasPoint& point : points)
        polygon << QPoint(point.x, point.y);
    std::unique_ptr<Platform::Canvas> canvas =
        Platform::CreateMemoryCanvas(kScreenWidth, kScreenHeight);
    canvas->SelectPen({Platform::PS_SOLID, penWidth, 0x0000FF});
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    const QPen pen(Qt::red, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto clear = [&] {
        canvas->FillSolidRect({0, 0, kScreenWidth, kScreenHeight}, 0xFFFFFF);
        image.fill(Qt::white);
    };
    const auto drawOurs = [&] { canvas->Polyline(points); };
    const auto drawPainter = [&] {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        painter.drawPolyline(polygon);
    };
    TimeAgainstPainter(state, clear, drawOurs, drawPainter);
    // Measured here, not in a child: Qt paints large images with a pool of threads.
    clear();
    state.counters["peak_kib"] = static_cast<double>(PeakResidentRise(drawOurs)) / 1024.0;
    clear();
    state.counters["qpainter_peak_kib"] =
        static_cast<double>(PeakResidentRise(drawPainter)) / 1024.0;
}
BENCHMARK(BM_FullScreenLineAgainstQPainter)
    ->ArgsProduct({{1000, 2000, 5000, 10000}, {0, 1}})
    ->ArgNames({"n", "thick"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Prints the times and ratios of connected lines through unordered points.
void CompareUnordered()
{
    std::printf("connected, rows in random order:\n");
    for (const bool thick : {false, true}) {
        for (const int n : {100000, 1000000}) {
            DrawnGraph drawn(n, true, true, thick);
            PainterDrawing reference(drawn, true, drawn.LinePixels());
            const double graph = SecondsPerCall([&] { drawn.Redraw(); });
            const double painter = SecondsPerCall([&] { reference.Draw(); });
            std::printf("  %s n %8d: graph redraw %9.2f ms, QPainter %9.2f ms, ratio %.2f\n",
                        thick ? "thick" : "thin ", n, graph * 1e3, painter * 1e3, graph / painter);
        }
    }
}

// Prints one drawing mode's times and ratios; false when a goal is missed.
bool CompareMode(bool connected)
{
    constexpr int kSizes = 5;
    const int sizes[kSizes] = {10000, 1000000, 2000000, 5000000, 10000000};
    const double goal = connected ? 2.0 : 3.0;
    double graph[kSizes] = {};
    double painter[kSizes] = {};
    bool met = true;
    std::printf("%s:\n", connected ? "connected" : "plus marks");
    for (int i = 0; i < kSizes; ++i) {
        DrawnGraph drawn(sizes[i], connected);
        PainterDrawing reference(drawn, connected);
        graph[i] = SecondsPerCall([&] { drawn.Redraw(); });
        painter[i] = SecondsPerCall([&] { reference.Draw(); });
        const double ratio = graph[i] / painter[i];
        std::printf("  n %8d: graph redraw %8.2f ms, QPainter %8.2f ms, ratio %.2f%s\n", sizes[i],
                    graph[i] * 1e3, painter[i] * 1e3, ratio,
                    i > 0 ? (ratio < goal ? " (goal met)" : " (goal missed)") : "");
        if (i > 0 && ratio >= goal)
            met = false;
    }
    const double toSmall = graph[1] / graph[0];
    std::printf("  10^6 / 10^4 redraw %.1f (goal <= 200)\n", toSmall);
    return met && toSmall <= 200.0;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const bool connected = CompareMode(true);
        const bool marks = CompareMode(false);
        CompareUnordered();
        return connected && marks;
    });
}
