// A calculated column 2*"X"+1 recomputed over 10^6 rows (GCalcColumnSource::FilterAllData: the
// column read, the engine evaluation and the column write), beside a plain loop doing the same
// column read and write around a hand-written formula, so that the two times read as a ratio.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000000;

// A brain whose data world holds "Run 1" with the column X of 10^6 rows.
struct World {
    World() : brain(std::make_unique<GApplicationBrain>(nullptr))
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

void BM_FilterAllData(benchmark::State& state)
{
    World world;
    GSourceServer* server = world.brain->GetSourceServer();
    auto* source = dynamic_cast<GCalcColumnSource*>(
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, server));
    server->AddChild(source);
    GCalcColumnDefinition definition;
    definition.m_Name = "Y";
    definition.m_Expression = "2*\"X\"+1";
    definition.m_DataSetChoice.m_DataSetIDs = {world.run->GetID()};
    if (!source->ApplyDialogDefinition(&definition)) {
        state.SkipWithError("the column could not be defined");
        return;
    }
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

}  // namespace

BENCHMARK(BM_FilterAllData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainColumnLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
