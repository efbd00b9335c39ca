// GTIBlackLinkDevice: the device for the black calculator link cable on a serial port (type 30).
// The cable carries no serial characters: the computer drives its two modem-control outputs
// (DTR, RTS) and watches two inputs (DSR, CTS), and the calculator does the same at its end.
// Every bit is a handshake: the sender turns off the line of the bit's value (DTR/DSR for a 1,
// RTS/CTS for a 0), the receiver acknowledges by turning off the other line, and both turn
// their lines on again. Bytes go least significant bit first.
//
// Waits poll the lines and the clock without pausing; each bit has its own limit, and a
// transfer in one direction waits for a quiet time after the last one in the other (2000 ms
// after opening, 10 ms after that). Reads and writes run at a raised thread priority.
//
// The handle is the open line (owned by the device); null when no port is held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GSource/Sources/GDeviceIO.h"

namespace Platform {
class SerialLine;
}

class GTIBlackLinkDevice : public GDeviceIO {
public:
    explicit GTIBlackLinkDevice(void* params);
    GTIBlackLinkDevice(int32_t type, GStdObject* parent, void* params);
    // Closes an open device.
    ~GTIBlackLinkDevice() override;

    // Opens the named port (the held name for null); 0 or -1. A port without modem-control
    // lines cannot carry the link and is refused.
    int OSOpen(void* params) override;
    // Turns both outputs on, then off under disabled control, and releases the port; 0. The
    // open flag stays as it was.
    int OSClose() override;
    // 1 while either input is off (a transfer is under way), else 0.
    int OSBytesAvailable() override;
    // Receives bytes until *count came or m_nTimeout ms passed from the start without a byte
    // starting (no failure: the count is short); 0, or -1 when a byte failed or nothing can be
    // read.
    int OSRead(void* buffer, int* count) override;
    // 0, or -1 when a byte was not acknowledged or nothing can be sent; *count bytes sent.
    int OSWrite(const void* buffer, int* count) override;
    // Turns both outputs on; 0.
    int OSClearIO() override;

    bool ReceiveBit(uint8_t* bit);
    bool ReceiveByte(uint8_t* byte);
    bool WriteBit(bool bit);
    bool WriteByte(uint8_t byte);
    bool SetDTR(bool on);
    bool SetRTS(bool on);
    // The inputs that are on (0x10 CTS, 0x20 DSR and the other modem bits); -1 when they cannot
    // be read.
    int GetModemStatus();
    void SetPortName(const std::string& name) { m_strPortName = name; }

private:
    void TakePortName(void* params);
    void InitializeOS();
    Platform::SerialLine* Line() const;
    // Turns both outputs on: the idle state a failed bit leaves behind.
    void SetBothLines();
    // Polls until the status is exactly `wanted`; false when it cannot be read or more than
    // `limit` ms passed since `start`.
    bool WaitForStatus(int wanted, uint32_t start, uint32_t limit);
    // Waits until more than the quiet time has passed since the other direction's last end.
    void WaitForTurnaround(uint32_t otherDirectionEnd);
    bool ReceiveSignalledBit(uint8_t value, uint32_t start);

    std::string m_strPortName;
    uint32_t m_nLastReadEnd = 0;
    uint32_t m_nLastWriteEnd = 0;
    uint32_t m_nTurnaroundMs = 2000;
    std::unique_ptr<Platform::SerialLine> m_pLine;
};
