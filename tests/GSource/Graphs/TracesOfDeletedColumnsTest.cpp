// A column that goes tells those listening to it once, whichever command takes it: a graph that
// plots it drops its trace, and records that for Undo, once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

using DeletionNoticePairs = std::vector<std::pair<int32_t, int32_t>>;

DeletionNoticePairs DeletionNoticePairsOf(const GUIGraph* graph)
{
    DeletionNoticePairs pairs;
    for (const GTracePair& pair : graph->GetTraces())
        pairs.emplace_back(pair.m_nBaseColumnID, pair.m_nTraceObjectID);
    return pairs;
}

class ColumnDeletionNoticeTest : public CartesianGraphFixture {
protected:
    // Data > Delete Column, as the menu sends it.
    static void DeleteColumnsByMenu(std::vector<int32_t> ids)
    {
        SendMessageToBrain(GDataMsg::kDataBrowserDelete, &ids);
    }
    // The run's X and, plotted against it on one graph, Y1 .. Yn.
    GUIGraphCartesian* GraphOfRuns(int traces)
    {
        m_pRun = m_Build.Set("Run");
        GColumn* x = m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
        GUIGraphCartesian* graph = AddGraph();
        graph->SetBaseColumnID(x->GetID(), true);
        for (int n = 1; n <= traces; ++n) {
            const double v = n;
            GColumn* y = m_Build.Column(m_pRun, "Y" + std::to_string(n), {v, v + 1.0, v + 2.0});
            graph->AddTrace(y->GetID());
        }
        return graph;
    }

    GDataSet* m_pRun = nullptr;
};

}  // namespace

// The graph that plots a deleted column drops its trace once: its part of the deletion's undo
// step is one record, and Undo and Redo take the trace back and away again.
TEST_F(ColumnDeletionNoticeTest, AGraphRecordsTheLossOfATraceOnce)
{
    GUIGraphCartesian* graph = GraphOfRuns(3);
    const DeletionNoticePairs before = DeletionNoticePairsOf(graph);
    ASSERT_EQ(before.size(), 3u);
    ClearUndoStack();
    ClearRedoStack();
    const int undoRecordsBefore = graph->GetUndoCount();

    DeleteColumnsByMenu({m_pRun->FindColumnByName("Y2")->GetID()});
    DeliverPosted();
    const DeletionNoticePairs after{before[0], before[2]};
    EXPECT_EQ(DeletionNoticePairsOf(graph), after);
    EXPECT_EQ(graph->GetUndoCount(), undoRecordsBefore + 1);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        DeliverPosted();
        EXPECT_EQ(DeletionNoticePairsOf(graph), before);
        SendMessageToBrain(GUndoMsg::kRedo, nullptr);
        DeliverPosted();
        EXPECT_EQ(DeletionNoticePairsOf(graph), after);
    }
}

// Whichever way a column goes, a listener hears of it once.
TEST_F(ColumnDeletionNoticeTest, AListenerHearsOnceOfAColumnThatGoes)
{
    struct Case {
        const char* way;
        bool wholeSet;
    };
    for (const Case& road : {Case{"Delete Column", false}, Case{"Delete Data Set", true}}) {
        SCOPED_TRACE(road.way);
        GDataSet* kept = m_Build.Set("Kept");
        m_Build.Column(kept, "K", {1.0});
        GDataSet* set = m_Build.Set("Gone");
        GColumn* y = m_Build.Column(set, "Y", {1.0, 2.0});
        const int32_t yID = y->GetID();
        RecordingObject* listener = Listen(y);
        std::vector<int32_t> heard;
        listener->m_Reaction = [&heard](int32_t message, void* data) {
            if (message == GTempMsg::kObjectDeleted && data != nullptr)
                heard.push_back(*static_cast<int32_t*>(data));
        };
        DeleteColumnsByMenu({road.wholeSet ? set->GetID() : yID});
        DeliverPosted();
        EXPECT_EQ(World()->GetColumn(yID), nullptr);
        EXPECT_EQ(heard, std::vector<int32_t>{yID});
        listener->m_Reaction = nullptr;
    }
}
