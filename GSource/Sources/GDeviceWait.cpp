/*
 * Decides when a device wait hands control to the event pump, and ends the wait once the current
 * cancel scope reports a cancel. Both KeepWaiting forms, and Pause through them, lead to
 * GiveTurnIfDue, which keeps the time of the last turn and a flag against nested turns.
 */
#include "GSource/Sources/GDeviceWait.h"

#include <algorithm>

#include "GSource/Sources/GDeviceCancelScope.h"
#include "Platform/Clock.h"
#include "Platform/EventPump.h"

namespace {
// The device layer runs on the user-interface thread only.
uint32_t g_nLastTurn = 0;
bool g_bGivingTurn = false;
}  // namespace

bool GDeviceWait::IsCancelled()
{
    const GDeviceCancelScope* scope = GDeviceCancelScope::Current();
    return scope != nullptr && scope->IsCancelled();
}

bool GDeviceWait::IsGivingTurn() { return g_bGivingTurn; }

void GDeviceWait::GiveTurnIfDue(uint32_t now)
{
    // A device wait inside a turn (an event handler talking to a device) gives no turn of its
    // own: events are handled one turn at a time.
    if (g_bGivingTurn || !Platform::MoreThanSince(now, g_nLastTurn, kTurnIntervalMs - 1))
        return;
    GDeviceCancelScope* scope = GDeviceCancelScope::Current();
    if (scope != nullptr)
        scope->BeforeTurn();
    g_bGivingTurn = true;
    Platform::GetEventPump().ProcessPendingEvents(scope != nullptr);
    g_bGivingTurn = false;
    // The clock is read again after the turn, so the interval runs from its end and a slow repaint
    // is not followed at once by another.
    g_nLastTurn = Platform::GetClock().TickCount();
}

bool GDeviceWait::KeepWaiting()
{
    if (Platform::IsEventPumpInstalled() && !IsCancelled())
        GiveTurnIfDue(Platform::GetClock().TickCount());
    // Asked again because the turn just given may have brought the user's cancel.
    return !IsCancelled();
}

bool GDeviceWait::KeepWaiting(uint32_t waitStart)
{
    if (Platform::IsEventPumpInstalled() && !IsCancelled()) {
        const uint32_t now = Platform::GetClock().TickCount();
        if (Platform::MoreThanSince(now, waitStart, kTurnIntervalMs - 1))
            GiveTurnIfDue(now);
    }
    return !IsCancelled();
}

bool GDeviceWait::Pause(uint32_t milliseconds)
{
    if (IsCancelled())
        return false;
    Platform::Clock& clock = Platform::GetClock();
    if (!Platform::IsEventPumpInstalled()) {
        if (milliseconds > 0)
            clock.Sleep(milliseconds);
        return true;
    }
    // A pause of 50 ms sleeps 20, 20 and 10, and a cancel is noticed after the slice under way.
    uint32_t left = milliseconds;
    while (left > 0) {
        const uint32_t slice = std::min(left, kTurnIntervalMs);
        clock.Sleep(slice);
        left -= slice;
        if (!KeepWaiting())
            return false;
    }
    return true;
}
