/*
 * Checks the undo and redo records that an object keeps of itself, apart from the stack of steps.
 * RecordUndo saves a snapshot of the probe and Undo puts the newest one back. The other direction
 * needs its record made first: RecordSimpleRedo comes before Undo, and PrepareForRedo before Redo.
 * Both lists hold the newest record at the front. Further tests follow the limit on records, the
 * news sent to listeners, and what happens when memory runs out, where the brain, the dialog and
 * the undo level all take part.
 */
#include "GSource/Core/GUndo.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/MessageRecordingBrain.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/UndoableProbe.h"

namespace {

class GUndoTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pProbe = new UndoableProbe(34, Brain()->GetDataWorld());
        Brain()->GetDataWorld()->AddChild(m_pProbe);
    }

    // The probe's value as its newest undo or redo record holds it.
    static int ValueIn(const GUndoObject& record)
    {
        // The record's data has no type, so this cast is right only for records made by an
        // UndoableProbe.
        return static_cast<UndoableProbe*>(record.GetData())->m_nValue;
    }

    // A child of the data world, so it goes with the brain; a test that replaces the brain must
    // make a new probe.
    UndoableProbe* m_pProbe = nullptr;
};

TEST_F(GUndoTest, LiveAndSnapshotStates)
{
    EXPECT_EQ(m_pProbe->GetUndoState(), GUndoState::kLive);
    EXPECT_TRUE(m_pProbe->IsCloneable());
    EXPECT_FALSE(m_pProbe->IsUndoSnapshot());
    std::unique_ptr<GStdObject> snapshot(m_pProbe->Clone());
    auto* probeSnapshot = dynamic_cast<UndoableProbe*>(snapshot.get());
    ASSERT_NE(probeSnapshot, nullptr);
    EXPECT_EQ(probeSnapshot->GetUndoState(), GUndoState::kSnapshot);
    EXPECT_TRUE(probeSnapshot->IsUndoSnapshot());

    // A clone takes its state from its source: a live object gives kSnapshot, one being removed
    // gives kRemovedSnapshot. Message data is untyped, so the state is passed as a pointer.
    int32_t removing = GUndoState::kBeingRemoved;
    m_pProbe->Message(GUndoMsg::kSetUndoState, &removing);
    std::unique_ptr<GStdObject> removedSnapshot(m_pProbe->Clone());
    EXPECT_EQ(dynamic_cast<UndoableProbe*>(removedSnapshot.get())->GetUndoState(),
              GUndoState::kRemovedSnapshot);
    UndoableProbe unfilled;
    EXPECT_EQ(unfilled.GetUndoState(), GUndoState::kUnfilled);
}

TEST_F(GUndoTest, RecordUndoThenUndoRestoresTheSnapshot)
{
    m_pProbe->m_nValue = 1;
    EXPECT_EQ(m_pProbe->RecordUndo(GDataMsg::kEditColumn), 1);
    m_pProbe->m_nValue = 2;
    EXPECT_EQ(m_pProbe->GetUndoCount(), 1);
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().front()), 1);

    // Saves the present value 2 before the undo overwrites it. Undo adds no redo record itself, as
    // the count of 1 after it shows.
    m_pProbe->RecordSimpleRedo();
    ASSERT_EQ(m_pProbe->GetRedoCount(), 1);
    EXPECT_EQ(ValueIn(m_pProbe->GetRedoList().front()), 2);
    m_pProbe->Undo();
    EXPECT_EQ(m_pProbe->m_nValue, 1);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 1);

    // Puts the value 1 back on the undo list before Redo sets the probe to 2. Without this the
    // last Undo below would find no record.
    m_pProbe->PrepareForRedo();
    EXPECT_EQ(m_pProbe->GetUndoCount(), 1);
    m_pProbe->Redo();
    EXPECT_EQ(m_pProbe->m_nValue, 2);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 0);
    m_pProbe->Undo();
    EXPECT_EQ(m_pProbe->m_nValue, 1);
}

TEST_F(GUndoTest, RecordingIsSkippedWhileUndoOrRedoIsOff)
{
    SetUndoLevel(0);
    // Answers 1 just as a real recording does, so the caller goes on with its change although no
    // snapshot was kept.
    EXPECT_EQ(m_pProbe->RecordUndo(GDataMsg::kEditColumn), 1);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    SetUndoLevel(12);
    m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    SetGlobalRedoEnabled(false);
    EXPECT_EQ(m_pProbe->RecordRedo(m_pProbe->GetUndoList().front()), 1);
    m_pProbe->RecordSimpleRedo();
    EXPECT_EQ(m_pProbe->GetRedoCount(), 0);
    // The switch is not part of the probe, so it is turned on again for later tests.
    SetGlobalRedoEnabled(true);
}

TEST_F(GUndoTest, EmptyListsChangeNothing)
{
    m_pProbe->m_nValue = 4;
    // The calls that would add a record add none either: there is no redo to prepare for and no
    // undo whose result would need saving.
    m_pProbe->Undo();
    m_pProbe->Redo();
    m_pProbe->PrepareForRedo();
    m_pProbe->RecordSimpleRedo();
    m_pProbe->RemoveOldestUndo();
    m_pProbe->RemoveNewestUndo();
    EXPECT_EQ(m_pProbe->m_nValue, 4);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 0);
}

TEST_F(GUndoTest, UndoKeepsTheHistoryAsItStandsNotTheSnapshots)
{
    // Three records: each later snapshot carries the longer list of its time.
    for (int value = 1; value <= 3; ++value) {
        m_pProbe->m_nValue = value;
        m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    }
    m_pProbe->m_nValue = 4;
    m_pProbe->RecordSimpleRedo();
    // A copied list shares its records, so comparing data pointers below shows that the undo kept
    // the very same redo record.
    const GUndoList redoBefore = m_pProbe->GetRedoList();
    // Takes back the value 3 and removes that one record, so 2 and 1 remain. The lists must come
    // from the live probe: taking them over from the snapshot would lose the redo record just
    // made.
    m_pProbe->Undo();
    EXPECT_EQ(m_pProbe->m_nValue, 3);
    ASSERT_EQ(m_pProbe->GetUndoCount(), 2);
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().front()), 2);
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().back()), 1);
    ASSERT_EQ(m_pProbe->GetRedoCount(), 1);
    EXPECT_EQ(m_pProbe->GetRedoList().front().GetData(), redoBefore.front().GetData());
}

TEST_F(GUndoTest, RemovingRecordsFreesTheirSnapshots)
{
    for (int value = 1; value <= 3; ++value) {
        m_pProbe->m_nValue = value;
        m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    }
    // The list holds 3, 2, 1 from front to back. Dropping the oldest removes 1, dropping the
    // newest removes 3, and the purge then takes the remaining 2.
    m_pProbe->RemoveOldestUndo();
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().back()), 2);
    m_pProbe->RemoveNewestUndo();
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().front()), 2);
    m_pProbe->Message(GUndoMsg::kPurgeUndo, nullptr);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    // The sanitizer build reports any snapshot that was not freed.
}

TEST_F(GUndoTest, ARecordsSnapshotCarriesNoOlderHistory)
{
    // Each snapshot taking the lists of its time would keep every older record alive.
    SetUndoLevel(5000);
    m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    // This copy is a holder itself, so the count is 2 while the list also holds the record. Were
    // later snapshots to copy the list, each would add one more.
    const GUndoObject first = m_pProbe->GetUndoList().front();
    // One record exists already, and 1999 more make 2000, which stays under the limit of 5000. The
    // undo below uses the newest one, with the value 1999, and leaves 1999 records.
    for (int value = 1; value < 2000; ++value) {
        m_pProbe->m_nValue = value;
        m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    }
    m_pProbe->RecordSimpleRedo();
    EXPECT_EQ(first.GetSharedCount(), 2) << "held by the list and by this test only";
    auto* redoSnapshot = static_cast<UndoableProbe*>(m_pProbe->GetRedoList().front().GetData());
    EXPECT_EQ(redoSnapshot->GetUndoCount(), 0);

    m_pProbe->Undo();
    EXPECT_EQ(m_pProbe->m_nValue, 1999);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 1999) << "the history as it stood is kept";
    m_pProbe->ClearUndoList();
    EXPECT_EQ(first.GetSharedCount(), 1);
}

TEST_F(GUndoTest, AnObjectKeepsNoMoreRecordsThanTheLimitAndTheStepBeingRecorded)
{
    SetUndoLevel(3);
    for (int value = 1; value <= 6; ++value) {
        m_pProbe->m_nValue = value;
        m_pProbe->RecordUndo(GDataMsg::kEditColumn);
        m_pProbe->RecordSimpleRedo();
    }
    // A snapshot is taken before its step reaches the stack and pushes out the oldest, so an
    // object may hold one record more than the level. With a level of 3 the values 6, 5, 4 and 3
    // are left.
    ASSERT_EQ(m_pProbe->GetUndoCount(), 4);
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().front()), 6);
    EXPECT_EQ(ValueIn(m_pProbe->GetUndoList().back()), 3);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 4);
}

TEST_F(GUndoTest, UndoMessages)
{
    int32_t message = GDataMsg::kEditColumn;
    // Without a message number to record under, the answer is 2, the same as when the user
    // cancels.
    EXPECT_EQ(m_pProbe->Message(GUndoMsg::kRecordUndo, nullptr), 2);
    EXPECT_EQ(m_pProbe->Message(GUndoMsg::kRecordUndo, &message), 1);
    m_pProbe->m_nValue = 9;
    EXPECT_EQ(m_pProbe->Message(GUndoMsg::kRecordSimpleRedo, &message), 0);
    EXPECT_EQ(m_pProbe->Message(GUndoMsg::kUndo, &message), 0);
    EXPECT_EQ(m_pProbe->m_nValue, 0);
    m_pProbe->Message(GUndoMsg::kPrepareForRedo, &message);
    m_pProbe->Message(GUndoMsg::kRedo, &message);
    EXPECT_EQ(m_pProbe->m_nValue, 9);
    m_pProbe->Message(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 0);
}

TEST_F(GUndoTest, RestoringTellsTheListenersThroughTheQueue)
{
    auto* listener = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(listener);
    m_pProbe->AddListener(listener->GetID());
    m_pProbe->AddListener(31999);  // gone: no message for it
    m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    m_pProbe->Undo();
    EXPECT_EQ(listener->CountOf(GCoreMsg::kObjectRestoredFromUndo), 0);
    ASSERT_TRUE(HasAsyncMessages());
    // The second place in the queue is empty: two listeners are registered, but a message was
    // queued just for the one that exists.
    EXPECT_EQ(PeekAsyncMessage(1).m_nMessage, 0);
    DeliverNextAsyncMessage();
    ASSERT_EQ(listener->CountOf(GCoreMsg::kObjectRestoredFromUndo), 1);
    // The listener is handed the live probe, not the snapshot it was restored from.
    EXPECT_EQ(listener->m_Received.back().m_pData, m_pProbe);
}

TEST_F(GUndoTest, ARestoredObjectDeletedBeforeDeliveryIsNotDelivered)
{
    // The listener reads the restored object, as graphs and result boxes do.
    auto* listener = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(listener);
    std::vector<int32_t> restoredIDs;
    // Reads the object through the pointer at the time of delivery, so a message about a deleted
    // probe would read freed memory.
    listener->m_Reaction = [&restoredIDs](int32_t message, void* data) {
        if (message == GCoreMsg::kObjectRestoredFromUndo)
            restoredIDs.push_back(static_cast<GStdObject*>(data)->GetID());
    };
    auto* doomed = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(doomed);
    // Restored first, removed later in the same step; the second entry would merge into it.
    for (UndoableProbe* restored : {doomed, m_pProbe}) {
        restored->AddListener(listener->GetID());
        restored->PostRestoredFromUndo();
    }
    // Deleted while its announcement still waits in the queue; nothing has been delivered yet.
    Brain()->GetDataWorld()->DeleteChild(doomed->GetID());

    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    EXPECT_EQ(restoredIDs, std::vector<int32_t>{m_pProbe->GetID()});
}

TEST_F(GUndoTest, DestroyingALiveObjectAnnouncesItOnceAndASnapshotNever)
{
    auto* listener = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(listener);
    m_pProbe->AddListener(listener->GetID());
    // Destroying a snapshot must stay silent, or listeners would take the live probe for deleted.
    delete m_pProbe->Clone();
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectDeleted), 0);
    // Read now because the probe is gone after DeleteChild and the pointer may no longer be used.
    const int32_t id = m_pProbe->GetID();
    int32_t announced = 0;
    listener->m_Reaction = [&](int32_t message, void* data) {
        if (message == GTempMsg::kObjectDeleted)
            announced = *static_cast<int32_t*>(data);
    };
    Brain()->GetDataWorld()->DeleteChild(id);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectDeleted), 1);
    EXPECT_EQ(announced, id);
    // The reaction refers to a local of this test, and the listener outlives the test body; a
    // later message would write to a variable that is gone.
    listener->m_Reaction = nullptr;
}

TEST_F(GUndoTest, RecordsRunTheMemoryTestAsTheyAreMade)
{
    // Makes the next memory test fail, so the constructor throws and no record comes into being.
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_THROW(GUndoObject(), std::bad_alloc);
}

TEST_F(GUndoTest, RunningOutOfMemoryWhileRecordingAsksTheUserAndPurges)
{
    // A brain that records the order of what it is sent.
    DestroyBrain();
    auto* brain = new MessageRecordingBrain();
    m_pBrain.reset(brain);
    // The earlier probe went with the old brain, so the member must point to a new one.
    m_pProbe = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(m_pProbe);
    // Gives the undo list, the redo list and the stack one item each, so the purge below has
    // something to remove from all three.
    m_pProbe->RecordUndo(GDataMsg::kEditColumn);
    m_pProbe->RecordSimpleRedo();
    RecordUndoStep(GDataMsg::kEditColumn, 34, m_pProbe->GetID());

    ScriptedDialogRunner dialog;
    dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kProceedWithoutUndo);
    // Starts as true, so the false expected at the end also proves that the dialog ran.
    bool reserveAtDialog = true;
    // Passes the question on to the scripted dialog, but first notes whether the brain still holds
    // its memory buffer at that moment.
    struct ReserveWatch : GCancellingDialogRunner {
        GDialogRunner* inner = nullptr;
        bool* seen = nullptr;
        int32_t RunRecordUndoFailedDialog() override
        {
            *seen = GetApplicationBrain()->HasLowMemoryBuffer();
            return inner->RunRecordUndoFailedDialog();
        }
    } watch;
    watch.inner = &dialog;
    watch.seen = &reserveAtDialog;
    // The runner replaced here is put back before watch goes out of scope, since a pointer to a
    // local must not stay installed.
    GDialogRunner* previous = SetDialogRunner(&watch);

    brain->m_Received.clear();
    m_Fakes.m_Memory.FailOnCall(1);
    // The answer 3 means that the change goes on without undo, as against 1 for an ordinary
    // recording and 2 for a cancelled one.
    EXPECT_EQ(m_pProbe->RecordUndo(GDataMsg::kEditColumns), 3);
    SetDialogRunner(previous);

    // The order counts: the buffer is given up before the dialog, so its memory is free while the
    // dialog runs, and it is taken again last, once the purges have released the records.
    EXPECT_EQ(brain->ReceivedAmong({GCoreMsg::kFreeLowMemoryBuffer,
                                    GUndoMsg::kRecordUndoFailedDialog, GUndoMsg::kPurgeUndo,
                                    GUndoMsg::kPurgeRedo, GCoreMsg::kDeleteMemoryExceptionPtr,
                                    GCoreMsg::kAllocateLowMemoryBuffer}),
              (std::vector<int32_t>{GCoreMsg::kFreeLowMemoryBuffer,
                                    GUndoMsg::kRecordUndoFailedDialog, GUndoMsg::kPurgeUndo,
                                    GUndoMsg::kPurgeRedo, GCoreMsg::kDeleteMemoryExceptionPtr,
                                    GCoreMsg::kAllocateLowMemoryBuffer}));
    EXPECT_FALSE(reserveAtDialog);
    EXPECT_TRUE(Brain()->HasLowMemoryBuffer());
    // Nothing grew; the histories were purged and undo and redo are off.
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
    EXPECT_EQ(m_pProbe->GetRedoCount(), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(GetUndoLevel(), 0);
    EXPECT_FALSE(Brain()->IsRedoEnabled());
    // With the level at 0 the recording is skipped before it needs memory, so the answer is the
    // ordinary 1 again.
    EXPECT_EQ(m_pProbe->RecordUndo(GDataMsg::kEditColumns), 1);
    EXPECT_EQ(m_pProbe->GetUndoCount(), 0);
}

TEST_F(GUndoTest, CancellingInTheLowMemoryDialogAnswersTwo)
{
    {
        // Lives in its own scope, so that no scripted runner is left for the second half of the
        // test.
        ScriptedDialogRunner dialog;
        dialog.ExpectRecordUndoFailed(GRecordUndoFailedChoice::kCancelAction);
        m_Fakes.m_Memory.FailOnCall(1);
        EXPECT_EQ(m_pProbe->RecordUndo(GDataMsg::kEditColumn), 2);
        EXPECT_EQ(dialog.RecordUndoFailedRuns(), 1);
    }
    // Without an installed dialog the preselected cancel is the answer.
    int32_t choice = 0;
    // The choice comes back through the pointer; the 0 set before shows that it was written.
    EXPECT_TRUE(GRunRecordUndoFailedDialog(&choice));
    EXPECT_EQ(choice, GRecordUndoFailedChoice::kCancelAction);
}

}  // namespace
