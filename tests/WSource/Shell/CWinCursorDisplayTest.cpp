// The cursor the core chooses, on the offscreen platform: long work shows the wait cursor over
// the whole application, once however the guards nest.
#include "WSource/Shell/CWinCursorDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include "GSource/Core/GWaitCursor.h"
#include "Platform/CursorDisplay.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

class CWinCursorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        m_pPrevious = Platform::InstallCursorDisplay(&m_Display);
    }
    void TearDown() override { Platform::InstallCursorDisplay(m_pPrevious); }

    // The application's override cursor: null when none is set.
    static const QCursor* Override() { return QApplication::overrideCursor(); }

    CWinCursorDisplay m_Display;
    Platform::CursorDisplay* m_pPrevious = nullptr;
};

}  // namespace

// The wait cursor of long work covers menus, toolbar, data browser and dialogs, not just the
// page: it is the application's override cursor, and the outermost guard takes it away again.
TEST_F(CWinCursorDisplayTest, LongWorkShowsTheWaitCursorEverywhereAndRestoresItOnce)
{
    ASSERT_EQ(Override(), nullptr);
    {
        const GWaitCursor outer;
        ASSERT_NE(Override(), nullptr);
        EXPECT_EQ(Override()->shape(), Qt::WaitCursor);
        {
            const GWaitCursor inner;
            const GWaitCursor innermost;
            EXPECT_EQ(Override()->shape(), Qt::WaitCursor);
        }
        // The inner guards ending leave the outer work's wait cursor.
        ASSERT_NE(Override(), nullptr);
        EXPECT_EQ(Override()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(Override(), nullptr);
}

// A window's own override (a dialog's busy cursor) around or inside the long work stays its
// own: the work restores only the cursor it set.
TEST_F(CWinCursorDisplayTest, LongWorkLeavesOtherOverridesAlone)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        const GWaitCursor work;
        EXPECT_EQ(Override()->shape(), Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
        QApplication::restoreOverrideCursor();
    }
    ASSERT_NE(Override(), nullptr);
    EXPECT_EQ(Override()->shape(), Qt::BusyCursor);
    // An end without a beginning takes nothing away.
    m_Display.EndLongWork();
    ASSERT_NE(Override(), nullptr);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(Override(), nullptr);
}
