#include "Platform/Qt/QtCursorDisplay.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "Platform/Qt/QtModalWindowWatch.h"
#include "Platform/Qt/QtWindowSystemFlush.h"

namespace Platform {

QtCursorDisplay::QtCursorDisplay(SurfaceFinder surface)
    : m_Surface(std::move(surface)),
      m_pWatch(std::make_unique<QtModalWindowWatch>(
          [this](QWidget* window) { ModalOpened(window); },
          [this](QWidget* window) { ModalClosed(window); }))
{}

QtCursorDisplay::~QtCursorDisplay() = default;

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

void QtCursorDisplay::ShowCursorResource(int resourceID) { Show(ShapeOf(resourceID)); }

void QtCursorDisplay::ShowWaitCursor() { Show(Qt::WaitCursor); }

void QtCursorDisplay::ClearCursor() { Show(Qt::BlankCursor); }

void QtCursorDisplay::BeginLongWork()
{
    m_WorkLevels.push_back(ModalDepth());
    Apply();
}

void QtCursorDisplay::EndLongWork()
{
    // An end without a beginning takes nothing away.
    if (m_WorkLevels.empty())
        return;
    m_WorkLevels.pop_back();
    if (m_WorkLevels.empty() && m_bOverride && m_FinishDrawing) {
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
    if (!m_WorkLevels.empty())
        return;
    m_FinishDrawing();
    Apply();
}

void QtCursorDisplay::ModalOpened(QWidget* window)
{
    if (m_WorkLevels.empty())
        return;
    m_ModalOverWork.emplace_back(window);
    Apply();
}

void QtCursorDisplay::ModalClosed(QWidget* window)
{
    const auto found = std::find(m_ModalOverWork.begin(), m_ModalOverWork.end(), window);
    if (found == m_ModalOverWork.end())
        return;
    m_ModalOverWork.erase(found);
    Apply();
}

int QtCursorDisplay::ModalDepth()
{
    m_ModalOverWork.erase(std::remove(m_ModalOverWork.begin(), m_ModalOverWork.end(), nullptr),
                          m_ModalOverWork.end());
    return static_cast<int>(m_ModalOverWork.size());
}

void QtCursorDisplay::Apply()
{
    const bool wanted = !m_WorkLevels.empty() && m_WorkLevels.back() >= ModalDepth();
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
