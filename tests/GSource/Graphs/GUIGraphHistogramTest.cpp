/*
 * Follows a histogram graph through creation, colours, binning, gaining and losing input columns,
 * undo, and writing and reading. The graph's source computes an expression over the input columns
 * and fills an output set, where each trace pairs a bins column with a counts column. The tests
 * therefore check the graph through those columns, the expression, and the number of sets and
 * sources that exist. A recount after changed data is posted, so DeliverPosted has to run before
 * the new counts are read. Reading is tested on a saved and reopened document and on bare graphs
 * fed with text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/HistogramGraphFixture.h"

namespace {

using Doubles = std::vector<double>;

class GUIGraphHistogramTest : public HistogramGraphFixture {
protected:
    // Falls back to a fixed text when the ID leads to no calculated source, so a missing source
    // shows as a failed comparison and not as a crash.
    std::string ExpressionOf(const GUIGraphHistogram* graph) const
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GetSourceObjectPtr(graph->GetSourceID()));
        return source != nullptr ? source->GetExpression() : "<no source>";
    }
    GColumn* CountsColumn(const GUIGraphHistogram* graph, std::size_t k) const
    {
        return dynamic_cast<GColumn*>(GetDataObjectPtr(graph->GetTraces().at(k).m_nTraceObjectID));
    }
    static std::vector<GObjectRef> RefsOf(const std::vector<GStdObject*>& objects)
    {
        std::vector<GObjectRef> refs;
        for (GStdObject* object : objects)
            refs.push_back(GObjectRef{object->GetType(), object->GetID()});
        return refs;
    }
    // Deletes by selecting the graph alone and sending the edit command, so that undo and redo can
    // be tested on the deletion. The caller should not use the pointer afterwards.
    void DeleteFromPage(GUIGraphHistogram* graph)
    {
        GPage* page = Brain()->GetCurrentPage();
        page->SelectAllObjects(false);
        graph->SetSelected(true);
        SendMessageToBrain(GCoreMsg::kEditDelete, nullptr);
    }
};

}  // namespace

TEST_F(GUIGraphHistogramTest, ANewGraphCountsTheOnlyNumericColumnInItsColour)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* x = m_Build.Column(run, "X", {1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 7.0});
    x->SetColor(GRGBColor{0xFFFF, 0, 0});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitle(), "Histogram 1");
    EXPECT_EQ(ExpressionOf(graph), "histogram(1, 0.5, \"_histogram_column_\")");
    // Bins are listed without gaps from the first filled one to the last. The value 7 gives (7 -
    // 0.5) / 1 = 6.5, rounded down to bin 6 with the edge 6.5, and the empty bins at 3.5, 4.5 and
    // 5.5 appear with count 0.
    EXPECT_EQ(Bins(graph), (Doubles{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
    EXPECT_EQ(Counts(graph), (Doubles{1, 2, 3, 0, 0, 0, 1}));
    EXPECT_EQ(CountsColumn(graph, 0)->GetColor(), x->GetColor());
    GDataSet* output = World()->GetDataSet(graph->GetOutputDataSetID());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->IsHistogram());
    EXPECT_EQ(output->GetName(), "Histogram 1");

    // A later colour change recolours the bars.
    x->SetColor(GRGBColor{0, 0, 0xFFFF});
    // The new colour is followed by the message that announces it; the bars are recoloured on that
    // message, at once and without a posted request.
    x->Broadcast(GDataMsg::kColumnAttributesChanged, x);
    EXPECT_EQ(CountsColumn(graph, 0)->GetColor(), (GRGBColor{0, 0, 0xFFFF}));

    // Changed data is counted again once the posted request is delivered.
    x->SetValue(6, 1.0);
    x->Broadcast(GDataMsg::kDataObjectChangedData, x);
    DeliverPosted();
    EXPECT_EQ(Counts(graph), (Doubles{2, 2, 3}));
}

// With two numeric columns the graph makes no choice between them. It still gets a source, but has
// no traces and no base column until columns are added.
TEST_F(GUIGraphHistogramTest, RunsWithSeveralNumericColumnsGiveAnEmptyGraph)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "T", {1.0, 2.0});
    m_Build.Column(run, "X", {3.0, 4.0});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_NE(graph->GetSourceID(), 0);
    EXPECT_TRUE(graph->GetTraces().empty());
    EXPECT_EQ(graph->GetBaseColumnID(), 0);
}

// Two graphs mean two output sets and two sources; deleting, undoing and redoing must move these
// counts together, or a set or source would be left behind. After the redo only "Histogram 2"
// remains, so the next graph takes the free number 1 and not 3.
TEST_F(GUIGraphHistogramTest, TitlesTakeTheFirstFreeNumberAndADeletedGraphLeavesNothing)
{
    GUIGraphHistogram* first = NewGraph();
    GUIGraphHistogram* second = NewGraph();
    EXPECT_EQ(first->GetTitle(), "Histogram 1");
    EXPECT_EQ(second->GetTitle(), "Histogram 2");
    EXPECT_EQ(CountHistogramSets(), 2);
    EXPECT_EQ(CountSources(), 2);

    DeleteFromPage(first);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetObjects().size(), 1u);
    EXPECT_EQ(CountHistogramSets(), 1);
    EXPECT_EQ(CountSources(), 1);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetObjects().size(), 2u);
    EXPECT_EQ(CountHistogramSets(), 2);
    EXPECT_EQ(CountSources(), 2);
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(CountHistogramSets(), 1);
    EXPECT_EQ(CountSources(), 1);

    GUIGraphHistogram* third = NewGraph();
    EXPECT_EQ(third->GetTitle(), "Histogram 1");
}

TEST_F(GUIGraphHistogramTest, TheExpressionAndTheBinCentres)
{
    GUIGraphHistogram* graph = NewGraph();
    graph->SetBinning(0.25, 0.0);
    EXPECT_EQ(ExpressionOf(graph), "histogram(0.25, 0, \"_histogram_column_\")");
    // Worked by hand: start + floor((x - start) / size) * size + size / 2.
    struct Case {
        double size, start, x, centre;
    };
    // A value on an edge belongs to the bin that starts there: 0.5 gives 0.5 + 0 + 0.5 = 1.0.
    // Below the start the division has to round down and not toward zero: for -1.7, -2.2 becomes
    // -3 and the centre is 0.5 - 3 + 0.5 = -2.0, where cutting it to -2 would give -1.0.
    const Case cases[] = {
        {1.0, 0.5, 2.3, 2.0},   {1.0, 0.5, 0.5, 1.0},    {1.0, 0.5, 0.49, 0.0},
        {1.0, 0.5, -1.7, -2.0}, {0.25, 0.0, 0.3, 0.375}, {2.0, 1.0, 6.99, 6.0},
        {0.5, -0.25, 0.0, 0.0}, {10.0, 0.0, 95.0, 95.0},
    };
    for (const Case& c : cases) {
        graph->SetBinning(c.size, c.start);
        EXPECT_DOUBLE_EQ(graph->SnapToBin(c.x), c.centre) << c.size << " " << c.start << " " << c.x;
    }
}

// The dropped reference is to the whole set, and both of its numeric columns join as one step.
// Each column has bins of its own: A fills two, B with its single 5 just one, and the colours
// follow the columns. A drop that adds nothing returns false.
TEST_F(GUIGraphHistogramTest, DroppingAddsNewColumnsOnlyWithOneUndoStep)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* a = m_Build.Column(run, "A", {1.0, 2.0});
    GColumn* b = m_Build.Column(run, "B", {5.0});
    a->SetColor(GRGBColor{0xFFFF, 0, 0});
    b->SetColor(GRGBColor{0, 0xFFFF, 0});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_TRUE(graph->GetTraces().empty());
    const int32_t steps = GetUndoStackSize();

    std::vector<GObjectRef> refs = RefsOf({run});
    EXPECT_TRUE(graph->Drop(2, &refs, 0, 0));
    EXPECT_EQ(GetUndoStackSize(), steps + 1);
    ASSERT_EQ(graph->GetTraces().size(), 2u);
    EXPECT_EQ(Counts(graph, 0), (Doubles{1, 1}));
    EXPECT_EQ(Counts(graph, 1), (Doubles{1}));
    EXPECT_EQ(CountsColumn(graph, 0)->GetColor(), a->GetColor());
    EXPECT_EQ(CountsColumn(graph, 1)->GetColor(), b->GetColor());

    // Only columns already shown: nothing changes and no step is recorded.
    EXPECT_FALSE(graph->Drop(2, &refs, 0, 0));
    EXPECT_EQ(GetUndoStackSize(), steps + 1);
    EXPECT_EQ(graph->GetTraces().size(), 2u);
    // Another kind of drop is not for histograms.
    EXPECT_FALSE(graph->CanAddColumns(1, &refs));
}

// When B is deleted, C moves from trace 2 to trace 1 and the order of the others stays. One set
// and one source remain, so a rebuilt source must replace the old one and not sit beside it.
TEST_F(GUIGraphHistogramTest, LosingAnInputKeepsTheOthers)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* a = m_Build.Column(run, "A", {1.0});
    GColumn* b = m_Build.Column(run, "B", {2.0, 2.0});
    GColumn* c = m_Build.Column(run, "C", {3.0, 3.0, 3.0});
    GUIGraphHistogram* graph = NewGraph();
    graph->AddColumns({a->GetID(), b->GetID(), c->GetID()});
    ASSERT_EQ(graph->GetTraces().size(), 3u);

    run->DeleteChild(b->GetID());
    EXPECT_EQ(graph->GetInputIDs(), (std::vector<int32_t>{a->GetID(), c->GetID()}));
    ASSERT_EQ(graph->GetTraces().size(), 2u);
    EXPECT_EQ(Counts(graph, 0), (Doubles{1}));
    EXPECT_EQ(Counts(graph, 1), (Doubles{3}));
    EXPECT_EQ(CountHistogramSets(), 1);
    EXPECT_EQ(CountSources(), 1);

    // An object the graph does not use changes nothing.
    const int32_t source = graph->GetSourceID();
    GDataSet* other = m_Build.Set("Other");
    World()->DeleteChild(other->GetID());
    EXPECT_EQ(graph->GetSourceID(), source);
}

// The announcement is sent to the graph directly, with the IDs of the new objects. The same
// message is ignored first and taken once the option is on, so the option alone makes the
// difference.
TEST_F(GUIGraphHistogramTest, NewColumnsJoinWhenAddNewDataIsOn)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "A", {1.0, 2.0});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_EQ(graph->GetTraces().size(), 1u);
    GColumn* later = m_Build.Column(run, "B", {4.0});
    std::vector<int32_t> announced{later->GetID()};
    graph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(graph->GetTraces().size(), 1u);  // AddNewData is off

    graph->SetAddNewData(true);
    graph->Message(GDataMsg::kNewDataObjectsAdded, &announced);
    EXPECT_EQ(graph->GetTraces().size(), 2u);
    // The histogram's own outputs never join.
    std::vector<int32_t> outputs{graph->GetTraces().front().m_nTraceObjectID};
    graph->Message(GDataMsg::kNewDataObjectsAdded, &outputs);
    EXPECT_EQ(graph->GetTraces().size(), 2u);
}

TEST_F(GUIGraphHistogramTest, TheDumpNamesTheSourceSetAndPairs)
{
    m_Build.Column(m_Build.Set("Run"), "A", {1.0});
    GUIGraphHistogram* graph = NewGraph();
    m_Fakes.m_DebugOutput.clear();
    graph->Message(GCoreMsg::kDebugTrace, nullptr);
    const GTracePair pair = graph->GetTraces().at(0);
    const std::string expected =
        "     GraphDataSource: " + std::to_string(graph->GetSourceID()) +
        "\n     DataSetID: " + std::to_string(graph->GetOutputDataSetID()) +
        "\n     Trace/Base ID pairs: " + std::to_string(pair.m_nBaseColumnID) + "/" +
        std::to_string(pair.m_nTraceObjectID) + " \n";
    // The dump may arrive in several pieces, so they are joined before the search; the expected
    // text is looked for inside the whole, as other lines may surround it.
    std::string output;
    for (const std::string& text : m_Fakes.m_DebugOutput)
        output += text;
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

// ---- Saving and reopening ----

TEST_F(GUIGraphHistogramTest, AReopenedGraphKeepsItsSettingsAndItsBinStart)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "X", {0.1, 0.3, 0.35, 0.9});
    GUIGraphHistogram* graph = NewGraph();
    GHistogramGraphOptions options = graph->GetOptions();
    options.bin.binSize = 0.5;
    options.bin.binStart = 0.25;
    // The angle brackets and the ampersand are markup characters in the document, so this label
    // checks that they are escaped and read back.
    options.bin.label = "Length <cm> & more";
    options.bin.labelSet = true;
    options.bin.scaling = kHistogramManual;
    options.bin.minimum = -1.0;
    options.bin.maximum = 2.0;
    options.counts.label = "How often";
    options.counts.labelSet = true;
    options.counts.scaling = kHistogramAutoscale;
    options.counts.stackColumns = true;
    options.graph.addNewData = true;
    options.graph.majorTickStyle = 2;
    graph->SetOptions(options, false);
    // With start 0.25 the value 0.1 lies below the start: (0.1 - 0.25) / 0.5 = -0.3 rounds down to
    // -1, which gives the edge -0.25. Both lists are copied before the save, so that nothing is
    // read through graph after the reopening.
    const Doubles bins = Bins(graph);
    const Doubles counts = Counts(graph);
    EXPECT_EQ(bins, (Doubles{-0.25, 0.25, 0.75}));

    GUIGraphHistogram* read = SaveAndReopen();
    ASSERT_NE(read, nullptr);
    const GHistogramGraphOptions back = read->GetOptions();
    EXPECT_EQ(back.bin.binSize, 0.5);
    EXPECT_EQ(back.bin.binStart, 0.25);
    EXPECT_EQ(back.bin.label, "Length <cm> & more");
    EXPECT_EQ(back.bin.scaling, kHistogramManual);
    EXPECT_EQ(back.bin.minimum, -1.0);
    EXPECT_EQ(back.bin.maximum, 2.0);
    EXPECT_EQ(back.counts.label, "How often");
    EXPECT_EQ(back.counts.scaling, kHistogramAutoscale);
    EXPECT_TRUE(back.counts.stackColumns);
    EXPECT_TRUE(back.graph.addNewData);
    EXPECT_EQ(back.graph.majorTickStyle, 2);
    EXPECT_EQ(Bins(read), bins);
    EXPECT_EQ(Counts(read), counts);
    // The size alone changed: the start stays the user's.
    read->SetBinning(1.0, read->GetBinStart());
    // At size 1 the value 0.1 falls to the edge 0.25 - 1 = -0.75, while 0.3, 0.35 and 0.9 share
    // the bin at 0.25.
    EXPECT_EQ(Bins(read), (Doubles{-0.75, 0.25}));
}

// Bin settings of more than six figures are counted with, and reopened as, the numbers set.
TEST_F(GUIGraphHistogramTest, BinSettingsOfManyFiguresAreCountedAndReopenedAsSet)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "X", {1234567.2, 1234567.4});
    GUIGraphHistogram* graph = NewGraph();
    graph->SetBinning(0.25, 1234567.1);
    // Default stream formatting keeps six figures and would write 1.23457e+06 here, which puts the
    // start nearly three units above the data.
    EXPECT_EQ(ExpressionOf(graph), "histogram(0.25, 1234567.1, \"_histogram_column_\")");
    // Each bin begins where the start says: the start rounded to six figures would move them.
    const Doubles bins = Bins(graph);
    ASSERT_EQ(bins.size(), 2u);
    // 1234567.1 has no exact binary form and the second edge is a sum, so the edges are compared
    // with a tolerance; the start itself must come back exactly.
    EXPECT_NEAR(bins[0], 1234567.1, 1e-6);
    EXPECT_NEAR(bins[1], 1234567.35, 1e-6);

    GUIGraphHistogram* read = SaveAndReopen();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBinStart(), 1234567.1);
    EXPECT_EQ(Bins(read), bins);
}

// ---- Stream elements ----

TEST_F(GUIGraphHistogramTest, AWrittenGraphReadsBackTheSameElements)
{
    m_Build.Column(m_Build.Set("Run"), "X", {1.0, 2.0});
    GUIGraphHistogram* graph = NewGraph();
    GHistogramGraphOptions options = graph->GetOptions();
    options.bin.binSize = 0.125;
    options.bin.label = "Länge <mm> & \"so\"";
    options.bin.labelSet = true;
    options.counts.label = "Anzahl";
    options.counts.labelSet = true;
    options.counts.stackColumns = true;
    options.counts.scaling = kHistogramManual;
    options.counts.minimum = -3;
    options.counts.maximum = 12;
    options.graph.minorTickStyle = 3;
    options.graph.minorTickColor = GRGBColor{0x1234, 0x5678, 0x9ABC};
    graph->SetOptions(options, false);
    const std::string text = WriteDocumentText([&](std::ostream& out) { graph->WriteToXMBL(out); });
    EXPECT_EQ(text.find("<PageGraphHistogram>"), text.find('<')) << text;
    EXPECT_EQ(text.find("BinStart"), std::string::npos) << "the start lives in the source";

    // Built directly and not through NewGraph, so it is a bare object that takes its settings and
    // its source from the text. Both graphs then name the same source, so their written texts can
    // match apart from the ID line.
    GUIGraphHistogram read(GObjectTypeCode::kPageGraphHistogram, Brain()->GetCurrentPage());
    DocumentTextReader reader(text);
    ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPageGraphHistogram);
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetSourceID(), graph->GetSourceID());
    const GHistogramGraphOptions back = read.GetOptions();
    EXPECT_EQ(back.bin.binSize, 0.125);
    EXPECT_EQ(back.bin.label, "Länge <mm> & \"so\"");
    EXPECT_EQ(back.counts.label, "Anzahl");
    EXPECT_TRUE(back.counts.stackColumns);
    EXPECT_EQ(back.counts.minimum, -3);
    EXPECT_EQ(back.counts.maximum, 12);
    EXPECT_EQ(back.graph.minorTickStyle, 3);
    EXPECT_EQ(back.graph.minorTickColor, (GRGBColor{0x1234, 0x5678, 0x9ABC}));
    const std::string again = WriteDocumentText([&](std::ostream& out) { read.WriteToXMBL(out); });
    EXPECT_EQ(WithoutIDLine(again), WithoutIDLine(text));
}

// The bins and counts name their source from the start, as they do once the document has been
// opened again (which links every output to its source), and are written with their cells
// either way: so a save after an open writes what the first save wrote.
TEST_F(GUIGraphHistogramTest, OutputColumnsNameTheirSourceAndAreWrittenWithTheirCells)
{
    m_Build.Column(m_Build.Set("Run"), "X", {1.0, 2.0, 2.0});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_EQ(graph->GetTraces().size(), 1u);
    const GTracePair pair = graph->GetTraces()[0];
    for (int32_t id : {pair.m_nBaseColumnID, pair.m_nTraceObjectID}) {
        auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetDataSourceID(), graph->GetSourceID());
        const std::string text =
            WriteDocumentText([&](std::ostream& out) { column->WriteToXMBL(out); });
        EXPECT_NE(text.find("<ColumnCells>\n"), std::string::npos) << text;
    }
    EXPECT_EQ(Counts(graph), (Doubles{1, 2}));
}

// Every column a histogram fills takes no typing, paste or deletion, for each of its inputs, also
// in a document written while only the first input's bins and counts were read-only: what was
// typed there was saved and then computed over at the next open.
TEST_F(GUIGraphHistogramTest, EveryOutputColumnIsReadOnlyAlsoInDocumentsWrittenBefore)
{
    m_Build.Column(m_Build.Set("Run"), "X", {1.0, 2.0});
    GUIGraphHistogram* graph = NewGraph();
    // The graph already counts X, the one column present at its creation; this second input gives
    // a second pair of output columns to check.
    GColumn* time = m_Build.Column(m_Build.Set("Timing"), "Tim", {3.0, 4.0, 4.5});
    graph->AddColumns({time->GetID()});
    const auto expectOutputsReadOnly = [](const GUIGraphHistogram* shown) {
        ASSERT_EQ(shown->GetTraces().size(), 2u);
        for (const GTracePair& pair : shown->GetTraces()) {
            for (int32_t id : {pair.m_nBaseColumnID, pair.m_nTraceObjectID}) {
                auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
                ASSERT_NE(column, nullptr);
                EXPECT_TRUE(column->IsProtected()) << column->GetName();
            }
        }
    };
    expectOutputsReadOnly(graph);

    GUIGraphHistogram* read = SaveAndReopen([](std::string& text) {
        const std::string locked = "<ColumnProtected>1</ColumnProtected>";
        // Turns each protected mark off in the saved text before it is read back. The search can
        // start from the beginning each time, since a replaced mark no longer matches, and it ends
        // when none is left.
        for (std::size_t at = text.find(locked); at != std::string::npos; at = text.find(locked))
            text.replace(at, locked.size(), "<ColumnProtected>0</ColumnProtected>");
    });
    ASSERT_NE(read, nullptr);
    expectOutputsReadOnly(read);
}

// The bin size is a divisor, so zero, negative or unreadable text must not get through to the
// graph. Each text gets a new graph, so no value carries over, and the text begins after the
// opening tag because ReadFromXMBL expects that tag to be read already.
TEST_F(GUIGraphHistogramTest, ABinSizeThatCannotDivideReadsAsOne)
{
    for (const char* size : {"0", "-2", "abc", "nan", ""}) {
        GUIGraphHistogram read(GObjectTypeCode::kPageGraphHistogram, Brain()->GetCurrentPage());
        DocumentTextReader reader(std::string("<GraphPlotHistogramBinSize>") + size +
                                  "</GraphPlotHistogramBinSize>\n</PageGraphHistogram>\n");
        read.ReadFromXMBL(reader.Reader());
        EXPECT_EQ(read.GetBaseStep(), 1.0) << size;
    }
}

// A bin size so small for the data that the bins would run into the hundreds of thousands is
// refused with the reason: the bars stay as they were, and nothing waits for seconds.
TEST_F(GUIGraphHistogramTest, TooManyBinsAreRefusedWithAMessageAndTheBarsStay)
{
    GDataSet* run = m_Build.Set("Run");
    m_Build.Column(run, "X", {0.0, 2.0, 9.5});
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    const Doubles bins = Bins(graph);
    const Doubles counts = Counts(graph);
    ASSERT_FALSE(counts.empty());

    m_Fakes.m_Boxes.AnswerAnyWithOK();
    // 475 000 bins. (At 1e-5 the definition's own probe over 0 and 1, whose 1 lies on the edge
    // of bin 100 000, would need 100 001 bins and be refused with the same message first.)
    graph->SetBinning(2e-5, 0.0);
    // Posted work runs first, so the exact list below also shows that the refusal is reported once
    // and not again.
    DeliverPosted();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"A histogram with this bin size would have more than "
                                       "100000 bins and is not calculated.  Choose a larger bin "
                                       "size."});
    EXPECT_EQ(Bins(graph), bins);
    EXPECT_EQ(Counts(graph), counts);

    m_Fakes.m_Boxes.Forget();
    graph->SetBinning(1e-4, 0.0);  // 95 000 bins: within the limit
    DeliverPosted();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{});
    // 9.5 / 1e-4 is 95000, so the last value lies at about bin 95000. The bounds are loose because
    // rounding in the division can move it by a bin.
    EXPECT_GT(Counts(graph).size(), 90000u);
    EXPECT_LE(Counts(graph).size(), 100000u);
}
