// The millisecond clock the device layer times its transfers with: a tick count that wraps
// like a 32-bit counter, pauses, and a best-effort raise of the calling thread's priority for
// transfers whose timing matters. Tests install a virtual clock whose pauses take no time.
#pragma once

#include <cstdint>
#include <ctime>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps from 0xFFFFFFFF to 0.
    virtual uint32_t TickCount() = 0;
    // Suspends the calling thread for the milliseconds.
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Raises the calling thread's priority as far as it is allowed; RestorePriority brings back
    // the priority it had before. Failing to raise is no error.
    virtual void RaisePriority() = 0;
    virtual void RestorePriority() = 0;
    // The calendar time now (seconds since the epoch), for date and time texts.
    virtual std::time_t CalendarTime() { return std::time(nullptr); }
};

// Whether more than `milliseconds` have passed from `start` to `now`, across a wrap of the
// tick count too.
inline bool MoreThanSince(uint32_t now, uint32_t start, uint32_t milliseconds)
{
    return static_cast<uint32_t>(now - start) > milliseconds;
}

// The installed clock; without one, the system's.
Clock& GetClock();
// Installs a clock (not owned; null uninstalls) and returns the previous one.
Clock* InstallClock(Clock* implementation);

}  // namespace Platform
