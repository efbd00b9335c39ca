/*
 * Checks the undo and redo stacks: how entries form steps, in which order a step's objects are
 * served, how the level trims the history, and what the menu texts and the document's dirty flag
 * show. A recorded change has two halves that must both be made: the object snapshots itself, and
 * the stack gets an entry naming the object by type and ID. Undo and redo then send messages to
 * the objects named. Some tests make both halves by hand through RecordChange, some write bare
 * entries, and others go through the brain's RecordUndoCheckpoint.
 */
#include "GSource/Core/GUndoStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/MessageRecordingBrain.h"
#include "tests/support/ProbeFactoryBrain.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/UndoableProbe.h"

namespace {

class GUndoStackTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        UndoableProbe::s_pLog = &m_Log;
    }
    void TearDown() override
    {
        // The log pointer is static and would outlive m_Log, so it is cleared here; a probe used
        // later would otherwise write into a destroyed vector.
        UndoableProbe::s_pLog = nullptr;
        CoreFixture::TearDown();
    }

    // The container takes the probe as its child, so tests use the returned pointer but do not
    // delete it. The type 34 is the one that the hand-written entries for probes name as well.
    UndoableProbe* AddProbe(GStdObject* container)
    {
        auto* probe = new UndoableProbe(34, container);
        container->AddChild(probe);
        return probe;
    }

    // A change of the probe as a user action: its snapshot, then its entry on the stack.
    static void RecordChange(UndoableProbe* probe, int32_t message, bool append = false)
    {
        // ASSERT_EQ returns from this helper alone. After a failed snapshot no entry is added, yet
        // the calling test goes on.
        ASSERT_EQ(probe->RecordUndo(message), 1);
        // The last two arguments say whether the entry joins the newest step or opens its own, and
        // whether it goes to the end of the step or to its front.
        AppendToUndoStep(message, probe->GetType(), probe->GetID(), append, true);
    }

    bool Dirty() const { return Brain()->GetDocument()->IsDirty(); }

    std::vector<GLoggedMessage> m_Log;
};

TEST_F(GUndoStackTest, UndoingAStepServesItsEntriesLastFirstInTwoPasses)
{
    UndoableProbe* a = AddProbe(Brain()->GetDataWorld());
    UndoableProbe* b = AddProbe(Brain()->GetDataWorld());
    UndoableProbe* c = AddProbe(Brain()->GetTemporaryObjects());
    RecordChange(a, GDataMsg::kEditColumn);
    RecordChange(b, GDataMsg::kEditColumn, true);
    RecordChange(c, GDataMsg::kEditColumn, true);
    ASSERT_EQ(GetUndoStackSize(), 1);
    ASSERT_EQ(GetUndoStack().front().size(), 3u);

    // Drops whatever was logged while the changes were made, so that the log holds the undo alone.
    m_Log.clear();
    PerformUndo();
    // The first pass lets all three objects save their present state for redo, and the second
    // restores them. Restoring an object before the next one has saved itself could put already
    // undone state into a redo record. The probe c sits among the temporary objects, so entries
    // are served there as well as in the data world.
    const std::vector<GLoggedMessage> expected = {
        {c->GetID(), GUndoMsg::kRecordSimpleRedo},
        {b->GetID(), GUndoMsg::kRecordSimpleRedo},
        {a->GetID(), GUndoMsg::kRecordSimpleRedo},
        {c->GetID(), GUndoMsg::kUndo},
        {b->GetID(), GUndoMsg::kUndo},
        {a->GetID(), GUndoMsg::kUndo},
    };
    std::vector<GLoggedMessage> undoMessages;
    for (const GLoggedMessage& logged : m_Log) {
        if (logged.m_nMessage == GUndoMsg::kRecordSimpleRedo ||
            logged.m_nMessage == GUndoMsg::kUndo)
            undoMessages.push_back(logged);
    }
    EXPECT_EQ(undoMessages, expected);

    m_Log.clear();
    PerformRedo();
    // Redo also makes two passes and serves the step in the same order as undo, c, b, a, rather
    // than reversed. The IDs alone are compared here.
    std::vector<int32_t> redoOrder;
    for (const GLoggedMessage& logged : m_Log) {
        if (logged.m_nMessage == GUndoMsg::kPrepareForRedo || logged.m_nMessage == GUndoMsg::kRedo)
            redoOrder.push_back(logged.m_nObjectID);
    }
    EXPECT_EQ(redoOrder, (std::vector<int32_t>{c->GetID(), b->GetID(), a->GetID(), c->GetID(),
                                               b->GetID(), a->GetID()}));
}

TEST_F(GUndoStackTest, UndoAndRedoFrameTheirWorkWithBrainMessages)
{
    // The old brain goes before the new one is made. m_pBrain owns the new brain, and the raw
    // pointer serves to read what it received.
    DestroyBrain();
    auto* brain = new MessageRecordingBrain();
    m_pBrain.reset(brain);
    UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
    // Used as a filter on the brain's record. It holds the messages of both directions, so a redo
    // message sent during an undo would show up as a difference.
    const std::vector<int32_t> frame = {GUndoMsg::kStartUndo,
                                        GUndoMsg::kEndUndo,
                                        GUndoMsg::kStartRedo,
                                        GUndoMsg::kEndRedo,
                                        GCoreMsg::kSetDocDirty,
                                        GCoreMsg::kClearDocDirty,
                                        GTempMsg::kBroadcastDelayedChange,
                                        GCoreMsg::kValidateDocument};
    // With an empty stack nothing at all is sent.
    brain->m_Received.clear();
    PerformUndo();
    PerformRedo();
    EXPECT_TRUE(brain->ReceivedAmong(frame).empty());

    RecordChange(probe, GDataMsg::kEditColumn);
    brain->m_Received.clear();
    PerformUndo();
    // The change was made on a clean document, so undoing it clears the dirty flag. Delayed
    // changes go out while the undo is still open, and validation follows once it has ended.
    EXPECT_EQ(brain->ReceivedAmong(frame),
              (std::vector<int32_t>{GUndoMsg::kStartUndo, GCoreMsg::kClearDocDirty,
                                    GTempMsg::kBroadcastDelayedChange, GUndoMsg::kEndUndo,
                                    GCoreMsg::kValidateDocument}));
    brain->m_Received.clear();
    PerformRedo();
    EXPECT_EQ(brain->ReceivedAmong(frame),
              (std::vector<int32_t>{GUndoMsg::kStartRedo, GCoreMsg::kSetDocDirty,
                                    GTempMsg::kBroadcastDelayedChange, GUndoMsg::kEndRedo,
                                    GCoreMsg::kValidateDocument}));
}

TEST_F(GUndoStackTest, TheLimitDropsTheOldestStepAndItsObjectsHearOfIt)
{
    // Four steps are recorded before the undo; with a limit of 3 the fourth would already push out
    // the oldest.
    SetUndoLevel(4);
    std::vector<UndoableProbe*> probes;
    for (int i = 0; i < 5; ++i)
        probes.push_back(AddProbe(Brain()->GetDataWorld()));
    UndoableProbe* second = AddProbe(Brain()->GetDataWorld());
    // Three steps on the undo stack and one on the redo stack.
    RecordChange(probes[0], GDataMsg::kCreateNewDataSet);
    RecordChange(second, GDataMsg::kCreateNewDataSet, true);
    RecordChange(probes[1], GDataMsg::kEditColumn);
    RecordChange(probes[2], GDataMsg::kEditColumn);
    RecordChange(probes[3], GDataMsg::kEditColumn);
    PerformUndo();
    // The three steps left for undo just fit the lower limit, so nothing is dropped yet and the
    // redo step survives too.
    SetUndoLevel(3);
    ASSERT_EQ(GetUndoStackSize(), 3);
    ASSERT_EQ(GetRedoStackSize(), 1);
    // Starts clean with an empty log, so the flag and the messages seen below come from the next
    // change.
    Brain()->GetDocument()->SetDirty(false);
    m_Log.clear();

    // A fourth step goes over the limit of 3. The oldest step leaves with both of its entries, and
    // the new change also empties the redo stack.
    RecordChange(probes[4], GDataMsg::kEditColumns);
    EXPECT_EQ(GetUndoStackSize(), 3);
    EXPECT_EQ(GetRedoStackSize(), 0);
    EXPECT_TRUE(Dirty());
    // The oldest step's objects, first entry first.
    std::vector<GLoggedMessage> dropped;
    for (const GLoggedMessage& logged : m_Log) {
        if (logged.m_nMessage == GUndoMsg::kRemoveOldestUndo)
            dropped.push_back(logged);
    }
    EXPECT_EQ(dropped,
              (std::vector<GLoggedMessage>{{probes[0]->GetID(), GUndoMsg::kRemoveOldestUndo},
                                           {second->GetID(), GUndoMsg::kRemoveOldestUndo}}));
    // The base undoable object keeps its record.
    EXPECT_EQ(probes[0]->GetUndoCount(), 1);
    // The front of the stack is the newest step and the back the oldest, so the step of probes[1]
    // has moved to the back.
    EXPECT_EQ(GetUndoStack().back().front().m_nObjectID, probes[1]->GetID());
}

TEST_F(GUndoStackTest, ThePageDropsItsOldestRecordWhenItsStepIsDropped)
{
    // With room for one step, the second checkpoint drops the first. The page must then drop its
    // own older record too, or it would hold two records for one step.
    SetUndoLevel(1);
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kCreateNewOval, true, false, false, false, false));
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kCreateNewText, true, false, false, false, false));
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetUndoCount(), 1);
}

TEST_F(GUndoStackTest, SettingTheLevelTrimsAndZeroStopsRecording)
{
    UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
    for (int i = 0; i < 5; ++i)
        RecordChange(probe, GDataMsg::kEditColumn);
    // Five steps are cut to two at once, without waiting for the next change.
    SetUndoLevel(2);
    EXPECT_EQ(GetUndoStackSize(), 2);
    EXPECT_EQ(GetUndoLevel(), 2);
    // Zero empties the stack, and then none of the three ways to add a step may leave anything on
    // it.
    SetUndoLevel(0);
    EXPECT_EQ(GetUndoStackSize(), 0);
    RecordUndoStep(GDataMsg::kEditColumn, 34, probe->GetID());
    AppendToUndoStep(GDataMsg::kEditColumn, 34, probe->GetID(), false, true);
    AddUndoStep(GUndoStep{GUndoEntry{false, GDataMsg::kEditColumn, 34, probe->GetID()}});
    EXPECT_EQ(GetUndoStackSize(), 0);
    // Raising the level allows recording again but brings back no dropped step, so the next one is
    // alone on the stack.
    SetUndoLevel(12);
    RecordUndoStep(GDataMsg::kEditColumn, 34, probe->GetID());
    EXPECT_EQ(GetUndoStackSize(), 1);
}

TEST_F(GUndoStackTest, AppendingFirstTakesOverTheStepsName)
{
    AppendToUndoStep(GDataMsg::kSortDataSet, 34, 500, true, true);  // empty stack: nothing
    EXPECT_EQ(GetUndoStackSize(), 0);
    RecordUndoStep(GDataMsg::kSortDataSet, 34, 500);
    AppendToUndoStep(GDataMsg::kEditColumn, 37, 501, true, true);
    // Before this call the step holds 500 and 501. Entry 6 goes to the front and takes the message
    // of the entry it displaces, kSortDataSet, in place of the one passed in. The entries 500 and
    // 501 move back by one place.
    AppendToUndoStep(GUndoMsg::kAppendToCurrentUndo, 6, 6, true, false);
    ASSERT_EQ(GetUndoStack().front().size(), 3u);
    const GUndoStep& step = GetUndoStack().front();
    EXPECT_EQ(step[0].m_nObjectID, 6);
    EXPECT_EQ(step[0].m_nMessage, GDataMsg::kSortDataSet);
    EXPECT_EQ(step[1].m_nObjectID, 500);
    EXPECT_EQ(step[2].m_nObjectID, 501);
    EXPECT_EQ(step[2].m_nMessage, GDataMsg::kEditColumn);
    EXPECT_EQ(GetUndoStackSize(), 1);
}

TEST_F(GUndoStackTest, MenuTextsNameTheNewestSteps)
{
    RecordUndoStep(GDataMsg::kCreateNewDataSet, 2, 2);
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Data Set");
    RecordUndoStep(GPageMsg::kAlignLeft, 38, 100);
    EXPECT_EQ(GetUndoMenuText(), "Undo Align Left");
    // The undone step moves to the redo stack and takes its caption along, while the undo text
    // falls back to the step below it.
    PerformUndo();
    EXPECT_EQ(GetRedoMenuText(), "Redo Align Left");
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Data Set");
    // A message without a caption, and one outside every family.
    RecordUndoStep(GDataMsg::kAddNewDataSet, 2, 2);
    // A known message without a caption leaves the bare word and its trailing space, whereas the
    // unknown 99 below gets a fallback text.
    EXPECT_EQ(GetUndoMenuText(), "Undo ");
    RecordUndoStep(99, 2, 2);
    EXPECT_EQ(GetUndoMenuText(), "Undo MESSAGE!");
}

TEST_F(GUndoStackTest, DumpsListTheObjectsOfEveryStepNewestFirst)
{
    RecordUndoStep(GDataMsg::kEditColumn, 34, 105);
    AppendToUndoStep(GDataMsg::kEditColumn, 37, 106, true, true);
    RecordUndoStep(GDataMsg::kEditColumn, 34, 107);
    std::ostringstream undo;
    DumpUndoStack(undo);
    // Steps run from newest to oldest, one to a line, but the entries inside a step keep their own
    // order: 107 comes first, then 105 and 106. An empty stack prints its heading and the closing
    // blank line.
    EXPECT_EQ(undo.str(), "    Undo List IDs:\n        107 \n        105 106 \n\n");
    std::ostringstream redo;
    DumpRedoStack(redo);
    EXPECT_EQ(redo.str(), "    Redo List IDs:\n\n");
}

// The observable state after each step of a session of changes, undos and redos.
struct SessionState {
    int undoSteps;
    int redoSteps;
    const char* undoText;  // "" when the stack is empty
    const char* redoText;
    bool dirty;
    int value;       // the probe's value
    int extraValue;  // the added probe's value; -1 when it does not exist
    int announced;   // restorations heard by the probe's listener, in total
};

TEST_F(GUndoStackTest, ASessionOfChangesUndosAndRedosThroughTheDataWorld)
{
    // The brain re-creates deleted probes.
    DestroyBrain();
    auto factoryBrain = std::make_unique<ProbeFactoryBrain>(34);
    // Taken before the move, which leaves factoryBrain empty; m_pBrain owns the brain from then
    // on.
    ProbeFactoryBrain* factory = factoryBrain.get();
    m_pBrain = std::move(factoryBrain);
    GDataWorld* world = Brain()->GetDataWorld();
    UndoableProbe* probe = AddProbe(world);
    // Kept apart from the data world whose undo is tested, so its count of announcements can run
    // on through the whole session.
    auto* listener = new RecordingObject(37, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->AddChild(listener);
    probe->AddListener(listener->GetID());
    // Stays 0 until the add action runs; until then the lookup finds nothing and the value reads
    // -1.
    int32_t extraID = 0;

    // Builds an action that records the checkpoint before it edits, since the snapshot must hold
    // the old state. The message and the edit are captured by value because the action outlives
    // this call. The edits themselves refer to locals that live as long as the test.
    auto change = [&](int32_t message, std::function<void()> edit) {
        return [this, message, edit] {
            ASSERT_TRUE(Brain()->RecordUndoCheckpoint(message, false, false, true, false, false));
            edit();
        };
    };
    auto undo = [] { SendMessageToBrain(GUndoMsg::kUndo, nullptr); };
    auto redo = [] { SendMessageToBrain(GUndoMsg::kRedo, nullptr); };
    // Looks the probe up by ID each time: undo deletes it and redo makes a new object, so a kept
    // pointer would dangle.
    auto extraValue = [&]() -> int {
        auto* extra = dynamic_cast<UndoableProbe*>(world->FindDescendantByID(extraID));
        return extra != nullptr ? extra->m_nValue : -1;
    };

    // Each row starts from the state the row before it left. Each undo or redo adds one
    // announcement and a change adds none, so the seven of them end at 7. "set 5" comes while one
    // step still waits for redo and drops it, which is why its redo count is 0. The document is
    // clean again just where the undos have taken back both changes.
    const struct {
        const char* action;
        std::function<void()> run;
        SessionState after;
    } session[] = {
        {"set 1",
         change(GDataMsg::kCreateNewDataSet, [&] { probe->m_nValue = 1; }),
         {1, 0, "Undo Create New Data Set", "", true, 1, -1, 0}},
        {"add extra 7",
         change(GDataMsg::kCreateNewManualColumn,
                [&] {
                    UndoableProbe* extra = AddProbe(world);
                    extra->m_nValue = 7;
                    extraID = extra->GetID();
                }),
         {2, 0, "Undo Create New Manual Column", "", true, 1, 7, 0}},
        {"undo",
         undo,
         {1, 1, "Undo Create New Data Set", "Redo Create New Manual Column", true, 1, -1, 1}},
        {"redo", redo, {2, 0, "Undo Create New Manual Column", "", true, 1, 7, 2}},
        {"undo",
         undo,
         {1, 1, "Undo Create New Data Set", "Redo Create New Manual Column", true, 1, -1, 3}},
        {"undo", undo, {0, 2, "", "Redo Create New Data Set", false, 0, -1, 4}},
        {"redo",
         redo,
         {1, 1, "Undo Create New Data Set", "Redo Create New Manual Column", true, 1, -1, 5}},
        {"set 5",
         change(GDataMsg::kSortDataSet, [&] { probe->m_nValue = 5; }),
         {2, 0, "Undo Sort Data Set", "", true, 5, -1, 5}},
        {"undo", undo, {1, 1, "Undo Create New Data Set", "Redo Sort Data Set", true, 1, -1, 6}},
        {"redo", redo, {2, 0, "Undo Sort Data Set", "", true, 5, -1, 7}},
    };
    for (const auto& step : session) {
        step.run();
        // The data world tells each restored object's listeners through the queue.
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
        const SessionState& want = step.after;
        SCOPED_TRACE(step.action);
        EXPECT_EQ(GetUndoStackSize(), want.undoSteps);
        EXPECT_EQ(GetRedoStackSize(), want.redoSteps);
        // A menu text is asked for only when its stack has a step to name; otherwise the empty
        // string takes its place.
        EXPECT_EQ(GetUndoStackSize() > 0 ? GetUndoMenuText() : "", want.undoText);
        EXPECT_EQ(GetRedoStackSize() > 0 ? GetRedoMenuText() : "", want.redoText);
        EXPECT_EQ(Dirty(), want.dirty);
        EXPECT_EQ(probe->m_nValue, want.value);
        EXPECT_EQ(extraValue(), want.extraValue);
        EXPECT_EQ(listener->CountOf(GCoreMsg::kObjectRestoredFromUndo), want.announced);
        // The restored objects announced themselves once each and are untagged again.
        EXPECT_FALSE(probe->IsTagged());
        EXPECT_EQ(probe->GetBroadcastingCounter(), 1);
    }
    // The redo re-created the added probe once with its old identifier.
    EXPECT_EQ(factory->m_nMade, 1);
}

TEST_F(GUndoStackTest, ADocumentCleanBeforeAChangeIsCleanAfterItsUndo)
{
    UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
    ASSERT_FALSE(Dirty());
    RecordChange(probe, GDataMsg::kEditColumn);
    EXPECT_TRUE(Dirty());
    PerformUndo();
    EXPECT_FALSE(Dirty());
    PerformRedo();
    EXPECT_TRUE(Dirty());
    // A change made while already dirty stays dirty through its undo.
    RecordChange(probe, GDataMsg::kEditColumns);
    // This goes back to the state after the first change, which still differs from the clean
    // document.
    PerformUndo();
    EXPECT_TRUE(Dirty());
}

}  // namespace

namespace {

// A session of changes (c), saves (s), undos (u) and redos (r) of one probe, and the dirty flag
// after each action ('1' dirty, '0' clean). A save is what a successful save does to the flag
// and to the history.
struct SavedSession {
    const char* name;
    const char* actions;
    const char* dirtyAfter;
};

}  // namespace

TEST_F(GUndoStackTest, UndoAndRedoMarkTheDocumentDirtyExceptBackAtTheSavedState)
{
    // In "csuru" the change makes the document dirty, the save cleans it, the undo leaves the
    // saved state (1), the redo returns to it (0) and the last undo leaves it again (1). In
    // "csucu" the second change drops the redo step that led to the saved state, so the last undo
    // cannot reach it and stays dirty. In "cscsuu" the second save replaces the first, so passing
    // the first saved state counts as dirty.
    const SavedSession sessions[] = {
        {"undo of a saved change", "csuru", "10101"},
        {"two changes saved, both undone and redone", "ccsuurr", "1101110"},
        {"saved after an undo", "ccusruu", "1110101"},
        {"saved with nothing to undo", "scuru", "01010"},
        {"a change after the save drops the saved redo", "csucu", "10111"},
        {"saved twice", "cscsuu", "101011"},
    };
    for (const SavedSession& session : sessions) {
        SCOPED_TRACE(session.name);
        // Steps left over from the previous session would give the undos more to take back, so
        // each session starts with empty stacks and a clean document.
        ClearUndoStack();
        ClearRedoStack();
        Brain()->GetDocument()->SetDirty(false);
        UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
        std::string dirtyAfter;
        for (const char* action = session.actions; *action != '\0'; ++action) {
            switch (*action) {
            case 'c': RecordChange(probe, GDataMsg::kEditColumn); break;
            case 's':
                // Both calls are needed: the flag makes the document clean now, and the mark lets
                // later undos and redos know which position counts as clean.
                Brain()->GetDocument()->SetDirty(false);
                MarkUndoSavePoint();
                break;
            case 'u': PerformUndo(); break;
            default: PerformRedo(); break;
            }
            dirtyAfter += Dirty() ? '1' : '0';
        }
        EXPECT_EQ(dirtyAfter, session.dirtyAfter) << session.actions;
    }
}

// A step whose first entry was put in front later undoes to the state before the step.
TEST_F(GUndoStackTest, AnEntryPutFirstKeepsTheStateBeforeTheStep)
{
    UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
    UndoableProbe* browser = AddProbe(Brain()->GetDataWorld());
    ASSERT_FALSE(Dirty());
    RecordChange(probe, GDataMsg::kEditColumn);
    ASSERT_EQ(browser->RecordUndo(GDataMsg::kEditColumn), 1);
    // The probe's change has already made the document dirty by now. The step must still remember
    // that it was clean before, or the undo would leave the flag set although everything is back.
    AppendToUndoStep(GDataMsg::kEditColumn, browser->GetType(), browser->GetID(), true, false);
    PerformUndo();
    EXPECT_FALSE(Dirty());
    PerformRedo();
    EXPECT_TRUE(Dirty());
}

// With undo off nothing is recorded, but the change still makes the document differ from its
// file; so does a change the user lets go on without undo when memory runs out.
TEST_F(GUndoStackTest, AChangeWithUndoOffStillMarksTheDocumentDirty)
{
    UndoableProbe* probe = AddProbe(Brain()->GetDataWorld());
    // Four ways to record a change; with the level at 0 each must set the flag by itself and add
    // no step.
    const struct {
        const char* name;
        std::function<void()> record;
    } recorders[] = {
        {"RecordUndoStep", [&] { RecordUndoStep(GDataMsg::kEditColumn, 34, probe->GetID()); }},
        {"AppendToUndoStep",
         [&] { AppendToUndoStep(GDataMsg::kEditColumn, 34, probe->GetID(), false, true); }},
        {"AddUndoStep",
         [&] {
             AddUndoStep(GUndoStep{GUndoEntry{false, GDataMsg::kEditColumn, 34, probe->GetID()}});
         }},
        {"checkpoint",
         [&] {
             EXPECT_TRUE(Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, false, true,
                                                       false, false));
         }},
    };
    SetUndoLevel(0);
    for (const auto& recorder : recorders) {
        SCOPED_TRACE(recorder.name);
        // Cleared for each recorder, so that a flag set by the one before cannot hide a failure.
        Brain()->GetDocument()->SetDirty(false);
        recorder.record();
        EXPECT_TRUE(Dirty());
        EXPECT_EQ(GetUndoStackSize(), 0);
    }
    SetUndoLevel(12);
}

TEST_F(GUndoStackTest, AChangeLetGoOnWithoutUndoStillMarksTheDocumentDirty)
{
    ScriptedDialogRunner dialog;
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);
    // The next memory test fails, which makes the recording ask the dialog. The scripted answer is
    // to go on, so the checkpoint still answers true although nothing was recorded.
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_TRUE(
        Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, false, true, false, false));
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_TRUE(Dirty());
    // Going on without undo has set the level to 0, so it is raised again for whatever runs next.
    SetUndoLevel(12);
}
