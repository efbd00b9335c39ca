// The operating-system half of the serial device, on the platform's serial lines and clock.
#include <algorithm>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Sources/GDeviceTransfer.h"
#include "GSource/Sources/GSerialDevice.h"
#include "Platform/SerialLines.h"

namespace {

constexpr const char* kSourceName = "GSource/GSerialDevice_OS";
// Counts are 16-bit quantities.
constexpr int kLargestTransfer = 65535;

// The caller passes the setting just read from the line as `current`, so an unknown code writes
// the same value back.
Platform::SerialParity ParityFor(int code, Platform::SerialParity current)
{
    switch (code) {
    case 0: return Platform::SerialParity::None;
    case 1: return Platform::SerialParity::Odd;
    case 2: return Platform::SerialParity::Even;
    default: return current;
    }
}

Platform::SerialStopBits StopBitsFor(int code, Platform::SerialStopBits current)
{
    switch (code) {
    case 0: return Platform::SerialStopBits::One;
    case 1: return Platform::SerialStopBits::OneAndHalf;
    case 2: return Platform::SerialStopBits::Two;
    default: return current;
    }
}

}  // namespace

// Releases nothing: with a line still held, the invalid handle would make OSClose skip its reset.
// OSOpen therefore closes first.
bool GSerialDevice::OSInitialize()
{
    SetHandle(InvalidHandle());
    return true;
}

void GSerialDevice::OSDestroy() { OSClose(); }

int GSerialDevice::OSOpen(void* params)
{
    // The old port is let go before the new name is checked or opened, so a failed reopening
    // leaves the device without a port.
    if (HoldsHandle())
        OSClose();
    SetHandle(InvalidHandle());
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
    if (!AssertCheck(!m_strPortName.empty(), kSourceName, __LINE__))
        return -1;

    int error = 0;
    m_pLine = Platform::GetSerialLines().Open(m_strPortName, &error);
    if (m_pLine == nullptr) {
        WriteOpenError(error);
        return -1;
    }
    // m_pLine owns the line and the handle only points at it, so the two have to be set and
    // cleared together.
    SetHandle(m_pLine.get());

    Platform::SerialSettings settings;
    // The settings are read first so that fields not assigned below keep the line's own values. If
    // the read fails, nothing is written and the open fails.
    bool configured = m_pLine->GetSettings(&settings);
    settings.m_nBaudRate = 9600;
    settings.m_nDataBits = 8;
    settings.m_Parity = Platform::SerialParity::None;
    settings.m_StopBits = Platform::SerialStopBits::One;
    settings.m_bDTR = true;
    settings.m_RTS = Platform::SerialRTS::Toggle;
    if (!configured || !m_pLine->SetSettings(settings)) {
        WriteDebugTrace("OpenComPort:  Failed to set baud rate correctly", kSourceName, __LINE__);
        // Gives back the line just opened, so an answer of -1 leaves no port held.
        OSClose();
        return -1;
    }
    return 1;
}

// Answers 1 without a port too, so OSDestroy may follow an earlier close and change nothing.
int GSerialDevice::OSClose()
{
    if (HoldsHandle()) {
        m_pLine.reset();
        SetHandle(InvalidHandle());
    }
    return 1;
}

int GSerialDevice::OSBytesAvailable()
{
    Platform::SerialLine* line = Line();
    // A negative count from the line becomes 0, so a failing line looks like a quiet one here.
    return line != nullptr ? std::max(line->BytesWaiting(), 0) : 0;
}

int GSerialDevice::OSRead(void* buffer, int* count)
{
    Platform::SerialLine* line = Line();
    if (!CanTransfer(buffer, count, line != nullptr))
        return -1;
    // The lambda keeps a plain pointer, so the line has to stay open until PollRead returns. A
    // request for 70000 bytes is cut to 65535, and the bytes that came before a failure are still
    // counted.
    const GPolledRead read = PollRead(
        [line](unsigned char* into, int room) { return line->Read(into, room); },
        static_cast<unsigned char*>(buffer), std::min(*count, kLargestTransfer), m_nTimeout);
    *count = read.m_nGot;
    return read.m_bFailed ? -1 : 1;
}

int GSerialDevice::OSWrite(const void* buffer, int* count)
{
    Platform::SerialLine* line = Line();
    if (!CanTransfer(buffer, count, line != nullptr))
        return -1;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const int wanted = std::min(*count, kLargestTransfer);
    int written = 0;
    int answer = 0;
    while (written < wanted) {
        // If the third of five bytes fails, *count becomes 2 and the answer is -1. Success is 0
        // here, unlike the 1 of OSRead.
        if (line->Write(bytes + written, 1) != 1) {
            answer = -1;
            break;
        }
        ++written;
    }
    *count = written;
    return answer;
}

int GSerialDevice::OSClearIO()
{
    Platform::SerialLine* line = Line();
    // The && binds before the ?:, so a missing line and a failed purge both give -1.
    return line != nullptr && line->PurgeInput() ? 1 : -1;
}

int GSerialDevice::OSSetBaudRate(int baudRate)
{
    Platform::SerialLine* line = Line();
    Platform::SerialSettings settings;
    // Rates below 1 are refused before the cast to unsigned, which would turn -1 into 4294967295.
    if (line == nullptr || baudRate <= 0 || !line->GetSettings(&settings))
        return -1;
    settings.m_nBaudRate = static_cast<uint32_t>(baudRate);
    return line->SetSettings(settings) ? 1 : -1;
}

int GSerialDevice::OSSetBufferSize(int inputQueueBytes)
{
    Platform::SerialLine* line = Line();
    return line != nullptr && line->SetInputQueueSize(inputQueueBytes) ? 1 : -1;
}

int GSerialDevice::OSSetLineFormat(int parity, int dataBitsCode, int stopBits)
{
    Platform::SerialLine* line = Line();
    Platform::SerialSettings settings;
    if (line == nullptr || !line->GetSettings(&settings))
        return -1;
    // Starts from the settings just read, so the baud rate and the other fields stay. Codes 2, 2
    // and 0 give even parity, 5 + 2 = 7 data bits and one stop bit.
    settings.m_Parity = ParityFor(parity, settings.m_Parity);
    if (dataBitsCode >= 0 && dataBitsCode <= 3)
        settings.m_nDataBits = 5 + dataBitsCode;
    settings.m_StopBits = StopBitsFor(stopBits, settings.m_StopBits);
    return line->SetSettings(settings) ? 0 : -1;
}

std::vector<std::string> GetSerialPortNames() { return Platform::GetSerialLines().PortNames(); }
