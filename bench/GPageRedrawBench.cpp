// The page's redraw after what a user does on a page that holds a data table and a cartesian
// graph of n points (the default page of a new data set: x = row, y = sin(10 pi x / n) plus
// seeded noise of +-0.1, the graph's default look, Examine on, the cursor read-out shown), for
// n = 10^6 and 10^7, on a 1400 x 1000 memory image at 100 pixels an inch:
//  - page_down: one Page Down (then one Page Up) in the table,
//  - hover:     the mouse moved to another point of the graph's plot,
//  - zoom:      Zoom In (then Zoom Out) on the graph.
// Each action is followed by what the document view then does: the page draws every area
// that was invalidated, until nothing is left. In the same iteration, the graph alone is drawn
// whole (as the page draws it when its content changed); "ratio" is the redraw's time over
// the graph's. The program then prints the times and ratios and fails when a redraw misses
// its goal: 0.1 s at 10^6 points, 1 s at 10^7.
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

enum Action {
    kPageDown,
    kHover,
    kZoom
};
const char* const kActionNames[] = {"page_down", "hover", "zoom"};

// One action (its even and odd turns undo each other) and the redraw that follows.
void Act(RedrawnPage& page, Action action, int turn)
{
    const bool even = turn % 2 == 0;
    switch (action) {
    case kPageDown: page.table->ScrollRowsBy((even ? 1 : -1) * page.table->GetRowPageStep()); break;
    case kHover: page.MouseMove(even ? 0.3 : 0.7); break;
    case kZoom:
        if (even)
            page.graph->ZoomIn();
        else
            page.graph->ZoomOut();
        break;
    }
    page.RedrawDirty();
}

struct Timing {
    double redraw = 0.0;
    double graph = 0.0;
    double drawsPerAction = 0.0;
    double graphDrawingsPerAction = 0.0;
};

// At least four actions and a second, each beside a drawing of the graph alone.
Timing Measure(RedrawnPage& page, Action action)
{
    Timing timing;
    int turns = 0;
    double elapsed = 0.0;
    const int drawsBefore = page.draws;
    int graphDrawings = 0;
    while (turns < 4 || elapsed < 1.0) {
        const int contentBefore = page.graph->GetCartesianOSData()->m_nContentDrawings;
        const auto start = std::chrono::steady_clock::now();
        Act(page, action, turns);
        const auto acted = std::chrono::steady_clock::now();
        graphDrawings += page.graph->GetCartesianOSData()->m_nContentDrawings - contentBefore;
        page.DrawGraphAlone();
        const auto drawn = std::chrono::steady_clock::now();
        timing.redraw += Seconds(acted - start);
        timing.graph += Seconds(drawn - acted);
        elapsed += Seconds(drawn - start);
        ++turns;
    }
    timing.redraw /= turns;
    timing.graph /= turns;
    timing.drawsPerAction = static_cast<double>(page.draws - drawsBefore) / turns;
    timing.graphDrawingsPerAction = static_cast<double>(graphDrawings) / turns;
    return timing;
}

void BM_RedrawAfterAction(benchmark::State& state)
{
    RedrawnPage page(static_cast<int>(state.range(0)), true);
    const auto action = static_cast<Action>(state.range(1));
    double redraw = 0.0;
    double graph = 0.0;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Act(page, action, turn++);
        const auto acted = std::chrono::steady_clock::now();
        page.DrawGraphAlone();
        const auto drawn = std::chrono::steady_clock::now();
        redraw += Seconds(acted - start);
        graph += Seconds(drawn - acted);
        state.SetIterationTime(Seconds(acted - start));
    }
    state.counters["ratio"] = redraw / graph;
    state.counters["graph_ms"] = 1e3 * graph / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedrawAfterAction)
    ->ArgsProduct({{1000000}, {kPageDown, kHover, kZoom}})
    ->ArgNames({"n", "action"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Prints each action's times and ratio at one size; false when a goal is missed.
bool Compare(int n, double goalSeconds)
{
    RedrawnPage page(n, true);
    bool met = true;
    std::printf("n %d (goal %.1f s):\n", n, goalSeconds);
    for (const Action action : {kPageDown, kHover, kZoom}) {
        const Timing t = Measure(page, action);
        const bool ok = t.redraw < goalSeconds;
        std::printf("  %-9s redraw %8.2f ms, graph alone %8.2f ms, ratio %.3f, "
                    "%.1f draws and %.1f whole graph drawings an action%s\n",
                    kActionNames[action], t.redraw * 1e3, t.graph * 1e3, t.redraw / t.graph,
                    t.drawsPerAction, t.graphDrawingsPerAction,
                    ok ? " (goal met)" : " (goal missed)");
        met = met && ok;
    }
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const bool million = Compare(1000000, 0.1);
        const bool tenMillion = Compare(10000000, 1.0);
        return million && tenMillion;
    });
}
