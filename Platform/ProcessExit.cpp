/*
 * Holds the slot for ending the process; its fallback is a working implementation, not an inert
 * one, so exiting needs no installation first.
 */
#include "Platform/ProcessExit.h"

#include "Platform/Posix/PosixProcessExit.h"
#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<ProcessExit>& Slot()
{
    static PosixProcessExit real;
    static ServiceSlot<ProcessExit> slot(real);
    return slot;
}
}  // namespace

ProcessExit& GetProcessExit() { return Slot().Get(); }
ProcessExit* InstallProcessExit(ProcessExit* implementation)
{
    return Slot().Install(implementation);
}

}  // namespace Platform
