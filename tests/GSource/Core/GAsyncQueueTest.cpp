/*
 * Exercises the queue of asynchronous messages and the deferred ones: how posted entries merge,
 * which object receives them, what delivery answers and what becomes of the data they carry. Tests
 * put recording objects under the application brain, post messages to identifiers, deliver them
 * and read the outcome from what the objects recorded. The queue is reached through free functions
 * and so outlives a single call, which is why the tests leave nothing they posted behind.
 */
#include "GSource/Core/GAsyncQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

class GAsyncQueueTest : public CoreFixture {
protected:
    // A recording object in the temporary objects with the given identifier.
    RecordingObject* AddObject(int32_t id)
    {
        auto* object = new RecordingObject(38, Brain()->GetTemporaryObjects());
        object->SetID(id, false);
        Brain()->GetTemporaryObjects()->AddChild(object);
        return object;
    }

    // Asks again before each delivery, so messages posted while one is being handled are delivered
    // too.
    static void DrainQueue()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }
};

// Three equal posts without data arrive as one message, three owned ones as three, since each
// owned entry has data of its own to account for.
TEST_F(GAsyncQueueTest, RepeatsWithoutDataMergeAndOwnedOnesDoNot)
{
    RecordingObject* page = AddObject(140);
    for (int i = 0; i < 3; ++i)
        PostAsyncMessage(140, GViewMsg::kRefresh);
    DrainQueue();
    EXPECT_EQ(page->CountOf(GViewMsg::kRefresh), 1);

    // Owned data of a refresh is not freed by the queue, so the test's own value serves.
    page->m_Received.clear();
    int data = 0;
    for (int i = 0; i < 3; ++i)
        PostAsyncMessageWithData(GAsyncMessage{140, GViewMsg::kRefresh, &data, true});
    DrainQueue();
    EXPECT_EQ(page->CountOf(GViewMsg::kRefresh), 3);
}

TEST_F(GAsyncQueueTest, OnlyDirectlyFollowingEntriesMerge)
{
    RecordingObject* seven = AddObject(7000);
    RecordingObject* eight = AddObject(8000);
    PostAsyncMessage(7000, GViewMsg::kShow);
    PostAsyncMessage(8000, GViewMsg::kShow);
    // The entry for 8000 stands between the two for 7000, so both of these arrive: merging looks
    // at the neighbouring entry, not at the whole queue.
    PostAsyncMessage(7000, GViewMsg::kShow);
    DrainQueue();
    EXPECT_EQ(seven->CountOf(GViewMsg::kShow), 2);
    EXPECT_EQ(eight->CountOf(GViewMsg::kShow), 1);
}

TEST_F(GAsyncQueueTest, AMergedRunDeliversTheFirstDataPointer)
{
    RecordingObject* object = AddObject(7000);
    int first = 1;
    int second = 2;
    PostAsyncMessageWithData(GAsyncMessage{7000, GViewMsg::kShow, &first, false});
    PostAsyncMessageWithData(GAsyncMessage{7000, GViewMsg::kShow, &second, false});
    // An owned entry is never merged, and neither is the entry after it.
    int owned = 3;
    PostAsyncMessageWithData(GAsyncMessage{7000, GViewMsg::kShow, &owned, true});
    PostAsyncMessageWithData(GAsyncMessage{7000, GViewMsg::kShow, &second, false});
    // Four posts make three deliveries: the second joins the first and its pointer is dropped, the
    // owned one stands alone, and the last starts a new entry.
    DrainQueue();
    ASSERT_EQ(object->m_Received.size(), 3u);
    EXPECT_EQ(object->m_Received[0].m_pData, &first);
    EXPECT_EQ(object->m_Received[2].m_pData, &second);
}

TEST_F(GAsyncQueueTest, TargetsZeroAndOneMeanTheBrain)
{
    // Nothing is posted to the probe itself; it records both messages because they travel from the
    // brain down to this child of the data world.
    auto* probe = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(probe);
    PostAsyncMessage(0, GViewMsg::kShow);
    PostAsyncMessage(1, GViewMsg::kHide);
    EXPECT_EQ(DeliverNextAsyncMessage(), 0);
    EXPECT_EQ(DeliverNextAsyncMessage(), 0);
    EXPECT_EQ(probe->MessageIDs(), (std::vector<int32_t>{GViewMsg::kShow, GViewMsg::kHide}));
    // An empty queue gives the same 0 as the deliveries above, so only HasAsyncMessages tells the
    // two apart.
    EXPECT_EQ(DeliverNextAsyncMessage(), 0);  // empty queue
}

int g_nFreedSetups = 0;
// The cast must match what the test posts, a std::string, because the queue hands over an untyped
// pointer.
void CountingSetupDeleter(void* data)
{
    ++g_nFreedSetups;
    delete static_cast<std::string*>(data);
}

TEST_F(GAsyncQueueTest, AGoneTargetAnswersMinusTwoAndItsDataIsStillFreed)
{
    // No object here has the identifier 31999. The entry still leaves the queue, so a missing
    // target cannot block those behind it.
    PostAsyncMessageWithData(
        GAsyncMessage{31999, GCoreMsg::kDeleteIDVector, new std::vector<int32_t>{1, 2}, true});
    EXPECT_EQ(DeliverNextAsyncMessage(), -2);
    EXPECT_FALSE(HasAsyncMessages());

    g_nFreedSetups = 0;
    SetDelayedSetupDataDeleter(&CountingSetupDeleter);
    PostAsyncMessageWithData(
        GAsyncMessage{31999, GSourceMsg::kDelayedSetup, new std::string("setup"), true});
    EXPECT_EQ(DeliverNextAsyncMessage(), -2);
    EXPECT_EQ(g_nFreedSetups, 1);
    // The deleter stays set beyond this test unless it is taken back here.
    SetDelayedSetupDataDeleter(nullptr);
}

TEST_F(GAsyncQueueTest, PeekAndFlush)
{
    PostAsyncMessage(5, GViewMsg::kShow);
    PostAsyncMessageWithData(
        GAsyncMessage{6, GCoreMsg::kMessageToUser, new std::string("x"), true});
    // Positions count from 0, so 1 is the entry for 6, while 5 lies past both entries and yields a
    // blank one.
    const GAsyncMessage second = PeekAsyncMessage(1);
    EXPECT_EQ(second.m_nTargetID, 6);
    EXPECT_TRUE(second.m_bOwnsData);
    const GAsyncMessage beyond = PeekAsyncMessage(5);
    EXPECT_EQ(beyond.m_nTargetID, 0);
    EXPECT_EQ(beyond.m_nMessage, 0);
    EXPECT_EQ(beyond.m_pData, nullptr);
    FlushAsyncMessages();
    EXPECT_FALSE(HasAsyncMessages());
}

TEST_F(GAsyncQueueTest, FreeingFollowsTheMessage)
{
    GAsyncMessage ids{0, GCoreMsg::kDeleteIDVector, new std::vector<int32_t>{4}, true};
    FreeAsyncMessageData(&ids);
    EXPECT_EQ(ids.m_pData, nullptr);
    GAsyncMessage block{0, GSourceMsg::kGDataObjectDeleted, new int32_t(12), true};
    FreeAsyncMessageData(&block);
    EXPECT_EQ(block.m_pData, nullptr);

    int kept = 0;
    // This value lives on the stack and must not be deleted; the unchanged pointer shows that
    // ownership alone does not lead to freeing, just as the message alone does not in the next
    // case.
    GAsyncMessage other{0, GViewMsg::kShow, &kept, true};
    FreeAsyncMessageData(&other);
    EXPECT_EQ(other.m_pData, &kept);  // not a freeing message: left alone
    GAsyncMessage notOwned{0, GCoreMsg::kDeleteIDVector, &kept, false};
    FreeAsyncMessageData(&notOwned);
    EXPECT_EQ(notOwned.m_pData, &kept);
    FreeAsyncMessageData(nullptr);
}

TEST_F(GAsyncQueueTest, DeferredEntriesStayUntilAnsweredOneOrMinusOne)
{
    RecordingObject* object = AddObject(7000);
    object->m_Answers[GViewMsg::kShow] = 0;
    PostDeferredMessage(GAsyncMessage{7000, GViewMsg::kShow, nullptr, false});
    PostDeferredMessage(
        GAsyncMessage{31999, GCoreMsg::kDeleteIDVector, new std::vector<int32_t>{}, true});
    EXPECT_TRUE(HasDeferredMessages());
    // The answer 0 keeps the entry for 7000, so the next round delivers it again and the count
    // goes from 1 to 2; the answer 1 then removes it.
    DeliverDeferredMessages();
    EXPECT_EQ(object->CountOf(GViewMsg::kShow), 1);
    EXPECT_TRUE(HasDeferredMessages());  // answered 0: stays
    object->m_Answers[GViewMsg::kShow] = 1;
    DeliverDeferredMessages();
    EXPECT_EQ(object->CountOf(GViewMsg::kShow), 2);
    EXPECT_FALSE(HasDeferredMessages());
}

}  // namespace
