// GSerialDevice: the device for a serial port (type 29), through which the gray calculator
// link cable and the maker's interface are reached. This half holds the port name and answers
// the serial messages; the _OS half opens the port through the platform's serial lines, reads
// by polling under an inactivity time-out and writes one byte per call.
//
// The handle is the open line (owned by the device); without a port it is the invalid value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Sources/GDeviceIO.h"

namespace Platform {
class SerialLine;
}

class GSerialDevice : public GDeviceIO {
public:
    // params: open params (see GDeviceIO::Open) whose port name the device takes, or null.
    explicit GSerialDevice(void* params);
    GSerialDevice(int32_t type, GStdObject* parent, void* params);
    // Closes an open device, then releases the port.
    ~GSerialDevice() override;

    // GSourceMsg::kGetLocatorString (data: std::string* that receives the port name),
    // kCloseDevice, kClearIO, kSetSerialBaudRate and kSetSerialBufferSize (data: int32_t*);
    // every other message is answered 0.
    int32_t Message(int32_t message, void* data) override;
    // Sets the handle to the invalid value; true.
    bool OSInitialize() override;

    // Opens the port named by params (the held name for null) at 9600 8N1; 1 or -1.
    int Open(void* params) override;
    void OSDestroy() override;
    int OSOpen(void* params) override;
    int OSClose() override;
    int OSBytesAvailable() override;
    // Polls until *count bytes came or m_nTimeout ms passed without a byte (not a failure:
    // *count tells how many came). 1, or -1 when the line fails or nothing can be read.
    int OSRead(void* buffer, int* count) override;
    // One byte per write, each waited for; 0, or -1 when a write fails or nothing can be sent.
    int OSWrite(const void* buffer, int* count) override;
    // Drops the unread input; 1 or -1.
    int OSClearIO() override;

    // parity 0 none, 1 odd, 2 even; data bits code 0 to 3 for 5 to 8 bits; stop bits 0 one,
    // 1 one and a half, 2 two. Other values leave that setting as it is.
    virtual int SetLineFormat(int parity, int dataBitsCode, int stopBits);
    // 1, or -1 when the line's state cannot be read or set.
    virtual int OSSetBaudRate(int baudRate);
    // 1 or -1.
    virtual int OSSetBufferSize(int inputQueueBytes);
    // 0, or -1 when the line's state cannot be read or set.
    virtual int OSSetLineFormat(int parity, int dataBitsCode, int stopBits);

    int SetBaudRate(int baudRate) { return OSSetBaudRate(baudRate); }
    int SetBufferSize(int inputQueueBytes) { return OSSetBufferSize(inputQueueBytes); }
    std::string GetPortName() const { return m_strPortName; }

private:
    void TakePortName(void* params);
    void InitializeOS();
    // The open line; null when no port is held.
    Platform::SerialLine* Line() const;
    int32_t OnCloseDevice();
    int32_t OnSetting(int32_t message, void* data);

    std::string m_strPortName;
    std::unique_ptr<Platform::SerialLine> m_pLine;
};

// The port names offered to the user: "COM1" to "COM4", then the serial adapters present.
std::vector<std::string> GetSerialPortNames();
