/*
 * Checks the read-out a graph gives at an x position: the points on its traces and the slopes of
 * their tangents. Each test builds a read-out from an x, an interpolation flag, two flags for what
 * is shown, a list of traces and a graph ID, and then reads the finished results. Without
 * interpolation the nearest data point is taken; with it the value comes from the line between
 * neighbouring points, or from the end segments beyond the data. Small traces with round slopes
 * let the expected numbers be worked out by hand.
 */
#include "GSource/Data/GDataExamine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// A graph whose examine cursor reads between data points.
class InterpolatingGraph : public GUIGraph {
public:
    using GUIGraph::GUIGraph;
    bool GetInterpolate() const override { return true; }
};

class GDataExamineTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        // The trace is a tent: it climbs from (0, 0) to (1, 10) and falls to (2, 0). Its slopes of
        // +10 and -10 are behind most of the numbers expected below.
        m_pRun = m_Build.Set("Run 1");
        m_pX = m_Build.Column(m_pRun, "X", {0.0, 1.0, 2.0});
        m_pY = m_Build.Column(m_pRun, "Y", {0.0, 10.0, 0.0});
        m_Trace = {m_pX->GetID(), m_pY->GetID()};
    }

    // Coefficients go from the highest power down, so {2, 0, 0} is 2x². They are set by hand,
    // which makes the model's values exact and independent of any fitting.
    GFunctionModel* Quadratic(std::vector<double> coefficients)
    {
        GFunctionModel* model = m_pRun->NewFunctionModel("Fit");
        std::vector<std::string> names;
        model->SetModelType(GFunctionModel::kQuadratic, 2, 1.0, names);
        model->SetCoefficients(std::move(coefficients));
        return model;
    }

    // Read-outs name their graph by ID, so the graph is put on the current page and only its ID is
    // returned. The template argument decides whether that graph says it interpolates.
    template <typename Graph>
    int AddGraph()
    {
        GPage* page = Brain()->GetCurrentPage();
        auto* graph = new Graph(GObjectTypeCode::kPageGraphCartesian, page);
        page->AddChild(graph);
        return graph->GetID();
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GTracePair m_Trace;
};

}  // namespace

TEST_F(GDataExamineTest, InterpolationReadsTheSegmentsAndExtrapolatesTheEnds)
{
    struct Case {
        double x;
        double y;
    };
    // At 1.5 the falling segment is halfway down, which gives 5. At 3 the last segment runs on by
    // one: 0 - 10 = -10. At -1 the first runs back by one: 0 - 10 = -10.
    for (const Case& c : {Case{1.5, 5.0}, Case{3.0, -10.0}, Case{-1.0, -10.0}, Case{0.25, 2.5}}) {
        double out[2] = {0.0, 0.0};
        ASSERT_TRUE(GDataExamine::InterpolateColumn(m_Trace, c.x, out)) << c.x;
        EXPECT_DOUBLE_EQ(out[0], c.x);
        EXPECT_DOUBLE_EQ(out[1], c.y) << c.x;
    }
    GDataExamine examine(1.5, true, true, true, {m_Trace}, 0);
    ASSERT_EQ(examine.GetPointResults().size(), 1u);
    // A value read between points belongs to no row, which is reported as -1.
    EXPECT_EQ(examine.GetPointResults()[0].m_nRow, -1);
    // The chord from the nearest data point (1, 10) to the point read.
    ASSERT_EQ(examine.GetTangentResults().size(), 1u);
    // The slope is (5 - 10) / (1.5 - 1) = -10. The position is as near to (2, 0) as to (1, 10),
    // but both lie on the same segment, so either gives this number.
    EXPECT_DOUBLE_EQ(examine.GetTangentResults()[0].m_Y, -10.0);
}

TEST_F(GDataExamineTest, TheNearestPointAndTheColumnTangent)
{
    // 1.2 is nearer to x = 1 than to x = 2, so the answer is that data point itself, with its own
    // x and its row, and not a value at 1.2.
    GDataExamine examine(1.2, false, true, true, {m_Trace}, 0);
    ASSERT_EQ(examine.GetPointResults().size(), 1u);
    const GDataExamineResult& point = examine.GetPointResults()[0];
    EXPECT_DOUBLE_EQ(point.m_X, 1.0);
    EXPECT_DOUBLE_EQ(point.m_Y, 10.0);
    EXPECT_EQ(point.m_nRow, 1);
    ASSERT_EQ(examine.GetTangentResults().size(), 1u);
    EXPECT_DOUBLE_EQ(examine.GetTangentResults()[0].m_X, 1.0);
    EXPECT_DOUBLE_EQ(examine.GetTangentResults()[0].m_Y, 0.0);  // mean of +10 and -10
    EXPECT_EQ(examine.GetTangentResults()[0].m_nRow, 1);

    // On a data point the interpolating read-out gives that point and the column tangent.
    GDataExamine onPoint(2.0, true, true, true, {m_Trace}, 0);
    EXPECT_DOUBLE_EQ(onPoint.GetPointResults().at(0).m_Y, 0.0);
    // Even exactly on a data point the interpolating read-out names no row.
    EXPECT_EQ(onPoint.GetPointResults().at(0).m_nRow, -1);
    // The last point has one neighbour, so there is no mean to take: (0 - 10) / (2 - 1) = -10.
    EXPECT_DOUBLE_EQ(onPoint.GetTangentResults().at(0).m_Y, -10.0);

    // A neighbour with the same x leaves the slope undefined.
    DataWorldBuilder::Fill(m_pX, {1.0, 1.0, 2.0});
    GDataExamine repeated(1.0, false, false, true, {m_Trace}, 0);
    // The result is left out altogether, not given as zero or infinity.
    EXPECT_TRUE(repeated.GetTangentResults().empty());
}

TEST_F(GDataExamineTest, AOnePointTraceIsReadOnlyWithoutInterpolation)
{
    DataWorldBuilder::Fill(m_pX, {4.0});
    DataWorldBuilder::Fill(m_pY, {7.0});
    // Interpolation needs a segment, so a lone point gives nothing, even when asked at exactly its
    // own x.
    GDataExamine interpolating(4.0, true, true, true, {m_Trace}, 0);
    EXPECT_TRUE(interpolating.GetPointResults().empty());
    EXPECT_TRUE(interpolating.GetTangentResults().empty());
    GDataExamine nearest(5.0, false, true, true, {m_Trace}, 0);
    ASSERT_EQ(nearest.GetPointResults().size(), 1u);
    EXPECT_DOUBLE_EQ(nearest.GetPointResults()[0].m_Y, 7.0);
    // A point without neighbours still gets a tangent, with slope 0, unlike the point with a
    // repeated x, which gets none.
    ASSERT_EQ(nearest.GetTangentResults().size(), 1u);
    EXPECT_DOUBLE_EQ(nearest.GetTangentResults()[0].m_Y, 0.0);
}

TEST_F(GDataExamineTest, AnInterpolatingGraphWithAModelListsOnlyTheModel)
{
    GFunctionModel* model = Quadratic({2.0, 0.0, 0.0});
    const GTracePair modelTrace{m_pX->GetID(), model->GetID()};
    const std::vector<GTracePair> traces{m_Trace, modelTrace};

    // The two read-outs differ only in the graph they name. The plain graph lists the column trace
    // and leaves the model out; the interpolating one does the opposite, with 2 · 3² = 18 as the
    // model's value.
    GDataExamine plain(3.0, true, true, true, traces, AddGraph<GUIGraph>());
    ASSERT_EQ(plain.GetPointResults().size(), 1u);
    EXPECT_EQ(plain.GetPointResults()[0].m_nTraceObjectID, m_pY->GetID());

    GDataExamine examine(3.0, true, true, true, traces, AddGraph<InterpolatingGraph>());
    ASSERT_EQ(examine.GetPointResults().size(), 1u);
    EXPECT_EQ(examine.GetPointResults()[0].m_nTraceObjectID, model->GetID());
    EXPECT_DOUBLE_EQ(examine.GetPointResults()[0].m_Y, 18.0);
    // Every trace gets its tangent; y = 2x² rises by 12 at 3.
    ASSERT_EQ(examine.GetTangentResults().size(), 2u);
    EXPECT_NEAR(examine.GetTangentResults()[1].m_Y, 12.0, 1e-6);
    EXPECT_EQ(examine.GetTangentResults()[1].m_nRow, -1);
}

TEST_F(GDataExamineTest, NothingShownMakesAnInactiveReadOutAndCopiesKeepEverything)
{
    GDataExamine hidden(1.0, false, false, false, {m_Trace}, 0);
    EXPECT_FALSE(hidden.IsActive());
    EXPECT_TRUE(hidden.GetPointResults().empty());

    // The ID 7 differs from the 0 of the hidden read-out, so finding it after the copy shows that
    // the graph ID was carried over.
    GDataExamine shown(1.0, false, true, false, {m_Trace}, 7);
    hidden.CopyFrom(&shown);
    EXPECT_TRUE(hidden.IsActive());
    EXPECT_EQ(hidden.GetGraphID(), 7);
    EXPECT_EQ(hidden.GetPointResults().size(), 1u);
}

TEST_F(GDataExamineTest, ArrowKeysStepToTheNextUsableRow)
{
    // The empty cell in row 1 makes that row unusable, so stepping up from 0 goes to 2 and
    // stepping down from 3 stops at 2 before it.
    GColumn* x = m_Build.Column(m_pRun, "T", {0.0, Cell::Empty(), 2.0, 3.0});
    GColumn* y = m_Build.Column(m_pRun, "V", {5.0, 5.0, 5.0, 5.0});
    GDataExamine examine(0.0, false, true, false, {{x->GetID(), y->GetID()}}, 0);
    EXPECT_DOUBLE_EQ(examine.GetAdjacentX(true), 2.0);
    // At either end of the trace there is nowhere further to go and the current x is returned.
    EXPECT_DOUBLE_EQ(examine.GetAdjacentX(false), 0.0);
    GDataExamine last(3.0, false, true, false, {{x->GetID(), y->GetID()}}, 0);
    EXPECT_DOUBLE_EQ(last.GetAdjacentX(false), 2.0);
    EXPECT_DOUBLE_EQ(last.GetAdjacentX(true), 3.0);
}
