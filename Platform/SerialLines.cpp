/*
 * Keeps the process-wide serial service in a slot that falls back to the POSIX one.
 */
#include "Platform/SerialLines.h"

#include "Platform/Posix/PosixSerialLines.h"
#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<SerialLines>& Slot()
{
    // Made before the slot, which keeps a reference to it.
    static PosixSerialLines real;
    static ServiceSlot<SerialLines> slot(real);
    return slot;
}
}  // namespace

SerialLines& GetSerialLines() { return Slot().Get(); }

SerialLines* InstallSerialLines(SerialLines* implementation)
{
    return Slot().Install(implementation);
}

}  // namespace Platform
