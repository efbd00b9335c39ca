#include "GSource/Core/GWaitCursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/RecordingCursorDisplay.h"

namespace {

constexpr int kWait = RecordingCursorDisplay::kWaitCursor;
constexpr int kPointer = GWaitCursor::kOrdinaryPointerResource;

TEST(GWaitCursorTest, AGuardShowsTheWaitCursorAndThenThePointer)
{
    RecordingCursorDisplay cursor;
    {
        const GWaitCursor waitCursor;
        EXPECT_EQ(cursor.m_Shown, std::vector<int>{kWait});
    }
    EXPECT_EQ(cursor.m_Shown, (std::vector<int>{kWait, kPointer}));
}

// Long work calling other long work shows one wait cursor and restores the pointer once, at
// the end of the outermost guard; a later guard starts afresh.
TEST(GWaitCursorTest, NestedGuardsRestoreOnce)
{
    RecordingCursorDisplay cursor;
    {
        const GWaitCursor outer;
        {
            const GWaitCursor inner;
            const GWaitCursor innermost;
            EXPECT_EQ(cursor.m_nOpenLongWork, 1);
        }
        EXPECT_EQ(cursor.m_Shown, std::vector<int>{kWait});
        EXPECT_EQ(cursor.m_nOpenLongWork, 1);
    }
    EXPECT_EQ(cursor.m_nOpenLongWork, 0);
    {
        const GWaitCursor later;
    }
    EXPECT_EQ(cursor.m_Shown, (std::vector<int>{kWait, kPointer, kWait, kPointer}));
}

// An exception leaving the work still restores the pointer.
TEST(GWaitCursorTest, AnExceptionStillRestoresThePointer)
{
    RecordingCursorDisplay cursor;
    EXPECT_THROW(
        {
            const GWaitCursor waitCursor;
            throw 1;
        },
        int);
    EXPECT_EQ(cursor.m_Shown, (std::vector<int>{kWait, kPointer}));
}

}  // namespace
