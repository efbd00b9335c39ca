#include "WSource/Shell/CWinCursorDisplay.h"

#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinTavik.h"

Qt::CursorShape CWinCursorDisplay::ShapeOf(int resourceID)
{
    // 1002 is the program's ordinary pointer; the others mark a tool or a drag in progress,
    // shown with the cross that Qt offers for placing and dragging.
    return resourceID == 1002 ? Qt::ArrowCursor : Qt::CrossCursor;
}

void CWinCursorDisplay::ShowCursorResource(int resourceID) { Show(ShapeOf(resourceID)); }

void CWinCursorDisplay::ShowWaitCursor() { Show(Qt::WaitCursor); }

void CWinCursorDisplay::ClearCursor() { Show(Qt::BlankCursor); }

void CWinCursorDisplay::Show(Qt::CursorShape shape)
{
    CWinTavik* application = CWinTavik::GetApp();
    CWinChildView* view = application != nullptr ? application->GetView() : nullptr;
    if (view != nullptr)
        view->viewport()->setCursor(shape);
}
