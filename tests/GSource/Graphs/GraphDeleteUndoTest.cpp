// Deleting a graph and undoing it brings the document back as it was: the graph with its
// options, and for histogram and FFT graphs the data set and source they own, with the bars
// or the spectrum; redo removes them again.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FFTGraphFixture.h"

namespace {

enum class GraphKind {
    kHistogram,
    kFFT,
    kCartesian
};

class RestoredGraphTest : public FFTGraphFixture {
protected:
    // What saving the document would write, but for the page bounds: a restored document
    // gives its pages the screen's page again, which a test without a screen has empty.
    static std::string DocumentText()
    {
        const std::string text = WriteDocumentText(
            [](std::ostream& out) { SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out); });
        return std::regex_replace(text, std::regex("<PageBounds>[^<]*</PageBounds>"), "");
    }

    // x = 1..5 and y = x squared, in one data set.
    GColumn* SquaresOfOneToFive()
    {
        GDataSet* set = m_Build.Set("Data Set");
        m_Build.Column(set, "X", {1.0, 2.0, 3.0, 4.0, 5.0});
        return m_Build.Column(set, "Y", {1.0, 4.0, 9.0, 16.0, 25.0});
    }

    // Each graph kind as the menus make and set it up.
    GUIGraph* MakeGraph(GraphKind kind)
    {
        switch (kind) {
        case GraphKind::kHistogram: return MakeHistogramOfY();
        case GraphKind::kFFT: return MakeSpectrum();
        case GraphKind::kCartesian: return MakeCartesianGraph();
        }
        return nullptr;
    }

    GUIGraph* MakeHistogramOfY()
    {
        GColumn* y = SquaresOfOneToFive();
        GUIGraphHistogram* graph = NewGraph();
        SelectOnly(graph);
        m_Dialogs.m_EditHistogramOptions = [y](GHistogramGraphOptions& options) {
            options.counts.columnsSet = true;
            options.counts.columns = {y->GetID()};
            options.bin.binSize = 5.0;
        };
        SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
        EXPECT_EQ(Counts(graph), (std::vector<double>{2, 1, 0, 1, 1})) << "bars before deleting";
        return graph;
    }

    GUIGraph* MakeSpectrum()
    {
        GColumn* a = AddRun("A", "Ya", 16, 0.0625, 2.0);
        GColumn* b = AddRun("B", "Yb", 16, 0.0625, 1.0);
        GUIGraphFFT* graph = NewFFTGraph();
        graph->AddColumns({a->GetID()});
        SelectOnly(graph);
        m_Dialogs.m_EditFFTGraph = [a, b](GFFTGraphOptions& options) {
            options.dataColumnIDs = {a->GetID(), b->GetID()};
            options.showPeakFrequency = true;
        };
        SendMessageToBrain(GGraphMsg::kOnGraphFFTOptions, nullptr);
        EXPECT_EQ(graph->GetTraces().size(), 2u) << "spectra before deleting";
        return graph;
    }

    GUIGraph* MakeCartesianGraph()
    {
        SquaresOfOneToFive();
        GPage* page = Brain()->GetCurrentPage();
        const int32_t id = page->Message(GGraphMsg::kNewGraphCartesian, nullptr);
        return dynamic_cast<GUIGraph*>(page->FindDescendantByID(id));
    }

    void SelectOnly(GUIObject* object)
    {
        Brain()->GetCurrentPage()->SelectAllObjects(false);
        object->SetSelected(true);
    }
};

class GraphDeleteUndoTest : public RestoredGraphTest,
                            public testing::WithParamInterface<GraphKind> {};

}  // namespace

TEST_P(GraphDeleteUndoTest, UndoingTheDeletionOfAGraphRestoresTheWholeDocument)
{
    GUIGraph* graph = MakeGraph(GetParam());
    ASSERT_NE(graph, nullptr);
    DeliverPosted();
    const std::string before = DocumentText();
    const int32_t sources = CountSources();

    DeleteFromPage(graph);
    DeliverPosted();
    const std::string deleted = DocumentText();
    EXPECT_NE(deleted, before);

    PerformUndo();
    DeliverPosted();
    EXPECT_EQ(DocumentText(), before);
    EXPECT_EQ(CountSources(), sources);

    PerformRedo();
    DeliverPosted();
    EXPECT_EQ(DocumentText(), deleted);

    PerformUndo();
    DeliverPosted();
    EXPECT_EQ(DocumentText(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GraphDeleteUndoTest,
                         testing::Values(GraphKind::kHistogram, GraphKind::kFFT,
                                         GraphKind::kCartesian));

// After the undo the graph is the user's again: it finds its bars in its own data set, its
// axes fit them, and its options sheet still works on its columns.
TEST_F(RestoredGraphTest, AHistogramTakesNewOptions)
{
    GUIGraph* graph = MakeHistogramOfY();
    const std::string title = graph->GetTitle();
    DeleteFromPage(graph);
    PerformUndo();
    DeliverPosted();
    auto* restored =
        dynamic_cast<GUIGraphHistogram*>(Brain()->GetCurrentPage()->GetObjects().back());
    ASSERT_NE(restored, nullptr);
    const GDataSet* bars = World()->GetDataSet(restored->GetOutputDataSetID());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->GetName(), title);
    EXPECT_EQ(Counts(restored), (std::vector<double>{2, 1, 0, 1, 1}));
    EXPECT_EQ(restored->GetAxisLimits().right, 25.5);
    SelectOnly(restored);
    m_Dialogs.m_EditHistogramOptions = [](GHistogramGraphOptions& options) {
        options.bin.binSize = 10.0;
    };
    SendMessageToBrain(GGraphMsg::kOnGraphHistogramOptions, nullptr);
    EXPECT_EQ(Counts(restored), (std::vector<double>{3, 1, 1}));
    EXPECT_EQ(restored->GetAxisLimits().right, 30.5);
}
