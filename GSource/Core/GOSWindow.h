// The core's handle on the main frame window, which the shell registers with the main-window
// object (GMainWindow::SetOSWindow). Through it the core reaches the frame, its toolbar and its
// document view. Every operation but RequestClose has a neutral default, for a frame without a
// view.
#pragma once

#include <memory>
#include <string>

#include "Platform/Canvas.h"

class GOSWindow {
public:
    virtual ~GOSWindow() = default;
    // Runs the frame's normal close sequence, as closing the window by hand does.
    virtual void RequestClose() = 0;

    // ---- The document view ----
    // The view's client rectangle in pixels (left and top 0).
    virtual Platform::CanvasRect GetViewClientRect() { return {}; }
    // The view's viewport origin: the client pixel where the page's logical (0, 0) lies, from
    // the scroll position and the page-layout margin.
    virtual Platform::CanvasPoint GetViewportOrigin() { return {}; }
    // A point on the screen in the view's client coordinates.
    virtual Platform::CanvasPoint ScreenToClient(Platform::CanvasPoint point) { return point; }
    // Marks the whole view for repainting, its background erased first when erase is set.
    virtual void InvalidateView(bool /*erase*/) {}
    // Marks a rectangle of the client area (pixels) for repainting.
    virtual void InvalidateViewRect(const Platform::CanvasRect& /*rect*/, bool /*erase*/) {}
    // Takes a rectangle of the client area back out of what is to be repainted.
    virtual void ValidateViewRect(const Platform::CanvasRect& /*rect*/) {}
    // Recomputes the scroll range from the page size and the page view.
    virtual void UpdateScrollSizes() {}
    // Scrolls the view back to the page's top-left corner.
    virtual void ScrollViewToOrigin() {}
    // While busy (a document loading) the view ignores the mouse.
    virtual void SetBusy(bool /*busy*/) {}
    // A canvas on the screen, for questions about the display such as its nearest colours.
    virtual std::unique_ptr<Platform::Canvas> CreateScreenCanvas()
    {
        return Platform::CreateMemoryCanvas(1, 1);
    }

    // ---- The frame ----
    // Brings the toolbar's page list and state buttons up to date.
    virtual void UpdateToolbar() {}
    // The frame's caption.
    virtual void SetCaption(const std::string& /*caption*/) {}
    // Puts the document file at the top of the recent-file list.
    virtual void AddRecentFile(const std::string& /*path*/) {}
    virtual bool IsVisible() { return false; }
    virtual bool IsIconic() { return false; }
    virtual bool IsZoomed() { return false; }
};
