// Pasting into a data table one line too wide to take (more fields than an import takes), of
// 10^5 and 10^6 fields: every field empty (a line of tabs) beside the same number of fields that
// each hold a digit, in the same iteration. Both are refused after one look through the line,
// so the empty fields cost about what the filled ones do (ratio near 1); an empty field once
// cost an insertion into the whole rest of the line, and the line of 10^6 tabs took about a
// minute to be refused.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUITable.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// A brain with a table of one data set's column on its page.
struct PastedTable {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    GUITable* table = nullptr;

    PastedTable()
    {
        std::string name = "Bench";
        GDataSet* set = brain->GetDataWorld()->AddNewDataSet(name);
        GColumn* x = set->NewColumn("X");
        x->AppendValues({1.0, 2.0});
        GPage* page = brain->GetCurrentPage();
        table = new GUITable(GObjectTypeCode::kPageTable, page);
        page->AddChild(table);
        table->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
        table->SetColumns({x->GetID()}, true);
    }
    // Seconds the table takes to paste (here: to refuse) the text.
    double SecondsToPaste(std::string text)
    {
        const auto start = std::chrono::steady_clock::now();
        table->PasteData(0, &text);
        return SecondsSince(start);
    }
};

void BM_RefuseLineOfEmptyFields(benchmark::State& state)
{
    const auto fields = static_cast<std::size_t>(state.range(0));
    const std::string empty(fields, '\t');
    std::string filled;
    for (std::size_t i = 0; i < fields; ++i)
        filled += "1\t";
    PastedTable table;
    double seconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const double reference = table.SecondsToPaste(filled);
        const double time = table.SecondsToPaste(empty);
        referenceSeconds += reference;
        seconds += time;
        state.SetIterationTime(time);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["filled_ms"] = 1e3 * referenceSeconds / runs;
    state.counters["ratio_to_filled"] = seconds / referenceSeconds;
}
BENCHMARK(BM_RefuseLineOfEmptyFields)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
