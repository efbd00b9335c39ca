// Reading a data set of many columns from the document stream: unnamed columns (all of them
// made unique from one name) beside distinctly named ones. The two times should stay within a
// small factor of each other, whatever the column count.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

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
BENCHMARK_MAIN();
