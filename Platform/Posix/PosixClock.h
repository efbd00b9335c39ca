// The system's clock: the monotonic clock in milliseconds, nanosleep, and the thread's nice
// value for its priority (the real-time classes need privileges we do not ask for).
#pragma once

#include "Platform/Clock.h"

namespace Platform {

class PosixClock : public Clock {
public:
    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
    void RaisePriority() override;
    void RestorePriority() override;

private:
    bool m_bRaised = false;
    int m_nPreviousNice = 0;
};

}  // namespace Platform
