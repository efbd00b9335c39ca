/*
 * Drives the application brain's undo services and its answer to which data sets a data command
 * applies to, on the brain that CoreFixture builds. Checkpoints go through RecordUndoCheckpoint,
 * which has the flagged objects make their own records and gathers them into one step on the
 * shared undo stack. The tests therefore check two places that must agree: the global undo and
 * redo stacks, and the record counts the objects hold themselves. The later tests fill a scripted
 * browser window or a table with a selection and read back the data sets the brain derives from
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataBrowserWindow.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/UndoableProbe.h"

namespace {

// Reduces an undo step to the identifiers of its objects, so a test can compare membership and
// order in one expression. The fixed identifiers expected below are 2 data world, 3 document, 6
// data browser and 7 source server.
class GApplicationBrainServicesTest : public CoreFixture {
protected:
    std::vector<int32_t> StepObjects(const GUndoStep& step)
    {
        std::vector<int32_t> ids;
        for (const GUndoEntry& entry : step)
            ids.push_back(entry.m_nObjectID);
        return ids;
    }
};

// ---- Undo checkpoint ----

TEST_F(GApplicationBrainServicesTest, TheDocumentFlagSupersedesThePage)
{
    // The five flags after the message stand for page, document, data world, source server and
    // data browser, in that order. Page and document are both set here, yet the step holds only
    // the document and the page makes no record of its own.
    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kPageOptions, true, true, false, false, false));
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(StepObjects(GetUndoStack().front()), std::vector<int32_t>{3});
    EXPECT_EQ(Brain()->GetDocument()->GetUndoCount(), 1);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetUndoCount(), 0);
}

TEST_F(GApplicationBrainServicesTest, FlaggedObjectsJoinOneStepInFixedOrder)
{
    // Only the data world and the source server are flagged, which gives the step {2, 7}.
    EXPECT_TRUE(Brain()->RecordUndoCheckpoint(GDataMsg::kCreateNewCalculatedColumn, false, false,
                                              true, true, false));
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(StepObjects(GetUndoStack().front()), (std::vector<int32_t>{2, 7}));
    // Each entry carries the message that caused the checkpoint; the last one is looked at to show
    // that it isn't kept in the first entry alone.
    EXPECT_EQ(GetUndoStack().front().back().m_nMessage, GDataMsg::kCreateNewCalculatedColumn);

    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, true, false, true, true, true));
    // The newest step sits at the front of the stack, so front() now shows the second checkpoint.
    // Its order is page, data world, source server, data browser, which is also the order of the
    // flags with the document left out.
    ASSERT_EQ(GetUndoStackSize(), 2);
    EXPECT_EQ(StepObjects(GetUndoStack().front()),
              (std::vector<int32_t>{Brain()->GetCurrentPage()->GetID(), 2, 7, 6}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete Column");
}

TEST_F(GApplicationBrainServicesTest, CancellingInTheLowMemoryDialogStopsTheCheckpoint)
{
    ScriptedDialogRunner dialog;
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kCancelAction);
    m_Fakes.m_Memory.FailOnCall(1);  // the page's record
    // The page comes before the data world, so cancelling at the page's failure must leave the
    // data world without a record and the stack without a partial step. The false result tells the
    // caller to give up the command.
    EXPECT_FALSE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, true, false, true, false, false));
    EXPECT_EQ(dialog.RecordUndoFailedRuns(), 1);
    EXPECT_EQ(Brain()->GetDataWorld()->GetUndoCount(), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
}

TEST_F(GApplicationBrainServicesTest, GoingOnWithoutUndoRecordsNothingFromThenOn)
{
    ScriptedDialogRunner dialog;
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);
    m_Fakes.m_Memory.FailOnCall(1);
    // Going on answers true although nothing was recorded, because the command itself may still
    // run. The undo level drops to 0 as a side effect.
    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, true, false));
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(GetUndoLevel(), 0);
    // With the level at 0 the second checkpoint also answers true and leaves no record in either
    // object. Only one dialog answer was scripted, for the first failure.
    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, true, false));
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(Brain()->GetDataWorld()->GetUndoCount(), 0);
    EXPECT_EQ(Brain()->GetSourceServer()->GetUndoCount(), 0);
}

// ---- Purges and the undo and redo commands ----

TEST_F(GApplicationBrainServicesTest, PurgingUndoEmptiesEverythingAndSwitchesUndoOff)
{
    Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, true, true, false, false);
    Brain()->RecordUndoCheckpoint(GDataMsg::kSortDataSet, false, true, true, false, false);
    // Undoing one of the two steps leaves one on each stack, so the purge that follows has
    // something to empty on both sides.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_EQ(GetRedoStackSize(), 1);
    EXPECT_EQ(SendMessageToBrain(GUndoMsg::kPurgeUndo, nullptr), 1);
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(GetRedoStackSize(), 0);
    EXPECT_EQ(Brain()->GetDataWorld()->GetUndoCount(), 0);
    EXPECT_EQ(Brain()->GetDataWorld()->GetRedoCount(), 0);
    EXPECT_EQ(Brain()->GetDocument()->GetUndoCount(), 0);
    // The objects are still asked, but nothing enters the stack.
    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, true, true, false, false));
    EXPECT_EQ(GetUndoStackSize(), 0);
}

TEST_F(GApplicationBrainServicesTest, PurgingRedoLeavesRedoDisabled)
{
    Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, false, false);
    Brain()->RecordUndoCheckpoint(GDataMsg::kSortDataSet, false, false, true, false, false);
    EXPECT_EQ(SendMessageToBrain(GUndoMsg::kPurgeRedo, nullptr), 1);
    EXPECT_FALSE(Brain()->IsRedoEnabled());
    // Purging redo empties the undo stack too, but unlike purging undo it doesn't switch recording
    // off: the checkpoint below still makes a step that can be undone.
    EXPECT_EQ(GetUndoStackSize(), 0);

    Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, false, true, false, false);
    // The queue is emptied first so that position 0 can only be what the undo command posts: a
    // refresh addressed to identifier 1, the brain.
    FlushAsyncMessages();
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(PeekAsyncMessage(0).m_nTargetID, 1);
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GViewMsg::kRefresh);
    FlushAsyncMessages();
    // The redo command only posts the refresh.
    const int32_t undoSteps = GetUndoStackSize();
    const int32_t redoSteps = GetRedoStackSize();
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(GetUndoStackSize(), undoSteps);
    EXPECT_EQ(GetRedoStackSize(), redoSteps);
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GViewMsg::kRefresh);
    // Message 0 in the second position means nothing is queued there, so the refresh was posted
    // once.
    EXPECT_EQ(PeekAsyncMessage(1).m_nMessage, 0);
    // Switching it on again lets the redo through.
    Brain()->SetRedoEnabled(true);
    // The step that was undone while redo was off had stayed on the redo stack, which is why there
    // is something to redo as soon as the switch is back on.
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(GetUndoStackSize(), undoSteps + 1);
}

TEST_F(GApplicationBrainServicesTest, TheUndoLevelsPreferenceIsTheUndoStacksLimit)
{
    EXPECT_EQ(Brain()->GetUndoLevels(), 64);  // the preference's default
    for (int i = 0; i < 10; ++i)
        Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, false, true, false, false);
    // This is a copy, so changing the limit in it has no effect until ApplyPreferences takes the
    // record.
    GApplicationPreferences record = Brain()->GetPreferences();
    record.UndoLevels = 5;
    Brain()->ApplyPreferences(record, false, false);
    EXPECT_EQ(GetUndoLevel(), 5);
    // Lowering the limit trims the existing history at once: ten steps were recorded and five
    // remain.
    EXPECT_EQ(GetUndoStackSize(), 5);
    Brain()->PurgeUndo();
    EXPECT_EQ(Brain()->GetUndoLevels(), 0);
    // PurgeUndo turns undo off through the same setting, so the preference reads 0 afterwards as
    // well.
    EXPECT_EQ(Brain()->GetPreferences().UndoLevels, 0);
}

TEST_F(GApplicationBrainServicesTest, SwitchingRedoOffEmptiesTheRedoStack)
{
    Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, false, false);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_EQ(GetRedoStackSize(), 1);
    Brain()->SetRedoEnabled(false);
    EXPECT_EQ(GetRedoStackSize(), 0);
}

TEST_F(GApplicationBrainServicesTest, UndoAndDisableRedoRollsBackForGood)
{
    auto* probe = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(probe);
    Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, false, true, false, false);
    // The value changes after the checkpoint, so finding 0 again proves that the data world's
    // record covers its child, although only the data world was flagged.
    probe->m_nValue = 8;
    Brain()->UndoAndDisableRedo();
    EXPECT_EQ(probe->m_nValue, 0);
    EXPECT_FALSE(Brain()->IsRedoEnabled());
    EXPECT_EQ(GetUndoStackSize(), 0);
    // The step moved to the redo stack, but no redo record was made.
    EXPECT_EQ(Brain()->GetDataWorld()->GetRedoCount(), 0);
}

TEST_F(GApplicationBrainServicesTest, TheLowMemoryDialogCommandAnswersTheChoice)
{
    ScriptedDialogRunner dialog;
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kCancelAction);
    // The answers are scripted in order: going on without undo comes back as 3, cancelling as 2.
    EXPECT_EQ(SendMessageToBrain(GUndoMsg::kRecordUndoFailedDialog, nullptr), 3);
    EXPECT_EQ(SendMessageToBrain(GUndoMsg::kRecordUndoFailedDialog, nullptr), 2);
}

TEST_F(GApplicationBrainServicesTest, TheObjectDumpListsBothStacks)
{
    Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, true, false);
    Brain()->RecordUndoCheckpoint(GDataMsg::kSortDataSet, false, false, true, false, false);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    m_Fakes.m_DebugOutput.clear();
    Brain()->DebugTrace();
    ASSERT_GE(m_Fakes.m_DebugOutput.size(), 3u);
    // Entries 0 and 1 of the output are the dump's frame line and the brain's own header. The undo
    // moved the newer step {2} to the redo list, which leaves the older step {2, 7} in the undo
    // list.
    EXPECT_EQ(m_Fakes.m_DebugOutput[2],
              "    Undo List IDs:\n        2 7 \n\n    Redo List IDs:\n        2 \n\n");
}

TEST_F(GApplicationBrainServicesTest, EmptyingTheHistoryReachesEveryObject)
{
    auto* probe = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(probe);
    // Recorded directly on the probe, so no step on the stack names it. Emptying the history must
    // therefore reach the objects themselves and not just those listed in the steps.
    probe->RecordUndo(GDataMsg::kEditColumn);
    Brain()->RecordUndoCheckpoint(GDataMsg::kDeleteColumn, false, false, true, false, false);
    EXPECT_EQ(SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(probe->GetUndoCount(), 0);
    EXPECT_EQ(Brain()->GetDataWorld()->GetUndoCount(), 0);
}

// ---- The data sets a data command works on ----

class ScriptedBrowserWindow : public GDataBrowserWindow {
public:
    bool IsVisible() override { return m_bVisible; }
    GDataBrowserState GetState() override { return m_State; }
    void SetState(const GDataBrowserState& state) override { m_State = state; }
    void Show() override { m_bVisible = true; }
    void Hide() override { m_bVisible = false; }
    void RefreshWithState(const GDataBrowserState* state) override
    {
        // A null state keeps the current selection.
        if (state != nullptr)
            m_State = *state;
    }
    void EndNameEdit(bool) override {}
    // Starts visible, because the selection of a hidden browser is ignored.
    bool m_bVisible = true;
    GDataBrowserState m_State;
};

// A table whose selection is whatever the test puts in the list; an empty list means no selection.
class TableWithSelection : public GUITable {
public:
    using GUITable::GUITable;
    bool HasSelection() override { return !m_Columns.empty(); }
    std::vector<int32_t> GetSelectedColumnIDs() override { return m_Columns; }
    std::vector<int32_t> m_Columns;
};

// Builds three data sets with one column and one model each. The identifier lists run in parallel:
// the same index in all three belongs to the same data set.
class GSelectedDataSetsTest : public GApplicationBrainServicesTest {
protected:
    void SetUp() override
    {
        GApplicationBrainServicesTest::SetUp();
        Brain()->GetDataBrowser()->SetWindow(&m_Window);
        for (int i = 0; i < 3; ++i) {
            auto* set = new RecordingObject(34, Brain()->GetDataWorld());
            Brain()->GetDataWorld()->AddChild(set);
            auto* column = new RecordingObject(37, set);
            set->AddChild(column);
            auto* model = new RecordingObject(36, set);
            set->AddChild(model);
            m_Sets.push_back(set->GetID());
            m_Columns.push_back(column->GetID());
            m_Models.push_back(model->GetID());
        }
    }
    void TearDown() override
    {
        // The window is a member of this fixture and is destroyed before the base class's members,
        // the brain among them, so the browser has to let go of it first.
        Brain()->GetDataBrowser()->SetWindow(nullptr);
        GApplicationBrainServicesTest::TearDown();
    }

    std::vector<int32_t> Selected()
    {
        // The vector starts with a stray value that no expected result contains, so each
        // comparison also proves that the brain clears the vector before filling it.
        std::vector<int32_t> ids{-99};
        SendMessageToBrain(GDataMsg::kGetSelectedDataSets, &ids);
        return ids;
    }

    ScriptedBrowserWindow m_Window;
    std::vector<int32_t> m_Sets;
    std::vector<int32_t> m_Columns;
    std::vector<int32_t> m_Models;
};

TEST_F(GSelectedDataSetsTest, TheBrowserSelectionGivesEachDataSetOnce)
{
    m_Window.m_State.m_SelectedIDs = {m_Columns[2], m_Sets[0], m_Sets[2], m_Models[0], 31999};
    // Columns and models count as their owning data set, in order of first appearance. The list
    // resolves to sets 2, 0, 2 and 0, the unknown 31999 is dropped, and {2, 0} remains.
    EXPECT_EQ(Selected(), (std::vector<int32_t>{m_Sets[2], m_Sets[0]}));
}

TEST_F(GSelectedDataSetsTest, WithoutABrowserSelectionTheEditedTablesColumnsCount)
{
    GPage* page = Brain()->GetCurrentPage();
    auto* table = new TableWithSelection(51, page);
    page->AddChild(table);
    page->SetCurrentSubTarget(table->GetTypeAndID());
    table->m_Columns = {m_Columns[1], m_Models[0], m_Columns[1]};
    // The repeated column gives its data set once. The model adds nothing here, although a model
    // selected in the browser would bring in its data set.
    EXPECT_EQ(Selected(), std::vector<int32_t>{m_Sets[1]});

    // A hidden browser has no selection either.
    m_Window.m_bVisible = false;
    m_Window.m_State.m_SelectedIDs = {m_Sets[0]};
    EXPECT_EQ(Selected(), std::vector<int32_t>{m_Sets[1]});
}

TEST_F(GSelectedDataSetsTest, WithNothingSelectedEveryDataSetInOrder)
{
    EXPECT_EQ(Selected(), m_Sets);
    // A selection that names no data object falls back to every data set as well.
    m_Window.m_State.m_SelectedIDs = {31999};
    EXPECT_EQ(Selected(), m_Sets);
}

TEST_F(GSelectedDataSetsTest, WithoutAVectorNothingHappens)
{
    const size_t assertions = m_Fakes.m_Assertions.size();
    // A missing vector is reported by one assertion and still answered with 0.
    EXPECT_EQ(SendMessageToBrain(GDataMsg::kGetSelectedDataSets, nullptr), 0);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), assertions + 1);
}

}  // namespace
