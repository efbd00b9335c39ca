/*
 * Keeps the program's one cable service, with libusb as the fallback, and reads cable numbers from
 * paths.
 */
#include "Platform/UsbLinkCables.h"

#include "Platform/Posix/LibusbLinkCables.h"
#include "Platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<UsbLinkCables>& Slot()
{
    static LibusbLinkCables real;
    static ServiceSlot<UsbLinkCables> slot(real);
    return slot;
}
}  // namespace

UsbLinkCables& GetUsbLinkCables() { return Slot().Get(); }

UsbLinkCables* InstallUsbLinkCables(UsbLinkCables* implementation)
{
    return Slot().Install(implementation);
}

int UsbLinkCableIndex(const std::string& path)
{
    // For an all-digit path npos + 1 wraps to 0; more than four digits give 0, keeping stoi in
    // range.
    size_t digits = path.find_last_not_of("0123456789") + 1;
    if (digits >= path.size() || path.size() - digits > 4)
        return 0;
    return std::stoi(path.substr(digits));
}

}  // namespace Platform
