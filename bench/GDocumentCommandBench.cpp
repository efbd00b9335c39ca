// A teacher's document at scale, each command run through the brain as the menus send it, beside
// its floor in the same run. The document: a data set "Bench" of n rows (the noisy wave of
// WaveDataSet.h in X and Y; n = 10^6, or TABULIX_BENCH_ROWS), the calculated column
// C = 2*"Y"+sin("X"), and the default page of the set (a data table and a graph of Y against X).
// It is built and saved once; then, in this order, each benchmark times one command (its
// dialog answered at once, the boxes it shows answered Yes or OK, what it posts delivered and
// what it invalidates drawn on a 1400 x 1000 memory image, as the view shows the page):
//   Open (the saved file), Save, Export as Text, Duplicate (the graph), Sort Data Set by Y, its
//   Undo and Redo, Column Options renaming X only, Y Axis Options adding C as a trace, Edit >
//   Clear and Edit > Delete on the table's whole column Y (its header clicked; C going with it)
//   each with its Undo, Delete of the read column Y (C going with it) and its Undo, Clear All
//   Data and its Undo, then the memory after them, then Copy (the graph) and Paste into a new
//   document, and there a table paste of a line of 16 000 empty fields.
// Floors, timed in the same run on the cells the command handles (X, Y and C unless said):
//   read   the numbers' text converted with std::from_chars line by line (Open: the document
//          file, which holds X and Y, read with fread first; Undo of Delete: Y and C);
//   write  every number put with std::to_chars into one buffer (Save and Export: written to a
//          file and flushed to the disk, as Save does; Save's of X and Y, the cells a document
//          file holds);
//   sort   Y's values before the sort with their rows, std::stable_sort by value;
//   fill   the cells the command empties (Y and C), each an 8-byte value and a status byte,
//          set in plain arrays;
// each the faster of two runs. Commands that change no cell (Duplicate, rename, axis options)
// and those that only drop cells (Delete, Delete Cells of a whole column, Clear All) have no
// floor: their goal is 0.2 s. The paste of 16 000 fields makes 16 000 columns and has no floor
// either: its goal is 1 s. The
// other goals: 2x the floor, Export as Text no slower than Save, the resident size after the
// commands at most 1.5x that after Open. Each benchmark reports ratio (time over floor), draw_s
// (the part of its time the redraw took) and the resident size after it (rss_MB); the memory
// benchmark the resident sizes after Open and after the commands. The program ends with a table
// of every command's goal, met or missed. It fails when a command did not do its work (a missed
// goal is a figure, not a failure).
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
#include "GSource/Graphs/GYAxisOptions.h"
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

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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
    state.counters["rss_MB"] = MB(ResidentBytes());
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

void BM_Save(benchmark::State& state)
{
    RunCommand(
        state, "Save", [] { Send(GDocMsg::kFileSave); }, [] { return fs::exists(Document().path); },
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

double YAndCReadFloor() { return ReadFloorSeconds(Document().CellsOf({"Y", "C"})); }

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
        [&] { return FillFloorSeconds(2 * static_cast<std::size_t>(document.rows)); },
        "fill (Y and C emptied in arrays)");
}

void BM_UndoClearCells(benchmark::State& state)
{
    RunCommand(
        state, "Undo Clear Cells", [] { Send(GUndoMsg::kUndo); }, YAndCWhole, YAndCReadFloor,
        "read (from_chars)");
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
        state, "Undo Delete Cells", [] { Send(GUndoMsg::kUndo); }, YAndCWhole, YAndCReadFloor,
        "read (from_chars)");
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
        [&] {
            return ReadFloorSeconds(document.CellsOf({"Y", "C"}));
        },
        "read (from_chars)");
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
        [&] {
            return ReadFloorSeconds(document.CellsOf({kRenamedX, "Y", "C"}));
        },
        "read (from_chars)");
}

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
        [&] { return ReadFloorSeconds(copied); }, "read (from_chars)");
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
                "| goal | met |\n|---|---|---|---|---|---|---|---|\n",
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
            std::printf("| %s | %.3f | %.3f | %.3f | %s | %.2f | %s | %s |\n", f.command.c_str(),
                        f.seconds, f.drawing, f.floor, f.floorKind.c_str(), f.seconds / f.floor,
                        goal.c_str(), met ? "met" : "**missed**");
        else
            std::printf("| %s | %.3f | %.3f | - | - | - | %s | %s |\n", f.command.c_str(),
                        f.seconds, f.drawing, goal.c_str(), met ? "met" : "**missed**");
    }
    const double memory = static_cast<double>(document.residentAfterCommands) /
                          static_cast<double>(document.residentAfterOpen);
    std::printf("| resident memory after the commands (before Copy) | %.0f MB | - | %.0f MB after "
                "Open | - | %.2f | 1.5x after Open | %s |\n",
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
