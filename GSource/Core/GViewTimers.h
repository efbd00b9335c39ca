// The document view's three timers, which objects use while the mouse holds something: the
// drawn scroll bars (timer 100, every 100 ms, while an arrow or the track is held), the graphs
// (200, every 100 ms, while an axis or the plot is dragged) and the data table (300, every
// 10 ms, while a cell selection is dragged beyond its edge). An object registers itself as
// the timer's target and starts the timer; each tick calls the registered target. The shell's
// view implements and registers this; without a view the timers do nothing.
#pragma once

#include <cstdint>

class GViewTimerTarget {
public:
    virtual ~GViewTimerTarget() = default;
    virtual void OnViewTimer(int32_t timerID) = 0;
};

class GViewTimers {
public:
    static constexpr int32_t kScrollBarTimer = 100;
    static constexpr int32_t kGraphTimer = 200;
    static constexpr int32_t kObjectTimer = 300;

    // The period of a timer in milliseconds; 0 for an identifier that is none of the three.
    static int32_t GetPeriod(int32_t timerID);

    virtual ~GViewTimers() = default;
    // Registers the target of a timer (not owned); null clears it.
    virtual void SetTimerTarget(int32_t timerID, GViewTimerTarget* target) = 0;
    // Starts the timer with its period (restarting it when it runs).
    virtual void StartTimer(int32_t timerID) = 0;
    virtual void KillTimer(int32_t timerID) = 0;
};

// The registered timers; without a view, timers that never tick.
GViewTimers& GetViewTimers();
// Registers the view's timers (not owned; null brings back the silent ones); answers the
// previous.
GViewTimers* SetViewTimers(GViewTimers* timers);
