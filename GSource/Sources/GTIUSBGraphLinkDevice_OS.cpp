// The operating-system half of the USB link device, on the platform's USB link cables.
#include <algorithm>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Sources/GDeviceTransfer.h"
#include "GSource/Sources/GTIUSBGraphLinkDevice.h"
#include "Platform/UsbLinkCables.h"

namespace {

constexpr const char* kSourceName = "GSource/GTIUSBGraphLinkDevice_OS";
// Counts are 16-bit quantities.
constexpr int kLargestTransfer = 65535;
constexpr int kLargestPiece = 4000;

}  // namespace

bool GTIUSBGraphLinkDevice::OSInitialize()
{
    SetHandle(InvalidHandle());
    return true;
}

int GTIUSBGraphLinkDevice::OSOpen(void* params)
{
    // A cable still held is released before another is opened; the test keeps a first open from
    // logging OSClose's "not closed" message.
    if (HoldsHandle())
        OSClose();
    SetHandle(InvalidHandle());
    // The new name is stored before the attempt, so it stays after a failed open and a later call
    // with null tries it again.
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
    if (!AssertCheck(!m_strPortName.empty(), kSourceName, __LINE__))
        return -1;
    int error = 0;
    m_pCable = Platform::GetUsbLinkCables().Open(m_strPortName, &error);
    if (m_pCable == nullptr) {
        WriteOpenError(error);
        return -1;
    }
    // The handle is a plain pointer to the cable m_pCable owns, so both must be set and cleared
    // together.
    SetHandle(m_pCable.get());
    m_bOpen = true;
    return 1;
}

int GTIUSBGraphLinkDevice::OSClose()
{
    if (!HoldsHandle()) {
        WriteDebugOutput(" - handle not closed!\n");
        return 1;
    }
    m_pCable.reset();
    SetHandle(InvalidHandle());
    return 1;
}

int GTIUSBGraphLinkDevice::OSBytesAvailable()
{
    Platform::UsbLinkCable* cable = Cable();
    return cable != nullptr ? std::max(cable->BytesWaiting(), 0) : 0;
}

int GTIUSBGraphLinkDevice::OSRead(void* buffer, int* count)
{
    Platform::UsbLinkCable* cable = Cable();
    if (!CanTransfer(buffer, count, cable != nullptr))
        return -1;
    // A count above 65535 is cut for the reading but compared uncut below, so asking for 70000
    // answers -1 however many bytes come.
    const GPolledRead read = PollRead(
        [cable](unsigned char* into, int room) { return cable->Read(into, room); },
        static_cast<unsigned char*>(buffer), std::min(*count, kLargestTransfer), m_nTimeout);
    // Unlike the serial port, a read that timed out or came back short fails.
    const int answer = read.m_nGot == *count && !read.m_bFailed && !read.m_bTimedOut ? 1 : -1;
    *count = read.m_nGot;
    return answer;
}

int GTIUSBGraphLinkDevice::OSWrite(const void* buffer, int* count)
{
    Platform::UsbLinkCable* cable = Cable();
    if (!CanTransfer(buffer, count, cable != nullptr))
        return -1;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    int written = 0;
    int answer = 0;
    while (written < *count) {
        // When each piece is taken whole, 10000 bytes go as 4000, 4000 and 2000. If the cable
        // takes only 1500 of the first, the next piece starts at byte 1500.
        const int piece = std::min(*count - written, kLargestPiece);
        int taken = cable->Write(bytes + written, piece);
        // A piece of which the cable took nothing would be offered again without end.
        if (taken <= 0) {
            answer = -1;
            break;
        }
        // Counting no more than was offered keeps written from passing *count, even if the cable
        // reports more.
        written += std::min(taken, piece);
    }
    *count = written;
    return answer;
}

int GTIUSBGraphLinkDevice::OSClearIO()
{
    // Without a cable nothing is reset, and the answer is still 0.
    if (Platform::UsbLinkCable* cable = Cable())
        cable->Reset();
    return 0;
}
