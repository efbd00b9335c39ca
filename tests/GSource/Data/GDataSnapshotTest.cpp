/*
 * Checks that snapshots of a data set and of the data world stand apart from the live tree,
 * without parent or broadcasts, and that a snapshot kept for undo brings no undo list of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataSnapshotTest : public DataWorldFixture {};

// Snapshots of the data world and of a data set live outside the tree, and their own undo
// records must not hold the older history alive.
TEST_F(GDataSnapshotTest, CopiesHaveNoParentAndHearNoBroadcasts)
{
    GDataSet* set = m_Build.Set("Run 1");
    m_Build.Column(set, "Time", {1.0, 2.0});
    const std::unique_ptr<GStdObject> setCopy(set->Clone());
    const std::unique_ptr<GStdObject> worldCopy(World()->Clone());
    for (const GStdObject* copy : {setCopy.get(), worldCopy.get()}) {
        EXPECT_EQ(copy->GetParent(), nullptr);
        EXPECT_FALSE(copy->ReceivesBroadcasts());
    }
}

TEST_F(GDataSnapshotTest, OwnRecordsCarryNoOlderHistory)
{
    GDataSet* set = m_Build.Set("Run 1");
    // High enough for the six records of each object to stay in its list. If the first one were
    // dropped, its count below would fall to 1.
    SetUndoLevel(50);
    for (GStdUndoObject* object :
         {static_cast<GStdUndoObject*>(set), static_cast<GStdUndoObject*>(World())}) {
        object->RecordUndo(GDataMsg::kEditDataSet);
        // A second handle on the first record makes its share count readable. Any later snapshot
        // that copied the undo list would raise the count above 2.
        const GUndoObject first = object->GetUndoList().front();
        for (int i = 0; i < 5; ++i)
            object->RecordUndo(GDataMsg::kEditDataSet);
        EXPECT_EQ(first.GetSharedCount(), 2) << "held by the list and by this test only";
        auto* snapshot = dynamic_cast<GStdUndoObject*>(
            static_cast<GStdObject*>(object->GetUndoList().back().GetData()));
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->GetUndoCount(), 0);
    }
}

}  // namespace
