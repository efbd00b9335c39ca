/*
 * Checks how objects are found by identifier, by type and identifier together, and by the typed
 * finders, and how identifiers and listener lists are put right after a paste. The look-up tests
 * hang RecordingObjects in the brain's containers and compare each answer with the pointer they
 * kept. The paste tests follow a fixed order: ClearIDRemapping, then SetID with true and
 * SetListeners on the new objects, AddChild for each, and ApplyIDRemapping last. The tests read
 * identifiers back from the objects wherever the number is not fixed.
 */
#include "GSource/Core/GObjectLookup.h"

#include <gtest/gtest.h>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

// Naming the container as parent in the constructor does not put the object in the child list;
// AddChild does, and only then can a search of the tree reach it.
template <class T = RecordingObject>
T* AddTo(GStdObject* container, int32_t type)
{
    auto* object = new T(type, container);
    container->AddChild(object);
    return object;
}

// A plain TEST, so CoreFixture builds no brain: even the fixed identifiers 1 and 2 must answer
// null here.
TEST(GObjectLookupWithoutBrain, FindsNothing)
{
    EXPECT_EQ(GetObjectPtrFromID(1), nullptr);
    EXPECT_EQ(GetObjectPtrFromObjectRef(1, 1), nullptr);
    EXPECT_EQ(GetDataObjectPtr(2), nullptr);
    EXPECT_FALSE(IsObjectTypeAvailable(1));
}

TEST(GObjectLookupRanges, ContainerOfEachType)
{
    // Runs past both ends of the codes. The groups overlap: type 4 is both a data world type and a
    // singleton, type 2 is a singleton of no container, and 53 belongs to no group.
    for (int32_t type = -1; type <= 54; ++type) {
        EXPECT_EQ(IsDataWorldType(type), type == 4 || (type >= 34 && type <= 37)) << type;
        EXPECT_EQ(IsDocumentType(type), type == 3 || (type >= 38 && type <= 52)) << type;
        EXPECT_EQ(IsSourceServerType(type), type == 8 || (type >= 10 && type <= 33)) << type;
        EXPECT_EQ(IsSingletonType(type), type >= 1 && type <= 9) << type;
    }
}

class GObjectLookupTest : public CoreFixture {};

// Fixed identifiers are not type codes, though both are small numbers: identifier 4 is the math
// engine, while type 4 is the data world, whose identifier is 2.
TEST_F(GObjectLookupTest, FixedIdentifiersAreAnsweredByTheBrain)
{
    EXPECT_EQ(GetObjectPtrFromID(0), nullptr);
    EXPECT_EQ(GetObjectPtrFromID(1), Brain());
    EXPECT_EQ(GetObjectPtrFromID(2), Brain()->GetDataWorld());
    EXPECT_EQ(GetObjectPtrFromID(3), Brain()->GetDocument());
    EXPECT_EQ(GetObjectPtrFromID(4), Brain()->GetMathEngine());
    EXPECT_EQ(GetObjectPtrFromID(5), Brain()->GetMainWindow());
    EXPECT_EQ(GetObjectPtrFromID(6), Brain()->GetDataBrowser());
    EXPECT_EQ(GetObjectPtrFromID(7), Brain()->GetSourceServer());
    EXPECT_EQ(GetObjectPtrFromID(8), Brain()->GetTemporaryObjects());
    // The temporary objects answer to 8 only; the identifier the container itself carries finds
    // nothing, so GetID() is no way to look it up.
    EXPECT_EQ(GetObjectPtrFromID(Brain()->GetTemporaryObjects()->GetID()), nullptr);
}

TEST_F(GObjectLookupTest, OrdinaryIdentifiersAreSearchedInEveryContainer)
{
    GStdObject* containers[] = {Brain()->GetCurrentPage(),  Brain()->GetDataWorld(),
                                Brain()->GetSourceServer(), Brain()->GetTemporaryObjects(),
                                Brain()->GetMathEngine(),   Brain()->GetDocument()};
    for (GStdObject* container : containers) {
        // Type 37 is used in every container, the page included, because a search by identifier
        // alone pays no heed to type. The grandchild proves that the search goes below the first
        // level.
        RecordingObject* child = AddTo(container, 37);
        RecordingObject* grandchild = AddTo(child, 37);
        EXPECT_EQ(GetObjectPtrFromID(child->GetID()), child);
        EXPECT_EQ(GetObjectPtrFromID(grandchild->GetID()), grandchild);
        EXPECT_EQ(GetObjectTypeFromID(grandchild->GetID()), 37);
    }
    // Unlike the temporary objects, the current page is found by the identifier it carries.
    EXPECT_EQ(GetObjectPtrFromID(Brain()->GetCurrentPage()->GetID()), Brain()->GetCurrentPage());
    // No object holds 31999; the type of an object not found is 0.
    EXPECT_EQ(GetObjectPtrFromID(31999), nullptr);
    EXPECT_EQ(GetObjectTypeFromID(31999), 0);
}

TEST_F(GObjectLookupTest, ObjectRefsSearchTheContainerOfTheirType)
{
    RecordingObject* inTemp = AddTo(Brain()->GetTemporaryObjects(), 34);
    RecordingObject* inWorld = AddTo(Brain()->GetDataWorld(), 34);
    EXPECT_EQ(GetObjectPtrFromObjectRef(34, inWorld->GetID()), inWorld);
    // A data set among the temporary objects is found there after the data world.
    EXPECT_EQ(GetObjectPtrFromObjectRef(34, inTemp->GetID()), inTemp);
    // The wrong container type does not find a live object elsewhere.
    EXPECT_EQ(GetObjectPtrFromObjectRef(38, inWorld->GetID()), nullptr);
    // Singletons by type, whatever the identifier.
    EXPECT_EQ(GetObjectPtrFromObjectRef(9, 12345), Brain()->GetTemporaryObjects());
    EXPECT_EQ(GetObjectPtrFromObjectRef(1, 0), Brain());
    EXPECT_EQ(GetObjectPtrFromObjectRef(4, 0), Brain()->GetDataWorld());
    EXPECT_EQ(GetObjectPtrFromObjectRef(3, 0), Brain()->GetDocument());
    EXPECT_EQ(GetObjectPtrFromObjectRef(8, 0), Brain()->GetSourceServer());
    EXPECT_EQ(GetObjectPtrFromObjectRef(5, 0), Brain()->GetMainWindow());
    EXPECT_EQ(GetObjectPtrFromObjectRef(6, 0), Brain()->GetDataBrowser());
    EXPECT_EQ(GetObjectPtrFromObjectRef(7, 0), Brain()->GetMathEngine());
    // Type 2 searches only the temporary objects.
    EXPECT_EQ(GetObjectPtrFromObjectRef(2, inTemp->GetID()), inTemp);
    EXPECT_EQ(GetObjectPtrFromObjectRef(2, inWorld->GetID()), nullptr);
}

TEST_F(GObjectLookupTest, TypedFindersSearchTheirContainerThenTheTemporaryObjects)
{
    RecordingObject* column = AddTo(Brain()->GetDataWorld(), 37);
    RecordingObject* preview = AddTo(Brain()->GetTemporaryObjects(), 39);
    RecordingObject* graph = AddTo(Brain()->GetCurrentPage(), 39);
    RecordingObject* source = AddTo(Brain()->GetSourceServer(), 18);

    EXPECT_EQ(GetDataObjectPtr(2), Brain()->GetDataWorld());
    // 3 is the document's fixed identifier, so the data finder must not answer it.
    EXPECT_EQ(GetDataObjectPtr(3), nullptr);
    EXPECT_EQ(GetDataObjectPtr(column->GetID()), column);
    EXPECT_EQ(GetDataObjectPtr(graph->GetID()), nullptr);
    // The preview has a document type, 39, yet the data finder returns it: among the temporary
    // objects the type is not checked.
    EXPECT_EQ(GetDataObjectPtr(preview->GetID()), preview);
    EXPECT_EQ(GetDocumentObjectPtr(3), Brain()->GetDocument());
    EXPECT_EQ(GetDocumentObjectPtr(graph->GetID()), graph);
    EXPECT_EQ(GetDocumentObjectPtr(column->GetID()), nullptr);
    EXPECT_EQ(GetSourceObjectPtr(7), Brain()->GetSourceServer());
    EXPECT_EQ(GetSourceObjectPtr(source->GetID()), source);
    EXPECT_EQ(GetMathObjectPtr(4), Brain()->GetMathEngine());
    EXPECT_EQ(GetDataObjectType(column->GetID()), 37);
    EXPECT_EQ(GetDocumentObjectType(graph->GetID()), 39);
    EXPECT_EQ(GetSourceObjectType(source->GetID()), 18);
    EXPECT_EQ(GetSourceObjectType(column->GetID()), 0);
}

TEST_F(GObjectLookupTest, TypeAvailability)
{
    for (int32_t type : {1, 3, 4, 5, 6, 7, 8, 34, 37, 39, 52, 18, 31})
        EXPECT_TRUE(IsObjectTypeAvailable(type)) << type;
    // Types 2 and 9 count as singletons for IsSingletonType, and a reference of type 9 resolves,
    // but neither is reported as available.
    for (int32_t type : {0, 2, 9, 53, 60})
        EXPECT_FALSE(IsObjectTypeAvailable(type)) << type;
}

// An object that takes over listeners copied from any identifier.
class AcceptingObject : public RecordingObject {
public:
    using RecordingObject::RecordingObject;
    bool AcceptsListenerCopy(int32_t) override { return true; }
};

TEST_F(GObjectLookupTest, PastingATakenIdentifierRenumbersAndRewiresListeners)
{
    GPage* page = Brain()->GetCurrentPage();
    RecordingObject* original = AddTo(page, 49);
    AcceptingObject* column = AddTo<AcceptingObject>(Brain()->GetDataWorld(), 37);
    column->AddListener(original->GetID());
    RecordingObject* unrelated = AddTo(Brain()->GetDataWorld(), 37);
    unrelated->AddListener(original->GetID());

    // After this call the objects already in the tree are tagged, and ApplyIDRemapping takes the
    // tags off again. It has to come before the new objects are made.
    GStdObject::ClearIDRemapping();
    EXPECT_TRUE(column->IsTagged());
    EXPECT_TRUE(page->IsTagged());
    // The paste reads a copy of the original and an object that listened to the original.
    auto* copy = new RecordingObject(49, page);
    // With true the identifier is treated as one read from a document: the original holds it, so
    // the copy must end with another.
    copy->SetID(original->GetID(), true);
    auto* companion = new RecordingObject(49, page);
    companion->SetListeners(GIDList{original->GetID()});
    page->AddChild(copy);
    page->AddChild(companion);
    // If both identifiers were equal, the listener lists below could not tell the copy from the
    // original.
    ASSERT_NE(copy->GetID(), original->GetID());
    GStdObject::ApplyIDRemapping();

    // Say the original is 100 and the copy 101. The accepting column goes from {100} to {100,
    // 101}, the unrelated object stays at {100}, and the companion, read along with the copy, goes
    // from {100} to {101}.
    EXPECT_EQ(column->GetListeners(), (GIDList{original->GetID(), copy->GetID()}));
    EXPECT_EQ(unrelated->GetListeners(), (GIDList{original->GetID()}));
    EXPECT_EQ(companion->GetListeners(), (GIDList{copy->GetID()}));
    EXPECT_FALSE(column->IsTagged());
    EXPECT_FALSE(copy->IsTagged());
    EXPECT_TRUE(GStdObject::GetIDRemapPairs().empty());
    // The closing notices reached the tree.
    EXPECT_EQ(column->CountOf(GTempMsg::kSetBroadcasters), 1);
    EXPECT_EQ(column->CountOf(GCoreMsg::kRemoveNullListeners), 1);
    EXPECT_EQ(column->CountOf(GCoreMsg::kValidateDocument), 1);
}

TEST_F(GObjectLookupTest, AReadIdentifierEqualToAnEarlierRenumberingIsRenumberedToo)
{
    // A fragment from another document can hold, besides an identifier that a live object
    // holds, one equal to the new identifier that the first was given. Both must end distinct,
    // and references to each must reach its own object.
    for (bool firstAdoptedEarly : {true, false}) {
        SCOPED_TRACE(firstAdoptedEarly ? "first object adopted before the second is read"
                                       : "both adopted after the read");
        GStdObject* world = Brain()->GetDataWorld();
        // The second pass works in the same data world, which still holds the first pass's
        // objects, so it needs a live object of its own.
        RecordingObject* live = AddTo(world, 37);
        const int32_t liveID = live->GetID();

        GStdObject::ClearIDRemapping();
        auto* first = new RecordingObject(37, world);
        first->SetID(liveID, true);
        const int32_t firstNewID = first->GetID();
        // Adopted late, the first object is in no child list while the second is read, so
        // searching the tree alone would not show that its new identifier is taken.
        if (firstAdoptedEarly)
            world->AddChild(first);
        auto* second = new RecordingObject(37, world);
        second->SetID(firstNewID, true);
        auto* companion = new RecordingObject(37, world);
        companion->SetListeners(GIDList{liveID, firstNewID});
        if (!firstAdoptedEarly)
            world->AddChild(first);
        world->AddChild(second);
        world->AddChild(companion);
        GStdObject::ApplyIDRemapping();

        EXPECT_EQ(live->GetID(), liveID);
        EXPECT_NE(first->GetID(), liveID);
        EXPECT_NE(second->GetID(), liveID);
        EXPECT_NE(second->GetID(), first->GetID());
        // Say live is 100, first became 101 and second, read as 101, became 102. The list {100,
        // 101} must turn into {101, 102}. Each entry may be replaced only once: applying the pairs
        // one after another would carry 100 on through 101 to 102 and give {102, 102}.
        EXPECT_EQ(companion->GetListeners(), (GIDList{first->GetID(), second->GetID()}));
    }
}

TEST_F(GObjectLookupTest, AReadWithoutCollisionsChangesNoListener)
{
    RecordingObject* object = AddTo(Brain()->GetDataWorld(), 37);
    const int32_t listener = AddTo(Brain()->GetDataWorld(), 37)->GetID();
    // No object holds 31998, so this entry is the one to be dropped.
    object->SetListeners(GIDList{listener, 31998});
    GStdObject::ClearIDRemapping();
    auto* fresh = new RecordingObject(37, Brain()->GetDataWorld());
    fresh->SetID(31000, true);
    Brain()->GetDataWorld()->AddChild(fresh);
    // Checked before ApplyIDRemapping, which leaves the pairs empty in any case; afterwards this
    // would prove nothing.
    EXPECT_TRUE(GStdObject::GetIDRemapPairs().empty());
    GStdObject::ApplyIDRemapping();
    // Only the listener whose object is gone was dropped by the closing notices.
    EXPECT_EQ(object->GetListeners(), (GIDList{listener}));
    EXPECT_EQ(fresh->GetID(), 31000);
}

}  // namespace
