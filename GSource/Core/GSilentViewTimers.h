// GSilentViewTimers: the view timers while no view is registered (tests, start-up, a program
// without windows): they keep no target and never tick.
#pragma once

#include "GSource/Core/GViewTimers.h"

class GSilentViewTimers final : public GViewTimers {
public:
    void SetTimerTarget(int32_t timerID, GViewTimerTarget* target) override;
    void StartTimer(int32_t timerID) override;
    void KillTimer(int32_t timerID) override;
};
