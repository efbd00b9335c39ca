// The machine's serial ports: "COM1" to "COM4" (the first four /dev/ttyS ports), then the USB
// serial adapters present. A port is opened exclusively: TIOCEXCL keeps other users out and an
// advisory lock keeps out every other opener, root included.
#pragma once

#include "Platform/SerialLines.h"

namespace Platform {

class PosixSerialLines : public SerialLines {
public:
    std::unique_ptr<SerialLine> Open(const std::string& name, int* error) override;
    std::vector<std::string> PortNames() override;
};

}  // namespace Platform
