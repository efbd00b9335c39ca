/*
 * Checks what happens when columns or whole data sets are dropped on a Cartesian graph. The drop
 * point selects a zone, and the zone decides the cursor, what is accepted and whether the data
 * becomes the base column or traces. The fixture builds two runs with equally named Time and Volt
 * columns and one graph at a fixed place, and most tests send a drop request and then read the
 * graph's base column, traces and limits. Columns that can't be added are reported through the
 * asynchronous message queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CartesianGraphFixture.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Reduces the traces to plain ID pairs, base column first, so that gtest can compare them with a
// written-out list in order.
Pairs PairsOf(const GUIGraph* graph)
{
    Pairs pairs;
    for (const GTracePair& pair : graph->GetTraces())
        pairs.emplace_back(pair.m_nBaseColumnID, pair.m_nTraceObjectID);
    return pairs;
}

GObjectRef RefTo(const GStdObject* object)
{
    return GObjectRef{object->GetType(), object->GetID()};
}

// The graph covers (50, 50)-(350, 250) in pixels and plots into (100, 60)-(340, 200): the y-axis
// strip is x 50 to 115, the x-axis strip y 185 to 250.
class GUIGraphCartesianDropTest : public CartesianGraphFixture {
protected:
    // One point well inside each zone; the tests that need a border or a corner write their own
    // coordinates.
    const GPoint kPlot{200, 100};
    const GPoint kXAxis{200, 240};
    const GPoint kYAxis{60, 100};

    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime1 = m_Build.Column(m_pRun1, "Time", {0.0, 1.0, 2.0}, "s");
        m_pVolt1 = m_Build.Column(m_pRun1, "Volt", {1.0, 2.0, 3.0}, "V");
        m_pRun2 = m_Build.Set("Run 2");
        m_pTime2 = m_Build.Column(m_pRun2, "Time", {0.0, 10.0}, "s");
        m_pVolt2 = m_Build.Column(m_pRun2, "Volt", {5.0, 6.0}, "V");
        m_pGraph = AddGraph();
        // The bounds are in page units, at 50 pixels a unit: 1 to 7 across becomes 50 to 350. The
        // plot rectangle set next is in pixels.
        m_pGraph->SetBounds(GDoubleRect(1.0, 1.0, 7.0, 5.0));
        m_pGraph->SetPlotRect(GRect(100, 60, 340, 200));
    }

    // Sends the drop as a message, the way a request reaches the graph, with kind 2 for data
    // objects. The result is asked for after the request was handled, so it describes the graph as
    // the drop left it and does not tell whether the drop was taken.
    bool DropAt(const std::vector<GObjectRef>& refs, GPoint at)
    {
        GDropRecord record;
        record.m_nKind = 2;
        record.m_Objects = refs;
        record.m_nX = at.x;
        record.m_nY = at.y;
        m_pGraph->Message(GQZMsg::kDropRequest, &record);
        return m_pGraph->CanAcceptDataDrop(2, &refs, at.x, at.y);
    }

    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pVolt1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pTime2 = nullptr;
    GColumn* m_pVolt2 = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphCartesianDropTest, ZonesOfTheGraph)
{
    const struct {
        GPoint at;
        GDropZone zone;
    } cases[] = {
        {{60, 100}, kDropZoneYAxis},  {{115, 200}, kDropZoneYAxis}, {{50, 60}, kDropZoneYAxis},
        {{200, 240}, kDropZoneXAxis}, {{340, 185}, kDropZoneXAxis}, {{100, 250}, kDropZoneXAxis},
        {{200, 100}, kDropZonePlot},  {{345, 245}, kDropZonePlot},  {{60, 230}, kDropZonePlot},
        {{400, 100}, kDropZoneNone},  {{200, 40}, kDropZoneNone},
    };
    // The point (115, 200) lies in both strips and goes to the y-axis. (345, 245) and (60, 230)
    // are level with a strip but beyond the plot's extent along it, so they count as the plot. The
    // last two points are outside the graph's bounds.
    for (const auto& c : cases)
        EXPECT_EQ(m_pGraph->GetDropZone(c.at.x, c.at.y), c.zone) << c.at.x << "," << c.at.y;

    // The message data is two int32_t, x then y. The temporary vector lives only until the end of
    // this statement, so a handler may read the pair but must not keep the pointer.
    m_pGraph->Message(GViewMsg::kDropPointChanged, std::vector<int32_t>{60, 100}.data());
    EXPECT_EQ(m_pGraph->GetDropHiliteZone(), kDropZoneYAxis);
    m_pGraph->UpdateDropHilite(200, 100);
    EXPECT_EQ(m_pGraph->GetDropHiliteZone(), kDropZonePlot);
    m_pGraph->Message(GViewMsg::kRemoveDropHilite, nullptr);
    EXPECT_EQ(m_pGraph->GetDropHiliteZone(), kDropZoneNone);
}

// A dragging table asks any page object for its cursor, so the zone's cursor must answer
// through the base object.
TEST_F(GUIGraphCartesianDropTest, DropCursorsByZoneThroughTheBaseObject)
{
    GStdObject* target = m_pGraph;
    const struct {
        GPoint at;
        int32_t canDrop;
        int32_t cannotDrop;
    } cases[] = {
        {kPlot, 14, 20},
        {kYAxis, 14, 20},
        {kXAxis, 13, 17},
        {{400, 100}, 17, 17},
    };
    // The x-axis has a cursor of its own for an allowed drop, and when refused it answers 17, the
    // same as a point outside the graph, where the flag makes no difference.
    for (const auto& c : cases) {
        EXPECT_EQ(target->GetDropCursor(c.at.x, c.at.y, true), c.canDrop)
            << c.at.x << "," << c.at.y;
        EXPECT_EQ(target->GetDropCursor(c.at.x, c.at.y, false), c.cannotDrop)
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(GUIGraphCartesianDropTest, WhatEachZoneAccepts)
{
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    m_pGraph->AddTrace(Id(m_pVolt1));
    const std::vector<GObjectRef> time{RefTo(m_pTime1)};
    const std::vector<GObjectRef> volt{RefTo(m_pVolt1)};
    const std::vector<GObjectRef> run{RefTo(m_pRun1)};
    EXPECT_FALSE(m_pGraph->CanAcceptDataDrop(2, &time, kXAxis.x, kXAxis.y));  // already the base
    // A column that is already a trace may still become the base column, because the x-axis only
    // refuses the present base.
    EXPECT_TRUE(m_pGraph->CanAcceptDataDrop(2, &volt, kXAxis.x, kXAxis.y));
    EXPECT_FALSE(m_pGraph->CanAcceptDataDrop(2, &volt, kPlot.x, kPlot.y));  // already plotted
    EXPECT_TRUE(m_pGraph->CanAcceptDataDrop(2, &run, kYAxis.x, kYAxis.y));  // Time is not a trace
    EXPECT_FALSE(m_pGraph->CanAcceptDataDrop(2, &run, 400, 100));
    EXPECT_FALSE(m_pGraph->CanAcceptDataDrop(0, &run, kPlot.x, kPlot.y));
    EXPECT_FALSE(m_pGraph->CanAcceptDataDrop(2, nullptr, kPlot.x, kPlot.y));
    // Drop itself refuses a column that is already plotted, without relying on the caller to ask
    // CanAcceptDataDrop first. The cast is needed because Drop takes a non-const list.
    EXPECT_FALSE(m_pGraph->Drop(2, const_cast<std::vector<GObjectRef>*>(&volt), kPlot.x, kPlot.y));
}

TEST_F(GUIGraphCartesianDropTest, ADroppedDataSetReplacesWhatTheGraphShows)
{
    // The graph starts with Run 2, so both the old base and the old trace must go for the pairs
    // below to match.
    m_pGraph->SetBaseColumnID(Id(m_pTime2), true);
    m_pGraph->AddTrace(Id(m_pVolt2));
    RecordingObject* listener = Listen(m_pGraph);
    const int32_t steps = GetUndoStackSize();
    DropAt({RefTo(m_pRun1)}, kPlot);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pTime1));
    EXPECT_EQ(PairsOf(m_pGraph), (Pairs{{Id(m_pTime1), Id(m_pVolt1)}}));
    // Replacing the base and the traces is one step to undo and one change message, not one for
    // each column.
    EXPECT_EQ(GetUndoStackSize(), steps + 1);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphChange), 1);
    // Volt runs from 1 to 3, and a margin of 5% of that range, 0.1, is added above it.
    EXPECT_NEAR(m_pGraph->GetYMax(), 3.1, 1e-9);  // autoscaled
}

TEST_F(GUIGraphCartesianDropTest, TheXAxisTakesOneColumn)
{
    // The answer has to be queued before the drop, since the box opens while the request is being
    // handled.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // Volt comes first in the list, so it becomes the base although Time is the more usual choice.
    DropAt({RefTo(m_pVolt1), RefTo(m_pTime1)}, kXAxis);
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts()[0],
              "The X-axis can only hold one column.  Only the first column selected will be "
              "added.");
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), Id(m_pVolt1));
}

TEST_F(GUIGraphCartesianDropTest, AZoomedGraphKeepsItsWindow)
{
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    m_pGraph->AddTrace(Id(m_pVolt1));
    m_pGraph->ZoomIn();
    const GDoubleRect window = m_pGraph->GetLimits();
    // Volt in Run 2 reaches 6 while the plotted Volt ends at 3, so an autoscale after this drop
    // would show as changed limits.
    DropAt({RefTo(m_pVolt2)}, kYAxis);
    EXPECT_TRUE(m_pGraph->IsTrace(Id(m_pVolt2)));
    EXPECT_EQ(m_pGraph->GetLimits(), window);
    EXPECT_EQ(m_pGraph->GetZoomDepth(), 1);
}

TEST_F(GUIGraphCartesianDropTest, ColumnsWithoutTheAmbiguousBaseAreReportedLater)
{
    // This set has no Time column, so its Volt has nothing to be plotted against; Run 2 has its
    // own \"Time (s)\" and can supply a base.
    GDataSet* bare = m_Build.Set("Bare");
    GColumn* volt = m_Build.Column(bare, "Volt", {1.0}, "V");
    m_pGraph->SetBaseColumnID(Id(m_pTime1), true);
    m_pGraph->AddTrace(Id(m_pVolt1));
    // Empties the queue before the drop, so that the message found below can only come from the
    // drop.
    FlushAsyncMessages();
    DropAt({RefTo(volt), RefTo(m_pVolt2)}, kPlot);
    EXPECT_TRUE(m_pGraph->IsTrace(Id(m_pVolt2)));
    EXPECT_FALSE(m_pGraph->IsTrace(Id(volt)));
    bool found = false;
    // An entry with message 0 marks the end of the queue. Peeking leaves the entries in place, and
    // other messages may stand before the one looked for.
    for (int32_t i = 0; PeekAsyncMessage(i).m_nMessage != 0; ++i) {
        const GAsyncMessage entry = PeekAsyncMessage(i);
        if (entry.m_nMessage != GCoreMsg::kMessageToUser)
            continue;
        found = true;
        // The entry owns its string, so the test reads it and must not delete it.
        EXPECT_TRUE(entry.m_bOwnsData);
        EXPECT_EQ(*static_cast<std::string*>(entry.m_pData),
                  "The following columns could not be added because they come from Data Sets "
                  "without a column named \"Time (s)\":\nVolt (V)\n");
    }
    EXPECT_TRUE(found);
}
