// The serial lines of the machine: opening one by name and listing the names to offer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/SerialLine.h"

namespace Platform {

class SerialLines {
public:
    virtual ~SerialLines() = default;
    // Opens the port exclusively, raw, at 9600 8N1 without flow control. Null on failure, with
    // the system's error number in *error (when given).
    virtual std::unique_ptr<SerialLine> Open(const std::string& name, int* error) = 0;
    // The port names to offer the user, in order.
    virtual std::vector<std::string> PortNames() = 0;
};

// The installed service; without one, the system's.
SerialLines& GetSerialLines();
// Installs a service (not owned; null uninstalls) and returns the previous one.
SerialLines* InstallSerialLines(SerialLines* implementation);

}  // namespace Platform
