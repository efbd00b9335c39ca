/*
 * Exercises the values a graph derives from its plotted columns: interpolated points, slopes,
 * pixel mappings, selections and the examine cursor. The fixture builds a run with an x and a y
 * column, plots one against the other on a test graph, and places a probe on the same page in the
 * role of a table. Tests then call the graph directly or send it messages, and read the outcome
 * from the graph itself or from what the probe recorded. Several tests refill the columns after
 * the graph is set up, so the graph has to read the column data as it stands at the time of the
 * call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/PageObjectProbe.h"
#include "tests/support/TestGraph.h"

namespace {

// Points at x 0, 1, 2, 3 with y 0, 10, 0, 5 on a test graph, and a table on the page that
// keeps the selections and examine read-outs it is sent.
class GUIGraphValuesTest : public DataWorldFixture {
protected:
    // The columns come first because the graph refers to them by ID. The probe's reaction is
    // installed last, so both record vectors are still empty when a test body starts.
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run");
        m_pX = m_Build.Column(m_pRun, "X", {0.0, 1.0, 2.0, 3.0});
        m_pY = m_Build.Column(m_pRun, "Y", {0.0, 10.0, 0.0, 5.0});
        m_pGraph = TestGraph::AddTo(Page());
        m_pGraph->SetBaseColumnID(m_pX->GetID(), false);
        m_pGraph->SetTraces({{m_pX->GetID(), m_pY->GetID()}}, false);
        m_pTable =
            PageObjectProbe::AddTo(Page(), GDoubleRect(0, 0, 1, 1), GObjectTypeCode::kPageTable);
        // The selection is copied out of the message, since the pointer need not outlive the call.
        // An examine message may arrive without data, hence the null check before its x is read.
        m_pTable->m_Reaction = [this](int32_t message, void* data) {
            if (message == GTempMsg::kUpdateDataSelection)
                m_Selections.push_back(*static_cast<GDataSelection*>(data));
            if (message == GGraphMsg::kExamineChanged && data != nullptr)
                m_ExaminedX.push_back(static_cast<GDataExamine*>(data)->GetX());
        };
    }

    GPage* Page() const { return Brain()->GetCurrentPage(); }
    int Trace() const { return m_pY->GetID(); }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    TestGraph* m_pGraph = nullptr;
    PageObjectProbe* m_pTable = nullptr;
    std::vector<GDataSelection> m_Selections;
    std::vector<double> m_ExaminedX;
};

}  // namespace

TEST_F(GUIGraphValuesTest, InterpolationReadsBetweenTheBracketingPoints)
{
    // At x 1.5 the neighbours are (1, 10) and (2, 0), so y is 10 - 0.5 * 10 = 5. At 2.75 they are
    // (2, 0) and (3, 5), giving 0.75 * 5 = 3.75. The last two cases lie beyond either end of the
    // data, where nothing is extrapolated.
    struct Case {
        double x;
        bool found;
        double y;
    };
    for (const Case& c : std::vector<Case>{{1.5, true, 5.0},
                                           {1.0, true, 10.0},
                                           {2.75, true, 3.75},
                                           {3.5, false, 0},
                                           {-1, false, 0}}) {
        // The -7 marks show that a failed lookup leaves the caller's point untouched.
        GDoublePoint p(-7.0, -7.0);
        EXPECT_EQ(m_pGraph->InterpolateAt(Trace(), c.x, &p), c.found) << c.x;
        EXPECT_DOUBLE_EQ(p.x, c.found ? c.x : -7.0) << c.x;
        EXPECT_DOUBLE_EQ(p.y, c.found ? c.y : -7.0) << c.x;
    }
    // At a data point that point lies below (distance 0), the next one above.
    int below = -1, above = -1;
    // The results are row indices, not x values; here x 1 sits in row 1 and x 2 in row 2.
    ASSERT_TRUE(m_pGraph->FindBracketingPoints(Trace(), 1.0, &below, &above));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 2);
    // A trace that is not plotted, or a function, has no values here.
    EXPECT_FALSE(m_pGraph->FindBracketingPoints(m_pX->GetID(), 1.5, &below, &above));
}

TEST_F(GUIGraphValuesTest, UnsortedPointsAndLeadingEmptyRowsBracketByDistance)
{
    // The x values are out of order. For 1.5, rows 0 (x 5) and 3 (x 0) also lie on either side but
    // are farther away than rows 1 (x 1) and 2 (x 2), so those two win.
    DataWorldBuilder::Fill(m_pX, {5.0, 1.0, 2.0, 0.0});
    int below = -1, above = -1;
    ASSERT_TRUE(m_pGraph->FindBracketingPoints(Trace(), 1.5, &below, &above));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 2);

    // Rows 0 and 1 have a y but no x, so their 7s must not enter the result: between (1, 10) and
    // (2, 20), x 1.5 gives 15.
    DataWorldBuilder::Fill(m_pX, {Cell::Empty(), Cell::Empty(), 1.0, 2.0});
    DataWorldBuilder::Fill(m_pY, {7.0, 7.0, 10.0, 20.0});
    GDoublePoint p;
    ASSERT_TRUE(m_pGraph->InterpolateAt(Trace(), 1.5, &p));
    EXPECT_DOUBLE_EQ(p.y, 15.0);
}

TEST_F(GUIGraphValuesTest, SlopesAtRowsUseCentralForwardOrBackwardDifferences)
{
    // Row 0 has no row before it and uses (10 - 0) / 1 = 10. Row 1 spans its neighbours, (0 - 0) /
    // 2 = 0, and row 2 likewise, (5 - 10) / 2 = -2.5. Row 3 has no row after it and uses (5 - 0) /
    // 1 = 5.
    const std::vector<double> expected{10.0, 0.0, -2.5, 5.0};
    for (int row = 0; row < 4; ++row) {
        double slope = -1.0;
        GDoublePoint p;
        ASSERT_TRUE(m_pGraph->GetSlopeAtRow(Trace(), row, &slope, &p)) << row;
        EXPECT_DOUBLE_EQ(slope, expected[static_cast<std::size_t>(row)]) << row;
        EXPECT_DOUBLE_EQ(p.x, row);
    }
    // A repeated x at the row and the next falls back to the backward difference.
    DataWorldBuilder::Fill(m_pX, {0.0, 1.0, 1.0, 3.0});
    // Rows 1 and 2 both have x 1, so a forward step would divide by zero. From row 0 the slope is
    // (10 - 0) / (1 - 0) = 10; a central difference across rows 0 and 2 would have given 0
    // instead. The null argument shows that the point is optional.
    double slope = 0.0;
    ASSERT_TRUE(m_pGraph->GetSlopeAtRow(Trace(), 1, &slope, nullptr));
    EXPECT_DOUBLE_EQ(slope, 10.0);
    // A lone point has no slope; the slope is then 0.
    DataWorldBuilder::Fill(m_pX, {4.0});
    // Starts at a value other than 0 so that the check sees the failing call write the 0.
    slope = 3.0;
    EXPECT_FALSE(m_pGraph->GetSlopeAtRow(Trace(), 0, &slope, nullptr));
    EXPECT_EQ(slope, 0.0);
}

TEST_F(GUIGraphValuesTest, SlopeAtXAndTheTraceExtent)
{
    double slope = 0.0;
    GDoublePoint p;
    // Between data points the slope is that of the joining segment, (0 - 10) / (2 - 1) = -10, and
    // the point is the interpolated one. An x beyond the data, such as 9, fails.
    ASSERT_TRUE(m_pGraph->GetSlopeAtX(Trace(), 1.5, &slope, &p));
    EXPECT_DOUBLE_EQ(slope, -10.0);
    EXPECT_DOUBLE_EQ(p.y, 5.0);
    EXPECT_FALSE(m_pGraph->GetSlopeAtX(Trace(), 9.0, &slope, &p));

    // The extent goes by x and not by row order: the smallest x, 0, is in row 1 with y 10, and the
    // largest, 3, is in row 2 with y 0.
    DataWorldBuilder::Fill(m_pX, {2.0, 0.0, 3.0, 1.0});
    GDoublePoint low, high;
    ASSERT_TRUE(GUIGraph::GetPointXBounds(m_pX->GetID(), Trace(), &low, &high));
    EXPECT_EQ(low.x, 0.0);
    EXPECT_EQ(low.y, 10.0);
    EXPECT_EQ(high.x, 3.0);
    EXPECT_EQ(high.y, 0.0);
}

TEST_F(GUIGraphValuesTest, MappingHelpersGoThroughTheKindsMapping)
{
    m_pGraph->SetPlotRect(GRect(100, 50, 300, 250));
    m_pGraph->SetLimits(0, 0, 10, 20);
    // Both values are halfway along their limits, so the pixel is the centre of the plot
    // rectangle: 100 + 200 / 2 = 200 and 50 + 200 / 2 = 150.
    EXPECT_EQ(m_pGraph->ValueToPixel(GDoublePoint(5, 10), false), GPoint(200, 150));
    const GRect r = m_pGraph->ValueRectToPixelRect(GDoubleRect(0, 20, 10, 0), false);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 250);
    EXPECT_DOUBLE_EQ(m_pGraph->GetXRangeWidth(), 10.0);
    // The limits themselves count as inside, so the corner (10, 0) passes while x 10.5 does not.
    EXPECT_TRUE(m_pGraph->IsInsideLimits(10.0, 0.0));
    EXPECT_FALSE(m_pGraph->IsInsideLimits(10.5, 1.0));
}

TEST_F(GUIGraphValuesTest, ASelectionBecomesTheTablesCellSelection)
{
    struct Case {
        double left, right;
        bool active;
        int first, last;  // -1: no column selections
    };
    // The range 1 to 2.5 covers x 1 and 2, so rows 1 to 2, whichever end is given first. A range
    // of no width at x 2 still names row 2 but is not active. From 10 to 12 there are no points,
    // so the message carries no columns.
    for (const Case& c : std::vector<Case>{{1, 2.5, true, 1, 2},
                                           {2.5, 1, true, 1, 2},
                                           {2, 2, false, 2, 2},
                                           {10, 12, false, -1, -1}}) {
        m_Selections.clear();
        EXPECT_EQ(m_pGraph->SetSelectionRect(GDoubleRect(c.left, 0, c.right, 1), true), 0);
        // This depends on the rectangle's width alone: 10 to 12 counts as a selection on the graph
        // although the table is told of an inactive one.
        EXPECT_EQ(m_pGraph->HasSelection(), c.left != c.right);
        ASSERT_EQ(m_Selections.size(), 1u) << c.left;
        const GDataSelection& s = m_Selections[0];
        EXPECT_EQ(s.active, c.active) << c.left;
        if (c.first < 0) {
            EXPECT_TRUE(s.columns.empty());
            continue;
        }
        // The x and the y column carry the same row range, x first.
        const std::vector<GColumnSelection> expected{{m_pX->GetID(), {c.first}, {c.last}},
                                                     {m_pY->GetID(), {c.first}, {c.last}}};
        EXPECT_EQ(s.columns, expected) << c.left;
    }
    // Without notice only the rectangle is kept.
    m_Selections.clear();
    GDoubleRect rect(0, 0, 1, 1);
    EXPECT_EQ(m_pGraph->Message(GGraphMsg::kSetSelectionRect, &rect), 0);
    EXPECT_TRUE(m_Selections.empty());
    EXPECT_EQ(m_pGraph->Message(GGraphMsg::kSetSelectionRect, nullptr), -1);
}

TEST_F(GUIGraphValuesTest, SelectionsFromPixelsAndFromTheBaseColumnsTable)
{
    m_pGraph->SetPlotRect(GRect(0, 0, 100, 100));
    m_pGraph->SetLimits(0, 0, 10, 10);
    // With 10 units over 100 pixels, x pixels 10 and 30 become 1 and 3. Pixel y runs downwards
    // while values run upwards, so 90 becomes 1 and 50 becomes 5.
    m_pGraph->SetSelectionFromPixels(10, 90, 30, 50, false);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().left, 1.0);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().top, 1.0);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().right, 3.0);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().bottom, 5.0);

    // This record names the y column, which is not the graph's base column, so the selection stays
    // as it was.
    GTableSelectionRecord other{m_pY->GetID(), 4.0, 6.0};
    m_pGraph->Message(GGraphMsg::kSetSelectionFromTable, &other);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().right, 3.0);
    GTableSelectionRecord base{m_pX->GetID(), 4.0, 6.0};
    m_Selections.clear();
    m_pGraph->Message(GGraphMsg::kSetSelectionFromTable, &base);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().left, 4.0);
    EXPECT_DOUBLE_EQ(m_pGraph->GetSelectionRect().right, 6.0);
    EXPECT_TRUE(m_Selections.empty());  // not sent back to the tables
}

TEST_F(GUIGraphValuesTest, TheExamineCursorTellsTablesAndStepsWithTheKeys)
{
    m_pGraph->SetExamineX(1.0, false);
    EXPECT_EQ(m_pGraph->GetExamine(), nullptr);  // neither points nor tangent shown

    m_pGraph->SetShowPoints(true);
    m_pGraph->SetExamineX(1.0, false);
    ASSERT_NE(m_pGraph->GetExamine(), nullptr);
    EXPECT_EQ(m_ExaminedX, std::vector<double>{1.0});

    // Right and Up go to the next data x, Left and Down to the previous one; other keys pass.
    GKeyEvent right = GKeyEvent::Key(39);
    EXPECT_EQ(m_pGraph->Message(GViewMsg::kKeyBoardEvent, &right), 1);
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 2.0);
    EXPECT_EQ(m_pGraph->HandleKey(kKeyCodeUp), 1);
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 3.0);
    EXPECT_EQ(m_pGraph->HandleKey(kKeyCodeDown), 1);
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 2.0);
    EXPECT_EQ(m_pGraph->HandleKey(kKeyCodeEnter), 0);
    EXPECT_EQ(RecordingBrain()->ReceivedAmong({GGraphMsg::kShowPoints}).size(), 3u);

    // Interpolating, a key steps one pixel's worth of x; without plot width it does nothing.
    m_pGraph->SetInterpolate(true);
    m_pGraph->SetExamineX(1.0, false);
    // Ten units over 100 pixels make 0.1 per pixel, so one step takes the cursor from 1.0 to 1.1.
    m_pGraph->SetLimits(0, 0, 10, 10);
    m_pGraph->SetPlotRect(GRect(0, 0, 100, 100));
    m_pGraph->Message(GViewMsg::kArrowRight, nullptr);
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 1.1);
    // Left and right are both 50, so there is no width to divide by and the cursor must stay at
    // 1.1.
    m_pGraph->SetPlotRect(GRect(50, 0, 50, 100));
    m_pGraph->Message(GViewMsg::kArrowLeft, nullptr);
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 1.1);

    m_pGraph->SetShowPoints(false);
    EXPECT_EQ(m_pGraph->HandleKey(kKeyCodeLeft), 0);
}

TEST_F(GUIGraphValuesTest, KeyNavigationBelongsToGraphsShowingTheirCursor)
{
    EXPECT_FALSE(IsGraphKeyNavigationActive());
    m_pGraph->SetShowTangent(true);
    EXPECT_TRUE(AnyGraphShowsTangent());
    EXPECT_FALSE(AnyGraphShowsPoints());
    EXPECT_TRUE(IsGraphKeyNavigationActive());
    // A table editing a cell keeps the arrows.
    m_pTable->SetEditActive(true);
    // The table has to be the page's current sub target, and the page the current target, for its
    // editing state to count.
    Page()->SetCurrentSubTarget(m_pTable->GetTypeAndID());
    Brain()->SetPageAsCurrentTarget();
    EXPECT_FALSE(IsGraphKeyNavigationActive());
    m_pTable->SetEditActive(false);
    EXPECT_TRUE(IsGraphKeyNavigationActive());
    // FFT graphs are not asked.
    m_pGraph->SetShowTangent(false);
    TestGraph* fft = TestGraph::AddTo(Page(), GObjectTypeCode::kPageGraphFFT);
    fft->SetShowPoints(true);
    EXPECT_FALSE(IsGraphKeyNavigationActive());
}

TEST_F(GUIGraphValuesTest, AnotherGraphsExamineIsRebuiltHereAndPassedOn)
{
    TestGraph* other = TestGraph::AddTo(Page());
    other->SetShowPoints(true);
    other->SetTraces(m_pGraph->GetTraces(), false);
    // Carries the other graph's ID, so the later check can tell an examine rebuilt for this graph
    // from one taken over unchanged.
    GDataExamine incoming(2.0, false, true, false, other->GetTraces(), other->GetID());

    m_pGraph->SetShowPoints(true);
    m_pGraph->Message(GGraphMsg::kExamineChanged, &incoming);
    ASSERT_NE(m_pGraph->GetExamine(), nullptr);
    EXPECT_EQ(m_pGraph->GetExamine()->GetGraphID(), m_pGraph->GetID());
    EXPECT_DOUBLE_EQ(m_pGraph->GetExamine()->GetX(), 2.0);
    m_pGraph->Message(GGraphMsg::kExamineChanged, nullptr);  // nothing without data
}

TEST_F(GUIGraphValuesTest, GroupedGraphsOfTheKindOnTheSameXNameFollowTheCursor)
{
    GColumn* otherX = m_Build.Column(m_pRun, "Other", {0.0, 1.0});
    auto* group = new GUIGroup(GObjectTypeCode::kPageGroup, Page());
    Page()->AddChild(group);
    // Creates a graph inside the group and plots the shared y column against the given base
    // column, so members differ just in type and base column.
    const auto member = [&](int32_t type, GColumn* base) {
        auto* graph = new TestGraph(type, group);
        group->AddChild(graph);
        graph->SetBaseColumnID(base->GetID(), false);
        graph->SetTraces({{base->GetID(), m_pY->GetID()}}, false);
        return graph;
    };
    // The follower matches the leader in both respects. Each of the other two differs in one: the
    // base column's name, or the graph type.
    TestGraph* leader = member(GObjectTypeCode::kPageGraphCartesian, m_pX);
    TestGraph* follower = member(GObjectTypeCode::kPageGraphCartesian, m_pX);
    TestGraph* otherName = member(GObjectTypeCode::kPageGraphCartesian, otherX);
    TestGraph* otherKind = member(GObjectTypeCode::kPageGraphHistogram, m_pX);

    // The follower is never told to show points itself; its examine comes from the leader's synced
    // move.
    leader->SetShowPoints(true);
    leader->SetExamineX(2.0, true);
    ASSERT_NE(follower->GetExamine(), nullptr);
    EXPECT_DOUBLE_EQ(follower->GetExamine()->GetX(), 2.0);
    EXPECT_EQ(follower->GetExamine()->GetGraphID(), follower->GetID());
    EXPECT_EQ(otherName->GetExamine(), nullptr);
    EXPECT_EQ(otherKind->GetExamine(), nullptr);
    // Without syncing the group stays where it was.
    leader->SetExamineX(3.0, false);
    EXPECT_DOUBLE_EQ(follower->GetExamine()->GetX(), 2.0);
}
