// What the fuzz targets share. They link no test support library, so it is kept here, in a
// header of its own.
#pragma once

#include <cstdint>

#include "Platform/Clock.h"

// Stops the run when a property that must hold does not.
inline void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A clock that stands still and whose pauses take no time.
class InstantClock final : public Platform::Clock {
public:
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
    void RaisePriority() override {}
    void RestorePriority() override {}
};
