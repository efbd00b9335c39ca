// The identifier index that answers lookups during the listener fix-ups: on random object
// trees in every container (identifiers held twice included) it answers what the walk of the
// containers answers, and it stands aside once an object leaves the tree.
#include "GSource/Core/GObjectIDIndexScope.h"

#include <gtest/gtest.h>

#include <random>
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

class GObjectIDIndexScopeTest : public CoreFixture {
protected:
    // Random trees under the current page and every container, their identifiers drawn from a
    // small range so that some are held twice (in one container or in two).
    void GrowRandomTrees(unsigned seed)
    {
        std::mt19937 random(seed);
        auto pick = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        std::vector<GStdObject*> parents = {
            Brain()->GetCurrentPage(),      Brain()->GetDataWorld(),  Brain()->GetSourceServer(),
            Brain()->GetTemporaryObjects(), Brain()->GetMathEngine(), Brain()->GetDocument()};
        for (int i = 40 + pick(80); i > 0; --i) {
            GStdObject* parent =
                parents[static_cast<std::size_t>(pick(static_cast<int>(parents.size())))];
            auto* object = new RecordingObject(37, parent);
            parent->AddChild(object);
            object->SetID(kIndexTestFirstID + pick(kIndexTestIDs), false);
            parents.push_back(object);
        }
    }

    // The fixed identifiers and the drawn range, each with a few beyond it.
    static std::vector<GStdObject*> LookUpEveryID()
    {
        std::vector<GStdObject*> found;
        for (int32_t id = -2; id <= 10; ++id)
            found.push_back(GetObjectPtrFromID(id));
        for (int32_t id = kIndexTestFirstID - 2; id < kIndexTestFirstID + kIndexTestIDs + 2; ++id)
            found.push_back(GetObjectPtrFromID(id));
        return found;
    }
};

TEST_F(GObjectIDIndexScopeTest, AnswersWhatTheWalkAnswersOnRandomTrees)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        DestroyBrain();
        BuildBrain();
        GrowRandomTrees(seed);
        const std::vector<GStdObject*> walked = LookUpEveryID();
        const GObjectIDIndexScope index;
        EXPECT_EQ(LookUpEveryID(), walked) << "seed " << seed;
        // The page itself, a fixed identifier and an identifier no object holds.
        EXPECT_EQ(GetObjectPtrFromID(Brain()->GetCurrentPage()->GetID()),
                  Brain()->GetCurrentPage());
        EXPECT_EQ(GetObjectPtrFromID(2), Brain()->GetDataWorld());
        EXPECT_EQ(GetObjectPtrFromID(31999), nullptr);
    }
}

// Every object of the trees as the root of a search, the page's own objects (met twice, under
// the page and under the document) and the containers included, for every identifier drawn.
TEST_F(GObjectIDIndexScopeTest, SubtreeSearchesAnswerWhatTheirWalksAnswerOnRandomTrees)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        DestroyBrain();
        BuildBrain();
        GrowRandomTrees(seed);
        std::vector<GStdObject*> roots = {Brain()->GetDocument(), Brain()->GetDataWorld(),
                                          Brain()->GetSourceServer(), Brain()->GetMathEngine(),
                                          Brain()->GetTemporaryObjects()};
        for (std::size_t i = 0; i < roots.size(); ++i)
            for (GStdObject* child : roots[i]->GetChildren())
                roots.push_back(child);
        auto searchEvery = [this, &roots] {
            std::vector<GStdObject*> found;
            for (GStdObject* root : roots)
                for (int32_t id = kIndexTestFirstID - 2; id < kIndexTestFirstID + kIndexTestIDs + 2;
                     ++id)
                    found.push_back(root->FindDescendantByID(id));
            // The page by its identifier under the document, and a root's own identifier.
            found.push_back(
                Brain()->GetDocument()->FindDescendantByID(Brain()->GetCurrentPage()->GetID()));
            for (GStdObject* root : roots)
                found.push_back(root->FindDescendantByID(root->GetID()));
            return found;
        };
        const std::vector<GStdObject*> walked = searchEvery();
        const GObjectIDIndexScope index;
        EXPECT_EQ(searchEvery(), walked) << "seed " << seed;
    }
}

TEST_F(GObjectIDIndexScopeTest, StandsAsideOnceAnObjectLeavesTheTree)
{
    auto* column = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(column);
    const int32_t id = column->GetID();
    const GObjectIDIndexScope index;
    ASSERT_EQ(GetObjectPtrFromID(id), column);
    EXPECT_TRUE(Brain()->GetDataWorld()->DeleteChild(id));
    EXPECT_EQ(GetObjectPtrFromID(id), nullptr);
}

TEST_F(GObjectIDIndexScopeTest, AnInnerScopeGivesBackTheOuterOne)
{
    auto* first = new RecordingObject(37, Brain()->GetDataWorld());
    Brain()->GetDataWorld()->AddChild(first);
    const GObjectIDIndexScope outer;
    EXPECT_EQ(GObjectIDIndexScope::Usable(Brain()->GetCurrentPage()), &outer);
    {
        const GObjectIDIndexScope inner;
        EXPECT_EQ(GObjectIDIndexScope::Usable(Brain()->GetCurrentPage()), &inner);
    }
    EXPECT_EQ(GObjectIDIndexScope::Usable(Brain()->GetCurrentPage()), &outer);
    EXPECT_EQ(GetObjectPtrFromID(first->GetID()), first);
}

}  // namespace
