// A teacher's document at scale, each command run through the brain as the menus send it, beside
// its floor in the same run. The document: a data set "Bench" of n rows (the noisy wave of
// WaveDataSet.h in X and Y; n = 10^6, or TABULIX_BENCH_ROWS), the calculated column
// C = 2*"Y"+sin("X"), and the default page of the set (a data table and a graph of Y against X).
// It is built and saved once; then, in this order, each benchmark times one command (its
// dialog answered at once, the boxes it shows answered Yes or OK, what it posts delivered and
// what it invalidates drawn on a 1400 x 1000 memory image, as the view shows the page):
//   Open (the saved file), Save (the file taken away first), Export as Text, Duplicate (the
//   graph), Sort Data Set by Y, its Undo and Redo, Column Options renaming X only, Y Axis
//   Options adding C as a trace, Edit > Clear and Edit > Delete on the table's whole column Y
//   (its header clicked; C going with it) each with its Undo, Delete of the read column Y (C
//   going with it) and its Undo, Clear All Data and its Undo, then on the graph (selected as a
//   click selects it) Integral, Statistics, Linear Fit and Zoom In, then Edit > Delete of the
//   table's rows 3, 6-7 and 9 (their row numbers clicked), then the memory after them, then Copy
//   (the graph) and Paste into a new document, and there a table paste of a line of 16 000
//   empty fields.
// Floors, timed in the same run on the cells the command handles (X, Y and C unless said), are
// the least a reader would accept the command must do:
//   read     the numbers' text converted with std::from_chars line by line (Open: the document
//            file, which holds X and Y, read with fread first; Paste: the copied X, Y and C);
//   write    every number put with std::to_chars into one buffer (Save and Export: written to a
//            file and flushed to the disk, as Save does; Save's of X and Y, the cells a document
//            file holds);
//   sort     Y's values before the sort with their rows, std::stable_sort by value;
//   fill     the cells the command empties (Y and C), each an 8-byte value and a status byte,
//            set in plain arrays;
//   recompute  C = 2*Y + sin(X) by a plain loop over every row;
//   restore  the cells an Undo gives back copied from a kept copy into arrays in memory (an
//            undo step holds its cells: it parses nothing);
//   pass     one pass over each trace of the graph (the trapezoid sum, the sums and extremes of
//            statistics, the sums of a least-squares line);
//   erase    the deleted rows taken out of copies of X, Y and C;
//   points   the points the redrawn graphs plot (the one graph a graph tool changes, every
//            graph of the page after a change of cells) mapped into the plot by a plain loop and
//            drawn with QPainter's drawPoints, one pixel each, 16 384 points at a time;
// each the faster of two runs. Clear Cells: fill + recompute + points; the Undos of Clear Cells,
// Delete Cells, Delete and Clear All: restore + points; Paste: read + points; Integral,
// Statistics, Linear Fit: pass + points; Zoom In: points; Delete Cells of rows: erase + points.
// Commands that change no cell (Duplicate, rename, axis options) and those that only drop cells
// (Delete, Delete Cells of a whole column, Clear All) have no floor: their goal is 0.2 s. The
// paste of 16 000 fields makes 16 000 columns and has no floor either: its goal is 1 s. The
// other goals: 2x the floor, Export as Text no slower than Save, the resident size after the
// commands at most 1.5x that after Open. Each benchmark reports ratio (time over floor), draw_s
// (the part of its time the redraw took) and the resident size after it (rss_MB, freed memory
// given back first); the memory benchmark the resident sizes after Open and after the commands.
// The program ends with a table of every command's goal, met or missed, and the resident size
// after it. It fails when a command did not do its work (a missed goal is a figure, not a
// failure): Save's file must hold every value of X and Y in order.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Data/GSortDataSetOptions.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "GSource/Graphs/GYAxisOptions.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "GSource/PageObjects/GUITable.h"
#include "bench/support/BenchPlatform.h"
#include "bench/support/CalculatedColumn.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/RedrawnPage.h"
#include "bench/support/Seconds.h"
#include "bench/support/WaveDataSet.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kFloorGoal = 2.0;
constexpr double kNoCellGoalSeconds = 0.2;
constexpr double kMemoryGoal = 1.5;
const char* const kSetName = "Bench";
const char* const kRenamedX = "Time";

int Rows()
{
    const char* rows = std::getenv("TABULIX_BENCH_ROWS");
    return rows != nullptr && std::atoi(rows) > 0 ? std::atoi(rows) : 1000000;
}

fs::path BenchPath(const std::string& tag)
{
    return fs::temp_directory_path() /
           ("tabulix-command-bench-" + std::to_string(::getpid()) + "-" + tag);
}

void DeliverQueue()
{
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    DeliverDeferredMessages();
}

// What the program does once a command returns: the idle time delivers the queue and the view
// draws what was invalidated, until neither has anything left. Answers the seconds spent drawing.
double Settle(DirtyWindow& window, Platform::Canvas& canvas)
{
    double drawing = 0.0;
    do {
        DeliverQueue();
        const auto start = std::chrono::steady_clock::now();
        while (std::optional<Platform::CanvasRect> dirty = window.Take()) {
            canvas.SaveDC();
            canvas.IntersectClipRect(*dirty);
            SendMessageToBrain(GViewMsg::kDraw, &canvas);
            canvas.RestoreDC(-1);
        }
        drawing += SecondsSince(start);
    } while (HasAsyncMessages());
    return drawing;
}

double MB(long bytes) { return static_cast<double>(bytes) / 1e6; }

// ---- Floors ----

using Cells = std::vector<std::vector<double>>;

// Every number, one a line, as to_chars writes it.
std::string CellText(const Cells& cells)
{
    std::size_t count = 0;
    for (const std::vector<double>& column : cells)
        count += column.size();
    // At most 24 characters a number and its line end: the text grows without copies.
    std::string text;
    text.reserve(count * 25);
    char digits[64];
    for (const std::vector<double>& column : cells) {
        for (double value : column) {
            const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            text.append(digits, static_cast<std::size_t>(end - digits));
            text += '\n';
        }
    }
    return text;
}

void Flush(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

// The write floor: the numbers put with to_chars, and written to a flushed file when given.
double WriteFloorSeconds(const Cells& cells, const fs::path& file = {})
{
    const auto start = std::chrono::steady_clock::now();
    const std::string text = CellText(cells);
    if (!file.empty()) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        Flush(file);
    }
    const double seconds = SecondsSince(start);
    if (!file.empty())
        fs::remove(file);
    return seconds;
}

// The numbers of the lines of `bytes` summed; lines that are not numbers count nothing.
double SumOfLines(const char* at, const char* end)
{
    double sum = 0.0;
    while (at < end) {
        double value = 0.0;
        const auto [stop, error] = std::from_chars(at, end, value);
        sum += error == std::errc() ? value : 0.0;
        at =
            static_cast<const char*>(std::memchr(stop, '\n', static_cast<std::size_t>(end - stop)));
        at = at == nullptr ? end : at + 1;
    }
    return sum;
}

// The read floor of cells: their text (made before the clock starts) converted with from_chars.
double ReadFloorSeconds(const Cells& cells)
{
    const std::string text = CellText(cells);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(SumOfLines(text.data(), text.data() + text.size()));
    return SecondsSince(start);
}

// The read floor of a file: read whole with fread, each line converted with from_chars.
double FileReadFloorSeconds(const fs::path& path)
{
    const auto start = std::chrono::steady_clock::now();
    std::string bytes(fs::file_size(path), '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t got = file != nullptr ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file != nullptr)
        std::fclose(file);
    benchmark::DoNotOptimize(SumOfLines(bytes.data(), bytes.data() + got));
    return SecondsSince(start);
}

// The fill floor: `cells` cells made empty in plain arrays, a value and a status byte each.
double FillFloorSeconds(std::size_t cells)
{
    std::vector<double> values(cells, 1.0);
    std::vector<std::uint8_t> statuses(cells, 1);
    const auto start = std::chrono::steady_clock::now();
    std::fill(values.begin(), values.end(), 0.0);
    std::fill(statuses.begin(), statuses.end(), std::uint8_t{2});
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(statuses.data());
    return SecondsSince(start);
}

// The sort floor: the keys with their rows, stably sorted by key.
double SortFloorSeconds(const std::vector<double>& keys)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::pair<double, int>> rows;
    rows.reserve(keys.size());
    for (std::size_t row = 0; row < keys.size(); ++row)
        rows.emplace_back(keys[row], static_cast<int>(row));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(rows.data());
    return SecondsSince(start);
}

// ---- The dialogs the commands show, answered as the user fills them ----

class CommandDialogs : public GCancellingDialogRunner {
public:
    CommandDialogs() : m_pPrevious(SetDialogRunner(this)) {}
    ~CommandDialogs() override { SetDialogRunner(m_pPrevious); }
    CommandDialogs(const CommandDialogs&) = delete;
    CommandDialogs& operator=(const CommandDialogs&) = delete;

    bool RunSortDataSetDialog(GSortDataSetOptions* options) override
    {
        options->m_ChosenColumn = "Y";
        options->m_bAscending = true;
        return true;
    }
    // Column Options of X: the name alone changes.
    bool RunManualColumnDialog(const std::string&, GManualColumnDialogData* record) override
    {
        record->m_Definition.m_bHasName = true;
        record->m_Definition.m_Name = kRenamedX;
        return true;
    }
    // Y Axis Options: the column `m_nAddedTrace` joins the traces.
    bool RunYAxisOptionsDialog(GYAxisOptions* options) override
    {
        options->traceIDs.push_back(m_nAddedTrace);
        return true;
    }
    int32_t m_nAddedTrace = 0;
    // The traces a graph tool asks about when the graph has several: all of them are kept.
    bool RunSelectNamesDialog(std::vector<std::string>*, const std::string&, int32_t) override
    {
        return true;
    }

private:
    GDialogRunner* m_pPrevious;
};

// ---- The document and the commands' results ----

// One row of the closing table.
struct CommandFigure {
    std::string command;
    double seconds = 0.0;
    double drawing = 0.0;  // the part of `seconds` the page's redraw took
    double floor = 0.0;    // 0: none, the goal is goalSeconds
    std::string floorKind;
    double saveSeconds = 0.0;  // Export only: Save's time, which it must not exceed
    double goalSeconds = kNoCellGoalSeconds;
    double residentMB = 0.0;  // the resident size after the command (freed memory given back)
};

struct TeacherDocument {
    FakeClipboard clipboard;
    AgreeingMessageBoxes boxes;
    fs::path path = BenchPath("document.qz3");
    fs::path exported = BenchPath("exported.txt");
    ChosenFiles files{path.string(), exported.string()};
    CommandDialogs dialogs;
    std::unique_ptr<GApplicationBrain> brain = std::make_unique<GApplicationAssembly>(nullptr);
    DirtyWindow window;
    std::unique_ptr<Platform::Canvas> canvas =
        Platform::CreateMemoryCanvas(DirtyWindow::kWidth, DirtyWindow::kHeight);
    int rows = Rows();
    bool built = false;
    int32_t graphID = 0;
    long residentAfterOpen = -1;
    long peakAfterOpen = -1;
    long residentAfterCommands = -1;
    std::vector<CommandFigure> figures;

    TeacherDocument()
    {
        GDrawing::SetScreenScale(100.0);
        GDrawing::SetScreenOrigin(0, 0);
        GDataSet* set = AddWaveDataSet(*brain, rows);
        brain->GetMainWindow()->SetOSWindow(&window);
        GPage* page = brain->GetCurrentPage();
        page->SetBounds(
            GDoubleRect(0.0, 0.0, DirtyWindow::kWidth / 100.0, DirtyWindow::kHeight / 100.0));
        page->NewDefaultUIObjects(set->GetID());
        if (auto* table = dynamic_cast<GUITable*>(page->GetFirstSelectedTable()))
            table->DeactivateEdit(true);
        built = AddCalculatedColumn(*brain, *set, "C", "2*\"Y\"+sin(\"X\")");
        Settle(window, *canvas);
        brain->GetDocument()->GetFileRef().AssignPath(path.string());
        brain->GetDocument()->SetUserFileName(path.filename().string());
        built = built && brain->GetDocument()->Save();
    }
    ~TeacherDocument()
    {
        brain->GetMainWindow()->SetOSWindow(nullptr);
        brain.reset();
        fs::remove(path);
        fs::remove(exported);
    }

    GDataSet* Set() const { return brain->GetDataWorld()->FindDataSetByName(kSetName); }
    GColumn* Column(const std::string& name) const
    {
        GDataSet* set = Set();
        return set != nullptr ? set->FindColumnByName(name) : nullptr;
    }
    // The values of the named columns (those that exist).
    Cells CellsOf(const std::vector<std::string>& names) const
    {
        Cells cells;
        for (const std::string& name : names) {
            if (const GColumn* column = Column(name))
                cells.emplace_back(column->GetRawValues().begin(), column->GetRawValues().end());
        }
        return cells;
    }
    GPage* Page() const { return brain->GetCurrentPage(); }
    GUIObject* Graph() const
    {
        for (GUIObject* graph : Page()->GetAllGraphs())
            if (graph->GetID() == graphID)
                return graph;
        return nullptr;
    }
    std::size_t GraphCount() const { return Page()->GetAllGraphs().size(); }
    GUITable* Table() const
    {
        for (GUIObject* object : Page()->GetObjects())
            if (auto* table = dynamic_cast<GUITable*>(object))
                return table;
        return nullptr;
    }
    // The table the target of the edit commands, as a click on it makes it.
    GUITable* TargetTable()
    {
        GUITable* table = Table();
        if (table == nullptr)
            return nullptr;
        SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
        Page()->SetCurrentSubTarget(table->GetTypeAndID());
        table->SetFocused(true);
        return table;
    }
    // The whole column selected in the table, as a click on its header selects it.
    bool SelectWholeColumn(const std::string& name)
    {
        GUITable* table = TargetTable();
        const GColumn* column = Column(name);
        if (table == nullptr || column == nullptr || !table->IsColumnDisplayed(column->GetID()))
            return false;
        // A click on the header leaves no cell being edited.
        table->DeactivateEdit(true);
        table->SelectColumn(column->GetID());
        Settle(window, *canvas);
        return true;
    }
    // The graph alone selected, the page the target of the edit commands, as a click on the
    // graph leaves them: no cell being edited, and the page itself (not a table clicked before)
    // the page's target, so that Copy takes the graph rather than the table's selection.
    void SelectGraph()
    {
        SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
        int32_t id = graphID;
        SendMessageToBrain(GPageMsg::kDeselectAllButThisObject, &id);
        if (GUIObject* graph = Graph())
            graph->SetSelected(true);
        SendMessageToBrain(GQZMsg::kSetPageAsCurrentTarget, nullptr);
        Page()->SetCurrentSubTarget(Page()->GetTypeAndID());
        // The selection's redraw is the click's, not the command's.
        Settle(window, *canvas);
    }
};

std::unique_ptr<TeacherDocument> g_Document;

TeacherDocument& Document()
{
    if (!g_Document)
        g_Document = std::make_unique<TeacherDocument>();
    return *g_Document;
}

struct CommandTime {
    double seconds = 0.0;
    double drawing = 0.0;
};

// Times `command`, what it posted and the drawing of what it changed on the page.
CommandTime TimeCommand(const std::function<void()>& command)
{
    TeacherDocument& document = Document();
    const auto start = std::chrono::steady_clock::now();
    command();
    const double drawing = Settle(document.window, *document.canvas);
    return {SecondsSince(start), drawing};
}

// Reports one command: its time, its floor (0: none), the resident size now.
void Report(benchmark::State& state, CommandFigure figure)
{
    state.SetIterationTime(figure.seconds);
    state.counters["draw_s"] = figure.drawing;
    if (figure.floor > 0.0) {
        state.counters["floor_s"] = figure.floor;
        state.counters["ratio"] = figure.seconds / figure.floor;
    }
    malloc_trim(0);
    figure.residentMB = MB(ResidentBytes());
    state.counters["rss_MB"] = figure.residentMB;
    Document().figures.push_back(std::move(figure));
}

// Runs a command once (as a user does) with its check; the floor is timed after it.
void RunCommand(benchmark::State& state, const std::string& name,
                const std::function<void()>& command, const std::function<bool()>& done,
                const std::function<double()>& floor = {}, const std::string& floorKind = {},
                double goalSeconds = kNoCellGoalSeconds)
{
    TeacherDocument& document = Document();
    if (!document.built) {
        state.SkipWithError("the document could not be built");
        return;
    }
    for (auto _ : state) {
        const CommandTime time = TimeCommand(command);
        if (!done()) {
            state.SkipWithError((name + " did not do its work").c_str());
            return;
        }
        // The floor is the faster of two runs: the disk and the other work on a shared machine
        // slow a run, never speed it up.
        const double floorSeconds = floor ? std::min(floor(), floor()) : 0.0;
        Report(state,
               {name, time.seconds, time.drawing, floorSeconds, floorKind, 0.0, goalSeconds});
    }
}

void Send(int32_t message, void* data = nullptr) { SendMessageToBrain(message, data); }

// ---- Floors that look at the document's graphs ----

// A trace as a graph of the page plots it: its values and the plot they are drawn into.
struct PlottedTrace {
    std::span<const double> xs;
    std::span<const double> ys;
    GRect plot;
    double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
};

// The traces of the graph `graphID` (0: of every graph on the page).
std::vector<PlottedTrace> PlottedTraces(int32_t graphID = 0)
{
    TeacherDocument& document = Document();
    GDataWorld* world = document.brain->GetDataWorld();
    std::vector<PlottedTrace> traces;
    for (GUIObject* object : document.Page()->GetAllGraphs()) {
        auto* graph = dynamic_cast<GUIGraphCartesian*>(object);
        if (graph == nullptr || (graphID != 0 && graph->GetID() != graphID))
            continue;
        for (const GTracePair& pair : graph->GetTraces()) {
            const GColumn* x = world->GetColumn(pair.m_nBaseColumnID);
            const GColumn* y = world->GetColumn(pair.m_nTraceObjectID);
            if (x != nullptr && y != nullptr)
                traces.push_back({x->GetRawValues(), y->GetRawValues(), graph->GetPlotRect(),
                                  graph->GetXMin(), graph->GetXMax(), graph->GetYMin(),
                                  graph->GetYMax()});
        }
    }
    return traces;
}

int Pixel(double place)
{
    return std::isfinite(place) ? static_cast<int>(std::lround(std::clamp(place, -1e6, 1e6)))
                                : -1000000;
}

// The drawing floor: the points the graph plots (every graph's when 0), each mapped into its plot
// by a plain loop and drawn with QPainter's drawPoints (a one-pixel pen, no antialiasing) on an
// image of the view's size, in parts of 16 384 points. Points, not a line: a line through points
// out of order in x crosses the plot at every point, and QPainter then fills every pixel of every
// segment, seconds that the least drawing of the points need not spend.
double DrawingFloorSeconds(int32_t graphID = 0)
{
    constexpr std::size_t kPart = 16384;
    const std::vector<PlottedTrace> traces = PlottedTraces(graphID);
    QImage image(DirtyWindow::kWidth, DirtyWindow::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPolygon part;
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 0));
    for (const PlottedTrace& trace : traces) {
        const std::size_t count = std::min(trace.xs.size(), trace.ys.size());
        const double sx = (trace.plot.right - trace.plot.left) / (trace.xMax - trace.xMin);
        const double sy = (trace.plot.bottom - trace.plot.top) / (trace.yMax - trace.yMin);
        for (std::size_t begin = 0; begin < count; begin += kPart) {
            const std::size_t end = std::min(count, begin + kPart);
            part.resize(static_cast<int>(end - begin));
            for (std::size_t i = begin; i < end; ++i)
                part[static_cast<int>(i - begin)] =
                    QPoint(Pixel(trace.plot.left + (trace.xs[i] - trace.xMin) * sx),
                           Pixel(trace.plot.bottom - (trace.ys[i] - trace.yMin) * sy));
            painter.drawPoints(part);
        }
    }
    painter.end();
    return SecondsSince(start);
}

// The restore floor: `cells` cells put back from a kept copy into arrays already in memory, a
// value and a status byte each (an undo step holds what it gives back; it parses nothing).
double RestoreFloorSeconds(std::size_t cells)
{
    const std::vector<double> keptValues(cells, 1.0);
    const std::vector<std::uint8_t> keptStatuses(cells, 1);
    std::vector<double> values(cells, 0.0);
    std::vector<std::uint8_t> statuses(cells, 0);
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(values.data(), keptValues.data(), cells * sizeof(double));
    std::memcpy(statuses.data(), keptStatuses.data(), cells);
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(statuses.data());
    return SecondsSince(start);
}

// The recompute floor: C = 2*Y + sin(X) over every row by a plain loop, into an array already in
// memory (Y's values as the rows hold them: none after a clear).
double RecomputeFloorSeconds(const std::vector<double>& xs, const std::vector<double>& ys)
{
    std::vector<double> c(xs.size(), 0.0);
    const std::size_t count = std::min(xs.size(), ys.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count; ++i)
        c[i] = 2.0 * ys[i] + std::sin(xs[i]);
    benchmark::DoNotOptimize(c.data());
    return SecondsSince(start);
}

// What an analysis command must compute from every point of the graph's traces, at the least.
enum class Analysis {
    kIntegral,
    kStatistics,
    kLinearFit
};

// The analysis floor: one pass over each trace of the graph (a trapezoid sum; the count, sum,
// sum of squares, least and most of y; the four sums of a least-squares line).
double AnalysisFloorSeconds(Analysis analysis, int32_t graphID)
{
    const std::vector<PlottedTrace> traces = PlottedTraces(graphID);
    const auto start = std::chrono::steady_clock::now();
    for (const PlottedTrace& trace : traces) {
        const std::size_t count = std::min(trace.xs.size(), trace.ys.size());
        const double* x = trace.xs.data();
        const double* y = trace.ys.data();
        double results[5] = {0.0, 0.0, 0.0, INFINITY, -INFINITY};
        switch (analysis) {
        case Analysis::kIntegral:
            for (std::size_t i = 1; i < count; ++i)
                results[0] += 0.5 * (x[i] - x[i - 1]) * (y[i] + y[i - 1]);
            break;
        case Analysis::kStatistics:
            for (std::size_t i = 0; i < count; ++i) {
                results[1] += y[i];
                results[2] += y[i] * y[i];
                results[3] = std::min(results[3], y[i]);
                results[4] = std::max(results[4], y[i]);
            }
            break;
        case Analysis::kLinearFit:
            for (std::size_t i = 0; i < count; ++i) {
                results[0] += x[i];
                results[1] += y[i];
                results[2] += x[i] * x[i];
                results[3] += x[i] * y[i];
            }
            break;
        }
        benchmark::DoNotOptimize(results);
    }
    return SecondsSince(start);
}

// The erase floor: the rows first .. first + count - 1 taken out of copies of X, Y and C (the
// later rows moved up), the copies made before the clock.
double EraseFloorSeconds(int first, int count)
{
    Cells cells = Document().CellsOf({kRenamedX, "Y", "C"});
    const auto start = std::chrono::steady_clock::now();
    for (std::vector<double>& column : cells)
        if (first + count <= static_cast<int>(column.size()))
            column.erase(column.begin() + first, column.begin() + first + count);
    benchmark::DoNotOptimize(cells.data());
    return SecondsSince(start);
}

// ---- The commands, in the order they run ----

void BM_Open(benchmark::State& state)
{
    TeacherDocument& document = Document();
    RunCommand(
        state, "Open",
        [&] {
            Send(GCoreMsg::kClearDocDirty);
            GFileRef ref;
            ref.AssignPath(document.path.string());
            Send(GDocMsg::kFileOpen, &ref);
        },
        [&] { return document.Column("C") != nullptr && !document.Page()->GetAllGraphs().empty(); },
        [&] { return FileReadFloorSeconds(document.path); }, "read (fread + from_chars)");
    if (document.Page() != nullptr && !document.Page()->GetAllGraphs().empty())
        document.graphID = document.Page()->GetAllGraphs().front()->GetID();
    malloc_trim(0);
    document.residentAfterOpen = ResidentBytes();
    document.peakAfterOpen = PeakResidentBytes();
    state.counters["peak_MB"] = MB(document.peakAfterOpen);
}

// The columns a document file holds (a calculated column's cells are computed on opening) and
// the columns Export as Text writes.
double WriteFloor(const std::vector<std::string>& columns, const std::string& tag)
{
    return WriteFloorSeconds(Document().CellsOf(columns), BenchPath(tag));
}

// Whether the saved file holds X's and Y's cells: every one of their values, in order, among
// the numbers of its lines (a save writes each cell as a line of its own), in the file Save
// wrote (the one Open read was taken away before it).
bool SavedFileHoldsXAndY()
{
    TeacherDocument& document = Document();
    std::error_code error;
    if (!fs::exists(document.path, error))
        return false;
    std::string bytes(fs::file_size(document.path, error), '\0');
    std::FILE* file = std::fopen(document.path.c_str(), "rb");
    const std::size_t got = file != nullptr ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file != nullptr)
        std::fclose(file);
    std::vector<double> numbers;
    for (const char* at = bytes.data(); at < bytes.data() + got;) {
        const char* end = static_cast<const char*>(
            std::memchr(at, '\n', static_cast<std::size_t>(bytes.data() + got - at)));
        end = end == nullptr ? bytes.data() + got : end;
        const char* last = end > at && end[-1] == '\r' ? end - 1 : end;
        double value = 0.0;
        const auto [stop, failed] = std::from_chars(at, last, value);
        if (failed == std::errc() && stop == last)
            numbers.push_back(value);
        at = end + 1;
    }
    // Each column's values, in order, as a run of the file's numbers after the one before.
    std::size_t from = 0;
    for (const std::vector<double>& column : document.CellsOf({"X", "Y"})) {
        const auto run = std::search(numbers.begin() + static_cast<std::ptrdiff_t>(from),
                                     numbers.end(), column.begin(), column.end());
        if (column.empty() || run == numbers.end())
            return false;
        from = static_cast<std::size_t>(run - numbers.begin()) + column.size();
    }
    return true;
}

void BM_Save(benchmark::State& state)
{
    // The file Open read is taken away: what is checked after is what Save wrote.
    fs::remove(Document().path);
    RunCommand(
        state, "Save", [] { Send(GDocMsg::kFileSave); }, SavedFileHoldsXAndY,
        [] {
            return WriteFloor({"X", "Y"}, "floor-save");
        },
        "write (to_chars + file)");
}

void BM_ExportAsText(benchmark::State& state)
{
    TeacherDocument& document = Document();
    fs::remove(document.exported);
    RunCommand(
        state, "Export as Text", [] { Send(GQZMsg::kFileExportText); },
        [&] { return fs::exists(document.exported); },
        [] {
            return WriteFloor({"X", "Y", "C"}, "floor-export");
        },
        "write (to_chars + file)");
    // Export's goal also holds it to Save's time in the same run.
    std::vector<CommandFigure>& figures = document.figures;
    if (figures.empty() || figures.back().command != "Export as Text")
        return;
    for (const CommandFigure& figure : figures)
        if (figure.command == "Save")
            figures.back().saveSeconds = figure.seconds;
}

void BM_DuplicateGraph(benchmark::State& state)
{
    TeacherDocument& document = Document();
    const std::size_t before = document.GraphCount();
    document.SelectGraph();
    RunCommand(
        state, "Duplicate graph", [] { Send(GCoreMsg::kEditDuplicate); },
        [&] { return document.GraphCount() == before + 1; });
}

// Sort, Undo and Redo all have the floor of sorting Y as it was before the sort.
std::vector<double> g_UnsortedY;
double SortFloor() { return SortFloorSeconds(g_UnsortedY); }

bool YIsSorted()
{
    const GColumn* y = Document().Column("Y");
    return y != nullptr && std::is_sorted(y->GetRawValues().begin(), y->GetRawValues().end());
}

void BM_SortByY(benchmark::State& state)
{
    TeacherDocument& document = Document();
    g_UnsortedY = document.CellsOf({"Y"}).front();
    RunCommand(
        state, "Sort Data Set by Y",
        [&] {
            int32_t id = document.Set()->GetID();
            Send(GDataMsg::kSortDataSet, &id);
        },
        YIsSorted, SortFloor, "std::stable_sort");
}

void BM_UndoSort(benchmark::State& state)
{
    RunCommand(
        state, "Undo Sort", [] { Send(GUndoMsg::kUndo); }, [] { return !YIsSorted(); }, SortFloor,
        "std::stable_sort");
}

void BM_RedoSort(benchmark::State& state)
{
    RunCommand(
        state, "Redo Sort", [] { Send(GUndoMsg::kRedo); }, YIsSorted, SortFloor,
        "std::stable_sort");
    std::vector<double>().swap(g_UnsortedY);
}

void BM_RenameColumn(benchmark::State& state)
{
    TeacherDocument& document = Document();
    RunCommand(
        state, "Column Options: rename X",
        [&] {
            std::vector<int32_t> ids{document.Column("X")->GetID()};
            Send(GDataMsg::kEditColumns, &ids);
        },
        [&] { return document.Column(kRenamedX) != nullptr; });
}

void BM_YAxisOptionsAddTrace(benchmark::State& state)
{
    TeacherDocument& document = Document();
    document.dialogs.m_nAddedTrace = document.Column("C")->GetID();
    RunCommand(
        state, "Y Axis Options adding C",
        [&] { Send(GGraphMsg::kOnGraphYAxisOptions, document.Graph()); },
        [&] {
            auto* graph = dynamic_cast<GUIGraph*>(document.Graph());
            return graph != nullptr && graph->GetTraceIDs().size() == 2;
        });
}

// Edit > Clear and Edit > Delete on the whole column Y in the table, and their Undo. Y's cells
// are gone or empty after them and C's with them; Undo brings both back.
// The cells of the named column that hold a number. A computed row whose inputs hold none is a
// valid cell without a value, so valid cells are not what is counted.
std::size_t CellsWithValues(const std::string& name)
{
    const GColumn* column = Document().Column(name);
    if (column == nullptr)
        return 0;
    std::size_t count = 0;
    for (int row = 0; row < column->GetCellCount(); ++row)
        count += column->GetValue(row, nullptr) ? 1 : 0;
    return count;
}

bool YAndCWhole()
{
    const auto rows = static_cast<std::size_t>(Document().rows);
    return CellsWithValues("Y") == rows && CellsWithValues("C") == rows;
}

// Undo's floor: the cells it gives back put back from its step, and the page's graphs drawn.
double RestoreAndDrawFloor(std::size_t columns)
{
    return RestoreFloorSeconds(columns * static_cast<std::size_t>(Document().rows)) +
           DrawingFloorSeconds();
}

double YAndCRestoreFloor() { return RestoreAndDrawFloor(2); }

void BM_ClearCellsOfColumn(benchmark::State& state)
{
    TeacherDocument& document = Document();
    if (!document.SelectWholeColumn("Y")) {
        state.SkipWithError("the table does not show Y");
        return;
    }
    RunCommand(
        state, "Clear Cells of column Y", [] { Send(GCoreMsg::kEditClear); },
        [] { return CellsWithValues("Y") == 0 && CellsWithValues("C") == 0; },
        [&] {
            const Cells x = document.CellsOf({kRenamedX});
            const std::vector<double> xs = x.empty() ? std::vector<double>() : x.front();
            const std::vector<double> noValues(xs.size(), std::nan(""));
            return FillFloorSeconds(2 * static_cast<std::size_t>(document.rows)) +
                   RecomputeFloorSeconds(xs, noValues) + DrawingFloorSeconds();
        },
        "fill Y and C + recompute C + QPainter points");
}

void BM_UndoClearCells(benchmark::State& state)
{
    RunCommand(
        state, "Undo Clear Cells", [] { Send(GUndoMsg::kUndo); }, YAndCWhole, YAndCRestoreFloor,
        "restore Y and C + QPainter points");
}

void BM_DeleteCellsOfColumn(benchmark::State& state)
{
    TeacherDocument& document = Document();
    if (!document.SelectWholeColumn("Y")) {
        state.SkipWithError("the table does not show Y");
        return;
    }
    RunCommand(
        state, "Delete Cells of column Y (C goes with it)", [] { Send(GCoreMsg::kEditDelete); },
        [&] { return document.Column("Y") == nullptr && document.Column("C") == nullptr; });
}

void BM_UndoDeleteCells(benchmark::State& state)
{
    RunCommand(
        state, "Undo Delete Cells", [] { Send(GUndoMsg::kUndo); }, YAndCWhole, YAndCRestoreFloor,
        "restore Y and C + QPainter points");
}

void BM_DeleteReadColumn(benchmark::State& state)
{
    TeacherDocument& document = Document();
    RunCommand(
        state, "Delete column Y (C goes with it)",
        [&] {
            std::vector<int32_t> ids{document.Column("Y")->GetID()};
            Send(GDataMsg::kDataBrowserDelete, &ids);
        },
        [&] { return document.Column("Y") == nullptr; });
}

void BM_UndoDelete(benchmark::State& state)
{
    TeacherDocument& document = Document();
    RunCommand(
        state, "Undo Delete", [] { Send(GUndoMsg::kUndo); },
        [&] { return document.Column("Y") != nullptr && document.Column("C") != nullptr; },
        YAndCRestoreFloor, "restore Y and C + QPainter points");
}

std::size_t CellCount()
{
    std::size_t cells = 0;
    for (const std::vector<double>& column : Document().CellsOf({kRenamedX, "Y", "C"}))
        cells += column.size();
    return cells;
}

void BM_ClearAll(benchmark::State& state)
{
    RunCommand(
        state, "Clear All Data", [] { Send(GDataMsg::kClearAllData); },
        [] { return CellCount() < 10; });
}

void BM_UndoClearAll(benchmark::State& state)
{
    TeacherDocument& document = Document();
    RunCommand(
        state, "Undo Clear All", [] { Send(GUndoMsg::kUndo); },
        [&] { return CellCount() >= 3 * static_cast<std::size_t>(document.rows); },
        [] { return RestoreAndDrawFloor(3); }, "restore X, Y and C + QPainter points");
}

// ---- The graph's analysis tools and Zoom In, with the graph selected as a click leaves it ----

template <class Box>
std::size_t BoxesOnGraph()
{
    GUIObject* graph = Document().Graph();
    std::size_t count = 0;
    if (graph != nullptr)
        for (GUIObject* object : graph->GetSubordinateObjects())
            count += dynamic_cast<Box*>(object) != nullptr ? 1 : 0;
    return count;
}

// Runs a graph tool on the selected graph; its floor: one pass over the graph's traces for the
// analysis and the graph drawn again.
template <class Box>
void RunAnalysis(benchmark::State& state, const std::string& name, int32_t message,
                 Analysis analysis)
{
    TeacherDocument& document = Document();
    document.SelectGraph();
    const std::size_t before = BoxesOnGraph<Box>();
    RunCommand(
        state, name, [message] { Send(message); },
        [before] { return BoxesOnGraph<Box>() > before; },
        [&document, analysis] {
            return AnalysisFloorSeconds(analysis, document.graphID) +
                   DrawingFloorSeconds(document.graphID);
        },
        "one pass over the traces + QPainter points");
}

void BM_Integral(benchmark::State& state)
{
    RunAnalysis<GUIHelperDataIntegral>(state, "Integral", GGraphMsg::kNewIntegral,
                                       Analysis::kIntegral);
}

void BM_Statistics(benchmark::State& state)
{
    RunAnalysis<GUIHelperDataStatistics>(state, "Statistics", GGraphMsg::kNewStatistics,
                                         Analysis::kStatistics);
}

void BM_LinearFit(benchmark::State& state)
{
    RunAnalysis<GUIHelperDataCurveFit>(state, "Linear Fit", GGraphMsg::kNewLinearFit,
                                       Analysis::kLinearFit);
}

double XSpan()
{
    const auto* graph = dynamic_cast<const GUIGraphCartesian*>(Document().Graph());
    return graph != nullptr ? graph->GetXMax() - graph->GetXMin() : 0.0;
}

void BM_ZoomIn(benchmark::State& state)
{
    TeacherDocument& document = Document();
    document.SelectGraph();
    const double before = XSpan();
    RunCommand(
        state, "Zoom In (the graph with its result boxes)", [] { Send(GGraphMsg::kZoomIn); },
        [before] { return XSpan() > 0.0 && XSpan() < before; },
        [&document] { return DrawingFloorSeconds(document.graphID); }, "QPainter points");
}

// Edit > Delete of whole rows first .. last (counted from 0), selected in the table as clicks on
// their row numbers select them; its floor: the rows taken out of X, Y and C and the page's
// graphs drawn again.
void DeleteRows(benchmark::State& state, int first, int last)
{
    TeacherDocument& document = Document();
    GUITable* table = document.TargetTable();
    const GColumn* x = document.Column(kRenamedX);
    if (table == nullptr || x == nullptr) {
        state.SkipWithError("the table or its first column is gone");
        return;
    }
    table->DeactivateEdit(true);
    table->SelectRow(first);
    GDataSelection rows = table->GetSelection();
    for (GColumnSelection& column : rows.columns)
        column.lastRows = {last};
    table->SetSelection(rows);
    Settle(document.window, *document.canvas);
    const int before = x->GetCellCount();
    const std::string name = first == last ? "Delete Cells of row " + std::to_string(first + 1)
                                           : "Delete Cells of rows " + std::to_string(first + 1) +
                                                 "-" + std::to_string(last + 1);
    RunCommand(
        state, name, [] { Send(GCoreMsg::kEditDelete); },
        [&document, before, first, last] {
            const GColumn* column = document.Column(kRenamedX);
            return column != nullptr && column->GetCellCount() == before - (last - first + 1);
        },
        [first, last] {
            return EraseFloorSeconds(first, last - first + 1) + DrawingFloorSeconds();
        },
        "erase from X, Y and C + QPainter points");
}

void BM_DeleteRow3(benchmark::State& state) { DeleteRows(state, 2, 2); }
void BM_DeleteRows6To7(benchmark::State& state) { DeleteRows(state, 5, 6); }
void BM_DeleteRow9(benchmark::State& state) { DeleteRows(state, 8, 8); }

// The resident size after the commands above over that after Open (goal: at most 1.5).
void BM_MemoryAfterCommands(benchmark::State& state)
{
    TeacherDocument& document = Document();
    for (auto _ : state) {
        malloc_trim(0);
        const long after = ResidentBytes();
        document.residentAfterCommands = after;
        state.counters["rss_after_open_MB"] = MB(document.residentAfterOpen);
        state.counters["rss_after_commands_MB"] = MB(after);
        state.counters["peak_after_open_MB"] = MB(document.peakAfterOpen);
        state.counters["peak_after_commands_MB"] = MB(PeakResidentBytes());
        state.counters["ratio"] =
            static_cast<double>(after) / static_cast<double>(document.residentAfterOpen);
    }
}

void BM_CopyGraph(benchmark::State& state)
{
    TeacherDocument& document = Document();
    document.SelectGraph();
    RunCommand(
        state, "Copy graph", [] { Send(GCoreMsg::kEditCopy); },
        [&] { return ClipboardBytes(document.clipboard) > 0; },
        [&] {
            return WriteFloorSeconds(document.CellsOf({kRenamedX, "Y", "C"}));
        },
        "write (to_chars, in memory)");
    state.counters["clipboard_MB"] = MB(static_cast<long>(ClipboardBytes(document.clipboard)));
}

// The graph pasted into a new document (File New first, not timed).
void BM_PasteGraphIntoNewDocument(benchmark::State& state)
{
    TeacherDocument& document = Document();
    const Cells copied = document.CellsOf({kRenamedX, "Y", "C"});
    Send(GCoreMsg::kClearDocDirty);
    Send(GDocMsg::kFileNew);
    Settle(document.window, *document.canvas);
    Send(GQZMsg::kSetPageAsCurrentTarget);
    const std::size_t before = document.GraphCount();
    RunCommand(
        state, "Paste graph into a new document", [] { Send(GCoreMsg::kEditPaste); },
        [&] { return document.GraphCount() == before + 1 && document.Column("C") != nullptr; },
        [&] { return ReadFloorSeconds(copied) + DrawingFloorSeconds(); },
        "read (from_chars) + QPainter points");
}

// A line of 16 000 empty fields pasted into the new document's table: 16 000 new columns.
constexpr int kPastedFields = 16000;

std::size_t ColumnsOfNewestSet()
{
    GDataWorld* world = Document().brain->GetDataWorld();
    const auto* set = world->GetChildren().empty()
                          ? nullptr
                          : dynamic_cast<const GDataSet*>(world->GetChildren().back());
    return set != nullptr ? set->GetColumnIDs().size() : 0;
}

void BM_PasteWideLine(benchmark::State& state)
{
    TeacherDocument& document = Document();
    if (document.TargetTable() == nullptr) {
        state.SkipWithError("the new document has no table");
        return;
    }
    // Each tab ends an empty field: the line holds kPastedFields of them.
    CopyTextToClipboard(std::string(kPastedFields, '\t'), true);
    Settle(document.window, *document.canvas);
    RunCommand(
        state, "Paste a line of 16 000 empty fields into a table",
        [] { Send(GCoreMsg::kEditPaste); },
        [] { return ColumnsOfNewestSet() >= static_cast<std::size_t>(kPastedFields); }, {}, {},
        1.0);
}

void Once(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Open)->Apply(Once);
BENCHMARK(BM_Save)->Apply(Once);
BENCHMARK(BM_ExportAsText)->Apply(Once);
BENCHMARK(BM_DuplicateGraph)->Apply(Once);
BENCHMARK(BM_SortByY)->Apply(Once);
BENCHMARK(BM_UndoSort)->Apply(Once);
BENCHMARK(BM_RedoSort)->Apply(Once);
BENCHMARK(BM_RenameColumn)->Apply(Once);
BENCHMARK(BM_YAxisOptionsAddTrace)->Apply(Once);
BENCHMARK(BM_ClearCellsOfColumn)->Apply(Once);
BENCHMARK(BM_UndoClearCells)->Apply(Once);
BENCHMARK(BM_DeleteCellsOfColumn)->Apply(Once);
BENCHMARK(BM_UndoDeleteCells)->Apply(Once);
BENCHMARK(BM_DeleteReadColumn)->Apply(Once);
BENCHMARK(BM_UndoDelete)->Apply(Once);
BENCHMARK(BM_ClearAll)->Apply(Once);
BENCHMARK(BM_UndoClearAll)->Apply(Once);
BENCHMARK(BM_Integral)->Apply(Once);
BENCHMARK(BM_Statistics)->Apply(Once);
BENCHMARK(BM_LinearFit)->Apply(Once);
BENCHMARK(BM_ZoomIn)->Apply(Once);
BENCHMARK(BM_DeleteRow3)->Apply(Once);
BENCHMARK(BM_DeleteRows6To7)->Apply(Once);
BENCHMARK(BM_DeleteRow9)->Apply(Once);
BENCHMARK(BM_MemoryAfterCommands)->Iterations(1);
BENCHMARK(BM_CopyGraph)->Apply(Once);
BENCHMARK(BM_PasteGraphIntoNewDocument)->Apply(Once);
BENCHMARK(BM_PasteWideLine)->Apply(Once);

// The closing table, in the form bench/README.md keeps: each command's goal, met or missed.
void PrintTable()
{
    if (!g_Document)
        return;
    const TeacherDocument& document = *g_Document;
    std::printf("\nn = %d rows\n\n| command | time s | of which redraw s | floor s | floor | ratio "
                "| goal | met | resident MB after |\n|---|---|---|---|---|---|---|---|---|\n",
                document.rows);
    for (const CommandFigure& f : document.figures) {
        bool met = f.floor > 0.0 ? f.seconds <= kFloorGoal * f.floor : f.seconds < f.goalSeconds;
        char noFloorGoal[32];
        std::snprintf(noFloorGoal, sizeof noFloorGoal, "< %g s", f.goalSeconds);
        std::string goal = f.floor > 0.0 ? "2x floor" : noFloorGoal;
        if (f.saveSeconds > 0.0) {
            met = met && f.seconds <= f.saveSeconds;
            goal += ", <= Save";
        }
        if (f.floor > 0.0)
            std::printf("| %s | %.3f | %.3f | %.3f | %s | %.2f | %s | %s | %.0f |\n",
                        f.command.c_str(), f.seconds, f.drawing, f.floor, f.floorKind.c_str(),
                        f.seconds / f.floor, goal.c_str(), met ? "met" : "**missed**",
                        f.residentMB);
        else
            std::printf("| %s | %.3f | %.3f | - | - | - | %s | %s | %.0f |\n", f.command.c_str(),
                        f.seconds, f.drawing, goal.c_str(), met ? "met" : "**missed**",
                        f.residentMB);
    }
    const double memory = static_cast<double>(document.residentAfterCommands) /
                          static_cast<double>(document.residentAfterOpen);
    std::printf("| resident memory after the commands (before Copy) | %.0f MB | - | %.0f MB after "
                "Open | - | %.2f | 1.5x after Open | %s | - |\n",
                MB(document.residentAfterCommands), MB(document.residentAfterOpen), memory,
                memory <= kMemoryGoal ? "met" : "**missed**");
}

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        PrintTable();
        // The brain goes while the GUI application it drew with still lives.
        g_Document.reset();
        return true;
    });
}
