/*
 * Checks the base behaviour of GStdObject: identifiers, copies and snapshots, the messages it
 * answers, its debug trace and the object factory. The first group works without a brain, so
 * identifiers cannot be resolved to objects there; the second uses the fixture's brain to look up,
 * delete and build objects. The identifier counters and the list of renumbered pairs are static
 * and carry over from test to test. Expected identifiers are therefore taken relative to
 * PeekNextCounterID or to an object made just before, and tests that cause renumbering clear the
 * pairs.
 */
#include "GSource/Core/GStdObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPtrFromIDQuery.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/RecordingObject.h"

namespace {

TEST(GStdObjectWithoutBrain, DefaultConstructedObjectIsAnUnfilledSnapshot)
{
    // The order of these two lines matters, since the second identifier is expected to lie exactly
    // one below the first.
    GStdObject first;
    GStdObject second;
    EXPECT_EQ(first.GetType(), GObjectTypeCode::kUndefined);
    // The number is pinned beside the constant because other checks in these tests pass type codes
    // as plain numbers.
    EXPECT_EQ(first.GetType(), 53);
    EXPECT_LT(first.GetID(), 0);
    // Each default construction takes the next temporary identifier, counting down.
    EXPECT_EQ(second.GetID(), first.GetID() - 1);
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(first.GetBroadcastingCounter(), 0);
    EXPECT_FALSE(first.ReceivesBroadcasts());
    EXPECT_FALSE(first.IsTagged());
    EXPECT_TRUE(first.GetWriteOn());
    EXPECT_TRUE(first.GetCloneAllData());
    EXPECT_EQ(GStdObject::GetTypeName(53), "Undefined type name!");
}

TEST(GStdObjectWithoutBrain, TypeNames)
{
    // Each code is pinned to its exact text, which also appears in the debug trace. Codes outside
    // the known range, such as 53 and -1, must give the fallback text rather than fail.
    const struct {
        int32_t type;
        const char* name;
    } cases[] = {
        {1, "AppBrain"},
        {2, "DDKBrain"},
        {3, "Document"},
        {4, "DataWorld"},
        {5, "MainWindow"},
        {6, "DataBrowser"},
        {7, "MathEngine"},
        {8, "SourceServer"},
        {10, "DataSource"},
        {18, "Calculated Column"},
        {34, "DataSet"},
        {36, "FunctionModel"},
        {37, "DataColumn"},
        {38, "Page"},
        {39, "PageGraphCartesian"},
        {42, "PageGroup"},
        {47, "PageHelperPointsTangent"},
        {50, "PageStaticText"},
        {51, "PageTable"},
        {52, "PageText"},
        // Codes without a name, including classes that exist.
        {0, "Undefined type name!"},
        {9, "Undefined type name!"},
        {12, "Undefined type name!"},
        {17, "Undefined type name!"},
        {29, "Undefined type name!"},
        {31, "Undefined type name!"},
        {35, "Undefined type name!"},
        {53, "Undefined type name!"},
        {-1, "Undefined type name!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GStdObject::GetTypeName(c.type), c.name) << "type " << c.type;
}

TEST(GStdObjectWithoutBrain, IdentifiersForTypes)
{
    // Types 1 and 2 share identifier 1, so a fixed identifier does not tell these two types apart.
    const struct {
        int32_t type;
        int32_t id;
    } fixed[] = {{1, 1}, {2, 1}, {3, 3}, {4, 2}, {5, 5}, {6, 6}, {7, 4}, {8, 7}};
    // Read before the loop, so the check after it can show that asking for fixed identifiers
    // leaves the counter alone.
    const int32_t before = GStdObject::PeekNextCounterID();
    for (const auto& c : fixed)
        EXPECT_EQ(GStdObject::GetIDForType(c.type), c.id) << "type " << c.type;
    EXPECT_EQ(GStdObject::PeekNextCounterID(), before);  // fixed identifiers take no value

    // Counter values begin at 100, well above the fixed identifiers 1 to 7, so the two ranges
    // cannot meet. With a counter at 100, type 9 gets 100, type 34 gets 101, and 102 is next.
    EXPECT_GE(before, 100);
    // Type 9 takes a counter value although 8 is the identifier it is found under.
    EXPECT_EQ(GStdObject::GetIDForType(9), before);
    EXPECT_EQ(GStdObject::GetIDForType(34), before + 1);
    EXPECT_EQ(GStdObject::PeekNextCounterID(), before + 2);
}

TEST(GStdObjectWithoutBrain, NoteUsedIDOnlyRaisesTheCounter)
{
    const int32_t start = GStdObject::PeekNextCounterID();
    // The counter moves to the number given and not one past it: from 100, noting 150 makes 150
    // the next value. Noting 100 afterwards changes nothing, because the counter does not go back.
    GStdObject::NoteUsedID(start + 50);
    EXPECT_EQ(GStdObject::PeekNextCounterID(), start + 50);
    GStdObject::NoteUsedID(start);
    EXPECT_EQ(GStdObject::PeekNextCounterID(), start + 50);
    // Compared as unsigned numbers: a negative value counts as huge.
    GStdObject::NoteUsedID(-5);
    EXPECT_EQ(GStdObject::PeekNextCounterID(), -5);
    // The next identifier taken wraps the counter back to the first usable one, as in the
    // program, so that the tests after this one count from there.
    EXPECT_GE(GStdObject::GetIDForType(9), GFixedObjectID::kFirstCounterID);
    EXPECT_LT(GStdObject::PeekNextCounterID(), start + 50);
}

TEST(GStdObjectWithoutBrain, LiveObjectStartsSilentAndReceiving)
{
    // The fakes have to exist before the first object, or the report about its missing parent
    // would not be counted.
    PlatformFakes fakes;
    GStdObject parent(34, nullptr);  // a parent is required: reported, construction goes on
    EXPECT_EQ(fakes.m_Assertions.size(), 1u);
    GStdObject child(37, &parent);
    // Still one report: the child has a parent and adds none.
    EXPECT_EQ(fakes.m_Assertions.size(), 1u);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetParentID(), parent.GetID());
    EXPECT_GE(child.GetID(), 100);
    EXPECT_EQ(child.GetBroadcastingCounter(), 0);
    EXPECT_TRUE(child.ReceivesBroadcasts());
    EXPECT_EQ(child.GetTypeAndID(), (GObjectRef{37, child.GetID()}));
}

TEST(GStdObjectWithoutBrain, CopyConstructorTakesAnIdentifierOfItsOwn)
{
    GStdObject parent(4, nullptr);
    GStdObject source(37, &parent);
    // No object needs to hold 120, since the list stores bare numbers and nothing is looked up
    // when one is added.
    source.AddListener(120);
    // The counter and the clone flag are both moved off their defaults, so the checks below can
    // tell what is copied from what starts anew: the flag comes along as false, while the counter
    // of the copy is back at 0.
    source.SetBroadcastingCounter(1);
    source.SetCloneAllData(false);

    // This constructor takes a pointer, so it is not the copy constructor of the language. It
    // gives a live object with a fresh identifier, unlike Clone, which keeps the identifier of its
    // source.
    GStdObject copy(&source);
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_EQ(copy.GetType(), 37);
    EXPECT_EQ(copy.GetListenerIDVector(), std::vector<int32_t>{120});
    EXPECT_EQ(copy.GetBroadcastingCounter(), 0);
    EXPECT_TRUE(copy.ReceivesBroadcasts());
    EXPECT_FALSE(copy.GetCloneAllData());
    EXPECT_EQ(copy.GetParent(), &parent);  // taken over because the copy had none
}

TEST(GStdObjectWithoutBrain, CloneKeepsIdentifierButNeitherBroadcastsNorReceives)
{
    GStdObject parent(4, nullptr);
    GStdObject object(37, &parent);
    object.AddListener(7);
    // With 1 in the source, the -1 found in the clone must have been set by cloning and cannot be
    // a copied value.
    object.SetBroadcastingCounter(1);

    // The caller owns the clone. It has no parent and sits in no container, so nothing else would
    // delete it.
    std::unique_ptr<GStdObject> clone(object.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetID(), object.GetID());
    EXPECT_EQ(clone->GetType(), 37);
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(clone->GetListenerIDVector(), std::vector<int32_t>{7});
    EXPECT_FALSE(clone->ReceivesBroadcasts());
    EXPECT_EQ(clone->GetBroadcastingCounter(), -1);

    // CopyDataFrom brings a live object back to a snapshot's identity and listeners.
    GStdObject other(34, &parent);
    other.CopyDataFrom(clone.get());
    EXPECT_EQ(other.GetID(), object.GetID());
    EXPECT_EQ(other.GetType(), 37);
    EXPECT_EQ(other.GetListenerIDVector(), std::vector<int32_t>{7});
}

TEST(GStdObjectWithoutBrain, NullSourcesAreReportedAndChangeNothing)
{
    PlatformFakes fakes;
    GStdObject parent(4, nullptr);
    GStdObject object(37, &parent);
    // The parent made without a parent has already caused a report, so the three null calls are
    // counted from here.
    const size_t before = fakes.m_Assertions.size();
    object.CopyFrom(nullptr);
    object.CopyInto(nullptr);
    // Returns 0 for a missing source and leaves the object as it was, which the type check below
    // confirms.
    EXPECT_EQ(object.CopyDataFrom(nullptr), 0);
    EXPECT_EQ(object.GetType(), 37);
    EXPECT_EQ(fakes.m_Assertions.size(), before + 3);
}

TEST(GStdObjectWithoutBrain, CanHandleMessageAdvertisesExactlyTwelveMessages)
{
    GStdObject object;
    // The question is passed as a pointer to the number of the message asked about. The answer is
    // 2 for a message the object advertises and 3 for one it does not, so a newly advertised
    // message has to be added to this list by hand.
    const int32_t advertised[] = {11, 30, 31, 35, 47, 48, 49, 50, 51, 57, 50022, 50023};
    for (int32_t message : advertised)
        EXPECT_EQ(object.Message(GCoreMsg::kCanHandleMessage, &message), 2) << message;
    // The handler acts on these too, but does not advertise them.
    const int32_t notAdvertised[] = {29, 32, 33, 34, 37, 43, 44, 52, 50024, 0, 1000};
    for (int32_t message : notAdvertised)
        EXPECT_EQ(object.Message(GCoreMsg::kCanHandleMessage, &message), 3) << message;
}

TEST(GStdObjectWithoutBrain, FlagAndCounterMessages)
{
    GStdObject object;
    // The flag messages read their value through a pointer to bool, so named variables are needed
    // here.
    bool on = true;
    bool off = false;
    EXPECT_EQ(object.Message(GCoreMsg::kSetTag, &on), 0);
    EXPECT_TRUE(object.IsTagged());
    object.Message(GCoreMsg::kSetWriteOn, &off);
    EXPECT_FALSE(object.GetWriteOn());
    object.Message(GCoreMsg::kSetCloneAllData, &off);
    EXPECT_FALSE(object.GetCloneAllData());

    // The counter starts at 0 and moves by one per message: two enables give 2, which is past the
    // single value that broadcasts, and one disable brings it back to 1.
    object.Message(GCoreMsg::kEnableBroadcasting, nullptr);
    object.Message(GCoreMsg::kEnableBroadcasting, nullptr);
    EXPECT_EQ(object.GetBroadcastingCounter(), 2);
    object.Message(GCoreMsg::kDisableBroadcasting, nullptr);
    EXPECT_EQ(object.GetBroadcastingCounter(), 1);
    // From -4 a single step would give -3. Ending at 1 shows that this message assigns the value.
    object.SetBroadcastingCounter(-4);
    object.Message(GCoreMsg::kSetBroadcastingEnabled, nullptr);
    EXPECT_EQ(object.GetBroadcastingCounter(), 1);

    int32_t message = GCoreMsg::kEditCopy;
    EXPECT_EQ(object.Message(GCoreMsg::kIsEnabledForMessage, &message), 3);
    // A missing message number gets the same answer, 3, as a message that is not enabled.
    EXPECT_EQ(object.Message(GCoreMsg::kIsEnabledForMessage, nullptr), 3);
    // Here -1 comes back for a null pointer, whereas the ignored message below gives 0, so a
    // caller can tell the two apart.
    EXPECT_EQ(object.Message(GCoreMsg::kDeleteChildObject, nullptr), -1);
    EXPECT_EQ(object.Message(GDataMsg::kAddNewDataSet, nullptr), 0);  // ignored
}

TEST(GStdObjectWithoutBrain, PointerAndCollectionQueries)
{
    GStdObject object;
    // The query carries the wanted identifier in and the pointer out. An object fills in the
    // result when the identifier is its own and otherwise leaves it alone, so it must start as
    // null.
    GPtrFromIDQuery mine{object.GetID(), nullptr};
    object.Message(GCoreMsg::kGetPtrFromID, &mine);
    EXPECT_EQ(mine.m_pResult, &object);
    GPtrFromIDQuery other{object.GetID() - 1000, nullptr};
    object.Message(GCoreMsg::kGetPtrFromID, &other);
    EXPECT_EQ(other.m_pResult, nullptr);

    // The object was never tagged, so it adds itself to the second list and leaves the first one
    // empty. The caller provides both lists.
    GStdObjectList tagged;
    GStdObjectList untagged;
    object.Message(GCoreMsg::kGetTaggedObjects, &tagged);
    object.Message(GCoreMsg::kGetUntaggedObjects, &untagged);
    EXPECT_TRUE(tagged.empty());
    EXPECT_EQ(untagged, GStdObjectList{&object});
}

TEST(GStdObjectWithoutBrain, RenumberingMessagesRewriteListeners)
{
    GStdObject object;
    // The identifier 120 stands in the list twice so that a rewrite stopping at the first match
    // would show. Each entry is replaced in place: 130 keeps its position and the two new 180
    // entries are not merged.
    object.SetListeners(GIDList{120, 130, 120});
    GIDRemapPair pair{120, 180};
    object.Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(object.GetListeners(), (GIDList{180, 130, 180}));
}

TEST(GStdObjectWithoutBrain, DefaultVirtualAnswers)
{
    GStdObject object;
    EXPECT_EQ(object.GetClassName(), "GStdObject");
    // The position is the same in both calls, so the flag alone switches the answer between 11 and
    // 17.
    EXPECT_EQ(object.GetDropCursor(0, 0, true), 11);
    EXPECT_EQ(object.GetDropCursor(0, 0, false), 17);
    EXPECT_FALSE(object.CanAcceptDrop(0, 0, 0));
    EXPECT_FALSE(object.IsCloneable());
    // A default-constructed object has a temporary identifier and no parent, but that alone does
    // not make it an undo snapshot.
    EXPECT_FALSE(object.IsUndoSnapshot());
    EXPECT_TRUE(object.OSInitialize());
}

TEST(GStdObjectWithoutBrain, DebugTraceDescribesTheObject)
{
    PlatformFakes fakes;
    GStdObject parent(4, nullptr);
    GStdObject object(34, &parent);
    // Identifiers are set by hand, without the check for uniqueness, so that the expected text
    // does not depend on how far the counter has got.
    object.SetID(105, false);
    parent.SetID(2, false);
    object.SetListeners(GIDList{120, 7});
    object.SetTagged(true);
    object.SetBroadcastingCounter(1);
    // Drops anything written while the objects were set up, so the count of 1 below shows that the
    // whole trace goes out as a single text.
    fakes.m_DebugOutput.clear();
    object.DebugTrace();
    ASSERT_EQ(fakes.m_DebugOutput.size(), 1u);
    // Without a brain no listener object can be found.
    EXPECT_EQ(fakes.m_DebugOutput[0], "DataSet ID: 105\n"
                                      "    Broadcast Enabled: 1 Tagged 1 WriteOn 1\n"
                                      " Broadcasting to:NULL object (120) NULL object (7) \n"
                                      "    Tagged 1\n"
                                      "    Parent DataWorld (2)\n");
}

// ---- With a brain ----

class GStdObjectTest : public CoreFixture {};

TEST_F(GStdObjectTest, SetIDWithUniqueRenumbersATakenIdentifier)
{
    auto* taken = new RecordingObject(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(taken);
    const int32_t takenID = taken->GetID();
    // Pairs recorded by earlier tests would spoil the exact count below.
    GStdObject::ClearIDRemapping();
    GStdObject::ApplyIDRemapping();

    GStdObject newcomer(34, Brain()->GetDataWorld());
    // With true the identifier is looked up first. It belongs to the object in the data world, so
    // the newcomer gets a fresh one and the pair of old and new number is recorded for references
    // that still use the old one.
    newcomer.SetID(takenID, true);
    EXPECT_NE(newcomer.GetID(), takenID);
    ASSERT_EQ(GStdObject::GetIDRemapPairs().size(), 1u);
    EXPECT_EQ(GStdObject::GetIDRemapPairs()[0].m_nOldID, takenID);
    EXPECT_EQ(GStdObject::GetIDRemapPairs()[0].m_nNewID, newcomer.GetID());

    // Without unique the identifier is taken even when another object holds it.
    newcomer.SetID(takenID, false);
    EXPECT_EQ(newcomer.GetID(), takenID);
    // Singleton types are never checked.
    GStdObject window(5, Brain());
    window.SetID(takenID, true);
    EXPECT_EQ(window.GetID(), takenID);
    // Still the one pair from the first call: neither the unchecked SetID nor the one on the
    // singleton type recorded another.
    EXPECT_EQ(GStdObject::GetIDRemapPairs().size(), 1u);
}

// Identifiers given by hand beyond the counters stay taken: new objects and snapshots that
// come to them are renumbered, however far the counters had got when they were given.
TEST_F(GStdObjectTest, IdentifiersGivenAheadOfTheCountersStayTaken)
{
    GStdObject* world = Brain()->GetDataWorld();
    auto* ahead = new RecordingObject(34, world);
    world->AddChild(ahead);
    const int32_t next = GStdObject::PeekNextCounterID();
    // With the counter at 200, this object is given 201. The first newcomer then gets 200, and the
    // second has to step over 201 and gets 202.
    ahead->SetID(next + 1, false);
    GStdObject first(34, world);
    GStdObject second(34, world);
    EXPECT_EQ(first.GetID(), next);
    EXPECT_EQ(second.GetID(), next + 2);

    // Snapshot identifiers count down; a live object holding the next one keeps it.
    GStdObject snapshot;
    auto* holder = new RecordingObject(34, world);
    world->AddChild(holder);
    // This is exactly the number the next snapshot would take, because those identifiers go down
    // by one each time.
    holder->SetID(snapshot.GetID() - 1, false);
    GStdObject nextSnapshot;
    EXPECT_NE(nextSnapshot.GetID(), holder->GetID());
    // The snapshots on the stack are in no container, so the lookup has to lead to the holder.
    EXPECT_EQ(GetObjectPtrFromID(holder->GetID()), holder);
    GStdObject::ClearIDRemapping();
    GStdObject::ApplyIDRemapping();
}

// An identifier that an object holds, right after the counter or far beyond it, is kept from
// newcomers until its holder goes, also while thousands of other objects come meanwhile.
TEST_F(GStdObjectTest, AHeldIdentifierIsKeptFromNewcomersUntilItsHolderGoes)
{
    GStdObject* world = Brain()->GetDataWorld();
    const int32_t next = GStdObject::PeekNextCounterID();
    // The first three lie within reach of the 30000 objects made below, so the counter has to step
    // over them. The last two lie far ahead and test that a distant identifier is remembered just
    // as well.
    const int32_t held[] = {next + 1, next + 3000, next + 20000, next + 1000000,
                            GFixedObjectID::kLastUsableID - 1};
    for (int32_t id : held) {
        auto* holder = new RecordingObject(34, world);
        world->AddChild(holder);
        holder->SetID(id, false);
    }
    // The objects are kept alive together, so that no identifier becomes free again during the run
    // and the counter has to move on for each one.
    std::vector<std::unique_ptr<GStdObject>> meanwhile;
    for (int i = 0; i < 30000; ++i)
        meanwhile.push_back(std::make_unique<GStdObject>(34, world));
    for (const auto& object : meanwhile)
        EXPECT_EQ(std::count(std::begin(held), std::end(held), object->GetID()), 0);
    // Each identifier is tried twice: while the holder lives, a checked SetID must give a
    // different number; once the holder is deleted, the same call must be granted.
    for (int32_t id : held) {
        GStdObject newcomer(34, world);
        newcomer.SetID(id, true);
        EXPECT_NE(newcomer.GetID(), id);
        // Deleting the child is what frees the identifier. If that failed, the rest of the pass
        // would say nothing, so the test stops here.
        ASSERT_TRUE(world->DeleteChild(id));
        GStdObject later(34, world);
        later.SetID(id, true);
        EXPECT_EQ(later.GetID(), id);
    }
    // The refused attempts above recorded pairs in the static list; they must not reach the tests
    // that follow.
    GStdObject::ClearIDRemapping();
    GStdObject::ApplyIDRemapping();
}

TEST_F(GStdObjectTest, ObjectFactoryRelayReachesTheMakerOfTheTypeOnly)
{
    // The probes are children of the two makers. A request that a maker passed down to its
    // children, instead of answering it, would show up in their counts.
    auto* documentProbe = new RecordingObject(38, Brain()->GetDocument());
    Brain()->GetDocument()->AddChild(documentProbe);
    auto* worldProbe = new RecordingObject(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(worldProbe);

    // A page is made by the document, which answers the request itself.
    std::unique_ptr<GStdObject> page(GStdObject::AllocateObjectOfType(38));
    EXPECT_NE(dynamic_cast<GPage*>(page.get()), nullptr);
    EXPECT_EQ(documentProbe->CountOf(GCoreMsg::kAllocateStdObject), 0);
    // Type 9 has no maker.
    EXPECT_EQ(GStdObject::AllocateObjectOfType(9), nullptr);
    EXPECT_EQ(worldProbe->CountOf(GCoreMsg::kAllocateStdObject), 0);
    // A column is made by the data world, which answers the request itself.
    std::unique_ptr<GStdObject> column(GStdObject::AllocateObjectOfType(37));
    EXPECT_NE(dynamic_cast<GColumn*>(column.get()), nullptr);
    EXPECT_EQ(worldProbe->CountOf(GCoreMsg::kAllocateStdObject), 0);
}

// A brain that hands every object-factory request to a reaction.
class ReactingFactoryBrain : public GApplicationAssembly {
public:
    ReactingFactoryBrain() : GApplicationAssembly(nullptr) {}
    int32_t Message(int32_t message, void* data) override
    {
        // Without a reaction the request takes the normal way, which also avoids calling an empty
        // std::function, as that would throw. Other messages go to the base class in either case.
        if (message != GCoreMsg::kAllocateStdObject || !m_Reaction)
            return GApplicationAssembly::Message(message, data);
        // The cast relies on the check above: for this message the data is known to be a request.
        m_Reaction(static_cast<GAllocateStdObjectRequest*>(data));
        return 1;
    }
    // Set by the test after construction. It has to store the object it makes in the m_pResult of
    // the request, since the return value of Message does not carry it.
    std::function<void(GAllocateStdObjectRequest*)> m_Reaction;
};

TEST_F(GStdObjectTest, FactorySendersInitializeWhatTheMakerBuilt)
{
    // A brain whose factory builds a recording object for every request.
    DestroyBrain();
    auto brain = std::make_unique<ReactingFactoryBrain>();
    auto* maker = new RecordingObject(39, brain->GetDocument());
    brain->GetDocument()->AddChild(maker);
    // Owns the built objects, so the pointers returned by the three senders are borrowed and must
    // not be deleted.
    std::vector<std::unique_ptr<RecordingObject>> made;
    std::vector<GAllocateStdObjectRequest> requests;
    brain->m_Reaction = [&](GAllocateStdObjectRequest* request) {
        // A copy, made before the result is filled in, so that the fields can be checked after the
        // senders have returned.
        requests.push_back(*request);
        made.push_back(std::make_unique<RecordingObject>(request->m_nType, maker));
        request->m_pResult = made.back().get();
    };
    // The fixture takes over the brain and the local pointer is empty from here on, so the maker
    // and the reaction had to be set up before this line.
    m_pBrain = std::move(brain);

    // The three senders differ in the mode they put into the request: 0 for a type alone, 1 for a
    // clone with the source object, 2 for creation data.
    GStdObject* ofType = GStdObject::AllocateObjectOfType(38);
    GStdObject* clone = GStdObject::AllocateCloneOf(maker);
    int creationData = 5;
    GStdObject* fromData = GStdObject::AllocateObject(40, &creationData);
    // A null source is answered with null before any request is sent, which is why three requests
    // are expected after four calls.
    EXPECT_EQ(GStdObject::AllocateCloneOf(nullptr), nullptr);

    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].m_nMode, 0);
    EXPECT_EQ(requests[1].m_nMode, 1);
    EXPECT_EQ(requests[1].m_nType, 39);
    EXPECT_EQ(requests[1].m_pGiven, maker);
    EXPECT_EQ(requests[2].m_nMode, 2);
    EXPECT_EQ(requests[2].m_pGiven, &creationData);
    // An object made from its type alone is handed back without kOSInitialize, so its caller has
    // to see to that; the clone and the object made from data have each received it once. The
    // casts hold because the reaction builds nothing but RecordingObjects.
    EXPECT_EQ(static_cast<RecordingObject*>(ofType)->CountOf(GCoreMsg::kOSInitialize), 0);
    EXPECT_EQ(static_cast<RecordingObject*>(clone)->CountOf(GCoreMsg::kOSInitialize), 1);
    EXPECT_EQ(static_cast<RecordingObject*>(fromData)->CountOf(GCoreMsg::kOSInitialize), 1);
}

TEST_F(GStdObjectTest, AddNewIDIfOldIDNeedsConsentListenerAndDocumentObject)
{
    // An object that accepts listener copies of everything.
    struct Accepting : GStdObject {
        using GStdObject::GStdObject;
        // Consent is given for every identifier, so a copy that is still missing must be due to
        // another condition.
        bool AcceptsListenerCopy(int32_t) override { return true; }
    };
    // The object sits on the current page, which makes it part of the document; the copy of a
    // listener depends on that.
    auto* onPage = new GStdObject(49, Brain()->GetCurrentPage());
    Brain()->GetCurrentPage()->AddChild(onPage);
    const int32_t original = onPage->GetID();

    Accepting accepting(37, Brain()->GetDataWorld());
    GStdObject refusing(37, Brain()->GetDataWorld());
    accepting.AddListener(original);
    refusing.AddListener(original);
    // Reads as old and new identifier. The new one is added behind the old one and does not
    // replace it, unlike with kChangeOldIDToNewID, and no object has to hold 9999.
    GIDRemapPair pair{original, 9999};
    accepting.Message(GTempMsg::kAddNewIDIfOldID, &pair);
    refusing.Message(GTempMsg::kAddNewIDIfOldID, &pair);
    EXPECT_EQ(accepting.GetListeners(), (GIDList{original, 9999}));
    EXPECT_EQ(refusing.GetListeners(), (GIDList{original}));

    // An old identifier that no document object holds gives no copy.
    Accepting other(37, Brain()->GetDataWorld());
    // No object holds 4242, so even the object that consents to everything keeps its list as it
    // is.
    other.AddListener(4242);
    GIDRemapPair gone{4242, 9998};
    other.Message(GTempMsg::kAddNewIDIfOldID, &gone);
    EXPECT_EQ(other.GetListeners(), (GIDList{4242}));
}

TEST_F(GStdObjectTest, ACloneBroadcastsNothing)
{
    auto* listener = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(listener);
    auto* object = new GStdObject(34, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(object);
    object->AddListener(listener->GetID());
    object->SetBroadcastingCounter(1);
    // Shows first that the live object reaches the listener, so the unchanged count after the
    // broadcast of the clone means something.
    object->Broadcast(GTempMsg::kObjectChanged, object);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);

    std::unique_ptr<GStdObject> clone(object->Clone());
    EXPECT_EQ(clone->GetID(), object->GetID());
    // The clone carries the same identifier and the same listener list, so a message from it would
    // look like a second one from the live object.
    clone->Broadcast(GTempMsg::kObjectChanged, clone.get());
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), 1);
    // The clone is in no container: the lookup still finds the live object.
    EXPECT_EQ(GetObjectPtrFromID(object->GetID()), object);
}

TEST_F(GStdObjectTest, DebugTraceNamesLiveListeners)
{
    GStdObject object(34, Brain()->GetDataWorld());
    // The document is found under its fixed identifier 3 and shown by name, while 4242 belongs to
    // no object and is shown as NULL. Without a brain both would read as NULL.
    object.SetListeners(GIDList{3, 4242});
    m_Fakes.m_DebugOutput.clear();
    object.DebugTrace();
    ASSERT_EQ(m_Fakes.m_DebugOutput.size(), 1u);
    // Only this part of the text is compared, because the identifier of the object itself comes
    // from the counter and differs with the tests run before.
    EXPECT_NE(m_Fakes.m_DebugOutput[0].find(" Broadcasting to:Document(3) NULL object (4242) \n"),
              std::string::npos);
}

}  // namespace
