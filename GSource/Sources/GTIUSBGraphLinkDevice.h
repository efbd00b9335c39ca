// GTIUSBGraphLinkDevice: the device for the USB calculator link cable (type 31), opened by a
// path such as "\\.\Silver0" whose number picks the cable. Reads poll the cable under an
// inactivity time-out and, unlike the serial port, fail when they come back short; writes go
// in pieces of at most 4000 bytes.
//
// The handle is the open cable (owned by the device); without one it is the invalid value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GSource/Sources/GDeviceIO.h"

namespace Platform {
class UsbLinkCable;
}

class GTIUSBGraphLinkDevice : public GDeviceIO {
public:
    explicit GTIUSBGraphLinkDevice(void* params);
    GTIUSBGraphLinkDevice(int32_t type, GStdObject* parent, void* params);
    // Closes an open device.
    ~GTIUSBGraphLinkDevice() override;

    // Sets the handle to the invalid value; true.
    bool OSInitialize() override;
    // Opens the cable of the path (the held one for null); 1 or -1.
    int OSOpen(void* params) override;
    // Releases the cable; 1. The open flag stays as it was.
    int OSClose() override;
    // Bytes waiting in the cable; 0 without a cable or when it cannot tell.
    int OSBytesAvailable() override;
    // 1 when all *count bytes came; -1 when fewer came before m_nTimeout ms passed without a
    // byte, the cable failed, or nothing can be read. *count bytes received.
    int OSRead(void* buffer, int* count) override;
    // 0, or -1 when the cable failed, took nothing, or nothing can be sent; *count bytes sent.
    int OSWrite(const void* buffer, int* count) override;
    // Resets the cable; 0.
    int OSClearIO() override;

    void SetPortName(const std::string& path) { m_strPortName = path; }

private:
    void TakePortName(void* params);
    void InitializeOS();
    Platform::UsbLinkCable* Cable() const;

    std::string m_strPortName;
    std::unique_ptr<Platform::UsbLinkCable> m_pCable;
};
