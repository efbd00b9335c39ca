// What an integral box's shaded area adds to a graph's redraw, against drawing the trace's line.
// A cartesian graph fills a 1000 x 700 memory image (10 x 7 inches at 100 pixels an inch) over
// x = row and y = sin(10 pi x / n) plus seeded noise, for n = 10^6 and 10^7 (TABULIX_BENCH_ROWS
// sets the larger), in x order, sorted by y (as Sort Data Set on the y column leaves them) and
// in a random row order. For each, in the same run: the redraw of the graph with its connected line alone,
// then with an integral box over the whole trace (made by the graph's Integral command); the
// area's cost is the difference. The printout gives both times, the area's cost over the line's
// redraw (goal: at most 2) and the peak resident size; the program fails when a redraw with the
// area took more than 2 x 100 times its line alone (a drawing that grows with the rows again).
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr double kGoal = 2.0;
constexpr double kFailingRatio = 200.0;

int LargestRows()
{
    const char* rows = std::getenv("TABULIX_BENCH_ROWS");
    return rows != nullptr && std::atoi(rows) > 0 ? std::atoi(rows) : 10000000;
}

enum class RowOrder {
    kByX,
    kByY,
    kShuffled
};

const char* OrderName(RowOrder order)
{
    switch (order) {
    case RowOrder::kByX: return "x order";
    case RowOrder::kByY: return "by y";
    case RowOrder::kShuffled: return "shuffled";
    }
    return "";
}

// A brain whose page holds one graph with a connected line over a data set of n points.
struct AreaGraph {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(kWidth, kHeight);
    GUIGraphCartesian* graph = nullptr;

    AreaGraph(int n, RowOrder rowOrder)
    {
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        NoisyWave wave = MakeNoisyWave(n);
        if (rowOrder != RowOrder::kByX) {
            std::vector<std::size_t> order(wave.xs.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            if (rowOrder == RowOrder::kShuffled)
                std::shuffle(order.begin(), order.end(), std::mt19937(7));
            else
                std::stable_sort(order.begin(), order.end(), [&wave](std::size_t a, std::size_t b) {
                    return wave.ys[a] < wave.ys[b];
                });
            NoisyWave mixed;
            for (std::size_t row : order) {
                mixed.xs.push_back(wave.xs[row]);
                mixed.ys.push_back(wave.ys[row]);
            }
            wave = std::move(mixed);
        }
        graph = AddGraphOfPoints(*brain, wave.xs, wave.ys, kWidth, kHeight);
        graph->SetConnectLines(true);
        graph->SetXAutoscaleMode(kAutoscaleAutoscale);
        graph->SetYAutoscaleMode(kAutoscaleAutoscale);
        graph->Autoscale(kAutoscaleEachAxisOwnMode);
        Redraw();
    }
    void AddIntegral() { graph->Message(GGraphMsg::kNewIntegral, nullptr); }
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

// The faster of three redraws.
double RedrawSeconds(AreaGraph& drawn)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawn.Redraw();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_RedrawWithIntegral(benchmark::State& state)
{
    AreaGraph drawn(static_cast<int>(state.range(0)), static_cast<RowOrder>(state.range(1)));
    drawn.AddIntegral();
    for (auto _ : state)
        drawn.Redraw();
}
BENCHMARK(BM_RedrawWithIntegral)
    ->ArgsProduct({{1000000}, {0, 1, 2}})
    ->ArgNames({"n", "order"})
    ->Unit(benchmark::kMillisecond);

bool PrintAreaAgainstLine()
{
    bool grew = false;
    std::printf("\nIntegral area against the trace's line (1000 x 700 image)\n");
    std::printf("%10s %9s %10s %10s %8s %6s %9s\n", "rows", "order", "line_s", "with_s", "ratio",
                "goal", "peak_MB");
    for (int n : {1000000, LargestRows()}) {
        for (RowOrder order : {RowOrder::kByX, RowOrder::kByY, RowOrder::kShuffled}) {
            AreaGraph drawn(n, order);
            const double line = RedrawSeconds(drawn);
            drawn.AddIntegral();
            const double with = RedrawSeconds(drawn);
            const double ratio = (with - line) / line;
            grew = grew || with > kFailingRatio * line;
            std::printf("%10d %9s %10.3f %10.3f %8.2f %6s %9.0f\n", n, OrderName(order), line, with,
                        ratio, ratio <= kGoal ? "met" : "missed", PeakResidentBytes() / 1e6);
        }
    }
    return !grew;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] { return PrintAreaAgainstLine(); });
}
