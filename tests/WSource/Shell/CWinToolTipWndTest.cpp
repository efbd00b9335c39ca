// The tool-tip window: placed below the cursor, hidden one to two seconds after the cursor
// stopped at a new point, or kept until hidden without a timer.
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "WSource/Shell/CWinToolTipWnd.h"
#include "tests/WSource/Shell/ManualControlTimers.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

// Gives each test a shown owner window, 200 by 100, plus a cursor and timers that are set and
// fired by hand, so no test waits for real time.
class ToolTipWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureWidgetApplication();
        m_pOwner = std::make_unique<QWidget>();
        m_pOwner->setGeometry(100, 100, 200, 100);
        m_pOwner->show();
    }
    ManualControlTimers m_Timers;
    std::unique_ptr<QWidget> m_pOwner;
};

TEST_F(ToolTipWndTest, TheTipSitsBelowTheCursorAndHidesOneToTwoTicksAfterItStopped)
{
    CWinToolTipWnd tip;
    tip.Create(m_pOwner.get(), 256);
    // The cursor is given in screen coordinates, while GetLastPoint() answers in the owner's.
    m_Timers.m_Cursor = m_pOwner->mapToGlobal(QPoint(20, 30));
    ASSERT_TRUE(tip.Show(QStringLiteral("Zoom In"), nullptr));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetLastPoint(), QPoint(20, 30));
    // The cursor's height unknown: 32 less 12.
    EXPECT_EQ(tip.geometry().topLeft(), m_pOwner->mapToGlobal(QPoint(20, 30 + 20)));
    EXPECT_EQ(tip.size(), tip.MeasureBox(QStringLiteral("Zoom In")));
    EXPECT_EQ(m_Timers.Period(&tip, 256), 1000);

    // Takes the countdown from 2 to 1.
    m_Timers.Fire(&tip, 256);
    // Still at the same point: the countdown goes on.
    ASSERT_TRUE(tip.Show(QStringLiteral("Zoom In"), nullptr));
    EXPECT_EQ(tip.GetCountdown(), 1);
    // Moved: the countdown starts again and the tip follows.
    m_Timers.m_Cursor = m_pOwner->mapToGlobal(QPoint(25, 30));
    // With a known height the offset below the cursor is 20 less 12, the 8 expected below.
    m_Timers.m_nCursorHeight = 20;
    ASSERT_TRUE(tip.Show(QStringLiteral("Zoom In"), nullptr));
    EXPECT_EQ(tip.GetCountdown(), 2);
    EXPECT_EQ(tip.geometry().topLeft(), m_pOwner->mapToGlobal(QPoint(25, 30 + 8)));
    // The first tick after the move only brings 2 down to 1; the second reaches 0, hides the tip
    // and stops its timer.
    m_Timers.Fire(&tip, 256);
    EXPECT_TRUE(tip.isVisible());
    m_Timers.Fire(&tip, 256);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(m_Timers.Period(&tip, 256).has_value());
}

TEST_F(ToolTipWndTest, WithoutATimerTheTipStaysUntilHidden)
{
    CWinToolTipWnd tip;
    tip.Create(m_pOwner.get(), 0);
    m_Timers.m_Cursor = m_pOwner->mapToGlobal(QPoint(5, 5));
    ASSERT_TRUE(tip.Show(QStringLiteral("Autoscale"), nullptr));
    EXPECT_FALSE(m_Timers.Period(&tip, 0).has_value());
    EXPECT_EQ(tip.GetCountdown(), 0);
    // A tick delivered while the countdown is already 0 must not count as one that has run out.
    tip.OnControlTimer(0);
    EXPECT_TRUE(tip.isVisible());
    tip.Hide();
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(ToolTipWndTest, NoCursorOrACursorOutsideTheHitWindowShowsNothing)
{
    CWinToolTipWnd tip;
    tip.Create(m_pOwner.get(), 256);
    // x = 300 lies beyond the owner's width of 200, and the owner is the hit window here.
    m_Timers.m_Cursor = m_pOwner->mapToGlobal(QPoint(300, 5));
    EXPECT_FALSE(tip.Show(QStringLiteral("Delete"), m_pOwner.get()));
    // With no hit window passed, the missing cursor alone makes Show() fail.
    m_Timers.m_Cursor.reset();
    EXPECT_FALSE(tip.Show(QStringLiteral("Delete"), nullptr));
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(ToolTipWndTest, TheTipIsALightYellowBoxWithABlackEdge)
{
    CWinToolTipWnd tip;
    tip.Create(m_pOwner.get(), 256);
    ASSERT_TRUE(tip.Show(QStringLiteral("Toggle Data Browser"), nullptr));
    const QImage image = tip.grab().toImage();
    // When the variable names a folder, the picture is kept there for viewing; the checks don't
    // depend on it.
    if (const char* keep = std::getenv("TABULIX_KEEP_GRAB"))
        image.save(QString::fromLocal8Bit(keep) + "/tool-tip.png");
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
    // Just inside the edge, which is therefore at most two pixels wide at this corner.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 200));
    int dark = 0;
    // Counts dark pixels along the middle row. The background's grey is about 246, well above 100,
    // and thin edges add only a few, so more than 5 needs text.
    for (int x = 0; x < image.width(); ++x)
        dark += qGray(image.pixel(x, image.height() / 2)) < 100;
    EXPECT_GT(dark, 5);  // the text
}

}  // namespace
