// The cursor the core chooses, on the offscreen platform: the core's cursors show over the
// surface the shell names, and long work shows the wait cursor over the whole application, once
// however the guards nest.
#include "Platform/Qt/QtCursorDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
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

namespace {

// A window that counts its paints.
class PaintCountingWindow : public QWidget {
public:
    int m_nPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++m_nPaints; }
};

bool ShowsWaitCursor()
{
    return QApplication::overrideCursor() != nullptr &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

}  // namespace

// A dialog that asks the user something in the middle of long work (a file chooser before
// reading, the sort dialog) takes the ordinary pointer while it shows; when it closes the wait
// cursor is back for the work after it. Work that begins inside a dialog (the pages of a print
// preview) shows the wait cursor over it.
TEST_F(QtCursorDisplayTest, ADialogOverLongWorkShowsThePointerAndWorkInsideItTheWaitCursor)
{
    m_Display.BeginLongWork();
    ASSERT_TRUE(ShowsWaitCursor());
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    EXPECT_EQ(Override(), nullptr);
    {
        const GWaitCursor insideTheDialog;
        EXPECT_TRUE(ShowsWaitCursor());
    }
    EXPECT_EQ(Override(), nullptr);
    dialog.hide();
    EXPECT_TRUE(ShowsWaitCursor());
    m_Display.EndLongWork();
    EXPECT_EQ(Override(), nullptr);

    // A dialog shown before any work is the program asking, not waiting: work inside it shows
    // the wait cursor, and its closing after the work leaves no cursor behind.
    dialog.show();
    m_Display.BeginLongWork();
    EXPECT_TRUE(ShowsWaitCursor());
    m_Display.EndLongWork();
    dialog.hide();
    EXPECT_EQ(Override(), nullptr);
}

// What decides the pointer is when each open dialog appeared, not how many are open: a dialog
// left open by earlier work closing under one the newest work asks in leaves the pointer, and
// the wait cursor comes back only when no dialog that appeared during the newest work is open.
TEST_F(QtCursorDisplayTest, TheWaitCursorStaysAwayWhileADialogOfTheNewestWorkAsks)
{
    QDialog leftOpen;
    leftOpen.setModal(true);
    QDialog asking;
    asking.setModal(true);
    m_Display.BeginLongWork();
    leftOpen.show();
    m_Display.EndLongWork();
    m_Display.BeginLongWork();
    asking.show();
    EXPECT_EQ(Override(), nullptr);
    leftOpen.hide();
    EXPECT_EQ(Override(), nullptr);
    asking.hide();
    EXPECT_TRUE(ShowsWaitCursor());
    m_Display.EndLongWork();
    EXPECT_EQ(Override(), nullptr);
}

// The window a closed dialog covered paints itself as the dialog closes, not when the event
// loop next runs: the work after the dialog keeps the loop from running, and the dialog would
// stay on the screen meanwhile.
TEST_F(QtCursorDisplayTest, WhatAClosedDialogCoveredIsPaintedAgainAtOnce)
{
    PaintCountingWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    QApplication::processEvents();
    QDialog dialog;
    dialog.setModal(true);
    dialog.setGeometry(150, 150, 100, 80);
    dialog.show();
    QApplication::processEvents();
    // What the window system asks of the window beneath waits as an event.
    window.update();
    const int paintsBefore = window.m_nPaints;
    dialog.hide();
    EXPECT_GT(window.m_nPaints, paintsBefore);
}

// Long work ends when the program answers again: the wait cursor stays until what the work
// left to be drawn is drawn, which happens from the event loop, after the work returned.
TEST_F(QtCursorDisplayTest, TheWaitCursorLastsUntilWhatTheWorkLeftIsDrawn)
{
    int drawings = 0;
    m_Display.SetDrawingFinisher([&drawings] {
        ++drawings;
        EXPECT_TRUE(ShowsWaitCursor());
    });
    {
        const GWaitCursor work;
    }
    EXPECT_TRUE(ShowsWaitCursor());
    EXPECT_EQ(drawings, 0);
    QApplication::processEvents();
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(Override(), nullptr);

    // Work that begins again before the drawing is done keeps the wait cursor to its own end.
    {
        const GWaitCursor first;
    }
    m_Display.BeginLongWork();
    QApplication::processEvents();
    EXPECT_EQ(drawings, 1);
    EXPECT_TRUE(ShowsWaitCursor());
    m_Display.EndLongWork();
    QApplication::processEvents();
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(Override(), nullptr);
}

// A display that goes away takes its wait cursor with it, even when the drawing that was to end
// the work never had its turn: the application is left with no wait cursor of a display that is
// gone.
TEST_F(QtCursorDisplayTest, ADisplayThatGoesAwayTakesItsWaitCursorWithIt)
{
    struct Ending {
        const char* what;
        bool endTheWork;
    };
    for (const Ending ending : {Ending{"in the middle of the work", false},
                                Ending{"before the drawing after the work", true}}) {
        {
            Platform::QtCursorDisplay leaving([] { return nullptr; });
            leaving.SetDrawingFinisher([] {});
            leaving.BeginLongWork();
            ASSERT_TRUE(ShowsWaitCursor()) << ending.what;
            if (ending.endTheWork)
                leaving.EndLongWork();
        }
        EXPECT_EQ(Override(), nullptr) << ending.what;
        QApplication::processEvents();
        EXPECT_EQ(Override(), nullptr) << ending.what;
        while (Override() != nullptr)
            QApplication::restoreOverrideCursor();
    }
}
