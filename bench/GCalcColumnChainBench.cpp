// Calculated columns that each read the two before them, 15, 30, 60 and 120 of them over 1000 rows:
// opening a document of them (the queue delivered, so that every column is computed), pasting a
// copy of their data set (the queue delivered too) and defining one more column through the
// dialog's OK (its checks, then the definition applied and generated). Each is timed beside the
// same work on 15 such columns in the same iteration and reports the ratio to it: the work grows
// with the number of columns (about 2, 4 and 8 for 30, 60 and 120), not with the number of paths from the
// first columns to the last, which doubles with every two columns.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 1000;
constexpr int kReferenceColumns = 15;

void DeliverQueue()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
}

// A brain whose data set "Run 1" holds X (kRows rows) and the columns "Ch 1" ... "Ch n", each
// the sum of the two before it (the first two read X).
struct ChainWorld {
    explicit ChainWorld(int columns)
    {
        std::string name = "Run 1";
        run = brain->GetDataWorld()->AddNewDataSet(name);
        std::vector<double> values(kRows);
        for (int i = 0; i < kRows; ++i)
            values[static_cast<std::size_t>(i)] = 1e-3 * i;
        run->NewColumn("X")->SetValues(0, values);
        for (int n = 1; n <= columns; ++n)
            Define(NextDefinition());
        DeliverQueue();
    }

    // The definition of the next column of the chain.
    GCalcColumnDefinition NextDefinition()
    {
        GCalcColumnDefinition definition;
        definition.m_Name = "Ch " + std::to_string(++count);
        definition.m_ShortName = "C" + std::to_string(count);
        definition.m_Expression = before + "+" + last;
        definition.m_DataSetChoice.m_DataSetIDs = {run->GetID()};
        before = last;
        last = "\"" + definition.m_Name + "\"";
        return definition;
    }

    GCalcColumnSource* NewSource() const { return AddCalculatedColumnSource(*brain); }

    void Define(GCalcColumnDefinition definition) const
    {
        NewSource()->ApplyDialogDefinition(&definition);
    }

    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    GDataSet* run = nullptr;
    int count = 0;
    std::string before = "\"X\"";
    std::string last = "\"X\"";
};

// Times `work` on a world of each size, the reference size first, and reports both times and
// their ratio; `work` answers false on a failure.
void TimeBesideReference(benchmark::State& state,
                         const std::function<bool(int columns, double* seconds)>& work)
{
    const int columns = static_cast<int>(state.range(0));
    double seconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        double reference = 0.0;
        double time = 0.0;
        if (!work(kReferenceColumns, &reference) || !work(columns, &time)) {
            state.SkipWithError("the work failed");
            return;
        }
        referenceSeconds += reference;
        seconds += time;
        state.SetIterationTime(time);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["reference_ms"] = 1e3 * referenceSeconds / runs;
    state.counters["ratio_to_15"] = seconds / referenceSeconds;
}

fs::path ChainPath(int columns)
{
    return fs::temp_directory_path() / ("tabulix-bench-chain-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(columns) + ".qz3");
}

// The chain saved once per size for the opening benchmark.
void SaveChain(int columns)
{
    const ChainWorld world(columns);
    const fs::path path = ChainPath(columns);
    world.brain->GetDocument()->GetFileRef().AssignPath(path.string());
    world.brain->GetDocument()->SetUserFileName(path.filename().string());
    world.brain->GetDocument()->Save();
}

bool OpenChain(int columns, double* seconds)
{
    const ChainWorld world(0);
    GFileRef ref;
    ref.AssignPath(ChainPath(columns).string());
    const auto from = std::chrono::steady_clock::now();
    const bool opened = world.brain->GetDocument()->Open(&ref, false);
    DeliverQueue();
    *seconds = SecondsSince(from);
    return opened;
}

bool PasteChain(int columns, double* seconds)
{
    const ChainWorld world(columns);
    std::string fragment;
    const std::vector<GObjectRef> selection{{GObjectTypeCode::kDataSet, world.run->GetID()}};
    if (world.brain->GetDataWorld()->WriteSelectionToXMBL(selection, &fragment) != 0)
        return false;
    const auto from = std::chrono::steady_clock::now();
    const int32_t pasted =
        world.brain->GetDataWorld()->PasteFromXMBL(fragment, GDataMsg::kDataBrowserPaste);
    DeliverQueue();
    *seconds = SecondsSince(from);
    return pasted == 1;
}

// What the dialog's OK does for a new column reading the last two: the checks, then the
// definition applied and the columns generated once more.
bool DefineNextColumn(int columns, double* seconds)
{
    ChainWorld world(columns);
    GCalcColumnSource* source = world.NewSource();
    GCalcColumnDialogData record;
    record.m_Definition = world.NextDefinition();
    record.m_SourceRef = source->GetTypeAndID();
    const auto from = std::chrono::steady_clock::now();
    const bool defined = GCalcColumnSource::ValidateDialogDefinition(record) == 0 &&
                         source->ApplyDialogDefinition(&record.m_Definition) &&
                         source->Message(GSourceMsg::kGenerateData, nullptr) == 0;
    *seconds = SecondsSince(from);
    return defined;
}

void BM_OpenChain(benchmark::State& state)
{
    SaveChain(kReferenceColumns);
    SaveChain(static_cast<int>(state.range(0)));
    TimeBesideReference(state, &OpenChain);
    fs::remove(ChainPath(kReferenceColumns));
    fs::remove(ChainPath(static_cast<int>(state.range(0))));
}

void BM_PasteChain(benchmark::State& state) { TimeBesideReference(state, &PasteChain); }

void BM_DefineColumnAfterChain(benchmark::State& state)
{
    TimeBesideReference(state, &DefineNextColumn);
}

}  // namespace

// The chain lengths, each timed beside the reference length.
void ChainLengths(benchmark::internal::Benchmark* family)
{
    for (int columns : {15, 30, 60, 120})
        family->Arg(columns);
    family->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenChain)->Apply(ChainLengths);
BENCHMARK(BM_PasteChain)->Apply(ChainLengths);
BENCHMARK(BM_DefineColumnAfterChain)->Apply(ChainLengths);

TABULIX_BENCHMARK_MAIN()
