// Writing values into a new column, 0.25 to 4 million rows: GColumn::SetValues and
// GColumn::AppendValues beside a plain copy of the same doubles into a std::vector (the
// reference, in the same run; its ratio is the "ratio" counter). BM_ColumnWriteScaling times
// SetValues at every size and reports the least-squares line of time against rows and the
// time at 4 M over the time at 1 M (linear writing gives about 4). BM_ColumnPeakMemoryPerCell
// reports the peak memory one numeric cell costs. BM_CalculatedColumnFirstFill times the
// first fill of a new calculated column 2*"X"+1 beside recomputes of the same column: the
// one right after the fill, and a second one, which finds every buffer where the one before
// left it (the reference; "ratio" is first fill over that steady recompute). A first fill needs
// new storage for the new column's cells, which the system maps page by page, while a recompute
// reuses storage: so beside them a plain first fill, 2*x+1 of X's values into a new vector kept
// (as the column keeps its cells) so that each one is new storage too, and a plain recompute
// into that vector. The engine keeps one spare array for its next result: a first fill may find
// it and leave the recompute after it to take new storage, so "ratio_to_plain" is the first
// fill with the recompute after it over the plain first fill with its recompute.
// That first fill and its reference do not start from the same memory: the first fill finds
// what the columns made before it left, and its first iteration none. So
// BM_CalculatedColumnRedefinedFirstFill times the same first fill and recomputes where each
// iteration starts from the same memory state, as when a user deletes a calculated column and
// defines it again: the column and its source of the iteration before are deleted, and a
// round before the first iteration does the same untimed; the plain first fill is dropped at
// the end of its iteration likewise.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Pace/PACEVectorPool.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// A brain whose data world holds one data set to make columns in.
struct World {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    GDataSet* set = nullptr;

    World()
    {
        std::string name = "Run";
        set = brain->GetDataWorld()->AddNewDataSet(name);
    }
};

std::vector<double> Values(std::int64_t n)
{
    std::vector<double> values(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.001 * static_cast<double>(i) + 1.0 / 3.0;
    return values;
}

// Seconds of one write into a fresh column (made and removed outside the timing).
template <class Write>
double TimeOneWrite(World& world, Write write)
{
    GColumn* column = world.set->NewColumn("Y");
    const auto start = std::chrono::steady_clock::now();
    write(column);
    const double seconds = SecondsSince(start);
    world.set->DeleteDataObjectByName(column->GetName());
    return seconds;
}

double TimeReference(const std::vector<double>& values)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<double> copy;
    copy.reserve(values.size());
    copy.insert(copy.end(), values.begin(), values.end());
    benchmark::DoNotOptimize(copy.data());
    return SecondsSince(start);
}

template <class Write>
void WriteAgainstReference(benchmark::State& state, Write write)
{
    World world;
    const std::vector<double> values = Values(state.range(0));
    double columnSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = TimeOneWrite(world, [&](GColumn* column) { write(column, values); });
        columnSeconds += seconds;
        referenceSeconds += TimeReference(values);
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = columnSeconds / referenceSeconds;
    state.counters["reference_ms"] =
        1e3 * referenceSeconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SetValues(benchmark::State& state)
{
    WriteAgainstReference(state, [](GColumn* column, const std::vector<double>& values) {
        column->SetValues(0, values);
    });
}

void BM_AppendValues(benchmark::State& state)
{
    WriteAgainstReference(state, [](GColumn* column, const std::vector<double>& values) {
        column->AppendValues(values);
    });
}

// The least-squares line of SetValues time against rows over 0.25 .. 4 M rows, and the time at
// 4 M over the time at 1 M; the median of five writes at each size.
void BM_ColumnWriteScaling(benchmark::State& state)
{
    const std::int64_t sizes[] = {250000, 500000, 1000000, 2000000, 4000000};
    double times[5] = {};
    for (auto _ : state) {
        World world;
        for (int s = 0; s < 5; ++s) {
            const std::vector<double> values = Values(sizes[s]);
            std::vector<double> runs;
            for (int run = 0; run < 5; ++run)
                runs.push_back(
                    TimeOneWrite(world, [&](GColumn* column) { column->SetValues(0, values); }));
            std::sort(runs.begin(), runs.end());
            times[s] = runs[2];
        }
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int s = 0; s < 5; ++s) {
        const double x = static_cast<double>(sizes[s]) / 1e6;
        sx += x;
        sy += times[s] * 1e3;
        sxx += x * x;
        sxy += x * times[s] * 1e3;
    }
    const double slope = (5 * sxy - sx * sy) / (5 * sxx - sx * sx);
    state.counters["ms_per_million_rows"] = slope;
    state.counters["intercept_ms"] = (sy - slope * sx) / 5;
    state.counters["t4M_over_t1M"] = times[4] / times[2];
    for (int s = 0; s < 5; ++s)
        state.counters["ms_at_" + std::to_string(sizes[s] / 1000) + "k"] = times[s] * 1e3;
}

// Peak bytes per cell of filling a column with n values one at a time, measured in a child
// process whose peak starts at its size when the filling starts; negative when it could not be
// measured. With `reserve` the column is told the count first, as a reader that knows it does;
// without, the array grows as it goes and the peak holds the old array beside the new one.
double PeakBytesPerCell(std::int64_t n, bool reserve)
{
    std::optional<World> world;
    GColumn* column = nullptr;
    const long rise = PeakResidentRiseInChild(
        [&] {
            // Storage the pool kept from earlier benchmarks would be counted before the filling
            // starts and make the rise look smaller than the column's own.
            PACE::VectorPool::Release();
            world.emplace();
            column = world->set->NewColumn("Y");
            column->DeleteAllCells();  // a new column's one empty cell, as a reader removes it
        },
        [&] {
            if (reserve)
                column->ReserveCells(static_cast<int>(n));
            // The values arrive one at a time, as from a device or a reader, so only the column
            // holds them.
            for (std::int64_t i = 0; i < n; ++i)
                column->AppendValue(0.001 * static_cast<double>(i), 1);
        });
    return rise < 0 ? -1.0 : static_cast<double>(rise) / static_cast<double>(n);
}

void BM_ColumnPeakMemoryPerCell(benchmark::State& state)
{
    double bytes = 0.0;
    double reserved = 0.0;
    for (auto _ : state) {
        bytes = PeakBytesPerCell(state.range(0), false);
        reserved = PeakBytesPerCell(state.range(0), true);
    }
    state.counters["peak_bytes_per_cell"] = bytes;
    state.counters["reserved_peak_bytes_per_cell"] = reserved;
    state.counters["reference_bytes_per_double"] = sizeof(double);
}

// A new calculated column `name` = 2*"X"+1 of the set, its first fill, the recompute right
// after it and a steady recompute timed; the source, or null (and the benchmark marked as
// failed).
struct FillTimes {
    double first = 0.0;
    double afterFill = 0.0;
    double steady = 0.0;
};
GCalcColumnSource* DefineAndRecompute(World& world, const std::string& name, FillTimes* times,
                                      benchmark::State& state)
{
    GCalcColumnSource* source = AddCalculatedColumnSource(*world.brain);
    GCalcColumnDefinition definition;
    definition.m_Name = name;
    definition.m_Expression = "2*\"X\"+1";
    definition.m_DataSetChoice.m_DataSetIDs = {world.set->GetID()};
    const auto start = std::chrono::steady_clock::now();
    const bool defined = source->ApplyDialogDefinition(&definition);
    const auto filled = std::chrono::steady_clock::now();
    const bool recomputedOnce = defined && source->FilterAllData() == 0;
    const auto once = std::chrono::steady_clock::now();
    const bool recomputed = recomputedOnce && source->FilterAllData() == 0;
    const auto end = std::chrono::steady_clock::now();
    if (!recomputed) {
        state.SkipWithError("the column could not be defined or recomputed");
        return nullptr;
    }
    *times = {Seconds(filled - start), Seconds(once - filled), Seconds(end - once)};
    return source;
}

// The column "Y" and its source deleted, as the user deletes the column.
void DeleteDefinedColumn(World& world, GCalcColumnSource* source)
{
    world.set->DeleteDataObjectByName("Y");
    world.brain->GetSourceServer()->DeleteChild(source->GetID());
}

// A calculated column over X of n rows: its first fill, then two recomputes, in each
// iteration.
void BM_CalculatedColumnFirstFill(benchmark::State& state)
{
    World world;
    world.set->NewColumn("X")->SetValues(0, Values(state.range(0)));
    double firstSeconds = 0.0;
    double afterFillSeconds = 0.0;
    double recomputeSeconds = 0.0;
    double plainSeconds = 0.0;
    double plainRecomputeSeconds = 0.0;
    int made = 0;
    const std::span<const double> x = world.set->FindColumnByName("X")->GetRawValues();
    std::vector<std::vector<double>> plainFills;
    for (auto _ : state) {
        const auto plainStart = std::chrono::steady_clock::now();
        std::vector<double>& plain = plainFills.emplace_back(x.size());
        for (std::size_t row = 0; row < x.size(); ++row)
            plain[row] = 2 * x[row] + 1;
        benchmark::DoNotOptimize(plain.data());
        const auto plainFilled = std::chrono::steady_clock::now();
        for (std::size_t row = 0; row < x.size(); ++row)
            plain[row] = 2 * x[row] + 1;
        benchmark::DoNotOptimize(plain.data());
        plainSeconds += Seconds(plainFilled - plainStart);
        plainRecomputeSeconds += SecondsSince(plainFilled);
        FillTimes times;
        if (DefineAndRecompute(world, "Y" + std::to_string(++made), &times, state) == nullptr)
            return;
        firstSeconds += times.first;
        afterFillSeconds += times.afterFill;
        recomputeSeconds += times.steady;
        state.SetIterationTime(times.first);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = firstSeconds / recomputeSeconds;
    state.counters["recompute_ms"] = 1e3 * recomputeSeconds / runs;
    state.counters["after_fill_recompute_ms"] = 1e3 * afterFillSeconds / runs;
    state.counters["plain_first_fill_ms"] = 1e3 * plainSeconds / runs;
    state.counters["ratio_to_plain"] =
        (firstSeconds + afterFillSeconds) / (plainSeconds + plainRecomputeSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CalculatedColumnRedefinedFirstFill(benchmark::State& state)
{
    World world;
    world.set->NewColumn("X")->SetValues(0, Values(state.range(0)));
    const std::span<const double> x = world.set->FindColumnByName("X")->GetRawValues();
    FillTimes times;
    GCalcColumnSource* source = DefineAndRecompute(world, "Y", &times, state);
    if (source == nullptr)
        return;
    DeleteDefinedColumn(world, source);
    FillTimes total;
    double plainSeconds = 0.0;
    double plainRecomputeSeconds = 0.0;
    for (auto _ : state) {
        const auto plainStart = std::chrono::steady_clock::now();
        std::vector<double> plain(x.size());
        for (std::size_t row = 0; row < x.size(); ++row)
            plain[row] = 2 * x[row] + 1;
        benchmark::DoNotOptimize(plain.data());
        const auto plainFilled = std::chrono::steady_clock::now();
        for (std::size_t row = 0; row < x.size(); ++row)
            plain[row] = 2 * x[row] + 1;
        benchmark::DoNotOptimize(plain.data());
        plainSeconds += Seconds(plainFilled - plainStart);
        plainRecomputeSeconds += SecondsSince(plainFilled);
        source = DefineAndRecompute(world, "Y", &times, state);
        if (source == nullptr)
            return;
        DeleteDefinedColumn(world, source);
        total.first += times.first;
        total.afterFill += times.afterFill;
        total.steady += times.steady;
        state.SetIterationTime(times.first);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = total.first / total.steady;
    state.counters["recompute_ms"] = 1e3 * total.steady / runs;
    state.counters["after_fill_recompute_ms"] = 1e3 * total.afterFill / runs;
    state.counters["plain_first_fill_ms"] = 1e3 * plainSeconds / runs;
    state.counters["ratio_to_plain"] =
        (total.first + total.afterFill) / (plainSeconds + plainRecomputeSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_CalculatedColumnFirstFill)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculatedColumnRedefinedFirstFill)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetValues)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendValues)
    ->Arg(250000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnWriteScaling)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnPeakMemoryPerCell)->Arg(4000000)->Iterations(1)->Unit(benchmark::kMillisecond);

TABULIX_BENCHMARK_MAIN()
