/*
 * Ignores its arguments, so a given target is neither stored nor called.
 */
#include "GSource/Core/GSilentViewTimers.h"

void GSilentViewTimers::SetTimerTarget(int32_t, GViewTimerTarget*) {}

void GSilentViewTimers::StartTimer(int32_t) {}

void GSilentViewTimers::KillTimer(int32_t) {}
