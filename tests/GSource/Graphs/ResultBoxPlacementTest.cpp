// Where new result boxes land on their graph, by every road that makes one: the tool commands,
// the curve-fit dialog's OK after Try Fit, and the legend and examine read-outs.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "tests/support/CartesianGraphFixture.h"

namespace {

// The curve-fit dialog as the program runs it: the box is made among the temporary objects
// on a preview of the graph, given its model and range there and fitted (Try Fit); OK hands
// the fitted box, its lines made on the preview, to the command.
class PreviewFitDialog : public GCancellingDialogRunner {
public:
    explicit PreviewFitDialog(CartesianGraphFixture* fixture) : m_pFixture(fixture) {}

    // Returns whether the fit is valid, which stands for the user's OK. The box goes back through
    // the record in either case, so a caller has to look at the result as well as at m_pBox.
    bool RunCurveFitDialog(GCurveFitDialogData* record) override
    {
        GApplicationBrain* brain = GetApplicationBrain();
        GTemporaryObjects* temporary = brain->GetTemporaryObjects();
        auto* graph = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(record->m_nGraphID));
        auto* preview = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, temporary));
        temporary->AddChild(preview);
        // The preview gets the real graph's base column and the trace named in the record, so the
        // fit made on it reads the same data.
        preview->SetBaseColumnID(graph->GetBaseColumnID(), true);
        preview->AddTrace(record->m_nTraceColumnID);
        auto* box = dynamic_cast<GUIHelperDataCurveFit*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageHelperDataCurveFit, temporary));
        preview->AttachSubordinate(box);
        box->ResetBounds();
        box->SetSelected(true);
        // 1 to 10 is the full x range of the rows made in SetUp, so all ten points enter the fit.
        box->SetRangeAndTrace(1.0, 10.0, record->m_nTraceColumnID);
        // Sent before the lookup by name, because the data set found there is used at once to make
        // the model.
        SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
        GDataSet* models = brain->GetDataWorld()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
        GFunctionModel* model = models->NewFunctionModel(m_ModelName);
        std::vector<std::string> names;
        model->SetModelType(m_nModelType, 2, 2.0, names);
        // The box needs its range, its trace and a model with its type set before Compute; the
        // function ID is the last of these.
        box->SetFunctionID(model->GetID());
        box->Compute();
        // The box leaves the temporary objects before it is handed over, so that it is no longer
        // their child when the command takes it.
        temporary->DetachChild(box);
        record->m_pBox = box;
        return box->IsFitValid();
    }

    CartesianGraphFixture* m_pFixture;
    std::string m_ModelName;
    int32_t m_nModelType = GFunctionModel::kQuadratic;
};

class ResultBoxPlacementTest : public CartesianGraphFixture {
protected:
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        GDataSet* set = m_Build.Set("Data Set");
        std::vector<Cell> x;
        std::vector<Cell> y;
        // y = x squared is both a quadratic and a power of x, so either curve can meet the points
        // exactly; the linear fit only comes near them.
        for (int i = 1; i <= 10; ++i) {
            x.emplace_back(static_cast<double>(i));
            y.emplace_back(static_cast<double>(i * i));
        }
        GColumn* xs = m_Build.Column(set, "X", x);
        m_pY = m_Build.Column(set, "Y", y);
        m_pGraph = AddGraph();
        m_pGraph->SetBounds(GDoubleRect(0.5, 0.2, 7.5, 6.0));
        m_pGraph->SetBaseColumnID(Id(xs), true);
        m_pGraph->AddTrace(Id(m_pY));
        // The runner in place until now is kept for TearDown.
        m_pPrevious = SetDialogRunner(&m_Dialog);
    }
    void TearDown() override
    {
        // The earlier runner goes back in before the fixture is destroyed, since m_Dialog is a
        // member and the program would otherwise keep a pointer to a dead object.
        SetDialogRunner(m_pPrevious);
        CartesianGraphFixture::TearDown();
    }
    // Type and name are set first because the dialog reads them while StartCurveFit runs.
    void CurveFit(int32_t type, const std::string& name)
    {
        m_Dialog.m_nModelType = type;
        m_Dialog.m_ModelName = name;
        m_pGraph->StartCurveFit();
    }
    // Every box lies inside the graph and covers no other box.
    void ExpectBoxesApartInsideTheGraph(std::size_t count) const
    {
        std::vector<GDoubleRect> boxes;
        for (GUIObject* box : m_pGraph->GetSubordinateObjects())
            boxes.push_back(box->GetBounds());
        // Without the count, a command that made no box would pass unnoticed, as the loops below
        // would just have less to compare.
        ASSERT_EQ(boxes.size(), count);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(boxes[i].IsEmpty()) << i;
            EXPECT_TRUE(boxes[i].IsInside(m_pGraph->GetBounds())) << i;
            // With j below i each pair is compared once: five boxes give ten pairs.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(GFreePlaceFinder::Covers(boxes[i], boxes[j])) << i << " covers " << j;
        }
    }

    PreviewFitDialog m_Dialog{this};
    GDialogRunner* m_pPrevious = nullptr;
    GColumn* m_pY = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
};

}  // namespace

TEST_F(ResultBoxPlacementTest, FitsStatisticsAndIntegralByEveryRoadLieApartInsideTheGraph)
{
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    CurveFit(GFunctionModel::kQuadratic, "Quadratic");
    // Checked at two boxes and again at five, so a failure shows whether the early fits or the
    // later boxes collided.
    ExpectBoxesApartInsideTheGraph(2);
    m_pGraph->Message(GGraphMsg::kNewStatistics, nullptr);
    m_pGraph->Message(GGraphMsg::kNewIntegral, nullptr);
    CurveFit(GFunctionModel::kPower, "Power");
    ExpectBoxesApartInsideTheGraph(5);
}

TEST_F(ResultBoxPlacementTest, LegendAndExamineKeepClearOfTheFitBoxes)
{
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    CurveFit(GFunctionModel::kQuadratic, "Quadratic");
    // Both fit boxes moved to where the read-outs start, top-left and top-right.
    const GDoubleRect g = m_pGraph->GetBounds();
    std::vector<GUIObject*> fits;
    for (GUIObject* box : m_pGraph->GetSubordinateObjects())
        fits.push_back(box);
    // With the bounds from SetUp, (0.5, 0.2)-(7.5, 6), the boxes go to (0.5, 0.2)-(2.5, 1.2) and
    // (5.5, 0.2)-(7.5, 1.2): both top corners are taken, yet the two fits do not touch.
    fits[0]->SetBounds(GDoubleRect(g.left, g.top, g.left + 2.0, g.top + 1.0));
    fits[1]->SetBounds(GDoubleRect(g.right - 2.0, g.top, g.right, g.top + 1.0));
    // The read-outs are switched on only after the move, so they have to find their places around
    // the fits. Two fits and two read-outs make the four boxes expected.
    m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
    m_pGraph->Message(GGraphMsg::kLegendOn, nullptr);
    ExpectBoxesApartInsideTheGraph(4);
}

TEST_F(ResultBoxPlacementTest, AutoArrangeOfFourGraphsKeepsTheFiveBoxesApart)
{
    Page()->SetBounds(GDoubleRect(0, 0, 12, 9));
    m_pGraph->SetBounds(GDoubleRect(3.4, 0.25, 11.75, 8.75));
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    CurveFit(GFunctionModel::kQuadratic, "Quadratic");
    m_pGraph->Message(GGraphMsg::kNewStatistics, nullptr);
    m_pGraph->Message(GGraphMsg::kNewIntegral, nullptr);
    CurveFit(GFunctionModel::kPower, "Power");
    // Checked before arranging too, so that a failure after AutoArrange can be laid to the
    // arranging.
    ExpectBoxesApartInsideTheGraph(5);
    // The three added graphs share one rectangle and carry no boxes; they are there to make
    // AutoArrange give the first graph a new place.
    for (int i = 0; i < 3; ++i)
        AddGraph()->SetBounds(GDoubleRect(1, 1, 7, 5));
    Page()->AutoArrange();
    ExpectBoxesApartInsideTheGraph(5);
}

// On an 11.65 by 7.7 inch page five graphs used to be stacked over each other, and their boxes
// with them.
TEST_F(ResultBoxPlacementTest, AutoArrangeOfFourAndFiveGraphsKeepsTheBoxesApartOnALowPage)
{
    Page()->SetBounds(GDoubleRect(0, 0, 11.65, 7.7));
    m_pGraph->SetBounds(GDoubleRect(3.4, 0.25, 11.4, 7.45));
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    CurveFit(GFunctionModel::kQuadratic, "Quadratic");
    m_pGraph->Message(GGraphMsg::kNewStatistics, nullptr);
    m_pGraph->Message(GGraphMsg::kNewIntegral, nullptr);
    CurveFit(GFunctionModel::kPower, "Power");
    // The graph with the boxes comes first, so index 0 in a failure message means that one.
    std::vector<GUIObject*> graphs{m_pGraph};
    for (int i = 0; i < 3; ++i) {
        graphs.push_back(AddGraph());
        graphs.back()->SetBounds(GDoubleRect(1, 1, 7, 5));
    }
    // The second round adds a fifth graph to the four already arranged, so AutoArrange then starts
    // from its own earlier layout and the boxes have to come through two rearrangements in a row.
    for (int n : {4, 5}) {
        if (n == 5) {
            graphs.push_back(AddGraph());
            graphs.back()->SetBounds(GDoubleRect(1, 1, 7, 5));
        }
        Page()->AutoArrange();
        ExpectBoxesApartInsideTheGraph(5);
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            EXPECT_TRUE(graphs[i]->GetBounds().IsInside(Page()->GetBounds())) << n << ": " << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(
                    GFreePlaceFinder::Covers(graphs[i]->GetBounds(), graphs[j]->GetBounds()))
                    << n << ": " << i << " covers " << j;
        }
    }
}
