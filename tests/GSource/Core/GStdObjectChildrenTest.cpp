/*
 * Checks how an object in the tree holds its children: adding, finding, deleting, messaging,
 * cloning and restoring them. The first fixture builds small trees with hand-picked identifiers
 * and no brain, so expected results can be written as identifier lists. The second works with a
 * brain, which restoring needs to re-create deleted children. A child that was added belongs to
 * its parent and goes with DeleteChild, whereas a child that AddChild turned down and the clones
 * in a snapshot remain the test's to free.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/InOneSlot.h"
#include "tests/support/ProbeFactoryBrain.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/UndoableProbe.h"

namespace {

// Turns objects into identifiers so that the tests can compare both membership and order.
std::vector<int32_t> IDsOf(const GStdObjectList& objects)
{
    std::vector<int32_t> ids;
    for (const GStdObject* object : objects)
        ids.push_back(object->GetID());
    return ids;
}

std::vector<int32_t> IDsOf(const GStdObjectVector& objects)
{
    return IDsOf(GStdObjectList(objects.begin(), objects.end()));
}

// A small tree without a brain: root, with children of the given types, each object numbered.
class GStdObjectChildrenWithoutBrain : public ::testing::Test {
protected:
    GStdObject* Add(GStdObject* parent, int32_t type, int32_t id)
    {
        auto* child = new RecordingObject(type, parent);
        // The identifier is set before AddChild, because AddChild turns down a child whose
        // identifier already occurs in the sub-tree.
        child->SetID(id, false);
        parent->AddChild(child);
        return child;
    }

    GStdObject m_Root{4, nullptr};
};

TEST_F(GStdObjectChildrenWithoutBrain, AddChildInsertsBeforeOrAfterASibling)
{
    Add(&m_Root, 34, 10);
    Add(&m_Root, 34, 20);
    auto* before = new RecordingObject(34, &m_Root);
    before->SetID(15, false);
    // The last argument chooses the side of sibling 20: false inserts before it, true after it.
    m_Root.AddChild(before, 20, false);
    auto* after = new RecordingObject(34, &m_Root);
    after->SetID(25, false);
    m_Root.AddChild(after, 20, true);
    EXPECT_EQ(m_Root.GetChildIDs(), (std::vector<int32_t>{10, 15, 20, 25}));
    EXPECT_EQ(m_Root.IndexOfChild(20), 2);
    EXPECT_EQ(m_Root.IndexOfChild(99), -1);

    // An unknown sibling or an identifier already in the sub-tree adds nothing.
    auto orphan = std::make_unique<RecordingObject>(34, &m_Root);
    orphan->SetID(30, false);
    // A child that is turned down is not taken over by the parent, so the unique_ptr keeps it and
    // frees it at the end.
    m_Root.AddChild(orphan.get(), 99, false);
    // Puts 11 one level down, beneath 10. The duplicate offered to the root below is still
    // refused, since the check covers the whole sub-tree and not just the direct children.
    Add(m_Root.FindDescendantByID(10), 37, 11);
    auto duplicate = std::make_unique<RecordingObject>(34, &m_Root);
    duplicate->SetID(11, false);
    m_Root.AddChild(duplicate.get());
    EXPECT_EQ(m_Root.GetChildIDs(), (std::vector<int32_t>{10, 15, 20, 25}));
}

TEST_F(GStdObjectChildrenWithoutBrain, DeletingFindsTheObjectAnywhereBelow)
{
    GStdObject* set = Add(&m_Root, 34, 10);
    auto* column = static_cast<RecordingObject*>(Add(set, 37, 11));
    Add(set, 37, 12);
    // Counted outside the column, because the column no longer exists when the count is checked.
    int notices = 0;
    column->m_Reaction = [&](int32_t message, void*) {
        notices += message == GTempMsg::kAboutToBeDeleted ? 1 : 0;
    };
    EXPECT_TRUE(m_Root.DeleteChild(11));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(set->GetChildIDs(), std::vector<int32_t>{12});
    EXPECT_FALSE(m_Root.DeleteChild(11));
    // The message form takes a pointer to the identifier and answers 1 when something was deleted,
    // 0 when nothing has that identifier.
    int32_t id = 12;
    EXPECT_EQ(m_Root.Message(GCoreMsg::kDeleteChildObject, &id), 1);
    EXPECT_EQ(m_Root.Message(GCoreMsg::kDeleteChildObject, &id), 0);
}

TEST_F(GStdObjectChildrenWithoutBrain, DeletingTaggedChildrenWorksDepthFirst)
{
    GStdObject* keep = Add(&m_Root, 34, 10);
    GStdObject* taggedChild = Add(keep, 37, 11);
    Add(keep, 37, 12);
    GStdObject* taggedSet = Add(&m_Root, 34, 20);
    Add(taggedSet, 37, 21);
    // One tagged object lies beneath an untagged parent and one tagged parent has an untagged
    // child. 11 goes while its parent 10 stays; 21 goes together with its parent 20. That leaves
    // 10 and 12.
    taggedChild->SetTagged(true);
    taggedSet->SetTagged(true);
    m_Root.Message(GCoreMsg::kDeleteTaggedChildren, nullptr);
    EXPECT_EQ(m_Root.GetDescendantIDs(), (std::vector<int32_t>{10, 12}));
}

TEST_F(GStdObjectChildrenWithoutBrain, CollectorsReachTwoLevelsAndIdentifiersTheWholeTree)
{
    // Data set 10 holds columns 11 and 12 and a group 13 holding column 14.
    GStdObject* set = Add(&m_Root, 34, 10);
    Add(set, 37, 11);
    Add(set, 37, 12);
    GStdObject* group = Add(set, 42, 13);
    Add(group, 37, 14);
    Add(&m_Root, 36, 20);

    EXPECT_EQ(IDsOf(m_Root.GetChildrenOfType(34)), std::vector<int32_t>{10});
    // Type 0 matches children of any type.
    EXPECT_EQ(IDsOf(m_Root.GetChildrenOfType(0)), (std::vector<int32_t>{10, 20}));
    // The result follows the order of the requested types, not of the children: 36 comes first in
    // the request, so 20 precedes 10.
    EXPECT_EQ(IDsOf(m_Root.GetChildrenOfTypes({36, 34})), (std::vector<int32_t>{20, 10}));
    // Objects by type: children and grandchildren only.
    EXPECT_EQ(IDsOf(m_Root.GetDescendantsOfType(37)), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(IDsOf(m_Root.GetDescendantVectorOfType(37)), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(IDsOf(m_Root.GetDescendantsOfTypes({42, 34})), (std::vector<int32_t>{13, 10}));
    // The vector form goes child by child, and within a child type by type.
    EXPECT_EQ(IDsOf(m_Root.GetDescendantVectorOfTypes({42, 34})), (std::vector<int32_t>{13, 10}));
    // Child 10 is handled first: it has nothing of type 36, but 11 and 12 of type 37. Then child
    // 20 matches 36 itself. Going type by type over the whole tree would have put 20 first.
    EXPECT_EQ(IDsOf(m_Root.GetDescendantVectorOfTypes({36, 37})),
              (std::vector<int32_t>{11, 12, 20}));
    // Identifiers: the whole sub-tree, pre-order.
    EXPECT_EQ(m_Root.GetDescendantIDsOfType(37), (std::vector<int32_t>{11, 12, 14}));
    EXPECT_EQ(m_Root.GetDescendantIDs(), (std::vector<int32_t>{10, 11, 12, 13, 14, 20}));
    EXPECT_EQ(set->GetChildIDsOfType(37), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(set->CountChildrenOfType(37), 2);
    EXPECT_EQ(set->CountChildrenOfType(0), 3);
    // A list of {0, 37} gives each column child twice and every other child once.
    EXPECT_EQ(IDsOf(set->GetChildVectorOfTypes({0, 37})),
              (std::vector<int32_t>{11, 11, 12, 12, 13}));
    const std::vector<GObjectRef> refs = m_Root.GetDescendantTypeAndIDs();
    ASSERT_EQ(refs.size(), 6u);
    // Index 4 in pre-order: 10, 11, 12, 13, then 14, which lies three levels down.
    EXPECT_EQ(refs[4], (GObjectRef{37, 14}));
    EXPECT_EQ(m_Root.GetChildTypeAndIDs(), (std::vector<GObjectRef>{{34, 10}, {36, 20}}));
    // The most recent object of a type has the highest identifier.
    EXPECT_EQ(m_Root.GetMaxIDOfType(37), 14);
    // Unlike in the collectors, type 0 is no wildcard here and finds nothing.
    EXPECT_EQ(m_Root.GetMaxIDOfType(0), 0);
    // The object itself is part of the search, so asking for the root's own type gives the root's
    // identifier.
    EXPECT_EQ(m_Root.GetMaxIDOfType(4), m_Root.GetID());
}

TEST_F(GStdObjectChildrenWithoutBrain, SendingToChildrenAndToObjects)
{
    auto* first = static_cast<RecordingObject*>(Add(&m_Root, 34, 10));
    auto* second = static_cast<RecordingObject*>(Add(&m_Root, 34, 20));
    first->m_Answers[GViewMsg::kShow] = 1;
    // With false, the walk ends at the first child that answers something other than 0, so the
    // second child is not asked.
    EXPECT_EQ(m_Root.SendMessageToChildren(GViewMsg::kShow, nullptr, false), 1);
    EXPECT_EQ(second->CountOf(GViewMsg::kShow), 0);
    second->m_Answers[GViewMsg::kShow] = 4;
    // With true, every child is asked whatever the earlier ones answered. The result is the 4 of
    // the second child, not the sum of 1 and 4.
    EXPECT_EQ(m_Root.SendMessageToChildren(GViewMsg::kShow, nullptr, true), 4);
    EXPECT_EQ(second->CountOf(GViewMsg::kShow), 1);

    // Objects: stops at the first answer of exactly 1 and answers the message identifier.
    second->m_Received.clear();
    EXPECT_EQ(m_Root.SendMessageToObjects(GViewMsg::kShow, nullptr, {first, second}, false),
              GViewMsg::kShow);
    EXPECT_EQ(second->CountOf(GViewMsg::kShow), 0);
    EXPECT_EQ(m_Root.SendMessageToObjects(GViewMsg::kHide, nullptr, {}, false), GViewMsg::kHide);
    GStdObject empty(4, nullptr);
    // Without children the answer is 0, whereas an empty object list answers the message
    // identifier.
    EXPECT_EQ(empty.SendMessageToChildren(GViewMsg::kShow, nullptr, false), 0);
}

// A child that an earlier one deleted or took out of the list is passed over; one added
// meanwhile is not reached; the others all are, however the list changed before them.
TEST_F(GStdObjectChildrenWithoutBrain, SendingToChildrenPassesOverThoseThatLeftTheList)
{
    // Pointers are kept by position, so children[2] is object 30 and children[3] is object 40.
    // Once 30 has been deleted its entry dangles, which is why nothing is checked through it.
    std::vector<RecordingObject*> children;
    for (int32_t id = 10; id <= 60; id += 10)
        children.push_back(static_cast<RecordingObject*>(Add(&m_Root, 34, id)));
    // Declared outside the reaction because it takes over child 40, whose message count is still
    // read after the walk.
    GStdObject elsewhere(4, nullptr);
    children[0]->m_Reaction = [&](int32_t message, void*) {
        if (message == GViewMsg::kShow)
            m_Root.DeleteChild(30);
    };
    children[1]->m_Reaction = [&](int32_t message, void*) {
        if (message != GViewMsg::kShow)
            return;
        // Taken out alive, as a column moving to another set is.
        m_Root.DetachChild(children[3]);
        elsewhere.AddChild(children[3]);
        // Goes to the end of the list, ahead of where the walk stands, and still must not receive
        // the message.
        Add(&m_Root, 34, 70);
    };
    m_Root.SendMessageToChildren(GViewMsg::kShow, nullptr, true);
    EXPECT_EQ(children[0]->CountOf(GViewMsg::kShow), 1);
    EXPECT_EQ(children[1]->CountOf(GViewMsg::kShow), 1);
    EXPECT_EQ(children[3]->CountOf(GViewMsg::kShow), 0);
    EXPECT_EQ(children[4]->CountOf(GViewMsg::kShow), 1);
    EXPECT_EQ(children[5]->CountOf(GViewMsg::kShow), 1);
    auto* added = static_cast<RecordingObject*>(m_Root.FindDescendantByID(70));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->CountOf(GViewMsg::kShow), 0);
    EXPECT_EQ(m_Root.GetChildIDs(), (std::vector<int32_t>{10, 20, 50, 60, 70}));
}

using SlotObject = InOneSlot<RecordingObject>;

// A child deleted by an earlier one, whose address a new child then takes, is passed over and
// the new child is not reached either.
TEST_F(GStdObjectChildrenWithoutBrain, SendingToChildrenPassesOverANewChildAtAFormerChildsAddress)
{
    auto* first = static_cast<RecordingObject*>(Add(&m_Root, 34, 10));
    auto* doomed = new SlotObject(34, &m_Root);
    doomed->SetID(20, false);
    m_Root.AddChild(doomed);
    auto* last = static_cast<RecordingObject*>(Add(&m_Root, 34, 30));
    // Kept as a plain address: the object is gone by the time of the comparison, and the value is
    // only compared, never followed.
    const void* doomedAddress = doomed;
    SlotObject* successor = nullptr;
    first->m_Reaction = [&](int32_t message, void*) {
        if (message != GViewMsg::kShow)
            return;
        m_Root.DeleteChild(20);
        successor = new SlotObject(34, &m_Root);
        successor->SetID(40, false);
        // Inserted before 30, exactly where 20 stood. Address and position both match the deleted
        // child, so a walk that recognised children by address alone would send to the newcomer.
        m_Root.AddChild(successor, 30, false);
    };
    m_Root.SendMessageToChildren(GViewMsg::kShow, nullptr, true);
    // The test has a point only if the slot really was reused, so this is asserted before the
    // counts are looked at.
    ASSERT_EQ(static_cast<const void*>(successor), doomedAddress) << "the address was taken over";
    EXPECT_EQ(successor->CountOf(GViewMsg::kShow), 0) << "a child added during the walk";
    EXPECT_EQ(first->CountOf(GViewMsg::kShow), 1);
    EXPECT_EQ(last->CountOf(GViewMsg::kShow), 1);
    EXPECT_EQ(m_Root.GetChildIDs(), (std::vector<int32_t>{10, 40, 30}));
}

TEST_F(GStdObjectChildrenWithoutBrain, TaggedAndUntaggedSubtreeSends)
{
    auto* set = static_cast<RecordingObject*>(Add(&m_Root, 34, 10));
    auto* column = static_cast<RecordingObject*>(Add(set, 37, 11));
    // Only the set is tagged. Tags are judged object by object: the column beneath it misses the
    // tagged send and receives the untagged one.
    set->SetTagged(true);
    m_Root.SendToTaggedSubtree(GViewMsg::kShow, nullptr);
    m_Root.SendToUntaggedSubtree(GViewMsg::kHide, nullptr);
    EXPECT_EQ(set->MessageIDs(), std::vector<int32_t>{GViewMsg::kShow});
    EXPECT_EQ(column->MessageIDs(), std::vector<int32_t>{GViewMsg::kHide});
}

TEST_F(GStdObjectChildrenWithoutBrain, ReplacingSilencesAndDeletesTheOldChildren)
{
    auto* old = static_cast<RecordingObject*>(Add(&m_Root, 34, 10));
    // Replacing deletes the old child, so the count lives outside it and the pointer is not used
    // afterwards.
    int disabled = 0;
    old->m_Reaction = [&](int32_t message, void*) {
        disabled += message == GCoreMsg::kDisableBroadcasting ? 1 : 0;
    };
    auto* replacement = new RecordingObject(34, &m_Root);
    replacement->SetID(30, false);
    m_Root.ReplaceChildren(GStdObjectList{replacement});
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(m_Root.GetChildIDs(), std::vector<int32_t>{30});
}

// ---- Cloning and restoring ----

class GStdObjectChildrenTest : public CoreFixture {
protected:
    // Sets no identifier itself, unlike Add above; the tests ask the probe for it through GetID.
    UndoableProbe* AddProbe(int value)
    {
        auto* probe = new UndoableProbe(34, &m_Container);
        probe->m_nValue = value;
        m_Container.AddChild(probe);
        return probe;
    }

    // The caller owns the clones and has to pass the list to Free.
    GStdObjectList Snapshot() { return m_Container.CloneChildren(); }

    static void Free(GStdObjectList& snapshot)
    {
        for (GStdObject* object : snapshot)
            delete object;
        snapshot.clear();
    }

    std::vector<int> Values()
    {
        std::vector<int> values;
        for (GStdObject* child : m_Container.GetChildren()) {
            auto* probe = dynamic_cast<UndoableProbe*>(child);
            // -1 marks a child that is not a probe, so a foreign object shows up in a comparison
            // instead of being left out.
            values.push_back(probe != nullptr ? probe->m_nValue : -1);
        }
        return values;
    }

    // The brain makes new probes itself, so that undo can re-create deleted ones.
    ProbeFactoryBrain* UseProbeFactoryBrain()
    {
        // The present brain goes before the new one is made, so the two never exist together.
        DestroyBrain();
        auto brain = std::make_unique<ProbeFactoryBrain>(34);
        // The plain pointer stays valid after the move, since moving a unique_ptr hands over the
        // same object; it lives as long as m_pBrain holds it.
        ProbeFactoryBrain* factory = brain.get();
        m_pBrain = std::move(brain);
        return factory;
    }

    GStdObject m_Container{4, nullptr};
};

// The object of type 17 between the probes is passed over without leaving a null entry, so
// positions in the snapshot need not match positions in the list.
TEST_F(GStdObjectChildrenTest, CloneChildrenLeavesOutWhatCannotBeCloned)
{
    AddProbe(1);
    auto* plain = new RecordingObject(17, &m_Container);
    m_Container.AddChild(plain);
    AddProbe(2);
    GStdObjectList snapshot = Snapshot();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(static_cast<UndoableProbe*>(snapshot.back())->m_nValue, 2);
    Free(snapshot);
}

TEST_F(GStdObjectChildrenTest, RestoringFollowsTheSnapshotKeepingLiveTwins)
{
    ProbeFactoryBrain* factory = UseProbeFactoryBrain();
    UndoableProbe* a = AddProbe(1);
    UndoableProbe* b = AddProbe(2);
    UndoableProbe* c = AddProbe(3);
    GStdObjectList snapshot = Snapshot();
    // Since the snapshot: c deleted, b changed, the order changed, d added.
    m_Container.GetChildren().remove(a);
    // Moves a to the end. With c deleted and d added, the live order becomes b, a, d, against a,
    // b, c in the snapshot.
    m_Container.GetChildren().push_back(a);
    m_Container.DeleteChild(c->GetID());
    b->m_nValue = 20;
    // Not in the snapshot, so restoring removes it; the pointer must not be used after that.
    UndoableProbe* d = AddProbe(4);
    (void)d;

    // c comes back through the object factory.
    GStdObject sentinel;
    // Starts as a non-null value, so finding null afterwards proves that restoring reset it.
    GStdObject* beingRestored = &sentinel;
    m_Container.RestoreChildren(&snapshot, &beingRestored);

    ASSERT_EQ(m_Container.GetNumChildren(), 3);
    auto it = m_Container.GetChildren().begin();
    EXPECT_EQ(*it++, a);  // the live twins keep their identity
    EXPECT_EQ(*it++, b);
    auto* remade = dynamic_cast<UndoableProbe*>(*it);
    ASSERT_NE(remade, nullptr);
    // The re-created child takes over the identifier of its clone, so whatever refers to it by
    // identifier finds it again.
    EXPECT_EQ(remade->GetID(), snapshot.back()->GetID());
    EXPECT_EQ(remade->GetParent(), &m_Container);
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(beingRestored, nullptr);
    // All of them are back to live, tagged, with their broadcasts held.
    for (GStdObject* child : m_Container.GetChildren()) {
        EXPECT_TRUE(child->IsTagged());
        EXPECT_EQ(dynamic_cast<UndoableProbe*>(child)->GetUndoState(), GUndoState::kLive);
    }
    EXPECT_EQ(a->GetBroadcastingCounter(), 0);
    // AddProbe builds its probes directly, so this counts restoring alone: only c had to be made,
    // because a and b were still alive.
    EXPECT_EQ(factory->m_nMade, 1);
    Free(snapshot);
}

TEST_F(GStdObjectChildrenTest, ChildrenThatCannotBeClonedStayAfterTheRestoredOnes)
{
    auto* firstSource = new RecordingObject(17, &m_Container);
    m_Container.AddChild(firstSource);
    UndoableProbe* a = AddProbe(1);
    // Holds the clone of a and nothing else, since neither source can be cloned.
    GStdObjectList snapshot = Snapshot();
    auto* secondSource = new RecordingObject(17, &m_Container);
    m_Container.AddChild(secondSource);
    a->m_nValue = 10;

    // The second argument may be null when the caller does not want to follow which child is being
    // restored.
    m_Container.RestoreChildren(&snapshot, nullptr);
    std::vector<GStdObject*> children(m_Container.GetChildren().begin(),
                                      m_Container.GetChildren().end());
    // Both sources survive, including the one added after the snapshot, and keep their order among
    // themselves. The first one stood ahead of a before and now comes behind it.
    EXPECT_EQ(children, (std::vector<GStdObject*>{a, firstSource, secondSource}));
    EXPECT_EQ(a->m_nValue, 1);
    // Restored children end up tagged; those that were merely kept do not.
    EXPECT_FALSE(firstSource->IsTagged());
    Free(snapshot);
}

TEST_F(GStdObjectChildrenTest, RunningOutOfMemoryWhileReCreatingSkipsThatChild)
{
    UseProbeFactoryBrain();
    UndoableProbe* a = AddProbe(1);
    UndoableProbe* b = AddProbe(2);
    UndoableProbe* c = AddProbe(3);
    GStdObjectList snapshot = Snapshot();
    m_Container.DeleteChild(b->GetID());
    m_Container.DeleteChild(c->GetID());

    // Set after the setup, directly before restoring, so that no earlier memory test uses up the
    // failure. It hits b only: the user sees one message, and the walk goes on to c.
    m_Fakes.m_Memory.FailOnCall(1);  // the factory's test for b
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Container.RestoreChildren(&snapshot, nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"Not enough free memory to continue.  Close all other open "
                                       "applications and try again."});
    // b is left out with no gap or null entry, and c is still re-created.
    EXPECT_EQ(Values(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m_Container.GetChildren().front(), a);
    Free(snapshot);
}

TEST_F(GStdObjectChildrenTest, ANullSnapshotIsReportedAndChangesNothing)
{
    AddProbe(1);
    // Compared with the count so far, so reports made before this point do not matter.
    const size_t assertions = m_Fakes.m_Assertions.size();
    m_Container.RestoreChildren(nullptr, nullptr);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), assertions + 1);
    EXPECT_EQ(Values(), std::vector<int>{1});
}

}  // namespace
