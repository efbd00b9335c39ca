// The main window: holds the document view and is the core's handle on the frame (GOSWindow),
// passing the view's part of it to the view.
#pragma once

#include <QMainWindow>

#include "GSource/Core/GOSWindow.h"

class CWinTavik;
class CWinChildView;

class CWinMainFrame : public QMainWindow, public GOSWindow {
public:
    // The window title's string (the product name).
    static constexpr int kTitleString = 1003;

    explicit CWinMainFrame(CWinTavik& application);
    ~CWinMainFrame() override;

    CWinChildView* GetView() const { return m_pView; }

    void RequestClose() override;
    Platform::CanvasRect GetViewClientRect() override;
    Platform::CanvasPoint GetViewportOrigin() override;
    void InvalidateView(bool erase) override;
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool erase) override;
    void ValidateViewRect(const Platform::CanvasRect& rect) override;
    void UpdateScrollSizes() override;
    void SetBusy(bool busy) override;
    std::unique_ptr<Platform::Canvas> CreateScreenCanvas() override;
    bool IsVisible() override { return isVisible(); }
    bool IsIconic() override { return isMinimized(); }
    bool IsZoomed() override { return isMaximized(); }

private:
    CWinChildView* m_pView;  // owned by the window
};
