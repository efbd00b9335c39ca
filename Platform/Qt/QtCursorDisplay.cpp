#include "Platform/Qt/QtCursorDisplay.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "Platform/Qt/QtModalWindowWatch.h"
#include "Platform/Qt/QtWindowSystemFlush.h"

namespace Platform {

QtCursorDisplay::QtCursorDisplay(SurfaceFinder surface)
    : m_Surface(std::move(surface)),
      m_pWatch(std::make_unique<QtModalWindowWatch>(
          [this](QWidget*) { Apply(); }, [this](QWidget*) { Apply(); }))
{}

QtCursorDisplay::~QtCursorDisplay()
{
    // The wait cursor this display set goes with it, work under way or drawing to come.
    if (m_bOverride)
        QApplication::restoreOverrideCursor();
}

Qt::CursorShape QtCursorDisplay::ShapeOf(int resourceID)
{
    // 1002 is the program's ordinary pointer; 1278 and 1031 say whether a drop is accepted
    // here; the others mark a handle, a tool or a drag in progress, shown with Qt's cross.
    switch (resourceID) {
    case 1002: return Qt::ArrowCursor;
    case 1278: return Qt::DragCopyCursor;
    case 1031: return Qt::ForbiddenCursor;
    default: return Qt::CrossCursor;
    }
}

void QtCursorDisplay::LoadWaitCursor()
{
    // The platform keeps a cursor it made for every later window; a window that is made
    // but never shown asks for it.
    QWindow window;
    window.create();
    window.setCursor(Qt::WaitCursor);
}

void QtCursorDisplay::ShowCursorResource(int resourceID) { Show(ShapeOf(resourceID)); }

void QtCursorDisplay::ShowWaitCursor() { Show(Qt::WaitCursor); }

void QtCursorDisplay::ClearCursor() { Show(Qt::BlankCursor); }

void QtCursorDisplay::BeginLongWork()
{
    m_WorkStarts.push_back(m_pWatch->ShownSoFar());
    Apply();
}

void QtCursorDisplay::EndLongWork()
{
    // An end without a beginning takes nothing away.
    if (m_WorkStarts.empty())
        return;
    m_WorkStarts.pop_back();
    if (m_WorkStarts.empty() && m_bOverride && m_FinishDrawing) {
        // What the work left to be drawn is drawn under the wait cursor, once the work has
        // returned to the event loop.
        if (!m_bFinishPosted) {
            m_bFinishPosted = true;
            QMetaObject::invokeMethod(
                m_pWatch.get(), [this] { FinishAfterWork(); }, Qt::QueuedConnection);
        }
        return;
    }
    Apply();
}

void QtCursorDisplay::FinishAfterWork()
{
    m_bFinishPosted = false;
    // Work begun again meanwhile finishes at its own end.
    if (!m_WorkStarts.empty())
        return;
    m_FinishDrawing();
    Apply();
}

void QtCursorDisplay::Apply()
{
    const bool wanted = !m_WorkStarts.empty() && m_pWatch->NewestOpen() <= m_WorkStarts.back();
    if (wanted == m_bOverride)
        return;
    // Restores only what it set: an override of someone else's stays.
    if (wanted)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_bOverride = wanted;
    FlushWindowSystem();
}

void QtCursorDisplay::Show(Qt::CursorShape shape)
{
    QWidget* surface = m_Surface ? m_Surface() : nullptr;
    if (surface != nullptr)
        surface->setCursor(shape);
}

}  // namespace Platform
