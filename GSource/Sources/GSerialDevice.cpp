/*
 * Turns serial messages into calls on the port, and keeps the port name and the open flag between
 * them. The constructors take the name and mark the handle invalid; Open then has OSOpen take the
 * port before it sets the line format. A failed open, close or setting is traced and answered with
 * -1.
 */
#include "GSource/Sources/GSerialDevice.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "Platform/SerialLine.h"

namespace {

constexpr const char* kSourceName = "GSource/GSerialDevice";

}  // namespace

GSerialDevice::GSerialDevice(void* params)
{
    SetType(GObjectTypeCode::kSerialDevice);
    TakePortName(params);
    InitializeOS();
}

GSerialDevice::GSerialDevice(int32_t type, GStdObject* parent, void* params)
    : GDeviceIO(type, parent)
{
    TakePortName(params);
    InitializeOS();
}

// Virtual calls made here reach this class's versions, so an override of OSDestroy in a derived
// class would not run.
GSerialDevice::~GSerialDevice()
{
    if (m_bOpen)
        Close();
    OSDestroy();
}

void GSerialDevice::TakePortName(void* params)
{
    // A device made with null params has an empty name, which OSOpen refuses, so its first Open
    // has to bring one.
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
}

void GSerialDevice::InitializeOS()
{
    if (!OSInitialize())
        WriteDebugTrace("OSInitialize() returned false.", kSourceName, __LINE__);
}

int32_t GSerialDevice::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kGetLocatorString:
        // data: std::string* that receives the port name
        if (data != nullptr)
            *static_cast<std::string*>(data) = m_strPortName;
        return 0;
    case GSourceMsg::kCloseDevice: return OnCloseDevice();
    case GSourceMsg::kClearIO: return ClearIO();
    case GSourceMsg::kSetSerialBaudRate:
    case GSourceMsg::kSetSerialBufferSize:
        // data: int32_t* the rate in bits per second, or the input queue size in bytes
        return OnSetting(message, data);
    default: return 0;
    }
}

int32_t GSerialDevice::OnCloseDevice()
{
    if (!m_bOpen)
        return 0;
    int answer = Close();
    // After a failed close m_bOpen stays true, so the next kCloseDevice tries again.
    if (answer == -1)
        WriteDebugTrace("OSClose() returned error", kSourceName, __LINE__);
    else
        m_bOpen = false;
    return answer;
}

int32_t GSerialDevice::OnSetting(int32_t message, void* data)
{
    const bool baudRate = message == GSourceMsg::kSetSerialBaudRate;
    if (data == nullptr) {
        WriteDebugTrace(baudRate ? "GSourceMsg::kSetSerialBaudRate rcvd. with NULL param"
                                 : "GSourceMsg::kSetSerialBufferSize rcvd. with NULL param",
                        kSourceName, __LINE__);
        return -1;
    }
    const int32_t value = *static_cast<const int32_t*>(data);
    int answer = baudRate ? OSSetBaudRate(value) : OSSetBufferSize(value);
    if (answer == -1)
        WriteDebugTrace(baudRate ? "OSSetBaudRate() returned error"
                                 : "OSSetBufferSize() returned error",
                        kSourceName, __LINE__);
    return answer;
}

int GSerialDevice::Open(void* params)
{
    // OSOpen stores the name it is given, so a later Open with null params uses the same port
    // again.
    std::string name = params != nullptr ? *PortNameOf(params) : m_strPortName;
    int answer = OSOpen(&name);
    if (answer == -1) {
        WriteDebugTrace("OSOpen() returned error", kSourceName, __LINE__);
        return -1;
    }
    // The codes mean no parity, 5 + 3 = 8 data bits and one stop bit.
    SetLineFormat(0, 3, 0);
    m_bOpen = true;
    return answer;
}

int GSerialDevice::SetLineFormat(int parity, int dataBitsCode, int stopBits)
{
    return OSSetLineFormat(parity, dataBitsCode, stopBits);
}

Platform::SerialLine* GSerialDevice::Line() const
{
    return HoldsHandle() ? m_pLine.get() : nullptr;
}
