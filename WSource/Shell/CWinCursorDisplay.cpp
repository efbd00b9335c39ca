#include "WSource/Shell/CWinCursorDisplay.h"

#include <QApplication>

#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinTavik.h"

Qt::CursorShape CWinCursorDisplay::ShapeOf(int resourceID)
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

void CWinCursorDisplay::ShowCursorResource(int resourceID) { Show(ShapeOf(resourceID)); }

void CWinCursorDisplay::ShowWaitCursor() { Show(Qt::WaitCursor); }

void CWinCursorDisplay::ClearCursor() { Show(Qt::BlankCursor); }

void CWinCursorDisplay::BeginLongWork()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nOverrides;
}

void CWinCursorDisplay::EndLongWork()
{
    // Restores only what it set: an override of someone else's stays.
    if (m_nOverrides == 0)
        return;
    --m_nOverrides;
    QApplication::restoreOverrideCursor();
}

void CWinCursorDisplay::Show(Qt::CursorShape shape)
{
    CWinTavik* application = CWinTavik::GetApp();
    CWinChildView* view = application != nullptr ? application->GetView() : nullptr;
    if (view != nullptr)
        view->viewport()->setCursor(shape);
}
