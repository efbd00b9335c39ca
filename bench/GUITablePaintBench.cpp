// Painting one data table window (3 by 7 inches at 100 pixels an inch, on a memory image) over a
// data set of 100 rows and over one of 10^6 rows, in the same run. Only the visible rows are laid
// out, so both paints cost about the same: the program prints both times and their ratio and
// fails when the 10^6-row paint costs more than twice the 100-row one.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Canvas.h"
#include "bench/support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A brain with a table on its page over one data set of two columns of the given length.
struct PaintedTable {
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(400, 800);
    GUITable* table = nullptr;

    explicit PaintedTable(int rows)
    {
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        std::string name = "Bench";
        GDataSet* set = brain->GetDataWorld()->AddNewDataSet(name);
        std::vector<double> values(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i)
            values[static_cast<std::size_t>(i)] = 0.5 * i;
        GColumn* x = set->NewColumn("X");
        GColumn* y = set->NewColumn("Y");
        x->AppendValues(values);
        y->AppendValues(values);
        GPage* page = brain->GetCurrentPage();
        table = new GUITable(GObjectTypeCode::kPageTable, page);
        page->AddChild(table);
        table->SetBounds(GDoubleRect(0.5, 0.5, 3.5, 7.5));
        table->SetColumns({x->GetID(), y->GetID()}, true);
        table->SetStartIndex(rows / 2);
    }
    void Paint()
    {
        GPage* page = brain->GetCurrentPage();
        page->SetCDC(canvas.get());
        table->OSDraw();
        page->SetCDC(nullptr);
    }
};

void BM_PaintTable(benchmark::State& state)
{
    PaintedTable table(static_cast<int>(state.range(0)));
    for (auto _ : state)
        table.Paint();
}
BENCHMARK(BM_PaintTable)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

double SecondsPerPaint(int rows)
{
    PaintedTable table(rows);
    table.Paint();
    constexpr int kPaints = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaints; ++i)
        table.Paint();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kPaints;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const double small = SecondsPerPaint(100);
        const double large = SecondsPerPaint(1000000);
        const double ratio = large / small;
        std::printf("paint of 100 rows: %.1f us; of 10^6 rows: %.1f us; ratio %.2f\n", small * 1e6,
                    large * 1e6, ratio);
        return ratio <= 2.0;
    });
}
