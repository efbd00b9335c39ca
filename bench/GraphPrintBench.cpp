// Printing a page that holds a data table and a cartesian graph of n points (see
// RedrawnPage.h), for n = 10^6 and 10^7, in the order of x and again in the order of y (as after
// Sort Data Set by y: the line then runs back and forth across the whole plot), on the
// application's PDF printer (Letter, landscape, 600 dots an inch), beside drawing the same page
// whole on the screen's memory image in the same turn. A printed graph should cost what its
// paper shows, not what its data hold: the program prints the times, their ratio, the PDF's size
// and the peak memory the printing adds, and fails when printing costs more than the goal in
// drawings of the screen's page or the PDF is larger than its goal.
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"
#include "bench/support/SortColumnChoice.h"

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GDocument.h"
#include "Platform/Printer.h"
#include "Platform/Qt/QtPrinter.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The paper has about 36 times the screen's pixels in a graph's area; its dots are worth that
// many screen pixels at most.
constexpr double kGoalInScreenDrawings = 40.0;
constexpr double kGoalPdfBytes = 8.0 * 1024 * 1024;

std::string PdfPath() { return QDir::temp().filePath("graph-print-bench.pdf").toStdString(); }

// The page drawn whole on the screen image, the graph's kept picture forgotten.
double DrawOnScreen(RedrawnPage& page)
{
    page.graph->OSInvalidate();
    page.page->Invalidate();
    const auto start = std::chrono::steady_clock::now();
    page.RedrawDirty();
    return SecondsSince(start);
}

// The page printed on the PDF printer as the view prints it.
double Print(RedrawnPage& page)
{
    Platform::Printer& printer = Platform::GetPrinter();
    printer.SetOutputFileName(PdfPath());
    printer.SetPortrait(page.brain->GetDocument()->IsPortrait());
    GDrawing::InitializePrinter();
    const auto start = std::chrono::steady_clock::now();
    if (!printer.Begin("bench"))
        return -1.0;
    SendMessageToBrain(GViewMsg::kDraw, printer.GetCanvas());
    printer.End();
    return SecondsSince(start);
}

// Puts the set's rows in the order of y by the program's Sort Data Set command.
void OrderRowsByY(RedrawnPage& page)
{
    const SortColumnChoice dialog("Y");
    int32_t id = page.set->GetID();
    SendMessageToBrain(GDataMsg::kSortDataSet, &id);
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    DeliverDeferredMessages();
    page.RedrawDirty();
}

// The PDF printer installed for as long as it lives, the one before it put back after.
class InstalledPdfPrinter {
public:
    InstalledPdfPrinter() : m_Previous(Platform::InstallPrinter(&m_Printer)) {}
    ~InstalledPdfPrinter() { Platform::InstallPrinter(m_Previous); }
    InstalledPdfPrinter(const InstalledPdfPrinter&) = delete;
    InstalledPdfPrinter& operator=(const InstalledPdfPrinter&) = delete;

private:
    Platform::QtPrinter m_Printer;
    Platform::Printer* m_Previous;
};

void BM_PrintPage(benchmark::State& state)
{
    const InstalledPdfPrinter printer;
    RedrawnPage page(static_cast<int>(state.range(0)), false);
    double printing = 0.0;
    double screen = 0.0;
    for (auto _ : state) {
        const double seconds = Print(page);
        if (seconds < 0.0) {
            state.SkipWithError("the page was not printed");
            return;
        }
        printing += seconds;
        screen += DrawOnScreen(page);
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_screen"] = printing / screen;
}
BENCHMARK(BM_PrintPage)->Arg(1000000)->ArgName("n")->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the figures at one size and order; false when a goal is missed.
bool Compare(int n, bool orderedByY)
{
    RedrawnPage page(n, false);
    if (orderedByY)
        OrderRowsByY(page);
    double printing = 0.0;
    double screen = 0.0;
    constexpr int kTurns = 3;
    for (int turn = 0; turn < kTurns; ++turn) {
        const double seconds = Print(page);
        if (seconds < 0.0) {
            std::printf("n %d: the page was not printed\n", n);
            return false;
        }
        printing += seconds;
        screen += DrawOnScreen(page);
    }
    printing /= kTurns;
    screen /= kTurns;
    const long peak = PeakResidentRise([&page] { Print(page); });
    const double bytes = static_cast<double>(QFileInfo(QString::fromStdString(PdfPath())).size());
    const double ratio = printing / screen;
    const bool met = printing > 0.0 && ratio <= kGoalInScreenDrawings && bytes <= kGoalPdfBytes;
    std::printf(
        "n %d, %s: printed %8.1f ms, the page on the screen %8.1f ms, ratio %.1f (goal %.0f); "
        "PDF %.2f MB (goal %.0f); printing adds %.0f MB at its peak%s\n",
        n, orderedByY ? "in the order of y" : "in the order of x", printing * 1e3, screen * 1e3,
        ratio, kGoalInScreenDrawings, bytes / (1024.0 * 1024.0), kGoalPdfBytes / (1024.0 * 1024.0),
        peak / (1024.0 * 1024.0), met ? " (goals met)" : " (goal missed)");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        const InstalledPdfPrinter printer;
        bool met = true;
        for (const bool orderedByY : {false, true})
            for (const int n : {1000000, 10000000})
                met = Compare(n, orderedByY) && met;
        return met;
    });
}
