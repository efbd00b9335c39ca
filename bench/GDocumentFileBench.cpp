// Saving and opening documents of random doubles, each beside a reference in the same run. Saving
// (10 columns x 100 000 cells, one column of 500 000, 1 000 000 and 2 000 000) is paired with
// the same values written with std::to_chars into one buffer and that written to a file.
// Opening (ten columns of 10^4, 10^5 and 10^6 cells, and one column of 500 000, 1 000 000 and
// 2 000 000, whose times show whether the work is linear) is paired with the file read with
// fread and every line converted with std::from_chars (goal: a ratio of 1). Each reports bytes
// per second of the document file and the ratio to its reference. BM_PlainWrite and
// BM_PlainRead show what the disk allows, BM_ReadCellNumbers what reading a column's cell
// lines costs beside from_chars on the same text in memory, and BM_OpenPeakMemory the peak memory of opening a
// document against the file's size (goal: under 2): the rise of the peak resident size (VmHWM)
// of a forked child over its resident size just before it opens the file. On a machine shared
// with other work the wall-clock time of a path holds time it waited for a processor, so
// opening also reports the ratio of the thread's processor time (user and system, page faults
// and file reads included) of both paths: cpu_ratio_to_from_chars.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The processor time this thread has used, in seconds.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

fs::path BenchPath(const std::string& tag)
{
    return fs::temp_directory_path() /
           ("tabulix-bench-" + std::to_string(::getpid()) + "-" + tag + ".qz3");
}

// Random doubles of every magnitude from 1e-6 to 1e6, both signs.
std::vector<double> RandomValues(std::size_t n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 5);
    std::vector<double> values(n);
    for (double& value : values)
        value = mantissa(random) * std::pow(10.0, exponent(random));
    return values;
}

// A brain whose document holds one data set of `columns` columns of `rows` random numbers,
// saved at the path.
struct SavedDocument {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    fs::path path;
    std::vector<std::vector<double>> values;

    SavedDocument(int columns, int rows)
        : path(BenchPath(std::to_string(columns) + "x" + std::to_string(rows)))
    {
        std::string name = "Bench";
        GDataSet* set = brain->GetDataWorld()->AddNewDataSet(name);
        for (int c = 0; c < columns; ++c) {
            values.push_back(RandomValues(static_cast<std::size_t>(rows), 59u + c));
            set->NewColumn("X" + std::to_string(c))->AppendValues(values.back());
        }
        brain->GetDocument()->GetFileRef().AssignPath(path.string());
        brain->GetDocument()->SetUserFileName(path.filename().string());
        brain->GetDocument()->Save();
    }
    ~SavedDocument() { fs::remove(path); }
    std::int64_t Size() const { return static_cast<std::int64_t>(fs::file_size(path)); }
};

void Flush(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);  // flushed to the disk, as Save does
    ::fsync(fd);
    ::close(fd);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The reference of saving: every value with to_chars into one buffer, written at once.
double ReferenceSaveSeconds(const SavedDocument& document)
{
    const fs::path copy = document.path.string() + ".reference";
    const auto start = std::chrono::steady_clock::now();
    std::string buffer;
    buffer.reserve(static_cast<std::size_t>(document.Size()));
    char digits[64];
    for (const std::vector<double>& column : document.values) {
        for (double value : column) {
            const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            buffer.append(digits, static_cast<std::size_t>(end - digits));
            buffer += '\n';
        }
    }
    {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    }
    Flush(copy);
    const double seconds = SecondsSince(start);
    fs::remove(copy);
    return seconds;
}

// The reference of opening: the file read into memory with fread and each line converted
// with from_chars (lines that are not numbers, the tags, stop it at once).
double ReferenceOpenSeconds(const SavedDocument& document)
{
    const auto start = std::chrono::steady_clock::now();
    std::string bytes(static_cast<std::size_t>(document.Size()), '\0');
    std::FILE* file = std::fopen(document.path.c_str(), "rb");
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    double sum = 0.0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        double value = 0.0;
        const auto [stop, error] = std::from_chars(at, end, value);
        if (error == std::errc())
            sum += value;
        at =
            static_cast<const char*>(std::memchr(stop, '\n', static_cast<std::size_t>(end - stop)));
        at = at == nullptr ? end : at + 1;
    }
    benchmark::DoNotOptimize(sum);
    return SecondsSince(start);
}

void BM_SaveDocument(benchmark::State& state)
{
    SavedDocument document(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double saveSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(document.brain->GetDocument()->Save());
        const double seconds = SecondsSince(start);
        saveSeconds += seconds;
        referenceSeconds += ReferenceSaveSeconds(document);
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * document.Size());
    state.counters["MB_per_s"] =
        static_cast<double>(document.Size()) * state.iterations() / saveSeconds / 1e6;
    state.counters["ratio_to_to_chars"] = saveSeconds / referenceSeconds;
}

void BM_OpenDocument(benchmark::State& state)
{
    SavedDocument document(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double openSeconds = 0.0;
    double referenceSeconds = 0.0;
    double openCPUSeconds = 0.0;
    double referenceCPUSeconds = 0.0;
    for (auto _ : state) {
        const double cpuStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        GFileRef ref;
        ref.AssignPath(document.path.string());
        benchmark::DoNotOptimize(document.brain->GetDocument()->Open(&ref, false));
        FlushAsyncMessages();
        const double seconds = SecondsSince(start);
        const double referenceCPUStart = ThreadSeconds();
        openCPUSeconds += referenceCPUStart - cpuStart;
        openSeconds += seconds;
        referenceSeconds += ReferenceOpenSeconds(document);
        referenceCPUSeconds += ThreadSeconds() - referenceCPUStart;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * document.Size());
    state.counters["MB_per_s"] =
        static_cast<double>(document.Size()) * state.iterations() / openSeconds / 1e6;
    state.counters["ratio_to_from_chars"] = openSeconds / referenceSeconds;
    state.counters["cpu_ratio_to_from_chars"] = openCPUSeconds / referenceCPUSeconds;
    state.counters["cpu_MB_per_s"] =
        static_cast<double>(document.Size()) * state.iterations() / openCPUSeconds / 1e6;
}

void BM_PlainWrite(benchmark::State& state)
{
    SavedDocument document(1, 1000000);
    const std::string bytes = ReadFile(document.path);
    const fs::path copy = document.path.string() + ".plain";
    for (auto _ : state) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        out.close();
        Flush(copy);
    }
    fs::remove(copy);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_PlainRead(benchmark::State& state)
{
    SavedDocument document(1, 1000000);
    for (auto _ : state) {
        std::string bytes = ReadFile(document.path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * document.Size());
}

// The cell lines of a saved column of one million numbers, read as Open reads them
// (GColumn::ReadBareCellLines: each checked as a save writes numbers and converted in the same
// pass, into one array), paired with the same text converted line by line with from_chars
// alone, in memory, so that neither file reading nor page faults of the document hide what
// the check of each number costs.
void BM_ReadCellNumbers(benchmark::State& state)
{
    SavedDocument document(1, 1000000);
    const std::string text = ReadFile(document.path);
    // The column's first cell is the empty one a new column begins with; its numbers follow.
    const std::size_t begin = text.find("<ColumnCells>");
    const std::size_t first = text.find('\n', text.find('\n', begin) + 1) + 1;
    const std::string_view cells =
        std::string_view(text).substr(first, text.find("</ColumnCells>") - first);
    std::vector<double> numbers;
    numbers.reserve(document.values[0].size());
    double readSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        numbers.clear();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(GColumn::ReadBareCellLines(cells, numbers));
        const double seconds = SecondsSince(start);
        readSeconds += seconds;
        const auto referenceStart = std::chrono::steady_clock::now();
        double sum = 0.0;
        const char* at = cells.data();
        const char* const end = at + cells.size();
        while (at < end) {
            double value = 0.0;
            const auto [stop, error] = std::from_chars(at, end, value);
            sum += error == std::errc() ? value : 0.0;
            at = static_cast<const char*>(
                std::memchr(stop, '\n', static_cast<std::size_t>(end - stop)));
            at = at == nullptr ? end : at + 1;
        }
        benchmark::DoNotOptimize(sum);
        referenceSeconds += SecondsSince(referenceStart);
        state.SetIterationTime(seconds);
    }
    if (numbers != document.values[0])
        state.SkipWithError("the numbers read differ from those saved");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
    state.counters["ratio_to_from_chars"] = readSeconds / referenceSeconds;
}

// The rise of the peak resident size while a fresh brain opens a document of the given columns
// and rows (written by another process), against the file's size.
void BM_OpenPeakMemory(benchmark::State& state)
{
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const fs::path path = BenchPath("peak");
    double riseKiB = 0.0;
    double fileKiB = 0.0;
    for (auto _ : state) {
        fileKiB = NumberFromChild([&] {
                      SavedDocument document(columns, rows);
                      fs::copy_file(document.path, path, fs::copy_options::overwrite_existing);
                      return 0L;
                  }) == 0
                      ? fs::file_size(path) / 1024.0
                      : -1.0;
        std::unique_ptr<GApplicationBrain> brain;
        const long rise = PeakResidentRiseInChild(
            [&] { brain = std::make_unique<GApplicationAssembly>(nullptr); },
            [&] {
                GFileRef ref;
                ref.AssignPath(path.string());
                brain->GetDocument()->Open(&ref, false);
                FlushAsyncMessages();
            });
        riseKiB = rise < 0 ? -1.0 : static_cast<double>(rise) / 1024.0;
    }
    fs::remove(path);
    state.counters["file_MiB"] = fileKiB / 1024.0;
    state.counters["peak_rise_MiB"] = riseKiB / 1024.0;
    state.counters["peak_over_file"] = riseKiB / fileKiB;
}

// Ten columns of 10^5 cells, then one column of growing length, so that linear work shows.
void SaveSizes(benchmark::internal::Benchmark* sizes)
{
    sizes->Args({10, 100000})->Args({1, 500000})->Args({1, 1000000})->Args({1, 2000000});
    sizes->UseManualTime()->Unit(benchmark::kMillisecond);
}

// 10^5, 10^6 and 10^7 cells in ten columns, then one column of growing length.
void OpenSizes(benchmark::internal::Benchmark* sizes)
{
    sizes->Args({10, 10000})->Args({10, 100000})->Args({10, 1000000});
    sizes->Args({1, 500000})->Args({1, 1000000})->Args({1, 2000000});
    sizes->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SaveDocument)->Apply(SaveSizes);
BENCHMARK(BM_OpenDocument)->Apply(OpenSizes);
BENCHMARK(BM_ReadCellNumbers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPeakMemory)
    ->Args({1, 1000000})
    ->Args({10, 1000000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
TABULIX_BENCHMARK_MAIN()
