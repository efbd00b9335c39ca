/*
 * Exercises the listener list of a GStdObject and the broadcasts sent through it: who is told, in
 * which order, and what keeps a sender silent. A test puts RecordingObjects into the containers of
 * the brain, names them in a sender's list by identifier, calls Broadcast or sends a message, and
 * then reads what the listeners recorded in m_Received. Listeners are found through their
 * identifiers, so they must sit in a container before the broadcast. The broadcast stack is static
 * and the debug output is shared through the fixture, so tests that count reports clear the output
 * first. Reactions that refer to local variables are reset before the test body returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/UndoableProbe.h"

namespace {

TEST(GStdObjectListenerList, AddsOnceAndRemovesEveryOccurrence)
{
    GStdObject object;
    object.AddListener(12);
    object.AddListener(12);
    object.AddListener(7);
    EXPECT_EQ(object.GetListenerIDVector(), (std::vector<int32_t>{12, 7}));
    EXPECT_TRUE(object.HasListener(7));
    // SetListeners keeps duplicates where AddListener refuses them, so the list really holds 12
    // twice here and one RemoveListener call has to drop both entries.
    object.SetListeners(GIDList{12, 12});
    object.RemoveListener(12);
    EXPECT_TRUE(object.GetListeners().empty());
    EXPECT_FALSE(object.HasListener(12));

    // The messages carry a pointer to the identifier and follow the same add-once rule as the
    // direct calls: adding 40 twice leaves a single entry, so one removal empties the list.
    int32_t id = 40;
    object.Message(GCoreMsg::kAddListener, &id);
    object.Message(GCoreMsg::kAddListener, &id);
    EXPECT_EQ(object.GetListeners(), GIDList{40});
    object.Message(GCoreMsg::kRemoveListener, &id);
    EXPECT_TRUE(object.GetListeners().empty());
}

class GStdObjectListenersTest : public CoreFixture {
protected:
    // The listener is parented to the temporary objects and also added there as a child; the
    // second step is what lets a broadcast find it by its identifier. The returned pointer is for
    // looking at, and the tests do not delete it.
    RecordingObject* AddListenerObject(int32_t type = 37)
    {
        auto* listener = new RecordingObject(type, Brain()->GetTemporaryObjects());
        Brain()->GetTemporaryObjects()->AddChild(listener);
        return listener;
    }

    // A broadcasting object in the data world.
    RecordingObject* AddSender()
    {
        auto* sender = new RecordingObject(34, Brain()->GetDataWorld());
        Brain()->GetDataWorld()->AddChild(sender);
        // A live object starts with a counter of 0, which is silent, so the sender has to be
        // raised to 1 before it can be heard.
        sender->SetBroadcastingCounter(1);
        return sender;
    }
};

TEST_F(GStdObjectListenersTest, OnlyACounterOfExactlyOneBroadcasts)
{
    RecordingObject* sender = AddSender();
    RecordingObject* listener = AddListenerObject();
    sender->AddListener(listener->GetID());
    // The value 1 comes last on purpose for the steps below: the loop leaves the sender enabled,
    // and the next kEnableBroadcasting message then takes the counter from 1 to 2.
    for (int32_t counter : {0, 2, -1, 1}) {
        listener->m_Received.clear();
        sender->SetBroadcastingCounter(counter);
        EXPECT_EQ(sender->IsBroadcastingEnabled(), counter == 1);
        sender->Broadcast(GTempMsg::kObjectChanged, sender);
        EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), counter == 1 ? 1 : 0) << counter;
    }
    // One release too many silences the sender until it is set enabled again.
    sender->Message(GCoreMsg::kEnableBroadcasting, nullptr);
    listener->m_Received.clear();
    sender->Broadcast(GTempMsg::kObjectChanged, sender);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 0);
    // This message sets the counter to 1 outright instead of stepping it, so it works from any
    // value, here from 2.
    sender->Message(GCoreMsg::kSetBroadcastingEnabled, nullptr);
    sender->Broadcast(GTempMsg::kObjectChanged, sender);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
}

TEST_F(GStdObjectListenersTest, DeliversInListOrderSkippingGoneAndDeafListeners)
{
    RecordingObject* sender = AddSender();
    RecordingObject* first = AddListenerObject();
    RecordingObject* deaf = AddListenerObject();
    RecordingObject* last = AddListenerObject();
    // The deaf listener stays in the list and can be found by its identifier; the flag alone keeps
    // the broadcast from it.
    deaf->SetReceivesBroadcasts(false);
    std::vector<int32_t> order;
    // The listeners share one vector because their own m_Received lists could not show which of
    // them was told first.
    for (RecordingObject* listener : {first, deaf, last})
        listener->m_Reaction = [&order, listener](int32_t, void*) {
            order.push_back(listener->GetID());
        };
    // The list runs against the order of creation, so the expected result {last, first} can come
    // from list order alone. No object holds 31999; delivery has to step over it and carry on with
    // the entries behind it.
    sender->SetListeners(GIDList{last->GetID(), 31999, deaf->GetID(), first->GetID()});
    int payload = 3;
    sender->Broadcast(GDataMsg::kDataObjectChangedData, &payload);
    // The listeners stay in the brain after this body returns, while their reactions refer to the
    // local vector, so the reactions must go first.
    for (RecordingObject* listener : {first, deaf, last})
        listener->m_Reaction = nullptr;
    EXPECT_EQ(order, (std::vector<int32_t>{last->GetID(), first->GetID()}));
    EXPECT_EQ(first->m_Received.back().m_pData, &payload);
    // The stack is static: an entry left behind would make a later broadcast look nested or
    // circular.
    EXPECT_TRUE(GStdObject::GetBroadcastStack().empty());
}

TEST_F(GStdObjectListenersTest, ACircularBroadcastIsCutWhileTheOuterOneGoesOn)
{
    RecordingObject* sender = AddSender();
    RecordingObject* a = AddListenerObject();
    RecordingObject* b = AddListenerObject();
    sender->SetListeners(GIDList{a->GetID(), b->GetID()});
    int payload = 1;
    int other = 2;
    size_t depthInside = 0;
    a->m_Reaction = [&](int32_t message, void* data) {
        // The inner broadcast with other data reaches this listener too. Without this check that
        // nested call would run the lines below again and overwrite depthInside with 2.
        if (message != GDataMsg::kDataObjectChangedData || data != &payload)
            return;
        depthInside = GStdObject::GetBroadcastStack().size();
        // The same broadcast again: cut. With other data: a new broadcast.
        sender->Broadcast(GDataMsg::kDataObjectChangedData, &payload);
        sender->Broadcast(GDataMsg::kDataObjectChangedData, &other);
    };
    m_Fakes.m_DebugOutput.clear();
    // Order of events: a hears payload, its repeat of payload is cut, its broadcast of other goes
    // to a and b, and then the outer call moves on to b. So b records other before payload.
    sender->Broadcast(GDataMsg::kDataObjectChangedData, &payload);
    a->m_Reaction = nullptr;

    EXPECT_EQ(depthInside, 1u);
    EXPECT_EQ(a->CountOf(GDataMsg::kDataObjectChangedData), 2);  // the outer and the other
    ASSERT_EQ(b->CountOf(GDataMsg::kDataObjectChangedData), 2);
    EXPECT_EQ(b->m_Received[0].m_pData, &other);    // inner broadcast with other data
    EXPECT_EQ(b->m_Received[1].m_pData, &payload);  // the outer one still reaches b
    ASSERT_EQ(m_Fakes.m_DebugOutput.size(), 1u);
    EXPECT_NE(m_Fakes.m_DebugOutput[0].find(
                  "Circular broadcasting ID: " + std::to_string(sender->GetID()) +
                  " Message: GDataMsg::kDataObjectChangedData Size: 1"),
              std::string::npos);
    // Searching backwards from position 0 can match at index 0 only, which makes this a test of
    // how the text starts.
    EXPECT_EQ(m_Fakes.m_DebugOutput[0].rfind("GSource/GStdObject(", 0), 0u);
}

TEST_F(GStdObjectListenersTest, DeepBroadcastsAreReportedAndGoOn)
{
    // A chain of objects, each re-broadcasting to the next.
    std::vector<RecordingObject*> chain;
    // Object number k starts its broadcast with k others still running. With 103 objects, numbers
    // 101 and 102 exceed the depth of 100 and are reported, while number 100 is not. The last
    // object has no listeners, yet its broadcast counts as well.
    for (int i = 0; i < 103; ++i)
        chain.push_back(AddSender());
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i]->AddListener(chain[i + 1]->GetID());
        RecordingObject* next = chain[i + 1];
        // The pointer is captured by value because the loop variable is gone by the time the
        // reaction runs. The first object gets no reaction, as the test starts its broadcast
        // itself.
        chain[i + 1]->m_Reaction = [next](int32_t message, void*) {
            if (message == GTempMsg::kObjectChanged)
                next->Broadcast(GTempMsg::kObjectChanged, next);
        };
    }
    m_Fakes.m_DebugOutput.clear();
    chain[0]->Broadcast(GTempMsg::kObjectChanged, chain[0]);
    EXPECT_EQ(chain.back()->CountOf(GTempMsg::kObjectChanged), 1);
    int reports = 0;
    for (const std::string& text : m_Fakes.m_DebugOutput)
        reports += text.find("Broadcast depth reached 100!") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 2);  // the broadcasts started 101 and 102 deliveries deep
    // The reactions hold raw pointers into the chain and would send again on a late message, so
    // they are removed before the brain takes the objects down.
    for (RecordingObject* object : chain)
        object->m_Reaction = nullptr;
}

TEST_F(GStdObjectListenersTest, ListenersAddedDuringABroadcastWaitForTheNextOne)
{
    RecordingObject* sender = AddSender();
    RecordingObject* first = AddListenerObject();
    RecordingObject* late = AddListenerObject();
    sender->AddListener(first->GetID());
    // This changes the sender's list in the middle of its own delivery. The running broadcast must
    // keep to the listeners it started with, so late hears nothing until the second one.
    first->m_Reaction = [&](int32_t, void*) { sender->AddListener(late->GetID()); };
    sender->Broadcast(GTempMsg::kObjectChanged, sender);
    EXPECT_EQ(late->CountOf(GTempMsg::kObjectChanged), 0);
    first->m_Reaction = nullptr;
    sender->Broadcast(GTempMsg::kObjectChanged, sender);
    EXPECT_EQ(late->CountOf(GTempMsg::kObjectChanged), 1);
}

TEST_F(GStdObjectListenersTest, AnUndoSnapshotNeverBroadcasts)
{
    auto* probe = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(probe);
    RecordingObject* listener = AddListenerObject();
    probe->AddListener(listener->GetID());
    std::unique_ptr<GStdObject> snapshot(probe->Clone());
    // A counter of 1 lets a live object broadcast, so the silence checked next must come from
    // being a snapshot and not from the counter.
    snapshot->SetBroadcastingCounter(1);
    snapshot->Broadcast(GTempMsg::kObjectChanged, snapshot.get());
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 0);
    // The live probe is the control: the same listener does hear it, so the listener was reachable
    // all along.
    probe->Broadcast(GTempMsg::kObjectChanged, probe);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
}

TEST_F(GStdObjectListenersTest, AnOptionsBatchIsAnnouncedOnce)
{
    RecordingObject* sender = AddSender();
    RecordingObject* listener = AddListenerObject();
    sender->AddListener(listener->GetID());
    sender->BeginOptionsChange();
    sender->Broadcast(GDataMsg::kColumnAttributesChanged, sender);
    sender->Broadcast(GDataMsg::kColumnAttributesChanged, sender);
    sender->EndOptionsChange();
    // Comparing the whole list shows that both column messages were swallowed by the hold, not
    // merely that the options message arrived.
    EXPECT_EQ(listener->MessageIDs(), std::vector<int32_t>{GTempMsg::kObjectOptionsChanged});
    EXPECT_EQ(listener->m_Received[0].m_pData, sender);
    // Nested holds: only the outermost end is announced.
    listener->m_Received.clear();
    // Nothing is broadcast inside this hold, yet its outermost end still announces a change.
    sender->BeginOptionsChange();
    sender->BeginOptionsChange();
    sender->EndOptionsChange();
    sender->EndOptionsChange();
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectOptionsChanged), 1);
}

TEST_F(GStdObjectListenersTest, DelayedChangeIsAnnouncedByTaggedObjectsOnly)
{
    RecordingObject* tagged = AddSender();
    // This sender is enabled and has the same listener, so the missing tag is the one thing that
    // keeps it quiet.
    RecordingObject* untagged = AddSender();
    RecordingObject* listener = AddListenerObject();
    tagged->AddListener(listener->GetID());
    untagged->AddListener(listener->GetID());
    tagged->SetTagged(true);
    // From -3 it would take four single steps to reach 1. The delayed change brings the counter
    // there at once, announces the object and clears its tag.
    tagged->SetBroadcastingCounter(-3);  // held off by the restore
    SendMessageToBrain(GTempMsg::kBroadcastDelayedChange, nullptr);
    ASSERT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
    for (const GReceivedMessage& received : listener->m_Received) {
        if (received.m_nMessage == GTempMsg::kObjectChanged) {
            EXPECT_EQ(received.m_pData, tagged);
        }
    }
    EXPECT_FALSE(tagged->IsTagged());
    EXPECT_EQ(tagged->GetBroadcastingCounter(), 1);
    // No tag is left after the first round, so the repeated message adds no announcement and the
    // count stays at 1.
    SendMessageToBrain(GTempMsg::kBroadcastDelayedChange, nullptr);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
}

TEST_F(GStdObjectListenersTest, ListenersByTypeAndGoneOnes)
{
    RecordingObject* sender = AddSender();
    RecordingObject* graph = AddListenerObject(39);
    RecordingObject* table = AddListenerObject(51);
    RecordingObject* otherGraph = AddListenerObject(39);
    sender->SetListeners(GIDList{table->GetID(), 31999, graph->GetID(), otherGraph->GetID()});
    EXPECT_EQ(sender->GetListenerIDOfType(39), graph->GetID());
    EXPECT_EQ(sender->GetListenerIDOfType(40), 0);
    EXPECT_EQ(sender->GetListenerIDVectorOfType(39),
              (std::vector<int32_t>{graph->GetID(), otherGraph->GetID()}));
    // The result follows the listener list and not the order of the types asked for: the table of
    // type 51 comes first although 39 is named first.
    EXPECT_EQ(sender->GetListenerIDVectorOfTypes({39, 51}),
              (std::vector<int32_t>{table->GetID(), graph->GetID(), otherGraph->GetID()}));
    // A listener matching two entries of the list appears twice; 0 matches nothing here.
    EXPECT_EQ(sender->GetListenerIDsOfTypes({51, 51}), (GIDList{table->GetID(), table->GetID()}));
    EXPECT_TRUE(sender->GetListenerIDsOfType(0).empty());

    // Identifiers that lead to no object are dropped, here 31999, and the others keep their order.
    sender->Message(GCoreMsg::kRemoveNullListeners, nullptr);
    EXPECT_EQ(sender->GetListeners(),
              (GIDList{table->GetID(), graph->GetID(), otherGraph->GetID()}));
}

TEST_F(GStdObjectListenersTest, NothingIsBroadcastWhileTheBrainIsDestroyed)
{
    RecordingObject* sender = AddSender();
    RecordingObject* listener = AddListenerObject();
    sender->AddListener(listener->GetID());
    int heard = -1;
    auto* probe = new UndoableProbe(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(probe);
    probe->AddListener(listener->GetID());
    listener->m_Reaction = [&](int32_t message, void*) {
        if (message == GTempMsg::kObjectDeleted)
            heard = 1;
    };
    // Set to 0 just before the brain goes, so that only a deletion message sent during the
    // destruction can turn it into 1. The destruction runs inside the test body, while the
    // captured variable still exists.
    heard = 0;
    DestroyBrain();
    EXPECT_EQ(heard, 0);  // the probe's deletion announced nothing
}

}  // namespace
