/*
 * Gives the timer periods and hands out the registered timers, or silent ones while none are set.
 */
#include "GSource/Core/GViewTimers.h"

#include "GSource/Core/GSilentViewTimers.h"

namespace {
GSilentViewTimers g_SilentTimers;
GViewTimers* g_pRegistered = nullptr;
}  // namespace

int32_t GViewTimers::GetPeriod(int32_t timerID)
{
    switch (timerID) {
    case kScrollBarTimer:
    case kGraphTimer: return 100;
    case kObjectTimer: return 10;
    default: return 0;
    }
}

GViewTimers& GetViewTimers() { return g_pRegistered != nullptr ? *g_pRegistered : g_SilentTimers; }

GViewTimers* SetViewTimers(GViewTimers* timers)
{
    // Read before the overwrite, so a caller can put it back, null included.
    GViewTimers* previous = g_pRegistered;
    g_pRegistered = timers;
    return previous;
}
