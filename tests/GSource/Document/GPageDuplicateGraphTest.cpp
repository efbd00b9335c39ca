// Duplicating a graph on its page: the copy plots the columns the original plots, and the
// command neither writes nor keeps for its undo a copy of their cells.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GTracePair.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// Gives each test one set of three columns and the page objects the page makes for it, among them
// a single graph, with nothing left to undo. The helpers turn graphs and columns into plain IDs
// and strings, so a state taken before a command can be compared with == after it.
class GPageDuplicateGraphTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
        m_Build.Column(m_pRun, "Y", {4.0, "text", 6.0});
        DefineCalculatedColumn(m_pRun, "Twice", "2*\"Y\"");
        int32_t setID = m_pRun->GetID();
        // The message takes the set's ID by address, so it is held in a local.
        Page()->Message(GPageMsg::kNewDefaultUIObjects, &setID);
        FlushAsyncMessages();
        // Building the data may leave undo records. With both stacks emptied, the single
        // PerformUndo in the test can only take back the duplication.
        Brain()->EmptyUndoAndRedo();
    }

    GPage* Page() const { return Brain()->GetCurrentPage(); }

    // Keeps the page's order and drops graphs of other kinds; the test takes the last one as the
    // copy.
    std::vector<GUIGraphCartesian*> Graphs() const
    {
        std::vector<GUIGraphCartesian*> graphs;
        for (GUIObject* object : Page()->GetAllGraphs()) {
            if (auto* graph = dynamic_cast<GUIGraphCartesian*>(object))
                graphs.push_back(graph);
        }
        return graphs;
    }

    // Pairs of base column ID and trace object ID: equal pairs mean the copy plots the very same
    // columns, not columns of the same name.
    static std::vector<std::pair<int32_t, int32_t>> Traces(const GUIGraphCartesian* graph)
    {
        std::vector<std::pair<int32_t, int32_t>> traces;
        for (const GTracePair& trace : graph->GetTraces())
            traces.emplace_back(trace.m_nBaseColumnID, trace.m_nTraceObjectID);
        return traces;
    }

    // Every column of the document by name, with its cells as DataWorldBuilder writes them.
    std::vector<std::pair<std::string, std::vector<std::string>>> Columns() const
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> columns;
        for (GStdObject* set : World()->GetChildren()) {
            for (GStdObject* child : set->GetChildren()) {
                if (const auto* column = dynamic_cast<const GColumn*>(child))
                    columns.emplace_back(column->GetName(), DataWorldBuilder::Describe(column));
            }
        }
        return columns;
    }

    GDataSet* m_pRun = nullptr;
};

}  // namespace

TEST_F(GPageDuplicateGraphTest, TheCopyPlotsTheSameColumnsAndItsUndoKeepsNoCells)
{
    const std::vector<GUIGraphCartesian*> before = Graphs();
    ASSERT_EQ(before.size(), 1u);
    const auto traces = Traces(before.front());
    ASSERT_FALSE(traces.empty());
    const auto columns = Columns();
    // Leaves the graph as the only selected object, since the command works on the selection.
    Page()->SelectAllObjects(false);
    before.front()->SetSelected(true);

    Page()->DuplicateSelection();
    FlushAsyncMessages();
    std::vector<GUIGraphCartesian*> after = Graphs();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(Traces(after.back()), traces);
    // Names and cells are compared together, so an added column fails here as well as a changed
    // cell.
    EXPECT_EQ(Columns(), columns);
    // The data world's undo record holds the columns' settings, not their cells: a column
    // recorded without them holds the one empty cell a new column has.
    const GUndoList records = World()->GetUndoList();
    ASSERT_FALSE(records.empty());
    // The record hands out an untyped pointer, hence the static cast and the null check before its
    // children are walked.
    auto* snapshot = static_cast<GStdObject*>(records.front().GetData());
    ASSERT_NE(snapshot, nullptr);
    int recordedColumns = 0;
    for (GStdObject* set : snapshot->GetChildren()) {
        for (GStdObject* child : set->GetChildren()) {
            if (const auto* column = dynamic_cast<const GColumn*>(child)) {
                EXPECT_EQ(column->GetCellCount(), 1) << column->GetName();
                ++recordedColumns;
            }
        }
    }
    // X, Y and Twice. Without this count the loop would also pass on a snapshot holding no
    // columns.
    EXPECT_EQ(recordedColumns, 3);

    PerformUndo();
    FlushAsyncMessages();
    ASSERT_EQ(Graphs().size(), 1u);
    EXPECT_EQ(Columns(), columns);
    PerformRedo();
    FlushAsyncMessages();
    // Fetched again because undo took the first copy off the page, so the old pointer may no
    // longer be used.
    after = Graphs();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(Traces(after.back()), traces);
    EXPECT_EQ(Columns(), columns);
}
