// The operating-system half of the USB link device, on the platform's USB link cables and
// clock.
#include <algorithm>
#include <cstdio>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Sources/GTIUSBGraphLinkDevice.h"
#include "Platform/Clock.h"
#include "Platform/UsbLinkCables.h"

namespace {

constexpr const char* kSourceName = "GSource/GTIUSBGraphLinkDevice_OS";
// Counts are 16-bit quantities.
constexpr int kLargestTransfer = 65535;
constexpr uint32_t kEmptyPollPause = 30;
constexpr int kLargestPiece = 4000;

// Checks the arguments of a transfer: false without a count, a cable or a buffer, with *count
// set to 0 when it was given; a request for 0 bytes needs no buffer.
bool CanTransfer(const void* buffer, int* count, bool holdsCable)
{
    if (count == nullptr)
        return false;
    if (!holdsCable || *count < 0 || (buffer == nullptr && *count > 0)) {
        *count = 0;
        return false;
    }
    return true;
}

}  // namespace

bool GTIUSBGraphLinkDevice::OSInitialize()
{
    SetHandle(InvalidHandle());
    return true;
}

int GTIUSBGraphLinkDevice::OSOpen(void* params)
{
    if (HoldsHandle())
        OSClose();
    SetHandle(InvalidHandle());
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
    if (!AssertCheck(!m_strPortName.empty(), kSourceName, __LINE__))
        return -1;
    int error = 0;
    m_pCable = Platform::GetUsbLinkCables().Open(m_strPortName, &error);
    if (m_pCable == nullptr) {
        char text[96];
        std::snprintf(text, sizeof text, "Error from CreateFile: %u, which is %x in hex\n",
                      static_cast<unsigned>(error), static_cast<unsigned>(error));
        WriteDebugOutput(text);
        return -1;
    }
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
    Platform::Clock& clock = Platform::GetClock();
    auto* bytes = static_cast<unsigned char*>(buffer);
    const int wanted = std::min(*count, kLargestTransfer);
    int got = 0;
    bool failed = false;
    uint32_t lastByte = clock.TickCount();
    while (got < wanted && !failed) {
        int arrived = cable->Read(bytes + got, wanted - got);
        if (arrived < 0) {
            failed = true;
            break;
        }
        if (arrived > 0) {
            got += std::min(arrived, wanted - got);
            lastByte = clock.TickCount();
        } else {
            clock.Sleep(kEmptyPollPause);
        }
        failed = Platform::MoreThanSince(clock.TickCount(), lastByte, m_nTimeout);
    }
    const int answer = got == *count && !failed ? 1 : -1;
    *count = got;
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
        const int piece = std::min(*count - written, kLargestPiece);
        int taken = cable->Write(bytes + written, piece);
        // A piece of which the cable took nothing would be offered again without end.
        if (taken <= 0) {
            answer = -1;
            break;
        }
        written += std::min(taken, piece);
    }
    *count = written;
    return answer;
}

int GTIUSBGraphLinkDevice::OSClearIO()
{
    if (Platform::UsbLinkCable* cable = Cable())
        cable->Reset();
    return 0;
}
