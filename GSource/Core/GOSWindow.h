// The core's handle on the main frame window, which the shell registers with the main-window
// object (GMainWindow::SetOSWindow).
#pragma once

class GOSWindow {
public:
    virtual ~GOSWindow() = default;
    // Runs the frame's normal close sequence, as closing the window by hand does.
    virtual void RequestClose() = 0;
};
