// Seeded walks of random user commands over a document holding every kind of object: typing,
// pasting, deleting columns and data sets, defining and redefining calculated columns (over one
// data set or two), renaming, sorting, changing a histogram's bins and what a histogram or an
// FFT reads, undo and redo. Every document the program saves on the way opens again holding
// what was held when it was saved, and every Undo gives back the document as it was before the
// command it undoes (and Redo as it was after): its text, and its cells as File > Export as
// Text writes them, computed columns and all, once the program has done what it posted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnsGoingWith.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/HistogramGraphFixture.h"
#include "tests/support/SampleDocument.h"
#include "tests/support/StraightLineFitDialog.h"

namespace fs = std::filesystem;

namespace {

// What the document writes, without its stamp lines.
std::string WalkedDocumentText()
{
    return DocumentTextWithout({"<ModifiedDateTime>", "<ApplicationBuildDateTime>", "<FileName>",
                                "<PageBounds>", "<Bounds>"});
}

// What a document holds: its text without stamp lines, and its cells as exported.
struct HeldDocument {
    std::string text;
    std::string cells;
};

// Where two held documents first differ, for the report; empty when they do not.
std::string FirstDifference(const HeldDocument& expected, const HeldDocument& actual)
{
    const std::string text = FirstDifferentLine(expected.text, actual.text);
    if (!text.empty())
        return "document text " + text;
    const std::string cells = FirstDifferentLine(expected.cells, actual.cells);
    if (!cells.empty())
        return "exported cells " + cells;
    return std::string();
}

// A document saved on the walk: its file, what was held when it was saved, and what led there.
struct SavedOnWalk {
    std::string file;
    HeldDocument held;
    std::string commands;
};

// The document before and after a command that made one undo step.
struct UndoneStep {
    HeldDocument before;
    HeldDocument after;
    std::string command;
};

// Saving and opening a document whose commands ran in the test, the undo history kept.
class DocumentCommandFixture : public HistogramGraphFixture {
protected:
    void SetUp() override
    {
        HistogramGraphFixture::SetUp();
        m_Path = fs::temp_directory_path() /
                 ("tabulix-command-walk-" + std::to_string(::getpid()) + ".qz3");
        // Refusals (the last data set, an owned column) and the checks of a definition answer
        // with boxes; what the tests check is the documents.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        SetUndoLevel(1000);
    }
    void TearDown() override
    {
        fs::remove(m_Path);
        HistogramGraphFixture::TearDown();
    }

    // Saves the document as it is now; answers the file.
    std::string Save()
    {
        GDocument* document = Brain()->GetDocument();
        document->GetFileRef().AssignPath(m_Path.string());
        EXPECT_TRUE(document->Save());
        return ReadWholeFile(m_Path.string());
    }

    // Opens the file as a user would; answers whether it opened, with the first message shown
    // (empty when none).
    bool Open(const std::string& file, std::string* shown)
    {
        {
            std::ofstream out(m_Path, std::ios::binary);
            out << file;
        }
        const std::size_t boxesBefore = m_Fakes.m_Boxes.ShownTexts().size();
        GFileRef ref;
        ref.AssignPath(m_Path.string());
        const bool opened = Brain()->GetDocument()->Open(&ref, false);
        DeliverPosted();
        const std::vector<std::string>& boxes = m_Fakes.m_Boxes.ShownTexts();
        shown->clear();
        if (boxes.size() > boxesBefore)
            *shown = boxes[boxesBefore];
        return opened;
    }

    // What the document holds now: its text and the cells File > Export as Text writes, without
    // the lines that name the document's file and the time of the export.
    HeldDocument Held()
    {
        std::ostringstream exported;
        World()->Message(GQZMsg::kFileExportText, &exported);
        const std::string stamp = " " + GetDateTimeString();
        std::istringstream lines(exported.str());
        std::string cells;
        for (std::string line; std::getline(lines, line);) {
            if (!line.ends_with(stamp))
                cells += line + "\n";
        }
        return HeldDocument{WalkedDocumentText(), cells};
    }

    fs::path m_Path;
};

class GDocumentDeleteColumnAndReopenTest : public DocumentCommandFixture,
                                           public ::testing::WithParamInterface<const char*> {};

// Data set S with X, Y and the calculated column C0 = "Y"+"X" beside every other kind of
// object: deleting X (which takes C0 with it) or C0 itself leaves a document that opens again as
// it was saved.
TEST_P(GDocumentDeleteColumnAndReopenTest, TheSavedDocumentOpensAsItWasHeld)
{
    BuildEveryKindDocument(Brain(), m_Build);
    GDataSet* set = m_Build.Set("S");
    m_Build.Column(set, "X", {1.0, 2.0, 3.0});
    m_Build.Column(set, "Y", {10.0, 20.0, 30.0});
    DefineCalculatedColumn(set, "C0", "\"Y\"+\"X\"");
    ASSERT_NE(set->FindColumnByName("C0"), nullptr);
    DeleteInDataBrowser(set->FindColumnByName(GetParam()));
    // C0 goes with X, as it reads X.
    const std::vector<std::string> left = std::string(GetParam()) == "X"
                                              ? std::vector<std::string>{"Y"}
                                              : std::vector<std::string>{"X", "Y"};
    EXPECT_EQ(set->GetColumnNames(), left);
    const std::string held = WalkedDocumentText();
    std::string shown;
    EXPECT_TRUE(Open(Save(), &shown)) << shown;
    EXPECT_EQ(shown, "");
    EXPECT_EQ(FirstDifferentLine(held, WalkedDocumentText()), "");
}

INSTANTIATE_TEST_SUITE_P(Deleted, GDocumentDeleteColumnAndReopenTest, ::testing::Values("X", "C0"));

using GDocumentDefineOnAnotherPageTest = DocumentCommandFixture;

// An empty graph on page 1 takes the first column made while page 2 is shown, and scales to
// it; Undo of that column gives the graph back its limits, which Save and Open keep. (Undo left
// the limits scaled to the column that was gone, as the step did not hold page 1.)
TEST_F(GDocumentDefineOnAnotherPageTest, UndoGivesBackTheLimitsOfAGraphOnAnotherPage)
{
    SendMessageToBrain(GGraphMsg::kNewGraphCartesian, nullptr);
    DeliverPosted();
    GUIGraphCartesian* graph = nullptr;
    for (GUIObject* object : Brain()->GetCurrentPage()->GetObjectsVector()) {
        if (auto* cartesian = dynamic_cast<GUIGraphCartesian*>(object))
            graph = cartesian;
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->CountTraces(), 0);
    const int32_t graphID = graph->GetID();
    const GDoubleRect held = graph->GetAxisLimits();
    GDataSet* set = m_Build.Set("Run 1");
    m_Build.Column(set, "Height", {30.0, 10.0, 40.0, 10.0, 50.0});
    m_Dialogs.m_bAccept = true;
    SendMessageToBrain(GPageMsg::kCreateNewPage, nullptr);
    DeliverPosted();
    ASSERT_EQ(Brain()->GetDocument()->GetNumPages(), 2);

    DefineCalculatedColumn(set, "Twice", "\"Height\"*2");
    const auto* scaled = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(graphID));
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->CountTraces(), 1);
    ASSERT_NE(scaled->GetAxisLimits().left, held.left);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    ASSERT_EQ(set->FindColumnByName("Twice"), nullptr);

    const auto limitsOfGraph = [graphID] {
        const auto* undone = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(graphID));
        return undone != nullptr ? undone->GetAxisLimits() : GDoubleRect();
    };
    for (const char* when : {"after Undo", "after Save and Open"}) {
        const GDoubleRect limits = limitsOfGraph();
        EXPECT_EQ(limits.left, held.left) << when;
        EXPECT_EQ(limits.right, held.right) << when;
        EXPECT_EQ(limits.top, held.top) << when;
        EXPECT_EQ(limits.bottom, held.bottom) << when;
        std::string shown;
        ASSERT_TRUE(Open(Save(), &shown)) << shown;
    }
}

// The walk's commands, its checks of undo and redo, and the walk itself over the every-kind
// document with a second data set of the given columns.
class CommandWalkFixture : public DocumentCommandFixture {
protected:
    struct SecondColumn {
        const char* name;
        std::vector<Cell> values;
    };
    void SetUpWalk(unsigned seed, const std::vector<SecondColumn>& secondSet)
    {
        m_Random.seed(seed);
        BuildEveryKindDocument(Brain(), m_Build);
        // A second data set, so that deletions have more to take.
        GDataSet* second = m_Build.Set("Run 2");
        for (const SecondColumn& column : secondSet)
            m_Build.Column(second, column.name, column.values);
        DeliverPosted();
        ClearUndoStack();
        ClearRedoStack();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }
    // One of the items, which must not be empty.
    template <typename T>
    T PickFrom(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    std::vector<GDataSet*> NormalSets() const
    {
        std::vector<GDataSet*> sets;
        for (GStdObject* child : World()->GetChildren()) {
            if (auto* set = dynamic_cast<GDataSet*>(child);
                set != nullptr && set->IsNormalDataSet())
                sets.push_back(set);
        }
        return sets;
    }
    // The columns of the normal data sets; only those typed by hand when asked.
    std::vector<GColumn*> Columns(bool typedOnly) const
    {
        std::vector<GColumn*> columns;
        for (GDataSet* set : NormalSets()) {
            for (GStdObject* child : set->GetChildren()) {
                auto* column = dynamic_cast<GColumn*>(child);
                if (column != nullptr && (!typedOnly || !column->HasDataSource()))
                    columns.push_back(column);
            }
        }
        return columns;
    }
    std::vector<GCalcColumnSource*> CalculatedColumnSources() const
    {
        std::vector<GCalcColumnSource*> sources;
        for (GStdObject* child : Brain()->GetSourceServer()->GetChildren()) {
            auto* source = dynamic_cast<GCalcColumnSource*>(child);
            if (source != nullptr && source->GetFilterMode() == GDataFilterSource::kWholePipes)
                sources.push_back(source);
        }
        return sources;
    }

    // ---- The commands: each answers what it did, for the report ----

    // A text typed into a cell of a column typed by hand; `huge` adds a number too far from
    // the others for a histogram to count in bins of ordinary size.
    std::string Type(bool huge = false)
    {
        const std::vector<GColumn*> columns = Columns(true);
        if (columns.empty())
            return "type: no column";
        GColumn* column = PickFrom(columns);
        const int row = Pick(column->GetCellCount() + 1);
        static const std::vector<std::string> kTexts = {"4.5", "-2", "0", "17", "1e3", "note", ""};
        static const std::vector<std::string> kWithHuge = {"4.5", "-2",   "0", "17",
                                                           "1e3", "note", "",  "6.02e23"};
        const std::string text = PickFrom(huge ? kWithHuge : kTexts);
        m_bHugeTyped = m_bHugeTyped || text == kWithHuge.back();
        // The step a table's cell edit takes, as a whole snapshot: the record of one cell
        // needs a table's current cell.
        if (!Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, true, true, true, true))
            return "type: refused";
        column->SetCellFromText(row, text);
        column->Broadcast(GDataMsg::kDataObjectChangedData, column);
        return "type '" + text + "' in " + column->GetQualifiedName() + " row " +
               std::to_string(row);
    }

    // A data set of the walk, one time in `oneInSets`, else a column: its reference and name;
    // false when the walk holds no column to pick.
    bool PickSetOrColumn(int oneInSets, GStdObject** picked, std::string* what)
    {
        if (Pick(oneInSets) == 0) {
            const std::vector<GDataSet*> sets = NormalSets();
            GDataSet* set = PickFrom(sets);
            *picked = set;
            *what = set->GetName();
            return true;
        }
        const std::vector<GColumn*> columns = Columns(false);
        if (columns.empty())
            return false;
        GColumn* column = PickFrom(columns);
        *picked = column;
        *what = column->GetQualifiedName();
        return true;
    }

    std::string Paste()
    {
        GStdObject* picked = nullptr;
        std::string what;
        if (!PickSetOrColumn(3, &picked, &what))
            return "paste: no column";
        std::vector<GObjectRef> selection{picked->GetTypeAndID()};
        World()->Message(GDataMsg::kDataBrowserCopy, &selection);
        World()->Message(GDataMsg::kDataBrowserPaste, nullptr);
        return "copy and paste " + what;
    }

    std::string Delete()
    {
        GStdObject* picked = nullptr;
        std::string what;
        if (!PickSetOrColumn(4, &picked, &what))
            return "delete: no column";
        std::vector<int32_t> ids{picked->GetID()};
        AgreeToDeleteWhatGoesWith(ids);
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        return "delete " + what;
    }

    // An expression over one or two columns of the set (of every set given, the names they
    // share); the command's number keeps it apart from every other expression of the walk.
    std::string ExpressionOver(GDataSet* set, const GDataSet* other = nullptr)
    {
        std::vector<std::string> names = set->GetColumnNames();
        if (other != nullptr) {
            const std::vector<std::string> otherNames = other->GetColumnNames();
            std::erase_if(names, [&otherNames](const std::string& name) {
                return std::find(otherNames.begin(), otherNames.end(), name) == otherNames.end();
            });
        }
        if (names.empty())
            return std::string();
        const std::string first = PickFrom(names);
        const std::string second = PickFrom(names);
        return "\"" + first + "\"*" + std::to_string(m_nCommand + 2) + "+\"" + second + "\"";
    }

    // The dialog: the expression, checked as the dialog's OK checks it; Cancel when refused.
    // A new column is made in the data sets given.
    void AnswerDefinition(const std::string& expression, std::vector<int32_t> dataSetIDs,
                          bool named)
    {
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCalculatedColumn = [this, expression, dataSetIDs,
                                            named](GCalcColumnDialogData& record) {
            record.m_Definition.m_Expression = expression;
            if (named) {
                record.m_Definition.m_Name = "W" + std::to_string(m_nCommand);
                record.m_Definition.m_ShortName = "W" + std::to_string(m_nCommand);
                record.m_Definition.m_DataSetChoice.m_DataSetIDs = dataSetIDs;
            }
            m_Dialogs.m_bAccept =
                GCalcColumnSource::ValidateDialogDefinition(record) == GCalcColumnSource::kAccepted;
        };
    }

    std::string Define()
    {
        const std::vector<GDataSet*> sets = NormalSets();
        GDataSet* set = PickFrom(sets);
        const std::string expression = ExpressionOver(set);
        if (expression.empty())
            return "define: no column in " + set->GetName();
        AnswerDefinition(expression, {set->GetID()}, true);
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        return "define " + expression + " in " + set->GetName() +
               (m_Dialogs.m_bAccept ? "" : " (refused)");
    }

    // A calculated column over two data sets, of the names they share.
    std::string DefineOverTwo()
    {
        const std::vector<GDataSet*> sets = NormalSets();
        if (sets.size() < 2)
            return "define over two: one data set";
        const int firstAt = Pick(static_cast<int>(sets.size()));
        const int secondAt =
            (firstAt + 1 + Pick(static_cast<int>(sets.size()) - 1)) % static_cast<int>(sets.size());
        GDataSet* first = sets[static_cast<std::size_t>(firstAt)];
        GDataSet* second = sets[static_cast<std::size_t>(secondAt)];
        const std::string expression = ExpressionOver(first, second);
        if (expression.empty())
            return "define over two: no name in " + first->GetName() + " and " + second->GetName();
        AnswerDefinition(expression, {first->GetID(), second->GetID()}, true);
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        return "define " + expression + " in " + first->GetName() + " and " + second->GetName() +
               (m_Dialogs.m_bAccept ? "" : " (refused)");
    }

    // A column or a data set renamed as the data browser renames it, often to a name another
    // data set holds.
    std::string Rename()
    {
        GStdObject* picked = nullptr;
        std::string what;
        if (!PickSetOrColumn(5, &picked, &what))
            return "rename: no column";
        static const std::vector<std::string> kColumnNames = {"Height", "Time", "H1", "A", "T2"};
        static const std::vector<std::string> kSetNames = {"Run 1", "Run 2", "Run 3"};
        const std::string name =
            PickFrom(dynamic_cast<GDataSet*>(picked) != nullptr ? kSetNames : kColumnNames);
        const bool renamed = World()->ChangeObjectName(name, picked);
        return "rename " + what + " to " + name + (renamed ? "" : " (refused)");
    }

    // The histogram and FFT graphs of the first page (an FFT graph being a histogram graph).
    std::vector<GUIGraphHistogram*> HistogramGraphs(bool fft) const
    {
        std::vector<GUIGraphHistogram*> graphs;
        for (GUIObject* object : Brain()->GetCurrentPage()->GetObjectsVector()) {
            auto* graph = dynamic_cast<GUIGraphHistogram*>(object);
            if (graph != nullptr && (dynamic_cast<GUIGraphFFT*>(object) != nullptr) == fft)
                graphs.push_back(graph);
        }
        return graphs;
    }

    void SelectOnly(GUIObject* object)
    {
        Brain()->GetCurrentPage()->SelectAllObjects(false);
        object->SetSelected(true);
    }

    // A histogram's bins changed in its options, and one time in three the column it counts;
    // the options are checked as the dialog's OK checks them, and cancelled when refused.
    std::string Bins()
    {
        const std::vector<GUIGraphHistogram*> graphs = HistogramGraphs(false);
        if (graphs.empty())
            return "bins: no histogram";
        GUIGraphHistogram* graph = PickFrom(graphs);
        static const std::vector<double> kSizes = {0.1, 0.5, 1.0, 2.0, 1e-05};
        const double size = PickFrom(kSizes);
        const std::vector<GColumn*> columns = Columns(false);
        const int32_t input = Pick(3) == 0 && !columns.empty() ? PickFrom(columns)->GetID() : 0;
        auto edit = [size, input](GHistogramGraphOptions& options) {
            options.bin.binSize = size;
            if (input != 0) {
                options.counts.columnsSet = true;
                options.counts.columns = {input};
            }
        };
        std::string what = "bins of " + graph->GetTitle() + " " + std::to_string(size);
        if (input != 0)
            what += " counting " + World()->GetColumnName(input);
        GHistogramGraphOptions checked = graph->GetOptions();
        edit(checked);
        if (GUIGraphHistogram::ValidateOptions(checked) != 3)
            return what + " (refused)";
        SelectOnly(graph);
        m_Dialogs.m_EditHistogramOptions = edit;
        SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
        return what;
    }

    // What an FFT graph reads: one column, chosen in its options.
    std::string Spectrum()
    {
        const std::vector<GUIGraphHistogram*> graphs = HistogramGraphs(true);
        const std::vector<GColumn*> columns = Columns(false);
        if (graphs.empty() || columns.empty())
            return "spectrum: no FFT graph or no column";
        GUIGraphHistogram* graph = PickFrom(graphs);
        GColumn* column = PickFrom(columns);
        SelectOnly(graph);
        const int32_t input = column->GetID();
        m_Dialogs.m_EditFFTGraph = [input](GFFTGraphOptions& options) {
            options.dataColumnIDsSet = true;
            options.dataColumnIDs = {input};
        };
        SendMessageToBrain(GGraphMsg::kOnGraphFFTOptions, nullptr);
        return "spectrum of " + column->GetQualifiedName();
    }

    std::string Redefine()
    {
        const std::vector<GCalcColumnSource*> sources = CalculatedColumnSources();
        std::vector<int32_t> outputs;
        for (GCalcColumnSource* source : sources) {
            const std::vector<int> ids = source->GetAllOutputIDs();
            outputs.insert(outputs.end(), ids.begin(), ids.end());
        }
        if (outputs.empty())
            return "redefine: no calculated column";
        const int32_t output = PickFrom(outputs);
        GDataSet* set = World()->GetDataSetOfObject(output);
        if (set == nullptr)
            return "redefine: a calculated column in no data set";
        const std::string expression = ExpressionOver(set);
        AnswerDefinition(expression, {set->GetID()}, false);
        std::vector<int32_t> one{output};
        World()->Message(GDataMsg::kEditColumns, &one);
        return "redefine " + World()->GetColumnName(output) + " as " + expression +
               (m_Dialogs.m_bAccept ? "" : " (refused)");
    }

    std::string Sort()
    {
        const std::vector<GDataSet*> sets = NormalSets();
        GDataSet* set = PickFrom(sets);
        const std::vector<std::string> names = set->GetColumnNames();
        if (names.empty())
            return "sort: no column in " + set->GetName();
        const std::string by = PickFrom(names);
        const bool ascending = Pick(2) == 0;
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditSortOptions = [by, ascending](GSortDataSetOptions& options) {
            options.m_ChosenColumn = by;
            options.m_bAscending = ascending;
        };
        int32_t id = set->GetID();
        World()->Message(GDataMsg::kSortDataSet, &id);
        return "sort " + set->GetName() + " by " + by;
    }

    // The next command of the walk, run; answers what it did, or "undo" or "redo" for those.
    virtual std::string RunChosenCommand() = 0;

    // Runs one random command; undo and redo are checked against what they must give back.
    // No command makes the program refuse what it wrote itself.
    std::string RunCommand()
    {
        const int undoSteps = GetUndoStackSize();
        const HeldDocument before = Held();
        const std::size_t boxesBefore = m_Fakes.m_Boxes.ShownTexts().size();
        std::string what = RunChosenCommand();
        const std::vector<std::string>& boxes = m_Fakes.m_Boxes.ShownTexts();
        for (std::size_t k = boxesBefore; k < boxes.size(); ++k) {
            EXPECT_EQ(boxes[k].find("damaged"), std::string::npos)
                << boxes[k] << "\nat " << what << " after:\n"
                << m_Commands;
        }
        if (what == "undo" || what == "redo")
            return what + " " + CheckUndoOrRedo(what == "undo");
        DeliverPosted();
        if (GetUndoStackSize() == undoSteps + 1) {
            m_Undone.clear();
            m_Done.push_back(UndoneStep{before, Held(), what});
        } else if (GetUndoStackSize() != undoSteps) {
            // A command of more than one step: what lies between them is not known here.
            m_Done.clear();
            m_Undone.clear();
        }
        return what;
    }

    // Undo and Redo as the Edit menu sends them; answer "undo" or "redo" when there was one,
    // for RunCommand to check.
    std::string Undo()
    {
        if (GetUndoStackSize() == 0)
            return "undo: nothing";
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        return "undo";
    }

    std::string Redo()
    {
        if (GetRedoStackSize() == 0)
            return "redo: nothing";
        SendMessageToBrain(GUndoMsg::kRedo, nullptr);
        return "redo";
    }

    // After an undo (or a redo) that was sent: the document as before the command it undid (as
    // after the command it redid), once the program has done what it posted. Answers the
    // command, when known.
    std::string CheckUndoOrRedo(bool undo)
    {
        DeliverPosted();
        std::vector<UndoneStep>& from = undo ? m_Done : m_Undone;
        std::vector<UndoneStep>& to = undo ? m_Undone : m_Done;
        if (from.empty())
            return std::string();
        const UndoneStep step = from.back();
        from.pop_back();
        const std::string difference = FirstDifference(undo ? step.before : step.after, Held());
        if (!difference.empty()) {
            Finding(std::string(undo ? "undo of " : "redo of ") + step.command + ": " + difference +
                    "\nafter:\n" + m_Commands);
            // What the steps recorded no longer tells what Undo must give back.
            m_Done.clear();
            m_Undone.clear();
            return step.command;
        }
        to.push_back(step);
        if (undo)
            ++m_nUndoChecks;
        return step.command;
    }

    // The line of the file that a message names ("from line N"), for the report.
    static std::string LineNamedIn(const std::string& message, const std::string& file)
    {
        const std::string from = "from line ";
        const std::size_t at = message.find(from);
        if (at == std::string::npos)
            return std::string();
        const int named = std::atoi(message.c_str() + at + from.size());
        std::istringstream lines(file);
        std::string line;
        for (int k = 1; k <= named && std::getline(lines, line); ++k) {}
        return "line " + std::to_string(named) + ": " + line;
    }

    // Runs the commands, saving after each; then opens each saved document, which must open
    // without a word and hold what was held when it was saved.
    void Walk(int commands)
    {
        std::vector<SavedOnWalk> saved;
        for (m_nCommand = 0; m_nCommand < commands; ++m_nCommand) {
            m_Commands += std::to_string(m_nCommand) + ": " + RunCommand() + "\n";
            // The first command that fails tells what went wrong; the later ones follow from it.
            if (HasFailure())
                break;
            saved.push_back(SaveOnWalk());
        }
        // The walk undid what it had seen done.
        EXPECT_TRUE(HasFailure() || m_nUndoChecks > 0) << m_Commands;
        // Opening a document empties the undo history: the saved files are opened after the
        // walk.
        // A walk stopped by a failure stopped before its save: its changes are let go, as
        // Don't Save lets them go, so that Open does not ask about them.
        Brain()->GetDocument()->SetDirty(false);
        bool reopenedDifferent = false;
        for (const SavedOnWalk& each : saved) {
            std::string shown;
            if (!Open(each.file, &shown)) {
                ADD_FAILURE() << "not opened: " << shown << "\n"
                              << LineNamedIn(shown, each.file) << "\nafter:\n"
                              << each.commands;
                break;
            }
            // A histogram that counts a huge number in bins of ordinary size is not calculated,
            // and Open says so as the command did; it opens nonetheless.
            if (m_bHugeTyped && shown == LoadResourceString(GStringID::kTooManyBins))
                shown.clear();
            EXPECT_EQ(shown, "") << "after:\n" << each.commands;
            const std::string difference = FirstDifference(each.held, Held());
            // A walk that only looks reports the first file that reopens as another thing, and
            // goes on to see that the later ones open.
            if (!difference.empty() && !reopenedDifferent)
                Finding("reopened: " + difference + "\nafter:\n" + each.commands);
            reopenedDifferent = reopenedDifferent || !difference.empty();
            // The first file that fails tells what went wrong; the later ones follow from it.
            if (!shown.empty() || (m_bStrict && !difference.empty()))
                break;
        }
        ReportFindings();
    }

    // Saves as the walk goes: the document held is the one saved, after whatever the save had
    // to mend for the file to open (which it tells, and which is a finding of the walk).
    SavedOnWalk SaveOnWalk()
    {
        const int steps = GetUndoStackSize();
        const std::size_t boxesBefore = m_Fakes.m_Boxes.ShownTexts().size();
        const std::string file = Save();
        const std::vector<std::string>& boxes = m_Fakes.m_Boxes.ShownTexts();
        for (std::size_t k = boxesBefore; k < boxes.size(); ++k)
            Finding("save: " + boxes[k] + "\nafter:\n" + m_Commands);
        // A mend is a step of its own, between the command and the next.
        if (GetUndoStackSize() != steps) {
            m_Done.clear();
            m_Undone.clear();
        }
        return SavedOnWalk{file, Held(), m_Commands};
    }

    // What the walk found that a command, its undo or a save should not have done: a failure
    // of the test, or, in a walk that only looks, a note in its report.
    void Finding(const std::string& what)
    {
        if (m_bStrict)
            ADD_FAILURE() << what;
        else
            m_Findings.push_back(what);
    }

    void ReportFindings()
    {
        if (m_Findings.empty())
            return;
        std::string all;
        for (const std::string& each : m_Findings)
            all += each.substr(0, each.find('\n')) + "\n";
        RecordProperty("findings", all);
        std::cout << "walk findings (" << m_Findings.size() << "):\n" << all;
    }

    FakeClipboard m_Clipboard;
    std::mt19937 m_Random;
    // Whether what the walk finds fails the test; otherwise it is reported.
    bool m_bStrict = true;
    std::vector<std::string> m_Findings;
    int m_nCommand = 0;
    int m_nUndoChecks = 0;      // undo steps compared with the document before their command
    bool m_bHugeTyped = false;  // a number too far from the others for bins was typed
    std::string m_Commands;
    std::vector<UndoneStep> m_Done;
    std::vector<UndoneStep> m_Undone;
};

// The walk over data sets of different columns: typing, pasting, deleting, calculated columns
// over one data set, sorting.
class GDocumentCommandWalkTest : public CommandWalkFixture,
                                 public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        CommandWalkFixture::SetUp();
        SetUpWalk(GetParam(), {{"A", {3.0, 1.0, 4.0, 1.0, 5.0}}, {"B", {2.0, 7.0, 1.0, 8.0}}});
    }
    std::string RunChosenCommand() override
    {
        switch (Pick(12)) {
        case 0:
        case 1: return Type();
        case 2:
        case 3: return Paste();
        case 4:
        case 5: return Delete();
        case 6: return Define();
        case 7: return Redefine();
        case 8: return Sort();
        case 9:
        case 10: return Undo();
        default: return Redo();
        }
    }
};

TEST_P(GDocumentCommandWalkTest, EverySavedDocumentOpensAsHeldAndUndoGivesBackWhatWasThere)
{
    Walk(50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GDocumentCommandWalkTest, ::testing::Values(1u, 2u, 3u, 4u));

// The walk over two runs of the same columns: calculated columns over both, renames of what
// they read and of what they fill, deletes of either side, copies of one run pasted, the
// histogram's bins and what the histogram and the FFT read, changed and deleted.
class GDocumentTwoRunCommandWalkTest : public CommandWalkFixture,
                                       public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        CommandWalkFixture::SetUp();
        SetUpWalk(GetParam(), {{"Time", {0.0, 1.0, 2.0, 3.0, 4.0}},
                               {"Height", {3.0, 1.0, 4.0, 1.0, 5.0}},
                               {"A", {2.0, 7.0, 1.0, 8.0}}});
    }
    std::string RunChosenCommand() override
    {
        switch (Pick(18)) {
        case 0: return Type(true);
        case 1:
        case 2: return Paste();
        case 3:
        case 4: return Delete();
        case 5: return Define();
        case 6:
        case 7: return DefineOverTwo();
        case 8: return Redefine();
        case 9:
        case 10: return Rename();
        case 11: return Bins();
        case 12: return Spectrum();
        case 13:
        case 14:
        case 15: return Undo();
        case 16: return Redo();
        default: return Sort();
        }
    }
};

TEST_P(GDocumentTwoRunCommandWalkTest, EverySavedDocumentOpensAsHeldAndUndoGivesBackWhatWasThere)
{
    Walk(40);
}

// Seeds whose walks once saved documents that Open refused or that opened holding another
// thing, refused the program's own copy, or gave back another document on Undo.
INSTANTIATE_TEST_SUITE_P(Seeds, GDocumentTwoRunCommandWalkTest,
                         ::testing::Values(1u, 2u, 4u, 6u, 8u));
// More seeds, too long for every run: --gtest_also_run_disabled_tests runs them.
INSTANTIATE_TEST_SUITE_P(DISABLED_LongWalks, GDocumentTwoRunCommandWalkTest,
                         ::testing::Range(11u, 61u));

// The walk over both pages of the document: the page shown changes between commands, the data
// browser deletes whatever page is shown, the page shown is deleted (and often undeleted), new graphs of every kind and new fits are made on the
// page shown and often undone at once. Every document saved on the way opens again. What the
// walk finds besides (an Undo that does not give back the document, a save that had to drop
// objects naming deleted data, a file that reopens holding another thing) is reported; the
// strict walk fails on it.
class GDocumentPageWalkTest : public CommandWalkFixture,
                              public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        CommandWalkFixture::SetUp();
        SetUpWalk(GetParam(),
                  {{"Time", {0.0, 1.0, 2.0, 3.0, 4.0}}, {"Height", {3.0, 1.0, 4.0, 1.0, 5.0}}});
    }

    int CurrentPageNumber() const
    {
        GDocument* document = Brain()->GetDocument();
        return document->GetPageNumber(Brain()->GetCurrentPage()->GetID());
    }

    std::string SwitchPage()
    {
        const bool next = Pick(2) == 0;
        SendMessageToBrain(next ? GPageMsg::kNextPage : GPageMsg::kPreviousPage, nullptr);
        return std::string(next ? "next" : "previous") + " page: page " +
               std::to_string(CurrentPageNumber());
    }

    // Delete Page as the Page menu sends it, of the page shown (refused on the last page);
    // undone next, one time in two. A page made by Create New Page, empty, stands in for one
    // deleted and kept deleted, so that the walk keeps pages to switch between.
    std::string DeletePage()
    {
        GDocument* document = Brain()->GetDocument();
        if (document->GetNumPages() < 2) {
            m_Dialogs.m_bAccept = true;
            SendMessageToBrain(GPageMsg::kCreateNewPage, nullptr);
            return "create new page: page " + std::to_string(CurrentPageNumber());
        }
        const int shown = CurrentPageNumber();
        SendMessageToBrain(GPageMsg::kDeletePage, nullptr);
        m_bUndoNext = Pick(2) == 0;
        return "delete page " + std::to_string(shown);
    }

    // A new graph of a kind the Insert menu makes, on the page shown; undone next, one time in
    // two.
    std::string NewGraph()
    {
        static const std::vector<std::pair<int32_t, const char*>> kKinds = {
            {GGraphMsg::kNewGraphCartesian, "cartesian"},
            {GGraphMsg::kNewGraphHistogram, "histogram"},
            {GGraphMsg::kNewGraphFFT, "FFT"}};
        const auto [command, name] = PickFrom(kKinds);
        SendMessageToBrain(command, nullptr);
        m_bUndoNext = Pick(2) == 0;
        return std::string("new ") + name + " graph on page " + std::to_string(CurrentPageNumber());
    }

    std::vector<GUIGraphCartesian*> CartesianGraphs() const
    {
        std::vector<GUIGraphCartesian*> graphs;
        for (GUIObject* object : Brain()->GetCurrentPage()->GetObjectsVector()) {
            if (auto* graph = dynamic_cast<GUIGraphCartesian*>(object))
                graphs.push_back(graph);
        }
        return graphs;
    }

    // A linear fit, a curve fit, an integral or statistics on a cartesian graph of the page
    // shown, as the Analyze menu makes them with the graph selected; a fit is undone next, one
    // time in two.
    std::string Analyze()
    {
        const std::vector<GUIGraphCartesian*> graphs = CartesianGraphs();
        if (graphs.empty())
            return "analyze: no cartesian graph on page " + std::to_string(CurrentPageNumber());
        GUIGraphCartesian* graph = PickFrom(graphs);
        SelectOnly(graph);
        static const std::vector<std::pair<int32_t, const char*>> kTools = {
            {GGraphMsg::kNewLinearFit, "linear fit"},
            {GGraphMsg::kNewCurveFit, "curve fit"},
            {GGraphMsg::kNewIntegral, "integral"},
            {GGraphMsg::kNewStatistics, "statistics"}};
        const auto [command, name] = PickFrom(kTools);
        m_Dialogs.m_bAccept = true;
        m_Dialogs.m_EditCurveFit = FitStraightLineInCurveFitDialog;
        SendMessageToBrain(command, nullptr);
        if (command == GGraphMsg::kNewLinearFit || command == GGraphMsg::kNewCurveFit)
            m_bUndoNext = Pick(2) == 0;
        return std::string(name) + " on page " + std::to_string(CurrentPageNumber());
    }

    std::string RunChosenCommand() override
    {
        if (m_bUndoNext) {
            m_bUndoNext = false;
            return Undo();
        }
        switch (Pick(17)) {
        case 0: return Type();
        case 1: return Paste();
        case 2:
        case 3: return Delete();
        case 4: return Define();
        case 5:
        case 6: return SwitchPage();
        case 7:
        case 8: return NewGraph();
        case 9:
        case 10: return Analyze();
        case 11:
        case 12: return Undo();
        case 13: return Redo();
        case 14: return Rename();
        case 15: return Sort();
        default: return DeletePage();
        }
    }

    bool m_bUndoNext = false;  // the next command is Undo
};

TEST_P(GDocumentPageWalkTest, EverySavedDocumentOpens)
{
    m_bStrict = false;
    Walk(40);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GDocumentPageWalkTest, ::testing::Values(1u, 2u, 3u, 4u));

// Also every Undo gives back the document, every save writes it without dropping anything and
// every file reopens holding what was saved.
class GDocumentStrictPageWalkTest : public GDocumentPageWalkTest {};

TEST_P(GDocumentStrictPageWalkTest, EveryUndoGivesBackTheDocumentAndNoSaveDropsAnything)
{
    Walk(40);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GDocumentStrictPageWalkTest, ::testing::Values(1u, 2u, 3u, 4u));
// More seeds, too long for every run: --gtest_also_run_disabled_tests runs them.
INSTANTIATE_TEST_SUITE_P(DISABLED_LongWalks, GDocumentStrictPageWalkTest,
                         ::testing::Range(5u, 24u));

}  // namespace
