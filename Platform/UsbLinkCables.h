// The USB link cables attached to the machine, opened by path: the number that ends the path
// picks the cable ("\\.\Silver0" is the first one found, "...1" the second).
#pragma once

#include <memory>
#include <string>

#include "Platform/UsbLinkCable.h"

namespace Platform {

class UsbLinkCables {
public:
    virtual ~UsbLinkCables() = default;
    // The cable, or null with the error number in *error (when given): ENODEV when there is no
    // such cable or no USB access at all, EACCES without permission to use it, EBUSY when
    // another program holds it.
    virtual std::unique_ptr<UsbLinkCable> Open(const std::string& path, int* error) = 0;
};

// The installed service; without one, the system's.
UsbLinkCables& GetUsbLinkCables();
// Installs a service (not owned; null uninstalls) and returns the previous one.
UsbLinkCables* InstallUsbLinkCables(UsbLinkCables* implementation);

// The index of the cable a path names: the number at its end, 0 without one.
int UsbLinkCableIndex(const std::string& path);

}  // namespace Platform
