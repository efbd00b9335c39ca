// The core's handle on the main frame window, which the shell registers with the main-window
// object (GMainWindow::SetOSWindow). Through it the core reaches the frame's document view.
#pragma once

#include "Platform/Canvas.h"

class GOSWindow {
public:
    virtual ~GOSWindow() = default;
    // Runs the frame's normal close sequence, as closing the window by hand does.
    virtual void RequestClose() = 0;

    // The view's viewport origin: the client pixel where the page's logical (0, 0) lies, from
    // the scroll position and the page-layout margin. (0, 0) without a view.
    virtual Platform::CanvasPoint GetViewportOrigin() { return {}; }
    // Marks a rectangle of the view's client area (pixels) for repainting, its background
    // erased first when erase is set. Nothing without a view.
    virtual void InvalidateViewRect(const Platform::CanvasRect& /*rect*/, bool /*erase*/) {}
    // Takes a rectangle of the client area back out of what is to be repainted.
    virtual void ValidateViewRect(const Platform::CanvasRect& /*rect*/) {}
};
