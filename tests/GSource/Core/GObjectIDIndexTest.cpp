// The kept index of objects by identifier: on random object trees in every container
// (identifiers held twice included), changed at random between rounds of look-ups by every road
// a child list or an identifier changes, every look-up answers what a plain walk of the search
// roots answers at that moment.
#include "GSource/Core/GObjectIDIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

constexpr int32_t kIndexTestFirstID = 40000;
constexpr int32_t kIndexTestIDs = 60;

// The search as it is written down: the page, then its sub-tree, then each container's, each
// object before its children.
GStdObject* WalkFor(GStdObject* object, int32_t id)
{
    for (GStdObject* child : object->GetChildren()) {
        if (child == nullptr)
            continue;
        if (child->GetID() == id)
            return child;
        if (GStdObject* found = WalkFor(child, id))
            return found;
    }
    return nullptr;
}

GStdObject* SearchFor(int32_t id)
{
    const GObjectSearchRoots roots = GetObjectSearchRoots();
    if (roots.m_pPage != nullptr && roots.m_pPage->GetID() == id)
        return roots.m_pPage;
    if (roots.m_pPage != nullptr) {
        if (GStdObject* found = WalkFor(roots.m_pPage, id))
            return found;
    }
    for (GStdObject* container : roots.m_Containers) {
        if (container == nullptr)
            continue;
        if (GStdObject* found = WalkFor(container, id))
            return found;
    }
    return nullptr;
}

class GObjectIDIndexTest : public CoreFixture {
protected:
    std::vector<GStdObject*> Containers() const
    {
        return {Brain()->GetCurrentPage(),  Brain()->GetDataWorld(),
                Brain()->GetSourceServer(), Brain()->GetTemporaryObjects(),
                Brain()->GetMathEngine(),   Brain()->GetDocument()};
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }
    int32_t DrawID() { return kIndexTestFirstID + Pick(kIndexTestIDs); }

    // Every object made by the test that is still in a tree.
    std::vector<GStdObject*> Grown() const
    {
        std::vector<GStdObject*> grown;
        std::vector<GStdObject*> open = Containers();
        while (!open.empty()) {
            GStdObject* object = open.back();
            open.pop_back();
            for (GStdObject* child : object->GetChildren()) {
                if (dynamic_cast<RecordingObject*>(child) != nullptr &&
                    std::find(grown.begin(), grown.end(), child) == grown.end()) {
                    grown.push_back(child);
                    open.push_back(child);
                }
            }
        }
        return grown;
    }

    GStdObject* AnyParent()
    {
        std::vector<GStdObject*> parents = Containers();
        for (GStdObject* object : Grown())
            parents.push_back(object);
        return parents[static_cast<std::size_t>(Pick(static_cast<int>(parents.size())))];
    }

    void AddRandomObject()
    {
        GStdObject* parent = AnyParent();
        auto* object = new RecordingObject(37, parent);
        parent->AddChild(object);
        object->SetID(DrawID(), false);
    }

    // One change by one of the roads a child list or an identifier changes.
    std::string ChangeAtRandom()
    {
        const std::vector<GStdObject*> grown = Grown();
        if (grown.empty()) {
            AddRandomObject();
            return "add";
        }
        GStdObject* object = grown[static_cast<std::size_t>(Pick(static_cast<int>(grown.size())))];
        GStdObject* parent = object->GetParent();
        switch (Pick(6)) {
        case 0: AddRandomObject(); return "add";
        case 1: object->SetID(DrawID(), false); return "renumber";
        case 2: parent->DeleteChild(object->GetID()); return "delete";
        case 3:
            // To the front of its own list.
            parent->GetChildren().remove(object);
            parent->GetChildren().push_front(object);
            return "reorder";
        case 4: {
            // Into another part of the tree (not its own sub-tree).
            GStdObject* target = AnyParent();
            for (GStdObject* up = target; up != nullptr; up = up->GetParent()) {
                if (up == object)
                    return "none";
            }
            parent->DetachChild(object);
            object->SetParent(target);
            target->GetChildren().push_back(object);
            return "move";
        }
        default: {
            // Its children handed to its parent, whole.
            GStdObjectList children = object->GetChildren().Take();
            for (GStdObject* child : children)
                child->SetParent(parent);
            parent->GetChildren().splice(parent->GetChildren().end(), children);
            return "hand over";
        }
        }
    }

    // Looked up many times over, so that the index is made.
    void ExpectEveryLookUpAsTheWalk(const std::string& round) const
    {
        for (int times = 0; times < 2; ++times) {
            for (int32_t id = kIndexTestFirstID - 2; id < kIndexTestFirstID + kIndexTestIDs + 2;
                 ++id)
                ASSERT_EQ(GetObjectPtrFromID(id), SearchFor(id)) << round << ", id " << id;
        }
        ASSERT_EQ(GetObjectPtrFromID(2), Brain()->GetDataWorld());
        const int32_t page = Brain()->GetCurrentPage()->GetID();
        ASSERT_EQ(GetObjectPtrFromID(page), SearchFor(page)) << round;
    }

    void ExpectEverySubtreeSearchAsItsWalk(const std::string& round)
    {
        std::vector<GStdObject*> roots = Containers();
        for (GStdObject* object : Grown())
            roots.push_back(object);
        for (GStdObject* root : roots) {
            for (int32_t id = kIndexTestFirstID - 1; id < kIndexTestFirstID + kIndexTestIDs + 1;
                 ++id)
                ASSERT_EQ(root->FindDescendantByID(id), WalkFor(root, id)) << round;
            ASSERT_EQ(root->FindDescendantByID(root->GetID()), WalkFor(root, root->GetID()));
        }
        const int32_t page = Brain()->GetCurrentPage()->GetID();
        ASSERT_EQ(Brain()->GetDocument()->FindDescendantByID(page),
                  WalkFor(Brain()->GetDocument(), page));
    }

    // A fresh brain with a random tree of the seed's; answers the round's name.
    std::string GrowFreshTrees(unsigned seed)
    {
        DestroyBrain();
        BuildBrain();
        m_Random.seed(seed);
        for (int i = 40 + Pick(60); i > 0; --i)
            AddRandomObject();
        return "seed " + std::to_string(seed);
    }

    std::mt19937 m_Random;
};

TEST_F(GObjectIDIndexTest, LookUpsAnswerWhatTheWalkAnswersWhileTheTreeChanges)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::string round = GrowFreshTrees(seed);
        for (int step = 0; step < 40; ++step) {
            ASSERT_NO_FATAL_FAILURE(ExpectEveryLookUpAsTheWalk(round));
            // One, two or three changes between rounds.
            for (int changes = 1 + Pick(3); changes > 0; --changes)
                round += ", " + ChangeAtRandom();
        }
    }
}

TEST_F(GObjectIDIndexTest, SubtreeSearchesAnswerWhatTheirWalksAnswerWhileTheTreeChanges)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::string round = GrowFreshTrees(seed);
        for (int step = 0; step < 15; ++step) {
            ASSERT_NO_FATAL_FAILURE(ExpectEverySubtreeSearchAsItsWalk(round));
            round += ", " + ChangeAtRandom();
        }
    }
}

// The plain cases, each after the index has been made: a renumbered object is found by its new
// identifier only, a deleted one not at all, and another page's objects once it is current.
TEST_F(GObjectIDIndexTest, ARenumberedDeletedOrNewlyCurrentObjectIsFoundAsItIsNow)
{
    auto* column = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(column);
    column->SetID(45001, false);
    auto lookUpOften = [](int32_t id) {
        GStdObject* found = nullptr;
        for (int i = 0; i < 40; ++i)
            found = GetObjectPtrFromID(id);
        return found;
    };
    ASSERT_EQ(lookUpOften(45001), column);
    column->SetID(45002, false);
    EXPECT_EQ(lookUpOften(45001), nullptr);
    EXPECT_EQ(lookUpOften(45002), column);
    EXPECT_EQ(Brain()->GetDataWorld()->FindDescendantByID(45002), column);
    EXPECT_TRUE(Brain()->GetDataWorld()->DeleteChild(45002));
    EXPECT_EQ(lookUpOften(45002), nullptr);
    EXPECT_EQ(Brain()->GetDataWorld()->FindDescendantByID(45002), nullptr);

    GDocument* document = Brain()->GetDocument();
    GPage* first = Brain()->GetCurrentPage();
    auto* onFirst = new RecordingObject(37, first);
    first->AddChild(onFirst);
    onFirst->SetID(45003, false);
    // The same identifier in the data world: the current page is searched before it, the
    // document (which holds every page) after it.
    auto* inWorld = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(inWorld);
    inWorld->SetID(45003, false);
    ASSERT_EQ(lookUpOften(45003), onFirst);
    document->AddChild(new GPage(GObjectTypeCode::kPage, document));
    document->SetCurrentPage(document->GetNumPages() - 1, false);
    ASSERT_NE(Brain()->GetCurrentPage(), first);
    EXPECT_EQ(lookUpOften(45003), SearchFor(45003));
    EXPECT_EQ(lookUpOften(45003), inWorld);
    EXPECT_EQ(first->FindDescendantByID(45003), onFirst);
    // Back to the first page, with no child list changed meanwhile.
    document->SetCurrentPage(0, false);
    ASSERT_EQ(Brain()->GetCurrentPage(), first);
    EXPECT_EQ(lookUpOften(45003), onFirst);
}

// A command that searches a small object many times, with one change between its rounds of
// searches, costs the same in a larger document: the searches of three children count toward
// indexing the whole tree only by the three objects they visit, so the index of the larger tree
// is never made for them.
TEST_F(GObjectIDIndexTest, SmallSearchesBetweenChangesCostTheSameInALargerTree)
{
    auto workOfSmallSearchesAmong = [this](int otherObjects) {
        GrowFreshTrees(1);
        GStdObject* world = Brain()->GetDataWorld();
        for (int i = 0; i < otherObjects; ++i)
            world->AddChild(new RecordingObject(37, world));
        auto* small = new RecordingObject(37, world);
        world->AddChild(small);
        for (int32_t id = 46001; id <= 46003; ++id) {
            auto* child = new RecordingObject(37, small);
            small->AddChild(child);
            child->SetID(id, false);
        }
        GStdObject* changed = small->GetChildren().front();
        const uint64_t before = GObjectIDIndex::WorkDone();
        for (int round = 0; round < 200; ++round) {
            changed->SetID(round % 2 == 0 ? 46004 : 46001, false);
            for (int lookUp = 0; lookUp < 17; ++lookUp)
                EXPECT_NE(small->FindDescendantByID(46002 + lookUp % 2), nullptr);
        }
        return GObjectIDIndex::WorkDone() - before;
    };
    const uint64_t inSmallTree = workOfSmallSearchesAmong(1000);
    const uint64_t inLargeTree = workOfSmallSearchesAmong(10000);
    EXPECT_LE(inLargeTree, 2 * inSmallTree)
        << "work " << inSmallTree << " among 10^3 objects, " << inLargeTree << " among 10^4";
}

}  // namespace
