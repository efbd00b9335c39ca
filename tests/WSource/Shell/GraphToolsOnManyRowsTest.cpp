// The graph's analysis tools on the started program, as the menus run them on a page with a
// data table and a graph: memory that runs out in a command or a redraw ends it with a message
// and the program goes on, the document as it was; a redraw reads a column's kind once for each
// change of its cells, not for every part of its trace; a result box is computed when its data
// change, not when the graph is drawn again.
#include <QApplication>

#include <cmath>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/PageObjects/GUITable.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

constexpr int kIntegralCommand = 2126;
constexpr int kStatisticsCommand = 2127;
constexpr int kZoomInCommand = 2027;
constexpr int kZoomOutCommand = 2029;
constexpr int kClearCellsCommand = 1987;
constexpr int kUndoCommand = 1966;
// The dialogs answered as scripted, and the one that offers to go on without undo when recording
// an undo step runs out of memory cancelled, as its preselected answer does.
class CancellingDialogs : public ScriptedDialogRunner {
public:
    int32_t RunRecordUndoFailedDialog() override
    {
        ++m_nCancelled;
        return GRecordUndoFailedChoice::kCancelAction;
    }
    int m_nCancelled = 0;
};

const char* const kNotEnoughMemory =
    "Not enough free memory to continue.  Close all other open applications and try again.";

class GraphToolsOnManyRowsTest : public ShellFixture {
protected:
    // The new document's page, its table and graph over a noisy wave of `rows` rows, drawn.
    void StartWithAWave(int rows)
    {
        m_pView = StartWithFocusOnQuietView();
        ASSERT_NE(m_pView, nullptr);
        GPage* page = Brain()->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        m_pTable = dynamic_cast<GUITable*>(page->GetFirstSelectedTable());
        ASSERT_NE(m_pTable, nullptr);
        ASSERT_EQ(page->GetAllGraphs().size(), 1U);
        m_pGraph = dynamic_cast<GUIGraphCartesian*>(page->GetAllGraphs().front());
        ASSERT_NE(m_pGraph, nullptr);
        ASSERT_EQ(m_pGraph->GetTraces().size(), 1U);
        std::vector<Cell> xs;
        std::vector<Cell> ys;
        for (int i = 0; i < rows; ++i) {
            xs.emplace_back(static_cast<double>(i));
            ys.emplace_back(std::sin(i * 20.0 / rows) + (i % 7) / 50.0);
        }
        GDataWorld* world = Brain()->GetDataWorld();
        m_pX = world->GetColumn(m_pGraph->GetTraces()[0].m_nBaseColumnID);
        m_pY = world->GetColumn(m_pGraph->GetTraces()[0].m_nTraceObjectID);
        ASSERT_TRUE(m_pX != nullptr && m_pY != nullptr);
        DataWorldBuilder::Fill(m_pX, xs);
        DataWorldBuilder::Fill(m_pY, ys);
        int each = 3;
        m_pGraph->Message(GGraphMsg::kAutoscale, &each);
        ClearUndoStack();
        ClearRedoStack();
        m_pView->InvalidateAll();
        Settle();
        ASSERT_NE(m_pGraph->GetCartesianOSData(), nullptr);
    }
    // Every pending message delivered and every paint done.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        m_pView->viewport()->repaint();
        QApplication::processEvents();
    }
    void Run(int command)
    {
        m_pApplication->GetMainFrame()->RunCommand(command);
        Settle();
    }
    // The command alone, the view drawing nothing meanwhile.
    void RunWithoutDrawing(int command)
    {
        m_pView->SetDrawingSuspended(true);
        m_pApplication->GetMainFrame()->RunCommand(command);
        m_pView->SetDrawingSuspended(false);
        m_pView->InvalidateAll();
    }
    int CountBoxes(int32_t type) const
    {
        int count = 0;
        for (GUIObject* object : m_pGraph->GetSubordinateObjects())
            count += object->GetType() == type ? 1 : 0;
        return count;
    }
    GUIHelperData* FirstBox(int32_t type) const
    {
        for (GUIObject* object : m_pGraph->GetSubordinateObjects())
            if (object->GetType() == type)
                return dynamic_cast<GUIHelperData*>(object);
        return nullptr;
    }

    CWinChildView* m_pView = nullptr;
    GUITable* m_pTable = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
};

}  // namespace

// Integral with each of its memory tests failing in turn: the command either ends with the
// message and leaves no box and no step to undo, or is cancelled in the dialog that offers to go
// on without undo, or (a failure it survives) makes its box; the program goes on, and the next
// Integral makes its box.
TEST_F(GraphToolsOnManyRowsTest, AnIntegralThatRunsOutOfMemoryEndsWithAMessageTheDocumentAsItWas)
{
    StartWithAWave(2000);
    CancellingDialogs dialogs;
    OutOfMemoryInjector memory;
    // The memory tests of the command and what it posted, without the redraw of its end.
    RunWithoutDrawing(kIntegralCommand);
    const int tests = memory.m_nCalls;
    Settle();
    Run(kUndoCommand);
    ASSERT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 0);
    int ended = 0;
    const int32_t undoLevel = GetUndoLevel();
    for (int failing = 1; failing <= tests; ++failing) {
        SCOPED_TRACE("memory test " + std::to_string(failing) + " of " + std::to_string(tests));
        // A cancelled recording turns undo off; each try starts with it on, as the program does.
        SetUndoLevel(undoLevel);
        SetGlobalRedoEnabled(true);
        const int steps = GetUndoStackSize();
        const int cancelled = dialogs.m_nCancelled;
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        memory.FailOnCall(failing);
        RunWithoutDrawing(kIntegralCommand);
        // A command can make a memory test fewer than the one counted (a font made once): a
        // failure left for its redraw is not the command's.
        memory.FailOnCall(0);
        Settle();
        const std::vector<std::string> shown = m_Fakes.m_Boxes.ShownTexts();
        m_Fakes.m_Boxes.Forget();
        const bool endedHere = shown == std::vector<std::string>{kNotEnoughMemory};
        if (endedHere || dialogs.m_nCancelled > cancelled) {
            ended += endedHere ? 1 : 0;
            EXPECT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 0);
            EXPECT_EQ(GetUndoStackSize(), steps);
            continue;
        }
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 1);
        Run(kUndoCommand);
    }
    EXPECT_GT(ended, 0);
    Run(kIntegralCommand);
    EXPECT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 1);
}

// A redraw of the integral's area that runs out of memory ends with the message once the paint
// is over; the document keeps its box, and the next redraw draws it.
TEST_F(GraphToolsOnManyRowsTest, ARedrawThatRunsOutOfMemoryEndsWithAMessageAndTheNextDrawsAgain)
{
    StartWithAWave(2000);
    ScriptedDialogRunner dialogs;
    Run(kIntegralCommand);
    ASSERT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 1);
    const int steps = GetUndoStackSize();
    OutOfMemoryInjector memory;
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    memory.FailOnCall(1);
    const int drawings = m_pGraph->GetCartesianOSData()->m_nContentDrawings;
    m_pGraph->Invalidate();
    Settle();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kNotEnoughMemory});
    m_Fakes.m_Boxes.Forget();
    EXPECT_EQ(CountBoxes(GObjectTypeCode::kPageHelperDataIntegral), 1);
    EXPECT_EQ(GetUndoStackSize(), steps);
    EXPECT_EQ(m_pGraph->GetCartesianOSData()->m_pDC, nullptr);

    m_pGraph->OSInvalidate();
    m_pView->InvalidateAll();
    Settle();
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    EXPECT_GT(m_pGraph->GetCartesianOSData()->m_nContentDrawings, drawings);
}

// Clear Cells of the whole column Y, its Undo, and a zoom in and out: Y's kind (text or
// numbers) is read from its cells once for each change of them, however many parts of 100 rows
// its trace is drawn in, at 3 000 rows as at 12 000.
TEST_F(GraphToolsOnManyRowsTest, ARedrawReadsAClearedColumnsKindOnceForEachChangeOfItsCells)
{
    std::vector<int> readings;
    for (int rows : {3000, 12000}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        if (rows != 3000) {
            m_pApplication.reset();
            SetUp();
        }
        StartWithAWave(rows);
        ScriptedDialogRunner dialogs;
        m_pGraph->GetCartesianOSData()->m_nTracePartPoints = 100;
        const int before = m_pY->CountKindReadings();
        m_pTable->DeactivateEdit(true);
        m_pTable->SelectColumn(m_pY->GetID());
        Run(kClearCellsCommand);
        ASSERT_EQ(m_pY->CountValidCells(), 0);
        m_pGraph->SetSelected(true);
        Run(kZoomInCommand);
        Run(kUndoCommand);  // the zoom
        Run(kUndoCommand);  // the clear
        ASSERT_EQ(m_pY->CountValidCells(), rows);
        readings.push_back(m_pY->CountKindReadings() - before);
    }
    // Two changes of the cells (the clear and its undo): a reading or two for each.
    EXPECT_LE(readings[1], 4);
    EXPECT_EQ(readings[1], readings[0]);
}

// A statistics box over the trace is computed when it is made; zooming the graph in and out
// redraws the graph with the box's range marks, and the box, without computing it or reading
// its range's ends from the trace's points again.
TEST_F(GraphToolsOnManyRowsTest, AZoomRedrawsAStatisticsBoxWithoutReadingItsDataAgain)
{
    StartWithAWave(3000);
    ScriptedDialogRunner dialogs;
    Run(kStatisticsCommand);
    GUIHelperData* box = FirstBox(GObjectTypeCode::kPageHelperDataStatistics);
    ASSERT_NE(box, nullptr);
    const int computed = box->CountComputations();
    const int endsRead = box->CountRangeEndReadings();
    const int drawings = m_pGraph->GetCartesianOSData()->m_nContentDrawings;
    m_pGraph->SetSelected(true);
    Run(kZoomInCommand);
    Run(kZoomOutCommand);
    Run(kZoomInCommand);
    EXPECT_GE(m_pGraph->GetCartesianOSData()->m_nContentDrawings, drawings + 3);
    EXPECT_EQ(box->CountComputations(), computed);
    EXPECT_EQ(box->CountRangeEndReadings(), endsRead);
}
