// The Import Text road against its floor. Each case writes a numeric text file once (fixed
// seed) and, in every iteration, imports it through the source server into a fresh data world
// and, in the same iteration, reads it the plain way: fread of the whole file, then each field
// converted with std::from_chars into one vector per column. Counters: the import's MB/s
// (bytes_per_second), the reference's MB/s, their ratio (import time / reference time) and
// the import's peak memory growth, measured in a child process, against the values' own size
// (cells x 8 bytes). ratio_after_first leaves out the first iteration, whose import is the
// first to write the memory the data world takes (fresh, or shared with the child process of
// the case before until written) and pays a page fault for each of its pages: where faults are
// dear, as on a virtual machine, that decides the first iteration's time.
//
// Cases: 100 MB of five columns separated by tabs, by commas, and by semicolons with decimal
// commas; and two lines of 16 000 fields (a wide table: the cost of making columns).
//
// Files that are not all numbers against numeric ones, each imported in the same iteration as a
// numeric file of its shape and size: 100 MB of a data logger's lines (dates, times, numbers
// and missing readings), 100 MB of numbers with a fifth of the fields empty, and two lines of
// 16 000 fields whose first line is names. The ratio is the mixed import's time over the
// numeric one's (the median over the iterations, which take the two in turns), memory_ratio
// their peak memory growths'.
//
// Two flags serve comparisons with other programs on the same files (see
// bench/compare-text-import-with-pandas.sh): --write-mixed-files writes the mixed files and their
// numeric twins into the temporary folder ($TMPDIR), as the benchmarks write them, prints their
// paths and ends; --import-file=PATH imports that one file into a fresh data world, prints the
// seconds it took and the cells made, and ends, so that its peak memory is the import's alone.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GTextFileInput.h"
#include "bench/support/BenchmarkMain.h"
#include "bench/support/Median.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/Seconds.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kTargetBytes = 100u * 1000u * 1000u;
constexpr int kColumns = 5;
constexpr int kWideFields = 16000;

struct Layout {
    const char* name;
    char separator;
    bool decimalComma;
    int columns;
    int lines;  // 0: as many as kTargetBytes takes
};

constexpr Layout kTabs{"tabs", '\t', false, kColumns, 0};
constexpr Layout kCommas{"commas", ',', false, kColumns, 0};
constexpr Layout kSemicolons{"semicolons-decimal-commas", ';', true, kColumns, 0};
constexpr Layout kWide{"two-lines-of-16000-fields", ',', false, kWideFields, 2};

std::string MakeText(const Layout& layout)
{
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::string out;
    out.reserve(layout.lines == 0 ? kTargetBytes + 256 : 0);
    char buffer[32];
    for (int line = 0; layout.lines == 0 ? out.size() < kTargetBytes : line < layout.lines;
         ++line) {
        for (int c = 0; c < layout.columns; ++c) {
            const int length = std::snprintf(buffer, sizeof buffer, "%.4f", value(random));
            if (layout.decimalComma)
                std::replace(buffer, buffer + length, '.', ',');
            out.append(buffer, static_cast<std::size_t>(length));
            out += c + 1 == layout.columns ? '\n' : layout.separator;
        }
    }
    return out;
}

// The file of a layout, written once; its size.
std::string FilePath(const Layout& layout, std::size_t* bytes)
{
    static std::map<std::string, std::pair<std::string, std::size_t>> written;
    auto found = written.find(layout.name);
    if (found == written.end()) {
        const std::string text = MakeText(layout);
        const auto path = std::filesystem::temp_directory_path() /
                          (std::string("tabulix-import-bench-") + layout.name + ".txt");
        std::ofstream(path, std::ios::binary) << text;
        found = written.emplace(layout.name, std::make_pair(path.string(), text.size())).first;
    }
    *bytes = found->second.second;
    return found->second.first;
}

// The import road into the brain's data world; the number of cells made, -1 when it failed.
long ImportFile(const std::string& path)
{
    GTextFileInput input;
    input.m_Path = path;
    if (SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kImportText, &input) != 0)
        return -1;
    // Counted through the sets' children: a look-up by identifier per column would cost more
    // than the import for thousands of columns.
    long cells = 0;
    for (GStdObject* set : GetApplicationBrain()->GetDataWorld()->GetChildren()) {
        for (GStdObject* child : set->GetChildren()) {
            if (const auto* column = dynamic_cast<const GColumn*>(child))
                cells += column->GetCellCount();
        }
    }
    return cells;
}

// The floor: the file read whole with fread, each field converted with std::from_chars into its
// column's vector. Answers the number of values.
long ReadPlainly(const std::string& path, const Layout& layout)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return -1;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::vector<std::vector<double>> columns(static_cast<std::size_t>(layout.columns));
    const std::size_t rowsGuess =
        layout.lines == 0 ? read / (10 * static_cast<std::size_t>(layout.columns)) : 2;
    for (auto& column : columns)
        column.reserve(rowsGuess);
    const char* at = text.data();
    const char* end = at + read;
    std::size_t column = 0;
    char field[64];
    while (at < end) {
        double value = 0.0;
        const char* stop = at;
        if (layout.decimalComma) {
            std::size_t length = 0;
            while (stop < end && *stop != layout.separator && *stop != '\n' && length < 63) {
                field[length++] = *stop == ',' ? '.' : *stop;
                ++stop;
            }
            std::from_chars(field, field + length, value);
        } else {
            stop = std::from_chars(at, end, value).ptr;
        }
        columns[column].push_back(value);
        if (stop < end && *stop == '\n')
            column = 0;
        else
            column = (column + 1) % columns.size();
        at = stop + 1;
    }
    long values = 0;
    for (const auto& c : columns)
        values += static_cast<long>(c.size());
    return values;
}

// The peak growth (MiB) of one import into the brain's data world, measured in a child process
// whose peak starts at its resident size when the import starts; negative when it could not be
// measured or the import failed.
double PeakGrowthOfOneImportMiB(const std::string& path)
{
    const long rise = PeakResidentRiseInChild([&] {
        if (ImportFile(path) < 0)
            _exit(1);  // no report: the growth of a failed import means nothing
    });
    return rise < 0 ? -1.0 : static_cast<double>(rise) / (1024.0 * 1024.0);
}

void BM_ImportTextRoad(benchmark::State& state, Layout layout)
{
    std::size_t bytes = 0;
    const std::string path = FilePath(layout, &bytes);
    double roadSeconds = 0.0;
    double referenceSeconds = 0.0;
    // The same sums without the first iteration, whose import is the first to touch the memory
    // the data world takes and so pays the system's page faults for all of it.
    double laterRoadSeconds = 0.0;
    double laterReferenceSeconds = 0.0;
    long cells = 0;
    for (auto _ : state) {
        auto brain = std::make_unique<GApplicationAssembly>(nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        cells = ImportFile(path);
        const auto t1 = std::chrono::steady_clock::now();
        brain.reset();
        const auto t2 = std::chrono::steady_clock::now();
        const long values = ReadPlainly(path, layout);
        const auto t3 = std::chrono::steady_clock::now();
        if (cells < 0 || values < 0) {
            state.SkipWithError("the import or the reference read failed");
            return;
        }
        benchmark::DoNotOptimize(values);
        if (roadSeconds > 0.0) {
            laterRoadSeconds += Seconds(t1 - t0);
            laterReferenceSeconds += Seconds(t3 - t2);
        }
        roadSeconds += Seconds(t1 - t0);
        referenceSeconds += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    double growthMiB = 0.0;
    {
        auto brain = std::make_unique<GApplicationAssembly>(nullptr);
        growthMiB = PeakGrowthOfOneImportMiB(path);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["reference_MB_per_s"] =
        static_cast<double>(bytes) * iterations / referenceSeconds / 1e6;
    state.counters["ratio"] = roadSeconds / referenceSeconds;
    state.counters["ratio_after_first"] =
        laterReferenceSeconds > 0.0 ? laterRoadSeconds / laterReferenceSeconds : 0.0;
    state.counters["peak_growth_MiB"] = growthMiB;
    state.counters["growth_per_values_size"] =
        growthMiB >= 0.0 && cells > 0
            ? growthMiB * 1024.0 * 1024.0 / (8.0 * static_cast<double>(cells))
            : 0.0;
}

// ---- Files that are not all numbers against numeric ones ----

constexpr std::size_t kMixedTargetBytes = 100u * 1000u * 1000u;

enum class Shape {
    kLogger,         // date, time, three readings, now and then one missing
    kSparse,         // five columns of numbers, a fifth of the fields empty
    kWideNamesFirst  // a names line over a line of numbers
};

struct MixedCase {
    const char* name;
    Shape shape;
    int columns;
    int lines;  // 0: as many as kMixedTargetBytes takes
};

constexpr MixedCase kLogger{"logger", Shape::kLogger, 5, 0};
constexpr MixedCase kSparse{"a-fifth-of-fields-empty", Shape::kSparse, 5, 0};
constexpr MixedCase kWideNamed{"two-lines-of-16000-fields-names-first", Shape::kWideNamesFirst,
                               kWideFields, 2};

// The text of a case; with numeric, the same shape of numbers only (every field filled),
// padded to the mixed text's size so that the two are compared byte for byte.
std::string MakeMixedText(const MixedCase& shape, bool numeric, std::size_t bytes)
{
    std::mt19937 random(20261213);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::bernoulli_distribution empty(0.2);
    std::string out;
    out.reserve((bytes != 0 ? bytes : kMixedTargetBytes) + 256);
    char buffer[48];
    const auto number = [&] {
        const int length = std::snprintf(buffer, sizeof buffer, "%.4f", value(random));
        out.append(buffer, static_cast<std::size_t>(length));
    };
    const std::size_t target = bytes != 0 ? bytes : kMixedTargetBytes;
    for (int line = 0; shape.lines == 0 ? out.size() < target : line < shape.lines; ++line) {
        for (int c = 0; c < shape.columns; ++c) {
            if (numeric) {
                number();
            } else if (shape.shape == Shape::kWideNamesFirst) {
                if (line == 0)
                    out += "Reading " + std::to_string(c);
                else
                    number();
            } else if (shape.shape == Shape::kSparse) {
                if (!empty(random))
                    number();
            } else if (c == 0) {
                const int length = std::snprintf(buffer, sizeof buffer, "2026-%02d-%02d",
                                                 1 + line / 28 % 12, 1 + line % 28);
                out.append(buffer, static_cast<std::size_t>(length));
            } else if (c == 1) {
                const int length = std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d",
                                                 line / 3600 % 24, line / 60 % 60, line % 60);
                out.append(buffer, static_cast<std::size_t>(length));
            } else if (line % 10 != c) {
                number();
            }
            out += c + 1 == shape.columns ? '\n' : ',';
        }
    }
    return out;
}

std::string WriteBenchFile(const std::string& name, const std::string& text)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("tabulix-import-bench-" + name + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// The peak growth (MiB) of one import of the file into a fresh data world.
double PeakGrowthOfImportIntoFreshWorldMiB(const std::string& path)
{
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    return PeakGrowthOfOneImportMiB(path);
}

// The seconds of one import of the file into a fresh data world; negative when it failed.
double SecondsOfImportIntoFreshWorld(const std::string& path)
{
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const long cells = ImportFile(path);
    const double seconds = SecondsSince(t0);
    return cells < 0 ? -1.0 : seconds;
}

// Each iteration imports the mixed file and the numeric file of the same size, each into a
// fresh data world, in turns: the mixed one first in one iteration, the numeric one first in
// the next, so that neither pays alone for what the machine does between them. On a loaded
// machine one slow import moves a ratio of sums far: the ratio reported is the median of the
// iterations' ratios. Counters: ratio (mixed time / numeric time, that median), ratio_min and
// ratio_max, the numeric import's MB/s, each import's peak memory growth and memory_ratio
// (mixed growth / numeric growth).
void BM_MixedAgainstNumeric(benchmark::State& state, MixedCase shape)
{
    const std::string mixed = MakeMixedText(shape, false, 0);
    const std::string mixedPath = WriteBenchFile(std::string(shape.name) + "-mixed", mixed);
    const std::string numericPath = WriteBenchFile(std::string(shape.name) + "-numeric",
                                                   MakeMixedText(shape, true, mixed.size()));
    double numericSeconds = 0.0;
    std::vector<double> ratios;
    bool mixedFirst = true;
    for (auto _ : state) {
        double mixedTime = 0.0;
        double numericTime = 0.0;
        if (mixedFirst) {
            mixedTime = SecondsOfImportIntoFreshWorld(mixedPath);
            numericTime = SecondsOfImportIntoFreshWorld(numericPath);
        } else {
            numericTime = SecondsOfImportIntoFreshWorld(numericPath);
            mixedTime = SecondsOfImportIntoFreshWorld(mixedPath);
        }
        mixedFirst = !mixedFirst;
        if (mixedTime < 0.0 || numericTime < 0.0) {
            state.SkipWithError("an import failed");
            return;
        }
        numericSeconds += numericTime;
        ratios.push_back(mixedTime / numericTime);
        state.SetIterationTime(mixedTime);
    }
    const double mixedMiB = PeakGrowthOfImportIntoFreshWorldMiB(mixedPath);
    const double numericMiB = PeakGrowthOfImportIntoFreshWorldMiB(numericPath);
    const double iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mixed.size()));
    state.counters["numeric_MB_per_s"] =
        static_cast<double>(mixed.size()) * iterations / numericSeconds / 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["peak_growth_MiB"] = mixedMiB;
    state.counters["numeric_peak_growth_MiB"] = numericMiB;
    state.counters["memory_ratio"] =
        mixedMiB > 0.0 && numericMiB > 0.0 ? mixedMiB / numericMiB : 0.0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_MixedAgainstNumeric, logger, kLogger)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_MixedAgainstNumeric, a_fifth_of_fields_empty, kSparse)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_MixedAgainstNumeric, two_lines_of_16000_fields_names_first, kWideNamed)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportTextRoad, tabs, kTabs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportTextRoad, commas, kCommas)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportTextRoad, semicolons_decimal_commas, kSemicolons)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportTextRoad, two_lines_of_16000_fields, kWide)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

namespace {

constexpr MixedCase kFilesCompared[] = {kLogger, kSparse};

// Writes the files BM_MixedAgainstNumeric imports; one path a line.
int WriteMixedFiles()
{
    for (const MixedCase& shape : kFilesCompared) {
        const std::string mixed = MakeMixedText(shape, false, 0);
        std::printf("%s\n", WriteBenchFile(std::string(shape.name) + "-mixed", mixed).c_str());
        std::printf("%s\n", WriteBenchFile(std::string(shape.name) + "-numeric",
                                           MakeMixedText(shape, true, mixed.size()))
                                .c_str());
    }
    return 0;
}

// One import of the file into a fresh data world: "seconds cells".
int ImportOnce(const std::string& path)
{
    auto brain = std::make_unique<GApplicationAssembly>(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const long cells = ImportFile(path);
    const auto t1 = std::chrono::steady_clock::now();
    if (cells < 0)
        return 1;
    std::printf("%.6f %ld\n", Seconds(t1 - t0), cells);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr std::string_view kImportFlag = "--import-file=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--write-mixed-files")
            return WriteMixedFiles();
        if (arg.starts_with(kImportFlag))
            return ImportOnce(std::string(arg.substr(kImportFlag.size())));
    }
    return RunBenchmarksWithoutError(&argc, argv) ? EXIT_SUCCESS : EXIT_FAILURE;
}
