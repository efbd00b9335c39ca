/*
 * Checks the tools attached to a Cartesian graph: the examine and tangent cursor, the boxes for
 * integrals, statistics and fits, and what a graph answers or changes when told by message. The
 * fixture gives each test a graph of column A against Time. Tests mostly send the graph a message,
 * then look at the page's children, the graph's subordinate objects or the box's text lines. A
 * message that carries a value takes a pointer to it, such as the cursor's x or a trace's ID.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperPointsTangent.h"
#include "tests/support/CartesianGraphFixture.h"

namespace {

// A graph whose inverted marks are recorded and noted as the window half notes them.
class MarkingGraph : public GUIGraphCartesian {
public:
    // The overrides take the place of real drawing. An inverted mark is erased by drawing it again
    // at the same x, so each call flips the drawn state, and the list of x values shows both
    // drawing and erasing.
    MarkingGraph(int32_t type, GStdObject* parent) : GUIGraphCartesian(type, parent) {}
    void OSDrawExamineMarker(double x, bool interpolate) override
    {
        m_Marks.push_back(x);
        // The state has to be flipped here, since the graph relies on it to know whether an old
        // mark must be erased before the next is drawn.
        NoteExamineMarker(!IsExamineMarkerDrawn(), x, interpolate);
    }
    void OSDrawTangentLine(double x) override
    {
        m_Tangents.push_back(x);
        NoteTangentLine(!IsTangentDrawn(), x);
    }
    std::vector<double> m_Marks;
    std::vector<double> m_Tangents;
};

class GUIGraphCartesianToolsTest : public CartesianGraphFixture {
protected:
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        m_pRun = m_Build.Set("Run");
        m_pTime = m_Build.Column(m_pRun, "Time", {0.0, 1.0, 2.0, 3.0});
        // The three columns hold the same values, so tests tell them apart by name or ID only.
        for (const char* name : {"A", "B", "C"})
            m_Columns.push_back(m_Build.Column(m_pRun, name, {1.0, 2.0, 4.0, 8.0}));
        m_pGraph = AddGraph();
        m_pGraph->SetBaseColumnID(Id(m_pTime), true);
        // Only A is plotted at first; tests that need several traces add B and C themselves.
        m_pGraph->AddTrace(Id(m_Columns[0]));
    }

    int32_t ExamineBoxID() const
    {
        // The box is found through its listening to the graph. The result is 0 when no such box
        // exists.
        return m_pGraph->GetListenerIDOfType(GObjectTypeCode::kPageHelperPointsTangent);
    }
    int CountOnPage(int32_t type) const
    {
        int count = 0;
        // Looks at the page's direct children only and leaves out tagged ones, so a box inside a
        // group would not be counted.
        for (GStdObject* child : Page()->GetChildren())
            count += child->GetType() == type && !child->IsTagged() ? 1 : 0;
        return count;
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    std::vector<GColumn*> m_Columns;
    GUIGraphCartesian* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphCartesianToolsTest, TheExamineBoxLivesWhileExamineOrTangentIsOn)
{
    const int32_t box = GObjectTypeCode::kPageHelperPointsTangent;
    m_pGraph->Message(GGraphMsg::kTangentOn, nullptr);
    ASSERT_NE(ExamineBoxID(), 0);
    EXPECT_EQ(CountOnPage(box), 1);
    auto* examine = dynamic_cast<GUIHelperPointsTangent*>(GetDocumentObjectPtr(ExamineBoxID()));
    ASSERT_NE(examine, nullptr);
    // The box is a page object of its own, tied to the graph as its subordinate and selected as
    // soon as it is made.
    EXPECT_EQ(examine->GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_TRUE(examine->IsSelected());

    m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
    EXPECT_TRUE(m_pGraph->IsExamineOn());  // the main window's Examine check follows it
    m_pGraph->Message(GGraphMsg::kExamineOff, nullptr);
    EXPECT_FALSE(m_pGraph->IsExamineOn());
    EXPECT_EQ(ExamineBoxID(), Id(examine));  // the tangent still needs it
    m_pGraph->Message(GGraphMsg::kTangentOff, nullptr);
    EXPECT_EQ(ExamineBoxID(), 0);
    EXPECT_EQ(CountOnPage(box), 0);
    // Four switches were sent, tangent on, examine on, examine off and tangent off, and each asks
    // once for the toolbars to be updated.
    EXPECT_EQ(TakeBrainMessages({GQZMsg::kUpdateToolbars}).size(), 4u);

    // Interpolate alone turns examine on, which makes the box.
    m_pGraph->Message(GGraphMsg::kInterpolateOn, nullptr);
    EXPECT_TRUE(m_pGraph->GetShowPoints());
    EXPECT_TRUE(m_pGraph->GetInterpolate());
    EXPECT_NE(ExamineBoxID(), 0);
    // Examine off also turns interpolate off.
    m_pGraph->Message(GGraphMsg::kExamineOff, nullptr);
    EXPECT_FALSE(m_pGraph->GetInterpolate());
    EXPECT_EQ(ExamineBoxID(), 0);
}

TEST_F(GUIGraphCartesianToolsTest, ResultBoxesForTheColumnTracesChosen)
{
    const int32_t integral = GObjectTypeCode::kPageHelperDataIntegral;
    // One column trace: a box at once, no chooser.
    int choosers = 0;
    // This hook takes the place of the chooser dialog. Counting its calls shows that a single
    // trace isn't asked about.
    m_Dialogs.m_EditNames = [&choosers](std::vector<std::string>&) { ++choosers; };
    EXPECT_EQ(m_pGraph->CreateResultBoxes(integral).size(), 1u);
    EXPECT_EQ(choosers, 0);

    m_pGraph->AddTrace(Id(m_Columns[1]));
    m_pGraph->AddTrace(Id(m_Columns[2]));
    std::vector<std::string> offered;
    // The hook gets the names on offer and leaves in the vector those the user picks. Keeping the
    // first and third of three must give two statistics boxes.
    m_Dialogs.m_EditNames = [&offered](std::vector<std::string>& names) {
        offered = names;
        names = {names[0], names[2]};
    };
    m_pGraph->Message(GGraphMsg::kNewStatistics, nullptr);
    EXPECT_EQ(offered, (std::vector<std::string>{"Run:A", "Run:B", "Run:C"}));
    EXPECT_EQ(CountOnPage(GObjectTypeCode::kPageHelperDataStatistics), 2);

    m_Dialogs.m_EditNames = nullptr;
    // A cancelled chooser must create nothing, which the count of one integral box at the end of
    // the test confirms.
    m_Dialogs.m_bAccept = false;
    EXPECT_TRUE(m_pGraph->CreateResultBoxes(integral).empty());

    // Fitted functions never get a box.
    GFunctionModel* model = m_pRun->NewFunctionModel("Fit");
    // The function replaces all three column traces, so there is no column left to fit.
    m_pGraph->SetTracesFromIDs({Id(model)});
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    EXPECT_EQ(CountOnPage(GObjectTypeCode::kPageHelperDataCurveFit), 0);
    EXPECT_EQ(CountOnPage(integral), 1);
}

TEST_F(GUIGraphCartesianToolsTest, ALinearFitPlotsItsStraightLineModel)
{
    // The defaults are set before the fit is made, so finding 5 and decimal on the new box shows
    // that it took them over.
    Brain()->SetDefaultFitPrecision(5);
    Brain()->SetDefaultFitPrecisionDecimal(true);
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    const std::vector<int32_t> functions = m_pGraph->GetFunctionTraceIDs();
    ASSERT_EQ(functions.size(), 1u);
    // The fitted line is plotted against the same Time column as the data, and its function object
    // lives inside a data set.
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(functions[0]), Id(m_pTime));
    EXPECT_EQ(GetDataObjectPtr(functions[0])->GetParent()->GetType(), GObjectTypeCode::kDataSet);
    int fits = 0;
    for (GUIObject* box : m_pGraph->GetSubordinateObjects()) {
        // Subordinates of other types are passed over, so the final count covers fit boxes only.
        if (auto* fit = dynamic_cast<GUIHelperDataCurveFit*>(box)) {
            ++fits;
            EXPECT_EQ(fit->GetFunctionID(), functions[0]);
            EXPECT_EQ(fit->GetFunctionModel()->GetName(), "mx+b");
            EXPECT_EQ(fit->GetPrecision(), 5);
            EXPECT_TRUE(fit->GetPrecisionDecimal());
        }
    }
    EXPECT_EQ(fits, 1);
}

// Each fit box is placed with the size its fit's lines give it, inside the graph and clear of
// the boxes before it.
TEST_F(GUIGraphCartesianToolsTest, LinearFitsAddedInARowCoverNoEarlierBox)
{
    // A graph 8 wide and 6 high, in which three fit boxes must find separate places.
    m_pGraph->SetBounds(GDoubleRect(1.0, 1.0, 9.0, 7.0));
    for (int i = 0; i < 3; ++i)
        m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);
    std::vector<GDoubleRect> boxes;
    for (GUIObject* box : m_pGraph->GetSubordinateObjects())
        boxes.push_back(box->GetBounds());
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i].IsInside(m_pGraph->GetBounds())) << i;
        for (std::size_t j = 0; j < i; ++j) {
            // Two rectangles are apart when one ends before the other begins, on either axis.
            // Touching edges count as apart: a box ending at 3 and another starting at 3 don't
            // overlap.
            const bool apart = boxes[i].left >= boxes[j].right || boxes[j].left >= boxes[i].right ||
                               boxes[i].top >= boxes[j].bottom || boxes[j].top >= boxes[i].bottom;
            EXPECT_TRUE(apart) << i << " covers " << j;
        }
    }
}

TEST_F(GUIGraphCartesianToolsTest, MovingTheExamineCursorErasesTheOldMarks)
{
    auto* graph = new MarkingGraph(GObjectTypeCode::kPageGraphCartesian, Page());
    Page()->AddChild(graph);
    graph->SetBaseColumnID(Id(m_pTime), true);
    graph->AddTrace(Id(m_Columns[0]));
    RecordingObject* listener = Listen(graph);
    // Both tools are on, so each of the two messages below moves the mark and the tangent
    // together, whichever of them it names.
    graph->SetShowPoints(true);
    graph->SetShowTangent(true);
    double x = 1.0;
    graph->Message(GGraphMsg::kShowPoints, &x);
    x = 2.0;
    graph->Message(GGraphMsg::kShowTangent, &x);
    // The first message draws at 1; the second draws at 1 again, which erases it, and then at 2. A
    // missing second 1 would mean the old mark stayed on the screen.
    EXPECT_EQ(graph->m_Marks, (std::vector<double>{1.0, 1.0, 2.0}));
    EXPECT_EQ(graph->m_Tangents, (std::vector<double>{1.0, 1.0, 2.0}));
    // Listeners hear once per message, not once for each mark drawn.
    EXPECT_EQ(listener->CountOf(GTempMsg::kHelperShowPointsOrTangent), 2);
    EXPECT_DOUBLE_EQ(graph->GetExamineX(), 2.0);

    // Without traces nothing moves.
    graph->ClearTraces();
    graph->Message(GGraphMsg::kShowPoints, &x);
    EXPECT_EQ(graph->m_Marks.size(), 3u);
}

// The examine box shows what it reads now at the cursor: a tool switched off or on, a column's
// values changed and all data cleared each leave it with the lines it would compose afresh,
// never the old ones (which its new size clipped).
TEST_F(GUIGraphCartesianToolsTest, TheExamineBoxShowsWhatItReadsNow)
{
    // Examine stays on through all the changes below. It keeps the box alive while the tangent is
    // off, so the pointer to the box remains usable.
    m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
    m_pGraph->Message(GGraphMsg::kTangentOn, nullptr);
    auto* box = dynamic_cast<GUIHelperPointsTangent*>(GetDocumentObjectPtr(ExamineBoxID()));
    ASSERT_NE(box, nullptr);
    double x = 1.2;
    m_pGraph->Message(GGraphMsg::kShowPoints, &x);
    ASSERT_EQ(box->GetTextLines().size(), 2u);
    ASSERT_NE(box->GetTextLines()[1].find("Slope"), std::string::npos);

    // The steps build on each other and their order matters: the tangent must have been switched
    // off before switching it on again can change the lines.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"tangent off", [this] { m_pGraph->Message(GGraphMsg::kTangentOff, nullptr); }},
        {"a value of the trace changed",
         [this] {
             // Row 1, at x = 1 beside the cursor's 1.2, goes from 2 to 50. Filling the column
             // isn't enough for the box to follow, so the change is broadcast as well.
             DataWorldBuilder::Fill(m_Columns[0], {1.0, 50.0, 4.0, 8.0});
             m_Columns[0]->Broadcast(GDataMsg::kDataObjectChangedData, m_Columns[0]);
         }},
        {"tangent on again", [this] { m_pGraph->Message(GGraphMsg::kTangentOn, nullptr); }},
        {"all data cleared",
         [this] {
             // As the data world clears: the page hears it first, then the data sets clear.
             Page()->Message(GDataMsg::kClearAllData, nullptr);
             m_pRun->Message(GDataMsg::kClearAllData, nullptr);
             // Clearing can leave messages waiting in the queue, so it is emptied before the box's
             // lines are read.
             while (HasAsyncMessages())
                 DeliverNextAsyncMessage();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = box->GetTextLines();
        change();
        // The shown lines must be copied before ComputeLines, which replaces them with fresh ones;
        // read afterwards, the comparison would be of the fresh lines with themselves.
        const std::vector<std::string> shown = box->GetTextLines();
        box->ComputeLines(x);
        EXPECT_EQ(shown, box->GetTextLines());
        // Guards against a change that alters nothing, for which the comparison above would hold
        // without the box having been refreshed.
        EXPECT_NE(shown, before);
    }
}

// Switching examine on sizes the new box by the widest values of its columns, read from every
// row only when a column changed since it was last read, not at each switch.
TEST_F(GUIGraphCartesianToolsTest, SwitchingExamineOnReadsAColumnWholeOnlyAfterItChanged)
{
    const auto readings = [this] {
        // The counters tell how often each column was read through for its range of values, Time
        // first and then A.
        return std::vector<int>{m_pTime->CountValueRangeReadings(),
                                m_Columns[0]->CountValueRangeReadings()};
    };
    // Examine goes off first so that the box is removed and a new one has to be made and sized.
    const auto switchOnAgain = [this] {
        m_pGraph->Message(GGraphMsg::kExamineOff, nullptr);
        m_pGraph->Message(GGraphMsg::kExamineOn, nullptr);
        EXPECT_NE(ExamineBoxID(), 0);
    };
    switchOnAgain();
    // The first switch may read the columns, so the counts after it are the starting point. Three
    // more switches must leave them unchanged.
    const std::vector<int> first = readings();
    for (int turn = 0; turn < 3; ++turn) {
        switchOnAgain();
        EXPECT_EQ(readings(), first) << "turn " << turn;
    }

    // The new value is much wider than the others, so a width kept from the earlier reading would
    // no longer fit it.
    DataWorldBuilder::Fill(m_Columns[0], {1.0, 2.0, -123456.75, 8.0});
    m_Columns[0]->Broadcast(GDataMsg::kDataObjectChangedData, m_Columns[0]);
    switchOnAgain();
    // Only the changed column is read again, and only once; the count for Time stays as it was.
    EXPECT_EQ(readings(), (std::vector<int>{first[0], first[1] + 1}));
}

// A copy of a graph (an undo step takes one) is its source's alone: it takes nothing of the
// newest graph's look that a new graph takes, so it listens to no column only that one plots.
TEST_F(GUIGraphCartesianToolsTest, ACopyTakesNothingOfTheNewestGraph)
{
    GUIGraphCartesian* newest = AddGraph();
    newest->SetBaseColumnID(Id(m_pTime), true);
    // The newest graph plots C, which the copied graph doesn't. Any listening to C by the copy
    // could therefore only come from this graph.
    newest->AddTrace(Id(m_Columns[2]));
    // The copy isn't added to the page, so the test owns it and deletes it at the end.
    std::unique_ptr<GStdObject> copy(m_pGraph->Clone());
    auto* graph = dynamic_cast<GUIGraphCartesian*>(copy.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTraceIDs(), m_pGraph->GetTraceIDs());
    EXPECT_EQ(graph->GetBaseIDs(), m_pGraph->GetBaseIDs());
    EXPECT_EQ(graph->GetAxisLimits(), m_pGraph->GetAxisLimits());
    EXPECT_FALSE(m_Columns[2]->HasListener(graph->GetID()));
    EXPECT_TRUE(m_Columns[0]->HasListener(graph->GetID()));
}

TEST_F(GUIGraphCartesianToolsTest, QueriesOfTheBoxesAndTheDrawing)
{
    // The x range of a new range box: the data's extent within the limits, or the selection.
    m_pGraph->SetXRange(-5.0, 2.5);
    // The data spans 0..3 and the limits -5..2.5, so the part common to both is 0..2.5.
    EXPECT_EQ(m_pGraph->GetTraceXRange(Id(m_Columns[0])), (GValueRange{0.0, 2.5}));
    m_pGraph->SetSelectionRect(GDoubleRect(1.5, 0.0, 0.5, 0.0), false);
    // A selection takes the place of the limits. Its ends were given as 1.5 and 0.5 and come back
    // in rising order.
    EXPECT_EQ(m_pGraph->GetTraceXRange(Id(m_Columns[0])), (GValueRange{0.5, 1.5}));

    // A tangent of slope 1 at (50, 50) on square scales runs at 45 degrees, 50 pixels long.
    m_pGraph->SetLimits(GDoubleRect(0.0, 0.0, 100.0, 100.0));
    // Brings the scale in line with the new limits, 0.5 units per pixel on both axes, on which the
    // pixel figures below depend.
    m_pGraph->UpdateScale();
    GPoint start;
    GPoint end;
    m_pGraph->GetTangentSegment(1.0, 50.0, 50.0, &start, &end);
    // The centre (50, 50) is pixel (150, 120). Half the length is 25 pixels, and 25 * cos 45° is
    // about 17.7 along each axis, which comes out as 17 in x and 18 in y. The start is the upper
    // right end, as pixel y grows downward.
    EXPECT_EQ(start, GPoint(167, 102));
    EXPECT_EQ(end, GPoint(133, 138));

    for (int32_t message :
         {GGraphMsg::kExamineOn, GGraphMsg::kTangentOn, GGraphMsg::kNewIntegral,
          GGraphMsg::kNewStatistics, GGraphMsg::kLegendOn, GGraphMsg::kNewLinearFit,
          GGraphMsg::kNewCurveFit, GGraphMsg::kInterpolateOn})
        EXPECT_TRUE(m_pGraph->IsEnabledForMessage(message)) << message;
    // Examine isn't on, so there is nothing to switch off.
    EXPECT_FALSE(m_pGraph->IsEnabledForMessage(GGraphMsg::kExamineOff));
}

TEST_F(GUIGraphCartesianToolsTest, RenumberingReachesTheBaseAndBothEndsOfEveryPair)
{
    m_pGraph->SetTraces({{Id(m_pTime), Id(m_Columns[0])}, {500, 500}, {Id(m_pTime), 501}}, false);
    m_pGraph->SetBaseColumnID(500, false);
    // The pairs are set a second time because setting the base may change them; this makes sure
    // that the message meets exactly these three.
    m_pGraph->SetTraces({{Id(m_pTime), Id(m_Columns[0])}, {500, 500}, {Id(m_pTime), 501}}, false);
    GIDRemapPair pair{500, 600};
    // The pair gives the old ID, then the new one. 500 stands in the base and at both ends of the
    // second trace and must change in all three places, while 501 must stay.
    m_pGraph->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), 600);
    const std::vector<GTracePair> traces = m_pGraph->GetTraces();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[1].m_nBaseColumnID, 600);
    EXPECT_EQ(traces[1].m_nTraceObjectID, 600);
    EXPECT_EQ(traces[2].m_nTraceObjectID, 501);
}

TEST_F(GUIGraphCartesianToolsTest, ZoomAndFunctionsThroughMessages)
{
    m_pGraph->Message(GGraphMsg::kZoomIn, nullptr);
    // Zooming by message gives the same window as calling ZoomIn directly, the middle half of
    // 0..100 on both axes.
    EXPECT_EQ(m_pGraph->GetLimits(), GDoubleRect(25.0, 25.0, 75.0, 75.0));
    m_pGraph->Message(GGraphMsg::kZoomOut, nullptr);
    EXPECT_EQ(m_pGraph->GetLimits(), GDoubleRect(0.0, 0.0, 100.0, 100.0));
    GFunctionModel* model = m_pRun->NewFunctionModel("Line");
    int32_t id = Id(model);
    // The message carries only the function's ID, so the graph has to pair it with its own base
    // column, Time.
    m_pGraph->Message(GGraphMsg::kAddFunctionToGraph, &id);
    EXPECT_TRUE(m_pGraph->IsTrace(id));
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(id), Id(m_pTime));
}
