// The Sort Data Set command as the program runs it on a page, beside the data world's sort of
// the same data without a page, in the same turn. The page is the default page of a data set
// of n points (see RedrawnPage.h: a data table and a cartesian graph of x = row against
// y = sin(10 pi x / n) plus seeded noise), and the set also holds a calculated column reading
// both of its columns. The program's time runs from the command (the dialog answered at once)
// until the page has drawn every area the sort invalidated and the asynchronous queue is empty,
// as the view and the idle time do; the reference is the same command on a brain holding the
// same set and calculated column and nothing on its page, its queue delivered. "ratio" is the
// program's time over the reference's; the goal, at 10^7 rows, is under 2 (at 10^6 the page's
// own drawing, whatever the rows, still weighs in: those figures are shown for comparison).
// Two sorts, each on the data as built (x in order):
//  - x_in_order:  by X, which leaves X, and the graph's line, in order,
//  - x_unordered: by Y, which leaves X unordered: the graph draws its line back and forth.
// Each sort starts from a trimmed heap, so that neither finds memory the other's teardown left
// mapped. The peak resident rise of the program's sort is reported over the bytes of the set's
// cells (rows x columns x 8); the goal, at 10^7 rows, where the cells outweigh the page's
// images, is about 2 (the undo step keeps a copy of the cells). The program prints the figures
// for n = 10^6 and 10^7 and fails when a goal at 10^7 is missed.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "Pace/PACEVectorPool.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"
#include "bench/support/SortColumnChoice.h"
#include "bench/support/WaveDataSet.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

enum SortKey {
    kXInOrder,
    kXUnordered
};
const char* const kCaseNames[] = {"x_in_order", "x_unordered"};
const char* const kSortColumns[] = {"X", "Y"};
const char* const kCalculatedExpression = "2*\"X\"+sin(\"Y\")";
// X, Y and the calculated column.
constexpr std::size_t kColumns = 3;
constexpr double kTimeGoal = 2.0;
constexpr double kMemoryGoal = 2.0;

// Starts a timed sort: the heap is trimmed first (see above).
std::chrono::steady_clock::time_point StartSort()
{
    malloc_trim(0);
    return std::chrono::steady_clock::now();
}

void DeliverQueue()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    DeliverDeferredMessages();
}

// Whether the set holds its three columns, sorted by the key.
bool IsSortedBy(GDataSet& set, SortKey key)
{
    const GColumn* column = set.FindColumnByName(kSortColumns[key]);
    return set.GetColumnNames().size() == kColumns && column != nullptr &&
           std::is_sorted(column->GetRawValues().begin(), column->GetRawValues().end());
}

// The set with its calculated column on a brain with nothing on its page and no view.
struct HeadlessSet {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    GDataSet* set = nullptr;
    bool defined = false;

    explicit HeadlessSet(int n) : set(AddWaveDataSet(*brain, n))
    {
        defined = AddCalculatedColumn(*brain, *set, "Calculated", kCalculatedExpression);
        DeliverQueue();
    }
    double Sort()
    {
        int32_t id = set->GetID();
        const auto start = StartSort();
        SendMessageToBrain(GDataMsg::kSortDataSet, &id);
        DeliverQueue();
        return SecondsSince(start);
    }
};

// The page with the set's calculated column added, drawn.
struct SortedPage {
    RedrawnPage page;
    bool defined = false;

    explicit SortedPage(int n) : page(n, false)
    {
        defined = AddCalculatedColumn(*page.brain, *page.set, "Calculated", kCalculatedExpression);
        Settle();
    }
    // What the program does once a command returns: the idle time delivers the queue and the
    // view draws what was invalidated, until neither has anything left.
    void Settle()
    {
        do {
            DeliverQueue();
            page.RedrawDirty();
        } while (HasAsyncMessages());
    }
    double Sort()
    {
        int32_t id = page.set->GetID();
        const auto start = StartSort();
        SendMessageToBrain(GDataMsg::kSortDataSet, &id);
        Settle();
        return SecondsSince(start);
    }
};

struct Turn {
    double program = 0.0;
    double headless = 0.0;
    bool sorted = false;
};

// One sort of each, each on freshly built data (the process has one brain at a time).
Turn SortBoth(int n, SortKey key)
{
    const SortColumnChoice dialog(kSortColumns[key]);
    Turn turn;
    {
        HeadlessSet headless(n);
        turn.headless = headless.Sort();
        turn.sorted = headless.defined && IsSortedBy(*headless.set, key);
    }
    SortedPage program(n);
    turn.program = program.Sort();
    turn.sorted = turn.sorted && program.defined && IsSortedBy(*program.page.set, key);
    return turn;
}

void BM_SortDataSetOnPage(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const auto key = static_cast<SortKey>(state.range(1));
    double program = 0.0;
    double headless = 0.0;
    for (auto _ : state) {
        const Turn turn = SortBoth(n, key);
        if (!turn.sorted)
            state.SkipWithError("the data set was not sorted");
        program += turn.program;
        headless += turn.headless;
        state.SetIterationTime(turn.program);
    }
    state.counters["ratio"] = program / headless;
    state.counters["headless_ms"] = 1e3 * headless / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SortDataSetOnPage)
    ->ArgsProduct({{1000000}, {kXInOrder, kXUnordered}})
    ->ArgNames({"n", "x_unordered"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peak resident rise of the program's sort over the bytes of the set's cells, measured in
// this process (a forked child could not draw, see PeakMemory.h). The storage kept for reuse
// is let go first, so that what the sort takes from it counts.
double PeakRiseOverCells(int n, SortKey key, double* cellBytes)
{
    const SortColumnChoice dialog(kSortColumns[key]);
    SortedPage page(n);
    PACE::VectorPool::Release();
    const long rise = PeakResidentRise([&page] { page.Sort(); });
    *cellBytes = static_cast<double>(n) * kColumns * 8.0;
    return static_cast<double>(rise) / *cellBytes;
}

// Prints both cases' times, ratios and memory at one size; false when a goal is missed (none
// unless `goals`).
bool Compare(int n, bool goals)
{
    bool met = true;
    if (goals)
        std::printf("n %d (goals: ratio under %.0f, peak rise about %.0f times the cells):\n", n,
                    kTimeGoal, kMemoryGoal);
    else
        std::printf("n %d (for comparison):\n", n);
    for (const SortKey key : {kXInOrder, kXUnordered}) {
        Turn total;
        int turns = 0;
        bool sorted = true;
        while (turns < 2 || total.program + total.headless < 3.0) {
            const Turn turn = SortBoth(n, key);
            total.program += turn.program;
            total.headless += turn.headless;
            sorted = sorted && turn.sorted;
            ++turns;
        }
        double cellBytes = 0.0;
        const double memory = PeakRiseOverCells(n, key, &cellBytes);
        const double ratio = total.program / total.headless;
        const bool ok = sorted && (!goals || (ratio < kTimeGoal && memory <= kMemoryGoal));
        std::printf("  %-11s program %9.1f ms, headless %8.1f ms, ratio %5.2f; peak rise %6.0f MB, "
                    "%.2f times the cells' %.0f MB%s%s\n",
                    kCaseNames[key], 1e3 * total.program / turns, 1e3 * total.headless / turns,
                    ratio, memory * cellBytes / 1e6, memory, cellBytes / 1e6,
                    sorted ? "" : " (NOT SORTED)",
                    !goals ? "" : (ok ? " (goals met)" : " (goal missed)"));
        met = met && ok;
    }
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const bool million = Compare(1000000, false);
        const bool tenMillion = Compare(10000000, true);
        return million && tenMillion;
    });
}
