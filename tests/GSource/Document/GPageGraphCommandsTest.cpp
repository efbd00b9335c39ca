#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Document/GPage.h"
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
        ClearUndoStack();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    static int Count(const TestGraph* graph, int32_t message)
    {
        return static_cast<int>(
            std::count(graph->m_Received.begin(), graph->m_Received.end(), message));
    }

    TestGraph* m_pFirst = nullptr;
    TestGraph* m_pSecond = nullptr;
};

}  // namespace

TEST_F(GPageGraphCommandsTest, ATogglesStateComesFromTheFirstTargetGraph)
{
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kExamineOnOrOff), GGraphMsg::kExamineOn);
    m_pFirst->SetShowLegend(true);
    m_pFirst->SetInterpolate(true);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kLegendOnOrOff), GGraphMsg::kLegendOff);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kInterpolateOnOrOff),
              GGraphMsg::kInterpolateOff);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kTangentOnOrOff), GGraphMsg::kTangentOn);
    // A selected graph decides before the first of all.
    m_pSecond->SetSelected(true);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kLegendOnOrOff), GGraphMsg::kLegendOn);
    EXPECT_EQ(Page()->ResolveToggleMessage(GGraphMsg::kAutoscale), GGraphMsg::kAutoscale);
}

TEST_F(GPageGraphCommandsTest, ExamineWithNoGraphSelectedReachesAllAndSelectsThem)
{
    EXPECT_EQ(Page()->Message(GGraphMsg::kExamineOnOrOff, nullptr), GGraphMsg::kExamineOn);
    EXPECT_EQ(Count(m_pFirst, GGraphMsg::kExamineOn), 1);
    EXPECT_EQ(Count(m_pSecond, GGraphMsg::kExamineOn), 1);
    EXPECT_TRUE(m_pFirst->IsSelected());
    EXPECT_TRUE(m_pSecond->IsSelected());
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Examine");

    // Now both show points: the toggle turns examine off, and the tables hear it too.
    PageObjectProbe* table =
        PageObjectProbe::AddTo(Page(), GDoubleRect(0, 0, 1, 1), GObjectTypeCode::kPageTable);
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
    EXPECT_NE(Page()->Message(GViewMsg::kKeyBoardEvent, &right), 0);
    EXPECT_EQ(Count(m_pFirst, GViewMsg::kKeyBoardEvent), 1);
    EXPECT_EQ(GetUndoStackSize(), 0);

    Page()->DeleteAllChildren();
    EXPECT_EQ(Page()->Message(GViewMsg::kKeyBoardEvent, &right), 0);
    EXPECT_EQ(Page()->Message(GGraphMsg::kAutoscale, nullptr), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
}
