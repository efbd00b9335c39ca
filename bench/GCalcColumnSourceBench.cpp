// A calculated column 2*"X"+1 recomputed over 10^6 rows (GCalcColumnSource::FilterAllData: the
// column read, the engine evaluation and the column write), beside a plain loop doing the same
// column read and write around a hand-written formula, so that the two times read as a ratio.
// Then 2*"X"^2+sin("X") recomputed beside the same plain loop, both timed in every iteration
// of one benchmark, with their ratio as a counter.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;

// A brain whose data world holds "Run 1" with the column X of 10^6 rows.
struct World {
    World() : brain(std::make_unique<GApplicationAssembly>(nullptr))
    {
        std::string name = "Run 1";
        run = brain->GetDataWorld()->AddNewDataSet(name);
        x = run->NewColumn("X");
        std::vector<double> values(kRows);
        for (int i = 0; i < kRows; ++i)
            values[static_cast<std::size_t>(i)] = 0.001 * i;
        x->SetValues(0, values);
    }

    std::unique_ptr<GApplicationBrain> brain;
    GDataSet* run = nullptr;
    GColumn* x = nullptr;
};

// A calculated column "Y" of the run, defined by `expression`; null (and the benchmark marked
// as failed) when the definition is refused.
GCalcColumnSource* DefineColumn(World& world, const char* expression, benchmark::State& state)
{
    GCalcColumnSource* source = AddCalculatedColumnSource(*world.brain);
    GCalcColumnDefinition definition;
    definition.m_Name = "Y";
    definition.m_Expression = expression;
    definition.m_DataSetChoice.m_DataSetIDs = {world.run->GetID()};
    if (!source->ApplyDialogDefinition(&definition)) {
        state.SkipWithError("the column could not be defined");
        return nullptr;
    }
    return source;
}

void BM_FilterAllData(benchmark::State& state)
{
    World world;
    GCalcColumnSource* source = DefineColumn(world, "2*\"X\"+1", state);
    if (source == nullptr)
        return;
    for (auto _ : state) {
        if (source->FilterAllData() != 0) {
            state.SkipWithError("the recomputation failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PlainColumnLoop(benchmark::State& state)
{
    World world;
    GColumn* y = world.run->NewColumn("Y");
    for (auto _ : state) {
        std::vector<double> values = world.x->GetValuesOrNaN();
        for (double& value : values)
            value = 2 * value + 1;
        y->SetValues(0, values);
        y->DeleteCells(static_cast<int>(values.size()), -1);
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SquarePlusSineBesidePlainLoop(benchmark::State& state)
{
    World world;
    GCalcColumnSource* source = DefineColumn(world, "2*\"X\"^2+sin(\"X\")", state);
    if (source == nullptr)
        return;
    GColumn* plain = world.run->NewColumn("Plain");
    double sourceSeconds = 0.0;
    double loopSeconds = 0.0;
    for (auto _ : state) {
        auto from = std::chrono::steady_clock::now();
        if (source->FilterAllData() != 0) {
            state.SkipWithError("the recomputation failed");
            return;
        }
        const double sourceTime = SecondsSince(from);
        from = std::chrono::steady_clock::now();
        std::vector<double> values = world.x->GetValuesOrNaN();
        for (double& value : values)
            value = 2 * std::pow(value, 2.0) + std::sin(value);
        plain->SetValues(0, values);
        plain->DeleteCells(static_cast<int>(values.size()), -1);
        benchmark::DoNotOptimize(plain);
        loopSeconds += SecondsSince(from);
        sourceSeconds += sourceTime;
        state.SetIterationTime(sourceTime);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["loop_ms"] = 1e3 * loopSeconds / runs;
    state.counters["ratio"] = sourceSeconds / loopSeconds;
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_SquarePlusSineBesidePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAllData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainColumnLoop)->Unit(benchmark::kMillisecond);

TABULIX_BENCHMARK_MAIN()
