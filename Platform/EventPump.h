// The window system's event queue, for work that waits on a device: a turn lets the windows
// repaint (and, when asked, the user click and type) in the middle of the wait, so that a long
// wait neither freezes the windows nor hides a Cancel button.
#pragma once

namespace Platform {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles the events waiting now, without waiting for more. Without `userInput` mouse and
    // keyboard events stay queued for later.
    virtual void ProcessPendingEvents(bool userInput) = 0;
};

// The installed pump; without one, a pump with nothing to do.
EventPump& GetEventPump();
// Whether a pump is installed (there is a window system to give turns to).
bool IsEventPumpInstalled();
// Installs a pump (not owned; null uninstalls) and returns the previous one.
EventPump* InstallEventPump(EventPump* implementation);

}  // namespace Platform
