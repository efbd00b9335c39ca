// What opens a calculator link: the port, the kind of cable and the model byte expected at the
// far end. The cables read the port name from the start of the record (GDeviceIO::PortNameOf),
// so it stays the first member.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

// The kinds of calculator cable; any other value names no cable.
enum GTILinkType : int32_t {
    kTIGraySerialLink = 0,  // GSerialDevice
    kTIBlackLink = 1,       // GTIBlackLinkDevice
    kTIUSBLink = 2,         // GTIUSBGraphLinkDevice
};

struct GTILinkParams {
    std::string portName;  // "COM1" .. or a device path; see the cable kinds
    int32_t linkType = kTIGraySerialLink;
    uint8_t model = 0;  // 0 while unknown; the calculator check writes the model that answered
};

static_assert(std::is_standard_layout_v<GTILinkParams>,
              "the port name must be readable through a pointer to the record");
