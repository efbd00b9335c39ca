// Saving and opening a document of 10^6 number cells, beside a plain write and read of the
// same bytes in the same run. Each reports bytes per second; the goal is at least 100 MB/s
// each way for Save and Open, and the plain figures show what the disk allows.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCells = 1000000;

// A brain whose document holds one data set of kCells numbers, saved at the path.
struct SavedDocument {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationBrain>(nullptr);
    fs::path path =
        fs::temp_directory_path() / ("tabulix-bench-" + std::to_string(::getpid()) + ".qz3");

    SavedDocument()
    {
        std::string name = "Bench";
        GDataSet* set = brain->GetDataWorld()->AddNewDataSet(name);
        GColumn* column = set->NewColumn("X");
        std::vector<double> values(kCells);
        for (int i = 0; i < kCells; ++i)
            values[i] = 0.001 * i + 1.0 / 3.0;
        column->AppendValues(values);
        brain->GetDocument()->GetFileRef().AssignPath(path.string());
        brain->GetDocument()->SetUserFileName(path.filename().string());
        brain->GetDocument()->Save();
    }
    ~SavedDocument() { fs::remove(path); }
    std::int64_t Size() const { return static_cast<std::int64_t>(fs::file_size(path)); }
};

void BM_SaveDocument(benchmark::State& state)
{
    SavedDocument document;
    for (auto _ : state)
        benchmark::DoNotOptimize(document.brain->GetDocument()->Save());
    state.SetBytesProcessed(state.iterations() * document.Size());
}

void BM_OpenDocument(benchmark::State& state)
{
    SavedDocument document;
    for (auto _ : state) {
        GFileRef ref;
        ref.AssignPath(document.path.string());
        benchmark::DoNotOptimize(document.brain->GetDocument()->Open(&ref, false));
        FlushAsyncMessages();
    }
    state.SetBytesProcessed(state.iterations() * document.Size());
}

void BM_PlainWrite(benchmark::State& state)
{
    SavedDocument document;
    std::ifstream in(document.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path copy = document.path.string() + ".plain";
    for (auto _ : state) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        out.close();
        const int fd = ::open(copy.c_str(), O_RDONLY);  // flushed to the disk, as Save does
        ::fsync(fd);
        ::close(fd);
    }
    fs::remove(copy);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_PlainRead(benchmark::State& state)
{
    SavedDocument document;
    for (auto _ : state) {
        std::ifstream in(document.path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * document.Size());
}

}  // namespace

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
