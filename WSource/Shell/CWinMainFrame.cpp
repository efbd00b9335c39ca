#include "WSource/Shell/CWinMainFrame.h"

#include <QString>

#include "GSource/Core/GResourceStrings.h"
#include "Platform/Qt/QtCanvas.h"
#include "WSource/Shell/CWinChildView.h"

namespace {
QRect ToQRect(const Platform::CanvasRect& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}
}  // namespace

CWinMainFrame::CWinMainFrame(CWinTavik& application) : m_pView(new CWinChildView(application, this))
{
    setWindowTitle(QString::fromStdString(LoadResourceString(kTitleString)));
    setCentralWidget(m_pView);
    resize(1024, 768);
}

CWinMainFrame::~CWinMainFrame() = default;

void CWinMainFrame::RequestClose() { close(); }

Platform::CanvasRect CWinMainFrame::GetViewClientRect()
{
    const QSize size = m_pView->viewport()->size();
    return {0, 0, size.width(), size.height()};
}

Platform::CanvasPoint CWinMainFrame::GetViewportOrigin() { return m_pView->GetViewportOrigin(); }

void CWinMainFrame::InvalidateView(bool /*erase*/) { m_pView->InvalidateAll(); }

void CWinMainFrame::InvalidateViewRect(const Platform::CanvasRect& rect, bool /*erase*/)
{
    m_pView->InvalidateRect(ToQRect(rect));
}

void CWinMainFrame::ValidateViewRect(const Platform::CanvasRect& rect)
{
    m_pView->ValidateRect(ToQRect(rect));
}

void CWinMainFrame::UpdateScrollSizes() { m_pView->UpdateScrollSizes(); }

void CWinMainFrame::SetBusy(bool busy) { m_pView->SetMouseSuspended(busy); }

std::unique_ptr<Platform::Canvas> CWinMainFrame::CreateScreenCanvas()
{
    return m_pView->CreateViewCanvas();
}
