/*
 * Gives callers the installed clock through a slot built around a Posix clock, both created at the
 * first use.
 */
#include "Platform/Clock.h"

#include "Platform/Posix/PosixClock.h"
#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<Clock>& Slot()
{
    static PosixClock real;
    static ServiceSlot<Clock> slot(real);
    return slot;
}
}  // namespace

Clock& GetClock() { return Slot().Get(); }

Clock* InstallClock(Clock* implementation) { return Slot().Install(implementation); }

}  // namespace Platform
