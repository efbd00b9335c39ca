// A histogram whose input column went: the settings it keeps are ones its computation accepts,
// so that what is saved opens, and a file that holds bins it cannot count is named at the
// histogram's own line without another column paying for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/HistogramGraphFixture.h"

namespace {

const std::string kTooManyBins =
    "A histogram with this bin size would have more than 100000 bins and is not calculated.  "
    "Choose a larger bin size.";

class GUIGraphHistogramWithoutInputTest : public HistogramGraphFixture {
protected:
    // Run: Time and Height, a calculated column that reads Height twice, and a histogram of
    // Time whose Time is then deleted through the data world.
    GUIGraphHistogram* GraphThatLostItsInput()
    {
        m_pRun = m_Build.Set("Run");
        m_Build.Column(m_pRun, "Time", {0.0, 1.0, 2.0});
        m_Build.Column(m_pRun, "Height", {3.0, 4.0, 5.0});
        Define("Square", "\"Height\"*\"Height\"");
        GUIGraphHistogram* graph = NewGraph();
        if (graph == nullptr)
            return nullptr;
        graph->AddColumns({m_pRun->FindColumnByName("Time")->GetID()});
        std::vector<int32_t> ids{m_pRun->FindColumnByName("Time")->GetID()};
        AgreeToDeleteWhatGoesWith(ids);
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
        m_Fakes.m_Boxes.Forget();  // the question the delete asked is not the test's
        return graph;
    }

    void Define(const std::string& name, const std::string& expression)
    {
        DefineCalculatedColumn(m_pRun, name, expression);
    }

    // The histogram options command on the graph alone, with the bin size typed.
    void SetBinSizeByCommand(GUIGraphHistogram* graph, double size)
    {
        GPage* page = Brain()->GetCurrentPage();
        page->SelectAllObjects(false);
        graph->SetSelected(true);
        m_Dialogs.m_EditHistogramOptions = [size](GHistogramGraphOptions& options) {
            options.bin.binSize = size;
        };
        SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
        DeliverPosted();
    }

    GDataSet* m_pRun = nullptr;
};

}  // namespace

TEST_F(GUIGraphHistogramWithoutInputTest, TheOptionsRefuseBinsItsComputationCannotCount)
{
    GUIGraphHistogram* graph = GraphThatLostItsInput();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->GetInputIDs().empty());
    m_Fakes.m_Boxes.AnswerAnyWithOK();

    SetBinSizeByCommand(graph, 1e-5);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kTooManyBins});
    EXPECT_EQ(graph->GetBaseStep(), 1.0);
    EXPECT_EQ(GHistogramGraphOptions(graph->GetOptions()).bin.binSize, 1.0);

    // The sheet's own check refuses it before OK, whether or not the record names columns.
    for (bool columnsSet : {true, false}) {
        m_Fakes.m_Boxes.Forget();
        GHistogramGraphOptions options = graph->GetOptions();
        options.bin.binSize = 1e-5;
        options.counts.columnsSet = columnsSet;
        EXPECT_EQ(GUIGraphHistogram::ValidateOptions(options), 0) << columnsSet;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kTooManyBins});
    }

    m_Fakes.m_Boxes.Forget();
    SetBinSizeByCommand(graph, 0.25);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{});
    EXPECT_EQ(graph->GetBaseStep(), 0.25);
}

// A count refused for its bins queues the engine's error with the message: it is answered
// there, and no definition after it (those of a document opened next) fails for it.
TEST_F(GUIGraphHistogramWithoutInputTest, ARefusedCountFailsNoDefinitionAfterIt)
{
    m_pRun = m_Build.Set("Run");
    GColumn* x = m_Build.Column(m_pRun, "X", {0.0, 2.0, 9.5});
    Define("Square", "\"X\"*\"X\"");
    GUIGraphHistogram* graph = NewGraph();
    ASSERT_NE(graph, nullptr);
    graph->AddColumns({x->GetID()});
    ASSERT_FALSE(graph->GetInputIDs().empty());
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    graph->SetBinning(2e-5, 0.0);  // 475 000 bins over X
    DeliverPosted();
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kTooManyBins});

    m_Fakes.m_Boxes.Forget();
    Define("Cube", "\"X\"*\"X\"*\"X\"");
    EXPECT_NE(m_pRun->FindColumnByName("Cube"), nullptr);
    EXPECT_NE(SaveAndReopen(), nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{});
    GDataSet* run = World()->FindDataSetByName("Run");
    ASSERT_NE(run, nullptr);
    EXPECT_NE(run->FindColumnByName("Cube"), nullptr);
}

// A file whose histogram, without input, holds bins that its source cannot be defined with
// (as written before the options refused them) opens whole, with the reason: the columns
// defined after the histogram open with it.
TEST_F(GUIGraphHistogramWithoutInputTest, AnOpenThatMeetsBinsItCannotCountOpensTheRest)
{
    GUIGraphHistogram* graph = GraphThatLostItsInput();
    ASSERT_NE(graph, nullptr);
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    graph->SetBinning(1e-5, 0.5);
    Define("Cube", "\"Height\"*\"Height\"*\"Height\"");
    m_Fakes.m_Boxes.Forget();
    EXPECT_NE(SaveAndReopen(), nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kTooManyBins});
    GDataSet* run = World()->FindDataSetByName("Run");
    ASSERT_NE(run, nullptr);
    EXPECT_NE(run->FindColumnByName("Cube"), nullptr);
    EXPECT_NE(run->FindColumnByName("Square"), nullptr);
}

namespace {

// Histogram and FFT graphs of Run's Time and Height, for what their columns' commands do.
class HistogramAndFFTColumnsTest : public GUIGraphHistogramWithoutInputTest {
protected:
    void SetUp() override
    {
        GUIGraphHistogramWithoutInputTest::SetUp();
        m_pRun = m_Build.Set("Run");
        m_Build.Column(m_pRun, "Time", {0.0, 0.5, 1.0, 1.5});
        m_Build.Column(m_pRun, "Height", {3.0, 4.0, 2.0, 5.0});
        GPage* page = Brain()->GetCurrentPage();
        for (int32_t command : {GGraphMsg::kNewGraphHistogram, GGraphMsg::kNewGraphFFT}) {
            const int32_t id = page->Message(command, nullptr);
            m_Graphs.push_back(dynamic_cast<GUIGraphHistogram*>(page->FindDescendantByID(id)));
        }
        m_Graphs[0]->AddColumns({Column("Time")->GetID(), Column("Height")->GetID()});
        DeliverPosted();
    }

    GColumn* Column(const std::string& name) const { return m_pRun->FindColumnByName(name); }

    static std::string ExpressionOf(const GUIGraphHistogram* graph)
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GetSourceObjectPtr(graph->GetSourceID()));
        return source != nullptr ? source->GetExpression() : "<no source>";
    }
    std::vector<std::string> Expressions() const
    {
        std::vector<std::string> expressions;
        for (const GUIGraphHistogram* graph : m_Graphs)
            expressions.push_back(ExpressionOf(graph));
        return expressions;
    }

    // The expressions of a document text, in order.
    static std::vector<std::string> ExpressionsIn(const std::string& text)
    {
        const std::string begin = "<CalcExpression>";
        std::vector<std::string> expressions;
        for (std::size_t at = text.find(begin); at != std::string::npos;
             at = text.find(begin, at)) {
            at += begin.size();
            expressions.push_back(text.substr(at, text.find("</CalcExpression>", at) - at));
        }
        return expressions;
    }

    // Column Options on one column, giving it the name.
    void Rename(GColumn* column, const std::string& name)
    {
        m_Dialogs.m_EditManualColumn = [name](GManualColumnDialogData& record) {
            record.m_Definition.m_Name = name;
        };
        int32_t id = column->GetID();
        SendMessageToBrain(GDataMsg::kEditColumn, &id);
        DeliverPosted();
    }

    std::vector<GUIGraphHistogram*> m_Graphs;
};

}  // namespace

// The placeholders of a histogram's or FFT's expression stand for whichever columns the graph
// gives: a new name of an input leaves the expression as the graph wrote it, so what is held is
// what a reopened document holds, and undoing a later command changes none of it.
TEST_F(HistogramAndFFTColumnsTest, RenamingAnInputKeepsTheGraphsExpressions)
{
    const std::vector<std::string> written = Expressions();
    ASSERT_EQ(written[0], "histogram(1, 0.5, \"_histogram_column_\")");
    ASSERT_EQ(written[1], "FFT(\"_FFT_column_base_\", \"_FFT_column_data_\")");
    ASSERT_FALSE(m_Graphs[1]->GetInputIDs().empty());

    Rename(Column("Time"), "Clock");
    Rename(Column("Height"), "Stature");
    ASSERT_NE(Column("Stature"), nullptr);
    EXPECT_EQ(Expressions(), written);

    const std::string held =
        WriteDocumentText([this](std::ostream& out) { Brain()->GetDocument()->WriteToXMBL(out); });
    EXPECT_EQ(ExpressionsIn(held), written);
    EXPECT_EQ(ExpressionsIn(ReadIntoEmptiedProgramAndWrite(Brain(), held)), written);
}

TEST_F(HistogramAndFFTColumnsTest, UndoingALaterCommandKeepsTheExpressions)
{
    Rename(Column("Height"), "Stature");
    const std::vector<std::string> held = Expressions();
    Rename(Column("Time"), "Clock");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    EXPECT_EQ(Expressions(), held);
}

// The data world refuses to delete what a graph's source fills, and the refusal leaves no
// step on the Undo menu.
TEST_F(HistogramAndFFTColumnsTest, ARefusedDeleteOfAGraphsColumnLeavesNoUndoStep)
{
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    for (GUIGraphHistogram* graph : m_Graphs) {
        const std::vector<GTracePair> traces = graph->GetTraces();
        ASSERT_FALSE(traces.empty());
        const int32_t steps = GetUndoStackSize();
        std::vector<int32_t> ids{traces[0].m_nTraceObjectID};
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
        EXPECT_EQ(GetUndoStackSize(), steps);
        EXPECT_NE(GetDataObjectPtr(traces[0].m_nTraceObjectID), nullptr);
        ids = {graph->GetOutputDataSetID()};
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
        EXPECT_EQ(GetUndoStackSize(), steps);
    }
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 4u);
}
