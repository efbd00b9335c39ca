/*
 * Supplies the application folder through a replaceable slot built around a Posix implementation;
 * recording goes to that implementation directly, so it takes effect there even while another one
 * is installed.
 */
#include "Platform/ApplicationFolder.h"

#include "Platform/Posix/PosixApplicationFolder.h"
#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
PosixApplicationFolder& RealApplicationFolder()
{
    static PosixApplicationFolder real;
    return real;
}

ServiceSlot<ApplicationFolder>& Slot()
{
    static ServiceSlot<ApplicationFolder> slot(RealApplicationFolder());
    return slot;
}
}  // namespace

ApplicationFolder& GetApplicationFolder() { return Slot().Get(); }

ApplicationFolder* InstallApplicationFolder(ApplicationFolder* implementation)
{
    return Slot().Install(implementation);
}

void RecordStartupFolder() { RealApplicationFolder().Record(); }

}  // namespace Platform
