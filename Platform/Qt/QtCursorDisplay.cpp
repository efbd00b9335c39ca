#include "Platform/Qt/QtCursorDisplay.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace Platform {

QtCursorDisplay::QtCursorDisplay(SurfaceFinder surface) : m_Surface(std::move(surface)) {}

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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nOverrides;
}

void QtCursorDisplay::EndLongWork()
{
    // Restores only what it set: an override of someone else's stays.
    if (m_nOverrides == 0)
        return;
    --m_nOverrides;
    QApplication::restoreOverrideCursor();
}

void QtCursorDisplay::Show(Qt::CursorShape shape)
{
    QWidget* surface = m_Surface ? m_Surface() : nullptr;
    if (surface != nullptr)
        surface->setCursor(shape);
}

}  // namespace Platform
