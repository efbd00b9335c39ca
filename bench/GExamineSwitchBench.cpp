// Examine on a page that holds a data table and a cartesian graph of n points (see
// RedrawnPage.h), for n = 10^6 and 10^7: switching Examine on (the Examine command, Ctrl+E, as
// the main frame hands it to the page, Examine off before) and zooming in with Examine on, each
// with the redraw that follows, until nothing is left to draw. Nothing is selected before a
// switch, as after a click beside the graph: the command selects the graph it acts on. Beside
// each action, in the same turn, the graph alone is drawn whole (as the page draws it when its
// content changed). A hover (the mouse moved to another point of the plot, Examine on, and the
// redraw) is timed the same way: it is what a switch should cost, and all a zoom should add to
// the drawing of the graph it cannot do without. The program prints the times and the ratios
// and fails when a switch costs more than two hovers, or a zoom more than its graph's drawing
// and two hovers. It also prints, without a goal, the first switch after a value of the plotted
// column was written (as after an edit): that one switch reads the changed column whole to size
// the read-out box.
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr double kGoalInHovers = 2.0;

// How many times the graph was drawn whole by the last action timed.
int g_GraphDrawings = 0;

// Times the action and its redraw; the graph drawn whole beside it goes to *graph.
template <typename Action>
double TimeWithGraphBeside(RedrawnPage& page, Action act, double* graph)
{
    const int drawings = page.graph->GetCartesianOSData()->m_nContentDrawings;
    const auto start = std::chrono::steady_clock::now();
    act();
    page.RedrawDirty();
    const auto done = std::chrono::steady_clock::now();
    g_GraphDrawings = page.graph->GetCartesianOSData()->m_nContentDrawings - drawings;
    page.DrawGraphAlone();
    *graph = SecondsSince(done);
    return Seconds(done - start);
}

// Examine switched off and nothing selected (untimed), then the switch on and its redraw.
double SwitchExamineOn(RedrawnPage& page, double* graph)
{
    page.Command(GGraphMsg::kExamineOnOrOff);
    page.page->SelectAllObjects(false);
    page.RedrawDirty();
    return TimeWithGraphBeside(
        page, [&page] { page.Command(GGraphMsg::kExamineOnOrOff); }, graph);
}

// Examine switched off, the first value of Y written again (its cells changed) and the page
// redrawn (untimed), then the switch on and its redraw.
double SwitchExamineOnAfterAChange(RedrawnPage& page, double* graph)
{
    page.Command(GGraphMsg::kExamineOnOrOff);
    page.page->SelectAllObjects(false);
    GColumn* y = page.set->FindColumnByName("Y");
    y->SetValue(0, y->GetValueAt(0));
    page.RedrawDirty();
    return TimeWithGraphBeside(
        page, [&page] { page.Command(GGraphMsg::kExamineOnOrOff); }, graph);
}

// A zoom in with Examine on and its redraw; the zoom out after it is untimed.
double ZoomIn(RedrawnPage& page, double* graph)
{
    const double seconds = TimeWithGraphBeside(
        page, [&page] { page.Command(GGraphMsg::kZoomIn); }, graph);
    page.Command(GGraphMsg::kZoomOut);
    page.RedrawDirty();
    return seconds;
}

// A hover with Examine on and its redraw.
double Hover(RedrawnPage& page, int turn, double* graph)
{
    return TimeWithGraphBeside(
        page, [&page, turn] { page.MouseMove(turn % 2 == 0 ? 0.3 : 0.7); }, graph);
}

template <typename Action>
void RunBenchmark(benchmark::State& state, Action act)
{
    RedrawnPage page(static_cast<int>(state.range(0)), true);
    double acting = 0.0;
    double graph = 0.0;
    for (auto _ : state) {
        double drawn = 0.0;
        const double seconds = act(page, &drawn);
        acting += seconds;
        graph += drawn;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_graph"] = acting / graph;
    state.counters["graph_ms"] = 1e3 * graph / static_cast<double>(state.iterations());
}

void BM_SwitchExamineOn(benchmark::State& state) { RunBenchmark(state, SwitchExamineOn); }
BENCHMARK(BM_SwitchExamineOn)
    ->Arg(1000000)
    ->ArgName("n")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ZoomInWithExamineOn(benchmark::State& state) { RunBenchmark(state, ZoomIn); }
BENCHMARK(BM_ZoomInWithExamineOn)
    ->Arg(1000000)
    ->ArgName("n")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct Timing {
    double action = 0.0;
    double graph = 0.0;
    int graphDrawings = 0;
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
    timing.graphDrawings = g_GraphDrawings;
    return timing;
}

void Print(const char* name, const Timing& t, double hover)
{
    std::printf("  %-10s %8.2f ms, graph alone %8.2f ms, ratio to the graph %.3f, to a hover "
                "%.2f, %d whole graph drawings\n",
                name, t.action * 1e3, t.graph * 1e3, t.action / t.graph, t.action / hover,
                t.graphDrawings);
}

// Prints the three actions' times and ratios at one size; false when a goal is missed.
bool Compare(int n)
{
    RedrawnPage page(n, true);
    const Timing hover =
        Measure([&page](int turn, double* graph) { return Hover(page, turn, graph); });
    const Timing on = Measure([&page](int, double* graph) { return SwitchExamineOn(page, graph); });
    const Timing zoom = Measure([&page](int, double* graph) { return ZoomIn(page, graph); });
    const Timing changed =
        Measure([&page](int, double* graph) { return SwitchExamineOnAfterAChange(page, graph); });
    const double switchInHovers = on.action / hover.action;
    const double zoomBeyondGraphInHovers = (zoom.action - zoom.graph) / hover.action;
    const bool met = switchInHovers <= kGoalInHovers && zoomBeyondGraphInHovers <= kGoalInHovers;
    std::printf("n %d:\n", n);
    Print("hover", hover, hover.action);
    Print("examine_on", on, hover.action);
    Print("zoom_in", zoom, hover.action);
    Print("on_changed", changed, hover.action);
    std::printf("  a switch costs %.2f hovers, a zoom its graph's drawing and %.2f hovers "
                "(goal: %.0f each)%s\n",
                switchInHovers, zoomBeyondGraphInHovers, kGoalInHovers,
                met ? " (goal met)" : " (goal missed)");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const bool million = Compare(1000000);
        const bool tenMillion = Compare(10000000);
        return million && tenMillion;
    });
}
