/*
 * Checks how a page answers graph commands: which graphs a message reaches, which on or off form a
 * toggle takes, and how many undo steps result. The first fixture puts two recording graphs on the
 * page and reads back the messages they received. The second swaps in a brain whose factory makes
 * such graphs, so the layout and column wiring of the default table and graph can be read
 * directly. The last uses ordinary graphs to compare their options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/PageObjectProbe.h"
#include "tests/support/TestGraph.h"

namespace {

class GPageGraphCommandsTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pFirst = TestGraph::AddTo(Page());
        m_pSecond = TestGraph::AddTo(Page());
        // Emptied last, so the undo counts in the tests start from zero whatever the set-up
        // recorded.
        ClearUndoStack();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    static int Count(const TestGraph* graph, int32_t message)
    {
        return static_cast<int>(
            std::count(graph->m_Received.begin(), graph->m_Received.end(), message));
    }

    // Not owned here: both are children of the page, in this order, which makes m_pFirst the
    // fallback when nothing is selected.
    TestGraph* m_pFirst = nullptr;
    TestGraph* m_pSecond = nullptr;
};

}  // namespace

TEST_F(GPageGraphCommandsTest, ATogglesStateComesFromTheFirstTargetGraph)
{
    // Nothing is selected and the first graph does not show examine, so the toggle resolves to the
    // on form.
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kExamineOnOrOff), GGraphMsg::kExamineOn);
    m_pFirst->SetShowLegend(true);
    m_pFirst->SetInterpolate(true);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kLegendOnOrOff), GGraphMsg::kLegendOff);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kInterpolateOnOrOff),
              GGraphMsg::kInterpolateOff);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kTangentOnOrOff), GGraphMsg::kTangentOn);
    // A selected graph decides before the first of all.
    m_pSecond->SetSelected(true);
    // The first graph still shows its legend, but the selected second one does not, so the answer
    // flips to on.
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kLegendOnOrOff), GGraphMsg::kLegendOn);
    // A message that is no toggle comes back unchanged.
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kAutoscale), GGraphMsg::kAutoscale);
}

TEST_F(GPageGraphCommandsTest, ExamineWithNoGraphSelectedReachesAllAndSelectsThem)
{
    // Message returns the resolved command, not the toggle it was given.
    EXPECT_EQ(Page()->Message(GGraphMsg::kExamineOnOrOff, nullptr), GGraphMsg::kExamineOn);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kExamineOn), 1);
    EXPECT_EQ(Count(m_pSecond, GGraphMsg::kExamineOn), 1);
    EXPECT_TRUE(m_pFirst->IsSelected());
    EXPECT_TRUE(m_pSecond->IsSelected());
    // One step covers both graphs, not one for each.
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Examine");

    // Now both show points: the toggle turns examine off, and the tables hear it too.
    PageObjectProbe* table =
        PageObjectProbe::AddTo(Page(), GDoubleRect(0, 0, 1, 1), GObjectTypeCode::kPageTable);
    // The first call left both graphs selected and examining, so the same toggle now resolves to
    // off.
    Page()->Message(GGraphMsg::kExamineOnOrOff, nullptr);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kExamineOff), 1);
    EXPECT_EQ(table->CountOf(GGraphMsg::kExamineOff), 1);
}

TEST_F(GPageGraphCommandsTest, OtherToolsGoToTheSelectedGraphOrTheFirstGraph)
{
    m_pSecond->SetSelected(true);
    Page()->Message(GGraphMsg::kLegendOnOrOff, nullptr);
    EXPECT_EQ(Count(m_pSecond, GGraphMsg::kLegendOn), 1);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kLegendOn), 0);

    m_pSecond->SetSelected(false);
    // With the selection cleared only the first graph is addressed, unlike examine, which goes to
    // all of them.
    Page()->Message(GGraphMsg::kNewStatistics, nullptr);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kNewStatistics), 1);
    EXPECT_EQ(Count(m_pSecond, GGraphMsg::kNewStatistics), 0);

    // Curve Fit records no step of the page's own: the command records its own.
    const int steps = GetUndoStackSize();
    Page()->Message(GGraphMsg::kNewCurveFit, nullptr);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kNewCurveFit), 1);
    EXPECT_EQ(GetUndoStackSize(), steps);
}

TEST_F(GPageGraphCommandsTest, KeyEventsReachTheGraphsWithoutUndo)
{
    m_pFirst->SetSelected(true);
    GKeyEvent right = GKeyEvent::Key(39);
    // A nonzero answer means the key was taken; the 0 expected below is what a page without graphs
    // gives.
    EXPECT_NE(Page()->Message(GViewMsg::kKeyBoardEvent, &right), 0);
    EXPECT_EQ(Count(m_pFirst, GViewMsg::kKeyBoardEvent), 1);
    EXPECT_EQ(GetUndoStackSize(), 0);

    Page()->DeleteAllChildren();
    EXPECT_EQ(Page()->Message(GViewMsg::kKeyBoardEvent, &right), 0);
    EXPECT_EQ(Page()->Message(GGraphMsg::kAutoscale, nullptr), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
}

namespace {

// A brain whose object factory makes test graphs for cartesian graphs.
class GraphFactoryBrain : public DataWorldRecordingBrain {
public:
    int32_t Message(int32_t message, void* data) override
    {
        // The cast comes before the message is known, so the pointer may only be read after the
        // message test in the condition below; the && order guarantees that.
        auto* request = static_cast<GAllocateStdObjectRequest*>(data);
        if (message == GCoreMsg::kAllocateStdObject && request != nullptr &&
            request->m_nType == GObjectTypeCode::kPageGraphCartesian &&
            request->m_nMode == GAllocateStdObjectRequest::kFromCreationData) {
            // The new graph goes back through the request, and returning 1 reports it as handled.
            // Other requests, the table's among them, fall through to the base brain.
            request->m_pResult =
                new TestGraph(request->m_nType, static_cast<GStdObject*>(request->m_pGiven));
            return 1;
        }
        return DataWorldRecordingBrain::Message(message, data);
    }
};

class GPageDefaultObjectsTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        // The window is taken from the old brain's browser before the assignment replaces that
        // brain, then given to the new brain's browser.
        Brain()->GetDataBrowser()->SetWindow(nullptr);
        m_pBrain = std::make_unique<GraphFactoryBrain>();
        Brain()->GetDataBrowser()->SetWindow(&m_BrowserWindow);
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // Finds the page's direct child of this kind, or null if there is none. A second match fails
    // the test but does not stop it, and the later child is returned.
    template <class Kind>
    Kind* Only() const
    {
        Kind* found = nullptr;
        for (GStdObject* child : Page()->GetChildren()) {
            if (auto* kind = dynamic_cast<Kind*>(child)) {
                EXPECT_EQ(found, nullptr);
                found = kind;
            }
        }
        return found;
    }
};

// Takes top, left, bottom, right, whereas the GDoubleRect constructor takes left, top, right,
// bottom.
void ExpectBounds(const GDoubleRect& r, double top, double left, double bottom, double right)
{
    EXPECT_NEAR(r.top, top, 1e-9);
    EXPECT_NEAR(r.left, left, 1e-9);
    EXPECT_NEAR(r.bottom, bottom, 1e-9);
    EXPECT_NEAR(r.right, right, 1e-9);
}

}  // namespace

TEST_F(GPageDefaultObjectsTest, ATableAndAGraphFillThePageAndShowTheDataSet)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X", {1.0});
    GColumn* y = m_Build.Column(set, "Y", {2.0});
    int id = set->GetID();
    Page()->Message(GPageMsg::kNewDefaultUIObjects, &id);

    auto* table = Only<GUITable>();
    auto* graph = Only<TestGraph>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(graph, nullptr);
    // On the 10 by 7.5 page the margins and the gap are 0.25 each: 2.9 for the table plus 6.35 for
    // the graph plus 3 times 0.25 makes 10.
    ExpectBounds(table->GetBounds(), 0.25, 0.25, 7.25, 3.15);
    ExpectBounds(graph->GetBounds(), 0.25, 3.4, 7.25, 9.75);
    EXPECT_EQ(table->GetColumnIDVector(), (std::vector<int>{x->GetID(), y->GetID()}));
    // The first column becomes the graph's base and the second its only trace.
    EXPECT_EQ(graph->GetBaseColumnID(), x->GetID());
    EXPECT_EQ(graph->GetTraceIDs(), std::vector<int>{y->GetID()});
    EXPECT_EQ(graph->m_AutoscaleModes, std::vector<int>{3});
    EXPECT_TRUE(table->IsSelected());
    EXPECT_FALSE(graph->IsSelected());
    EXPECT_TRUE(table->IsEditActive());
    EXPECT_EQ(Page()->GetCurrentSubTarget().m_nID, table->GetID());
}

// The single column serves as the base, which leaves nothing to plot as a trace.
TEST_F(GPageDefaultObjectsTest, AOneColumnDataSetLeavesTheGraphEmpty)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X", {1.0});
    int id = set->GetID();
    Page()->Message(GPageMsg::kNewDefaultUIObjects, &id);
    ASSERT_NE(Only<TestGraph>(), nullptr);
    EXPECT_EQ(Only<TestGraph>()->CountTraces(), 0);
    EXPECT_EQ(Only<GUITable>()->GetColumnIDVector(), std::vector<int>{x->GetID()});
    // Row starts at -1 so that the expected 0 can only come from the call; column receives a
    // column ID, not an index.
    int row = -1, column = 0;
    Only<GUITable>()->GetFirstSelectedCell(&row, &column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, x->GetID());

    // Cleared first, because Only fails on a second table. Null data then asks for the default
    // objects without a data set.
    Page()->DeleteAllChildren();
    Page()->Message(GPageMsg::kNewDefaultUIObjects, nullptr);
    ASSERT_NE(Only<GUITable>(), nullptr);
    EXPECT_TRUE(Only<GUITable>()->GetColumnIDVector().empty());
}

namespace {

class GPageDefaultGraphLookTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
};

}  // namespace

TEST_F(GPageDefaultGraphLookTest, TheDefaultGraphHasTheDefaultLookNotTheLastGraphs)
{
    const int32_t firstID = Page()->CreateNewObject(GGraphMsg::kNewGraphCartesian);
    auto* first = dynamic_cast<GUIGraphCartesian*>(Page()->FindDescendantByID(firstID));
    ASSERT_NE(first, nullptr);
    GCartesianGraphOptions look = first->GetOptions();
    // Both values differ from the defaults, so a look carried over from this graph would show in
    // the new one.
    look.graph.showLegend = true;
    look.graph.title = "Old";
    first->SetOptions(look);

    Page()->Message(GPageMsg::kNewDefaultUIObjects, nullptr);
    GUIGraphCartesian* made = nullptr;
    // Both graphs have the same class, so the new one is told apart by not being the first.
    for (GStdObject* child : Page()->GetChildren())
        if (child != first && dynamic_cast<GUIGraphCartesian*>(child) != nullptr)
            made = static_cast<GUIGraphCartesian*>(child);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->GetOptions().graph.showLegend);
    EXPECT_EQ(made->GetOptions().graph.title, "");
}
