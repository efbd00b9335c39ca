// GDeviceWait: what the device layer does while it waits on a device (a reply, a modem line,
// a pause between packets). Every so often it gives the window system a turn, so that the
// windows repaint and show the import's status texts during a search or a transfer; inside a
// GDeviceCancelScope the turn lets user input through too, and once the user cancelled, every
// wait ends at once. Without a window system (tests, printing from the command line) a wait is
// a plain wait and costs nothing more.
#pragma once

#include <cstdint>

class GDeviceWait {
public:
    // The least time between two turns.
    static constexpr uint32_t kTurnIntervalMs = 20;

    // Called on every round of a wait loop: gives a turn when one is due. False once the user
    // cancelled: the wait must end, as a failure.
    static bool KeepWaiting();
    // The same inside a handshake whose other side is waiting for us (the black link's bits):
    // a turn only once this wait, begun at `waitStart`, has lasted a turn's interval, so that a
    // transfer going at full speed is never held up by a repaint.
    static bool KeepWaiting(uint32_t waitStart);
    // Pauses for the milliseconds, in slices with turns between them. False, ending early, when
    // the user cancelled.
    static bool Pause(uint32_t milliseconds);

    // Whether the user cancelled the device work under way.
    static bool IsCancelled();
    // Whether a turn is under way: the window system is handling events in the middle of a
    // device wait. Idle work of the program must not start then.
    static bool IsGivingTurn();

private:
    static void GiveTurnIfDue(uint32_t now);
};
