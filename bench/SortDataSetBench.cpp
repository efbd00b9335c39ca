// Sorting a data set by one of its columns, beside std::stable_sort of the same keys (pairs of
// value and row, compared by value) in the same iterations; "ratio" is our time over the
// reference's.
//
// BM_SortRowOrder times the ordering alone (SortedRowOrder over the sort column's cells, read
// where they are stored).
// BM_SortDataSetCommand times the whole Sort Data Set command as the menu runs it: the undo
// checkpoint, ordering the sort column's rows, and rearranging both columns of the set; with a
// second argument of 1 the set also holds a calculated column reading both, recomputed in the
// new order within the command, as in a document with such a column on its page. The
// goal is a ratio under 2 at every size in the release build, so that the command grows as
// n log n. The keys are random whole numbers below n / 4, so there are ties, and every
// iteration sorts freshly shuffled keys.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GSortEntry.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/Seconds.h"
#include "bench/support/SortColumnChoice.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<double> RandomKeys(std::size_t n, std::mt19937_64& random)
{
    std::uniform_int_distribution<int> pick(0, std::max(1, static_cast<int>(n / 4)));
    std::vector<double> keys(n);
    for (double& key : keys)
        key = pick(random);
    return keys;
}

// The reference: the keys with their rows, stably sorted by key.
double ReferenceSeconds(const std::vector<double>& keys)
{
    std::vector<std::pair<double, int>> rows;
    rows.reserve(keys.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t row = 0; row < keys.size(); ++row)
        rows.emplace_back(keys[row], static_cast<int>(row));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double seconds = SecondsSince(start);
    benchmark::DoNotOptimize(rows.data());
    return seconds;
}

void ReportRatio(benchmark::State& state, double ours, double reference)
{
    state.counters["ratio"] = ours / reference;
    state.counters["s_ours"] = ours / static_cast<double>(state.iterations());
    state.counters["s_reference"] = reference / static_cast<double>(state.iterations());
}

void BM_SortRowOrder(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 random(1008);
    double ours = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        const std::vector<double> keys = RandomKeys(n, random);
        GCellStore cells;
        cells.AppendValidNumbers(keys);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<int> order = SortedRowOrder(cells, true);
        const double seconds = SecondsSince(start);
        benchmark::DoNotOptimize(order.data());
        ours += seconds;
        reference += ReferenceSeconds(keys);
        state.SetIterationTime(seconds);
    }
    ReportRatio(state, ours, reference);
}

void BM_SortDataSetCommand(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool withCalculatedColumn = state.range(1) != 0;
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    const SortColumnChoice dialog("Key");
    std::string name = "Run";
    GDataSet* set = brain->GetDataWorld()->AddNewDataSet(name);
    GColumn* key = set->NewColumn("Key");
    GColumn* row = set->NewColumn("Row");
    std::vector<double> rows(n);
    for (std::size_t i = 0; i < n; ++i)
        rows[i] = static_cast<double>(i);
    if (withCalculatedColumn &&
        !AddCalculatedColumn(*brain, *set, "Calculated", "2*\"Row\"+sin(\"Key\")"))
        state.SkipWithError("the calculated column could not be defined");
    std::mt19937_64 random(2103);
    int32_t id = set->GetID();
    double ours = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        const std::vector<double> keys = RandomKeys(n, random);
        key->DeleteAllCells();
        key->AppendValues(keys);
        row->DeleteAllCells();
        row->AppendValues(rows);
        const auto start = std::chrono::steady_clock::now();
        SendMessageToBrain(GDataMsg::kSortDataSet, &id);
        const double seconds = SecondsSince(start);
        ours += seconds;
        reference += ReferenceSeconds(keys);
        state.SetIterationTime(seconds);
        if (!std::is_sorted(key->GetRawValues().begin(), key->GetRawValues().end()))
            state.SkipWithError("the key column was not sorted");
        // The undo step holds a copy of the data: each iteration starts without one.
        SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    }
    ReportRatio(state, ours, reference);
}

}  // namespace

BENCHMARK(BM_SortRowOrder)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDataSetCommand)
    ->ArgsProduct({{100000, 1000000, 10000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
TABULIX_BENCHMARK_MAIN()
