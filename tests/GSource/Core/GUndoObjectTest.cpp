/*
 * Checks that copies of a GUndoObject share one counted record and that its deleter runs when the
 * last holder lets go. The deleter used here reports through two globals, which the fixture resets
 * before each test.
 */
#include "GSource/Core/GUndoObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int g_nDeleterCalls = 0;
int* g_pFreedData = nullptr;

// Gets the record, not the data, so it must fetch the pointer and cast it back to the int that the
// tests allocate.
void CountingDeleter(GUndoObject* record)
{
    ++g_nDeleterCalls;
    g_pFreedData = static_cast<int*>(record->GetData());
    delete static_cast<int*>(record->GetData());
}

class GUndoObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nDeleterCalls = 0;
        g_pFreedData = nullptr;
    }
};

TEST_F(GUndoObjectTest, CopiesShareOneRecordFreedOnTheLastRelease)
{
    int* data = new int(7);
    auto first = std::make_unique<GUndoObject>(GUndoObject::kSnapshot);
    first->SetData(data);
    first->SetDeleter(&CountingDeleter);
    auto second = std::make_unique<GUndoObject>(*first);
    GUndoObject third(GUndoObject::kNoData);
    third = *second;
    EXPECT_EQ(first->GetSharedCount(), 3);
    EXPECT_EQ(third.GetKind(), GUndoObject::kSnapshot);
    EXPECT_EQ(third.GetData(), data);

    first.reset();
    second->Release();  // an explicit release, then its destructor: counted once
    second.reset();
    EXPECT_EQ(g_nDeleterCalls, 0);
    EXPECT_EQ(third.GetSharedCount(), 1);
    third.Release();
    EXPECT_EQ(g_nDeleterCalls, 1);
    EXPECT_EQ(g_pFreedData, data);
    EXPECT_EQ(third.GetSharedCount(), 0);
}

TEST_F(GUndoObjectTest, AssigningARecordToItselfChangesNothing)
{
    GUndoObject record(GUndoObject::kSnapshot);
    record.SetData(new int(1));
    record.SetDeleter(&CountingDeleter);
    GUndoObject& same = record;
    // Releasing first and sharing afterwards would bring the count from 1 to 0 here and free the
    // data still in use.
    record = same;
    EXPECT_EQ(record.GetSharedCount(), 1);
    EXPECT_EQ(g_nDeleterCalls, 0);
}

TEST_F(GUndoObjectTest, AssignmentReleasesWhatTheHandleHeld)
{
    GUndoObject held(GUndoObject::kSnapshot);
    held.SetData(new int(1));
    held.SetDeleter(&CountingDeleter);
    GUndoObject other(GUndoObject::kNoData);
    // held was the one holder of its record, so the count falls to 0 and the deleter runs; then
    // both handles share the other record.
    held = other;
    EXPECT_EQ(g_nDeleterCalls, 1);
    EXPECT_EQ(other.GetSharedCount(), 2);
}

TEST_F(GUndoObjectTest, NoDataOrNoDeleterFreesNothing)
{
    {
        GUndoObject withoutData(GUndoObject::kSnapshot);
        withoutData.SetDeleter(&CountingDeleter);
    }
    // This int is not from new, so deleting it would be an error.
    int kept = 3;
    {
        GUndoObject withoutDeleter(GUndoObject::kSnapshot);
        withoutDeleter.SetData(&kept);
    }
    EXPECT_EQ(g_nDeleterCalls, 0);
    EXPECT_EQ(kept, 3);
}

}  // namespace
