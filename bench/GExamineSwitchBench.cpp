// Switching Examine on (the Examine menu command with the graph selected) on a page that holds
// a data table and a cartesian graph of n points, Examine off before (see RedrawnPage.h), for
// n = 10^6 and 10^7: the command makes the read-out box and the view then draws every area
// that was invalidated, until nothing is left. In the same iteration the graph alone is drawn
// whole (as the page draws it when its content changed); "ratio" is the switch's time over the
// graph's. Examine is switched off again between iterations, untimed. A hover (the mouse moved
// to another point of the plot, Examine on) is timed beside it, as what a switch should cost.
// The program then prints the times and ratios and fails when a switch misses its goal:
// 0.1 s at 10^6 points, 0.2 s at 10^7.
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// How many times the graph was drawn whole by the last switch on (the kept picture serves
// a switch that changes only what is drawn over the graph).
int g_GraphDrawingsBySwitch = 0;

// The switch on and its redraw; the time of the graph drawn whole beside it goes to *graph.
double SwitchExamineOn(RedrawnPage& page, double* graph)
{
    page.Command(GGraphMsg::kExamineOnOrOff);
    page.RedrawDirty();
    const int drawings = page.graph->GetCartesianOSData()->m_nContentDrawings;
    const auto start = std::chrono::steady_clock::now();
    page.Command(GGraphMsg::kExamineOnOrOff);
    page.RedrawDirty();
    const auto switched = std::chrono::steady_clock::now();
    g_GraphDrawingsBySwitch = page.graph->GetCartesianOSData()->m_nContentDrawings - drawings;
    page.DrawGraphAlone();
    *graph = SecondsSince(switched);
    return Seconds(switched - start);
}

// A hover with Examine on and its redraw, beside the graph drawn whole.
double Hover(RedrawnPage& page, int turn, double* graph)
{
    const auto start = std::chrono::steady_clock::now();
    page.MouseMove(turn % 2 == 0 ? 0.3 : 0.7);
    page.RedrawDirty();
    const auto hovered = std::chrono::steady_clock::now();
    page.DrawGraphAlone();
    *graph = SecondsSince(hovered);
    return Seconds(hovered - start);
}

void BM_SwitchExamineOn(benchmark::State& state)
{
    RedrawnPage page(static_cast<int>(state.range(0)), true);
    double switching = 0.0;
    double graph = 0.0;
    for (auto _ : state) {
        double drawn = 0.0;
        const double switched = SwitchExamineOn(page, &drawn);
        switching += switched;
        graph += drawn;
        state.SetIterationTime(switched);
    }
    state.counters["ratio"] = switching / graph;
    state.counters["graph_ms"] = 1e3 * graph / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SwitchExamineOn)
    ->Arg(1000000)
    ->ArgName("n")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct Timing {
    double action = 0.0;
    double graph = 0.0;
};

// At least four turns and a second of one action, each beside a drawing of the graph alone.
template <typename Action>
Timing Measure(Action act)
{
    Timing timing;
    int turns = 0;
    double elapsed = 0.0;
    while (turns < 4 || elapsed < 1.0) {
        double graph = 0.0;
        const double action = act(turns, &graph);
        timing.action += action;
        timing.graph += graph;
        elapsed += action + graph;
        ++turns;
    }
    timing.action /= turns;
    timing.graph /= turns;
    return timing;
}

// Prints the switch's and a hover's times and ratios at one size; false when the goal is missed.
bool Compare(int n, double goalSeconds)
{
    RedrawnPage page(n, true);
    const Timing on = Measure([&page](int, double* graph) { return SwitchExamineOn(page, graph); });
    const Timing hover =
        Measure([&page](int turn, double* graph) { return Hover(page, turn, graph); });
    const bool met = on.action < goalSeconds;
    std::printf("n %d (goal %.1f s):\n", n, goalSeconds);
    std::printf("  examine_on %8.2f ms, graph alone %8.2f ms, ratio %.3f, %d whole graph "
                "drawings a switch%s\n",
                on.action * 1e3, on.graph * 1e3, on.action / on.graph, g_GraphDrawingsBySwitch,
                met ? " (goal met)" : " (goal missed)");
    std::printf("  hover      %8.2f ms, graph alone %8.2f ms, ratio %.3f\n", hover.action * 1e3,
                hover.graph * 1e3, hover.action / hover.graph);
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const bool million = Compare(1000000, 0.1);
        const bool tenMillion = Compare(10000000, 0.2);
        return million && tenMillion;
    });
}
