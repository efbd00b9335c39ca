// Reading a data set of many columns from the document stream: unnamed columns (all of them
// made unique from one name) beside distinctly named ones. The two times should stay within a
// small factor of each other, whatever the column count.
//
// BM_FourTimesTheColumns reads a document of two sets of 4n columns each into a data world,
// beside four documents of two sets of n; "ratio" is the first time over the second: 1 when
// reading is linear in the columns, 4 when it grows with their square.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string DataSetText(int columns, bool named)
{
    std::string text = "<DataSet>\n";
    for (int i = 0; i < columns; ++i) {
        text += "  <DataColumn>\n";
        if (named)
            text += "    <DataObjectName>Column " + std::to_string(i) + " x</DataObjectName>\n";
        text += "    <ColumnCells>\n1\n2\n3\n</ColumnCells>\n  </DataColumn>\n";
    }
    return text + "</DataSet>\n";
}

// Reads the data set element of `text` into a fresh set, its queued messages delivered.
void ReadOnce(const std::string& text)
{
    GDataSet set;
    std::istringstream in(text);
    GFileIO reader(&in);
    reader.ReadTag();
    set.ReadFromXMBL(reader);
    benchmark::DoNotOptimize(set.GetNumChildren());
    FlushAsyncMessages();
}

void ReadDataSet(benchmark::State& state, bool named)
{
    const int columns = static_cast<int>(state.range(0));
    const std::string text = DataSetText(columns, named);
    for (auto _ : state)
        ReadOnce(text);
    state.SetItemsProcessed(state.iterations() * columns);
}

double SecondsToRead(const std::string& text)
{
    const auto start = std::chrono::steady_clock::now();
    ReadOnce(text);
    return SecondsSince(start);
}

// Unnamed columns timed against distinctly named ones (the reference) in the same iterations;
// "ratio" is their quotient and "us_per_column" shows whether the time per column stays put.
void BM_UnnamedAgainstNamed(benchmark::State& state)
{
    const int columns = static_cast<int>(state.range(0));
    const std::string unnamed = DataSetText(columns, false);
    const std::string named = DataSetText(columns, true);
    double unnamedSeconds = 0.0;
    double namedSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = SecondsToRead(unnamed);
        unnamedSeconds += seconds;
        namedSeconds += SecondsToRead(named);
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = unnamedSeconds / namedSeconds;
    state.counters["us_per_column"] =
        1e6 * unnamedSeconds / static_cast<double>(state.iterations()) / columns;
}

// Reads the data set elements of `texts` one after another as a document does, each into a set
// that joins the data world once it is read; the sets are taken out and deleted afterwards.
double SecondsToReadIntoWorld(GDataWorld* world, const std::vector<std::string>& texts)
{
    std::vector<std::unique_ptr<GDataSet>> sets;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) {
        sets.push_back(std::make_unique<GDataSet>(GObjectTypeCode::kDataSet, world));
        std::istringstream in(text);
        GFileIO reader(&in);
        reader.ReadTag();
        sets.back()->ReadFromXMBL(reader);
        world->AdoptDataSet(sets.back().get());
    }
    FlushAsyncMessages();
    const double seconds = SecondsSince(start);
    for (const auto& set : sets)
        world->GetChildren().remove(set.get());
    return seconds;
}

// A document of two sets of 4n columns each against four documents of two sets of n.
void BM_FourTimesTheColumns(benchmark::State& state)
{
    const int columns = static_cast<int>(state.range(0));
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    GDataWorld* world = brain->GetDataWorld();
    const std::string wide = DataSetText(4 * columns, false);
    const std::string narrow = DataSetText(columns, false);
    double wideSeconds = 0.0;
    double narrowSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = SecondsToReadIntoWorld(world, {wide, wide});
        wideSeconds += seconds;
        for (int i = 0; i < 4; ++i)
            narrowSeconds += SecondsToReadIntoWorld(world, {narrow, narrow});
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = wideSeconds / narrowSeconds;
    state.counters["us_per_column"] =
        1e6 * wideSeconds / static_cast<double>(state.iterations()) / (8 * columns);
}

void BM_ReadUnnamedColumns(benchmark::State& state) { ReadDataSet(state, false); }
void BM_ReadDistinctlyNamedColumns(benchmark::State& state) { ReadDataSet(state, true); }

}  // namespace

BENCHMARK(BM_ReadUnnamedColumns)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDistinctlyNamedColumns)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnnamedAgainstNamed)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Arg(8000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourTimesTheColumns)
    ->Arg(200)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
TABULIX_BENCHMARK_MAIN()
