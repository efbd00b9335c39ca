/*
 * Sends messages to a TestGraph and checks what becomes of the helper boxes listening to it. The
 * fixture puts one graph with a single X/Y trace on the current page, and the tests attach
 * ProbeBox helpers as its listeners. Closing a box, switching the legend or validating then
 * changes the graph's tool flags, its listener list and the page's children. TestGraph records
 * autoscale modes and marker draws, so the tests compare those lists instead of pixels. Validation
 * after a data change waits in the async queue, which a test must drain before it can see the
 * result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/TestGraph.h"

namespace {

// A result box of any kind for the graph's bookkeeping: it counts its rebuilds.
class ProbeBox : public GUIHelperData {
public:
    ProbeBox(int32_t type, GStdObject* parent) : GUIHelperData(type, parent) {}
    void CopyInto(GStdObject* target) override { CopyIntoBase(target); }
    int32_t CopyDataFrom(GStdObject* snapshot) override { return CopyDataFromBase(snapshot); }
    GUndoObject::Deleter GetUndoDataDeleter() override { return &DeleteUndoData; }
    void RebuildContent(bool) override { ++m_nRebuilds; }
    int m_nRebuilds = 0;
};

// SetUp leaves the graph with the one pair (X, Y), and the range box test relies on that pair to
// tell a valid box from a stale one.
class GUIGraphHelpersTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        GDataSet* run = m_Build.Set("Run");
        m_pX = m_Build.Column(run, "X", {0.0, 1.0});
        m_pY = m_Build.Column(run, "Y", {3.0, 4.0});
        m_pGraph = TestGraph::AddTo(Page());
        m_pGraph->SetBaseColumnID(m_pX->GetID(), false);
        m_pGraph->SetTraces({{m_pX->GetID(), m_pY->GetID()}}, false);
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    ProbeBox* Attach(int32_t type, GUIGraph* owner)
    {
        // The page is the box's parent while the graph only gets it as a subordinate, so a box is
        // looked up among the page's descendants and its link to the graph through HasListener.
        auto* box = new ProbeBox(type, Page());
        owner->AttachSubordinate(box);
        return box;
    }

    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    TestGraph* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphHelpersTest, ClosingTheExamineBoxErasesItsMarksAndTurnsTheToolsOff)
{
    ProbeBox* box = Attach(GObjectTypeCode::kPageHelperPointsTangent, m_pGraph);
    m_pGraph->SetShowPoints(true);
    m_pGraph->SetInterpolate(true);
    m_pGraph->SetShowTangent(true);
    // These two calls only set the state to "drawn" at 2.5 and 1.5; the draw lists checked below
    // each hold just the one entry made by the close.
    m_pGraph->NoteExamineMarker(true, 2.5, true);
    m_pGraph->NoteTangentLine(true, 1.5);
    // Drops what the setup calls sent, so the single kExamineChanged counted below comes from the
    // close.
    RecordingBrain()->m_Received.clear();

    int id = box->GetID();
    m_pGraph->Message(GGraphMsg::kHelperObjectClosed, &id);
    // Erasing goes through the drawing call at the position noted before: one more call at 2.5
    // flips the marker from drawn to not drawn.
    EXPECT_EQ(m_pGraph->m_ExamineMarkers, std::vector<double>{2.5});
    EXPECT_EQ(m_pGraph->m_TangentLines, std::vector<double>{1.5});
    EXPECT_FALSE(m_pGraph->IsExamineMarkerDrawn());
    EXPECT_FALSE(m_pGraph->IsTangentDrawn());
    EXPECT_FALSE(m_pGraph->GetShowPoints());
    EXPECT_FALSE(m_pGraph->GetInterpolate());
    EXPECT_FALSE(m_pGraph->GetShowTangent());
    EXPECT_EQ(RecordingBrain()->ReceivedAmong({GGraphMsg::kExamineChanged}).size(), 1u);
    EXPECT_FALSE(m_pGraph->HasListener(id));
    // A close message without an ID must be survived; nothing is checked after it.
    m_pGraph->Message(GGraphMsg::kHelperObjectClosed, nullptr);
}

TEST_F(GUIGraphHelpersTest, OnlyTheGraphsOwnBoxesTurnItsToolsOff)
{
    TestGraph* other = TestGraph::AddTo(Page());
    ProbeBox* foreign = Attach(GObjectTypeCode::kPageHelperLegend, other);
    ProbeBox* legend = Attach(GObjectTypeCode::kPageHelperLegend, m_pGraph);
    m_pGraph->SetShowLegend(true);
    // The foreign box is a legend too, but it listens to the other graph, so its ID must not
    // switch off this graph's legend.
    int id = foreign->GetID();
    m_pGraph->Message(GGraphMsg::kHelperObjectClosed, &id);
    EXPECT_TRUE(m_pGraph->GetShowLegend());
    id = legend->GetID();
    m_pGraph->Message(GGraphMsg::kHelperObjectClosed, &id);
    EXPECT_FALSE(m_pGraph->GetShowLegend());
    // Closing a legend leaves the examine marker alone, so no erase is recorded.
    EXPECT_TRUE(m_pGraph->m_ExamineMarkers.empty());
}

TEST_F(GUIGraphHelpersTest, TheLegendCommandsRebuildOrDetachTheListeningLegend)
{
    ProbeBox* legend = Attach(GObjectTypeCode::kPageHelperLegend, m_pGraph);
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GGraphMsg::kLegendOn));
    m_pGraph->Message(GGraphMsg::kLegendOn, nullptr);
    EXPECT_TRUE(m_pGraph->GetShowLegend());
    // A legend that already listens is rebuilt in place by the command.
    EXPECT_EQ(legend->m_nRebuilds, 1);
    m_pGraph->Message(GGraphMsg::kLegendOff, nullptr);
    EXPECT_FALSE(m_pGraph->GetShowLegend());
    // Switching off tags the box and drops it as a listener; the object can still be read here.
    EXPECT_TRUE(legend->IsTagged());
    EXPECT_FALSE(m_pGraph->HasListener(legend->GetID()));
}

TEST_F(GUIGraphHelpersTest, TheLegendCommandPutsOneLegendOnThePage)
{
    DebugSinkRecorder sink;
    // No legend is attached beforehand, so the command has to create one, and the page gains
    // exactly one child without an assertion.
    const int before = Page()->GetNumChildren();
    m_pGraph->Message(GGraphMsg::kLegendOn, nullptr);
    EXPECT_TRUE(m_pGraph->GetShowLegend());
    EXPECT_TRUE(sink.m_Assertions.empty());
    EXPECT_EQ(Page()->GetNumChildren(), before + 1);
}

TEST_F(GUIGraphHelpersTest, ValidationRemovesRangeBoxesOfTracesThatNoLongerPair)
{
    ProbeBox* valid = Attach(GObjectTypeCode::kPageHelperDataIntegral, m_pGraph);
    // Trace Y over base X matches the pair from SetUp, so this box survives.
    valid->SetTraceColumnID(m_pY->GetID());
    valid->SetBaseColumnID(m_pX->GetID());
    ProbeBox* stale = Attach(GObjectTypeCode::kPageHelperDataStatistics, m_pGraph);
    stale->SetTraceColumnID(m_pY->GetID());
    // Y over Y is no pair of the graph, which makes this box stale.
    stale->SetBaseColumnID(m_pY->GetID());
    // Taken before validation, because the box is removed from the page there and its pointer must
    // not be used afterwards.
    const int staleID = stale->GetID();
    RecordingObject* listener = Listen(m_pGraph);

    m_pGraph->Message(GCoreMsg::kValidateGraph, nullptr);
    EXPECT_EQ(Page()->FindDescendantByID(staleID), nullptr);
    EXPECT_NE(Page()->FindDescendantByID(valid->GetID()), nullptr);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphTracesChanged), 1);
    EXPECT_EQ(m_pGraph->m_AutoscaleModes, std::vector<int>{3});
}

TEST_F(GUIGraphHelpersTest, DataChangesAutoscaleTellTheListenersAndValidateAtIdleTime)
{
    RecordingObject* listener = Listen(m_pGraph);
    m_pGraph->Message(GDataMsg::kDataObjectChanged, m_pY);
    // The autoscale and the forwarded message happen at once, while kGraphTracesChanged is still
    // at 0 until the queue is delivered.
    EXPECT_EQ(m_pGraph->m_AutoscaleModes, std::vector<int>{3});
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChanged), 1);
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphTracesChanged), 0);
    m_pGraph->Message(GDataMsg::kObjectNameChanged, m_pY);
    EXPECT_EQ(m_pGraph->m_AutoscaleModes.size(), 1u);  // a rename needs no new scale
    // Both the data change and the rename have been sent by now, yet draining the queue yields one
    // kGraphTracesChanged.
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    EXPECT_EQ(listener->CountOf(GGraphMsg::kGraphTracesChanged), 1);  // the two merged
}

TEST_F(GUIGraphHelpersTest, DeletedReferencesAndAutoscaleRequests)
{
    int mode = 1;
    m_pGraph->Message(GGraphMsg::kAutoscale, &mode);
    // Without a mode the graph falls back to 3, so the list reads 1, then 3.
    m_pGraph->Message(GGraphMsg::kAutoscale, nullptr);
    EXPECT_EQ(m_pGraph->m_AutoscaleModes, (std::vector<int>{1, 3}));
    m_pGraph->Message(GDataMsg::kDeleteReferencesToDataWorld, nullptr);
    // After the references are dropped, the base column ID is 0 and no trace is left.
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), 0);
    EXPECT_EQ(m_pGraph->CountTraces(), 0);
}
