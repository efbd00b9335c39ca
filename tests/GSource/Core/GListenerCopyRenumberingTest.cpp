// Renumbering after a read gives the objects that were there before copies of the listeners the
// read renumbered: on random trees, listener lists and renumbering lists (an old identifier
// renumbered twice, one renumbered again from an earlier new one, some nobody listens to) the
// lists come out as when every pair was offered to every such object in turn, and the objects the
// read made hear the renumbering pairs in the order the walk of the tree for each pair gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"

namespace {

// Far above the identifiers the counter gives meanwhile, so that every object joins its parent
// whatever the earlier tests took.
constexpr int32_t kCopyTestFirstID = 5000000;
constexpr int32_t kCopyTestFirstNewID = 6000000;

// Every renumbering message heard, in order: who heard it and the pair.
struct HeardPair {
    int32_t listener;
    int32_t oldID;
    int32_t newID;
    bool operator==(const HeardPair&) const = default;
};
std::vector<HeardPair>& HeardPairs()
{
    static std::vector<HeardPair> heard;
    return heard;
}

// Takes the listener copies whose identifiers are not multiples of three.
struct ChoosyListenerHolder : GStdObject {
    using GStdObject::GStdObject;
    bool AcceptsListenerCopy(int32_t id) override { return id % 3 != 0; }
    int32_t Message(int32_t message, void* data) override
    {
        if (message == GTempMsg::kChangeOldIDToNewID && data != nullptr) {
            const auto* pair = static_cast<const GIDRemapPair*>(data);
            HeardPairs().push_back({GetID(), pair->m_nOldID, pair->m_nNewID});
        }
        return GStdObject::Message(message, data);
    }
};

struct RenumberingWriter : GStdObject {
    static void Put(std::vector<GIDRemapPair> pairs) { IDRemapPairs() = std::move(pairs); }
};

// The renumbering as it was: every pair sent to every object of the walks in turn.
void RenumberPairByPair(GApplicationBrain& brain)
{
    const std::vector<GIDRemapPair> pairs = GStdObject::GetIDRemapPairs();
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        GIDRemapPair sent = *pair;
        brain.SendToUntaggedSubtree(GTempMsg::kChangeOldIDToNewID, &sent);
    }
    for (GIDRemapPair pair : pairs)
        brain.SendToTaggedSubtree(GTempMsg::kAddNewIDIfOldID, &pair);
    bool untag = false;
    brain.Message(GCoreMsg::kSetTag, &untag);
    brain.Message(GTempMsg::kSetBroadcasters, nullptr);
    brain.Message(GCoreMsg::kRemoveNullListeners, nullptr);
    brain.Message(GCoreMsg::kValidateDocument, nullptr);
    RenumberingWriter::Put({});
}

class GListenerCopyRenumberingTest : public CoreFixture {
protected:
    // Objects that were there before and objects of the read, under the data world, the
    // document and the page, with random listeners and a random renumbering list; answers the
    // objects in the order they were made.
    std::vector<GStdObject*> GrowWorld(unsigned seed)
    {
        std::mt19937 random(seed);
        auto pick = [&random](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        std::vector<GStdObject*> parents = {Brain()->GetDataWorld(), Brain()->GetDocument(),
                                            Brain()->GetCurrentPage()};
        std::vector<GStdObject*> made;
        const int before = 10 + pick(30);
        const int read = 5 + pick(20);
        const int pairCount = read + pick(10);
        // The read's objects hold the first new identifiers, as renumbered objects do.
        auto make = [&](int32_t id, bool tagged) {
            GStdObject* parent =
                parents[static_cast<std::size_t>(pick(static_cast<int>(parents.size())))];
            GStdObject* object =
                pick(3) == 0 ? new GStdObject(37, parent) : new ChoosyListenerHolder(37, parent);
            parent->AddChild(object);
            object->SetID(id, false);
            object->Message(GCoreMsg::kSetTag, &tagged);
            parents.push_back(object);
            made.push_back(object);
        };
        GStdObject::ClearIDRemapping();
        for (int i = 0; i < before; ++i)
            make(kCopyTestFirstID + i, true);
        for (int i = 0; i < read; ++i)
            make(kCopyTestFirstNewID + i, false);
        std::vector<GIDRemapPair> pairs;
        for (int k = 0; k < pairCount; ++k) {
            int32_t oldID = kCopyTestFirstID + pick(before + 3);
            if (k > 0 && pick(3) == 0)  // renumbered again from an earlier new one
                oldID = pairs[static_cast<std::size_t>(pick(k))].m_nNewID;
            else if (pick(6) == 0)  // the new identifier of a later pair, as after a wrap
                oldID = kCopyTestFirstNewID + k + 1 + pick(3);
            pairs.push_back({oldID, kCopyTestFirstNewID + k});
        }
        for (GStdObject* object : made) {
            for (int n = pick(6); n > 0; --n) {
                object->AddListener(pick(3) == 0
                                        ? pairs[static_cast<std::size_t>(pick(pairCount))].m_nNewID
                                        : kCopyTestFirstID + pick(before + 3));
            }
        }
        RenumberingWriter::Put(pairs);
        return made;
    }

    static std::vector<GIDList> ListenersOf(const std::vector<GStdObject*>& objects)
    {
        std::vector<GIDList> lists;
        for (const GStdObject* object : objects)
            lists.push_back(object->GetListeners());
        return lists;
    }

    static std::vector<int32_t> IDsOf(const std::vector<GStdObject*>& objects)
    {
        std::vector<int32_t> ids;
        for (const GStdObject* object : objects)
            ids.push_back(object->GetID());
        return ids;
    }
};

TEST_F(GListenerCopyRenumberingTest, GivesTheCopiesThatOfferingEveryPairInTurnGives)
{
    int copied = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        DestroyBrain();
        BuildBrain();
        std::vector<int32_t> expectedIDs;
        HeardPairs().clear();
        const std::vector<GIDList> expected = ListenersOf([&] {
            const std::vector<GStdObject*> made = GrowWorld(seed);
            RenumberPairByPair(*Brain());
            expectedIDs = IDsOf(made);
            return made;
        }());
        const std::vector<HeardPair> expectedHeard = HeardPairs();
        DestroyBrain();
        BuildBrain();
        HeardPairs().clear();
        const std::vector<GStdObject*> made = GrowWorld(seed);
        const std::vector<GIDList> before = ListenersOf(made);
        GStdObject::ApplyIDRemapping();
        EXPECT_EQ(ListenersOf(made), expected) << "seed " << seed;
        EXPECT_EQ(IDsOf(made), expectedIDs) << "seed " << seed;
        EXPECT_TRUE(HeardPairs() == expectedHeard) << "seed " << seed;
        EXPECT_FALSE(expectedHeard.empty());
        const std::vector<GIDList> after = ListenersOf(made);
        for (std::size_t i = 0; i < made.size(); ++i) {
            const bool gained = std::any_of(after[i].begin(), after[i].end(), [&](int32_t id) {
                return std::find(before[i].begin(), before[i].end(), id) == before[i].end();
            });
            copied += gained ? 1 : 0;
        }
    }
    // The random worlds do copy listeners.
    EXPECT_GT(copied, 200);
}

}  // namespace
