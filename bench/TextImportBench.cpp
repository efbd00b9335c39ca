// A 100 MB numeric text file (fixed seed; tab- and comma-separated) imported by the whole Import
// Text road into a fresh data world, beside the floor of splitting the same bytes and converting
// each field with std::from_chars. Both report bytes per second; the import also reports its
// peak memory growth against the cells' own size (cells x sizeof(GCell)).
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GTextFileInput.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

constexpr std::size_t kTargetBytes = 100u * 1000u * 1000u;
constexpr int kColumns = 8;

// The file, written once: rows of eight numbers, tabs between the first four, commas after.
const std::string& FileText()
{
    static const std::string text = [] {
        std::mt19937 random(20261212);
        std::uniform_real_distribution<double> value(-1000.0, 1000.0);
        std::string out;
        out.reserve(kTargetBytes + 256);
        char buffer[32];
        while (out.size() < kTargetBytes) {
            for (int c = 0; c < kColumns; ++c) {
                const int length = std::snprintf(buffer, sizeof buffer, "%.4f", value(random));
                out.append(buffer, static_cast<std::size_t>(length));
                out += c + 1 == kColumns ? '\n' : (c < 3 ? '\t' : ',');
            }
        }
        return out;
    }();
    return text;
}

std::string FilePath()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "tabulix-import-bench.txt";
        std::ofstream(file, std::ios::binary) << FileText();
        return file.string();
    }();
    return path;
}

long PeakResidentKB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ImportTextRoad(benchmark::State& state)
{
    const std::string path = FilePath();
    long cells = 0;
    long before = 0;
    long after = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto brain = std::make_unique<GApplicationBrain>(nullptr);
        // The peak only ever rises: the first import's growth is the one measured.
        if (first)
            before = PeakResidentKB();
        GTextFileInput input;
        input.m_Path = path;
        state.ResumeTiming();
        if (SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kImportText, &input) != 0) {
            state.SkipWithError("the import failed");
            return;
        }
        state.PauseTiming();
        if (first)
            after = PeakResidentKB();
        first = false;
        cells = 0;
        GDataWorld* world = brain->GetDataWorld();
        for (int id : world->GetAllColumnIDs())
            cells += world->GetColumn(id)->GetCellCount();
        brain.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(FileText().size()));
    const double cellBytes = static_cast<double>(cells) * sizeof(GCell);
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["peak_growth_MB"] = static_cast<double>(after - before) / 1024.0;
    state.counters["growth_per_cell_bytes"] =
        cells > 0 ? static_cast<double>(after - before) * 1024.0 / cellBytes : 0.0;
}

void BM_SplitAndFromCharsFloor(benchmark::State& state)
{
    const std::string& text = FileText();
    for (auto _ : state) {
        double sum = 0.0;
        const char* at = text.data();
        const char* end = at + text.size();
        while (at < end) {
            double value = 0.0;
            const auto result = std::from_chars(at, end, value);
            sum += value;
            at = result.ptr;
            while (at < end && (*at == '\t' || *at == ',' || *at == '\n' || *at == '\r'))
                ++at;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_ImportTextRoad)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SplitAndFromCharsFloor)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
