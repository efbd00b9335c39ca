// The cursor the core chooses, on the offscreen platform: the core's cursors show over the
// surface the shell names, and long work shows the wait cursor over the whole application, once
// however the guards nest.
#include "Platform/Qt/QtCursorDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "GSource/Core/GWaitCursor.h"
#include "Platform/CursorDisplay.h"

namespace {

class QtCursorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { m_pPrevious = Platform::InstallCursorDisplay(&m_Display); }
    void TearDown() override { Platform::InstallCursorDisplay(m_pPrevious); }

    // The application's override cursor: null when none is set.
    static const QCursor* Override() { return QApplication::overrideCursor(); }

    QWidget* m_pSurface = nullptr;
    Platform::QtCursorDisplay m_Display{[this] { return m_pSurface; }};
    Platform::CursorDisplay* m_pPrevious = nullptr;
};

}  // namespace

// A cursor the core picks shows over the surface of the moment; without one nothing is shown and
// nothing fails.
TEST_F(QtCursorDisplayTest, ShowsTheCoreCursorOverTheSurfaceOfTheMoment)
{
    m_Display.ShowCursorResource(1002);
    QWidget surface;
    m_pSurface = &surface;
    const struct {
        int resource;
        Qt::CursorShape shape;
    } cases[] = {{1002, Qt::ArrowCursor},
                 {1278, Qt::DragCopyCursor},
                 {1031, Qt::ForbiddenCursor},
                 {1106, Qt::CrossCursor}};
    for (const auto& [resource, shape] : cases) {
        Platform::GetCursorDisplay().ShowCursorResource(resource);
        EXPECT_EQ(surface.cursor().shape(), shape) << resource;
    }
    Platform::GetCursorDisplay().ShowWaitCursor();
    EXPECT_EQ(surface.cursor().shape(), Qt::WaitCursor);
    Platform::GetCursorDisplay().ClearCursor();
    EXPECT_EQ(surface.cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(Override(), nullptr);
    m_pSurface = nullptr;
}

// The wait cursor of long work covers menus, toolbar, data browser and dialogs, not just the
// page: it is the application's override cursor, and the outermost guard takes it away again.
TEST_F(QtCursorDisplayTest, LongWorkShowsTheWaitCursorEverywhereAndRestoresItOnce)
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
TEST_F(QtCursorDisplayTest, LongWorkLeavesOtherOverridesAlone)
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
