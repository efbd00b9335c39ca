// The operating-system half of the black link device: the bit handshake on the modem-control
// lines of a platform serial line, timed by the platform clock.
#include <cstdio>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Sources/GDeviceTransfer.h"
#include "GSource/Sources/GDeviceWait.h"
#include "GSource/Sources/GTIBlackLinkDevice.h"
#include "Platform/Clock.h"
#include "Platform/SerialLines.h"

namespace {

constexpr const char* kSourceName = "GSource/GTIBlackLinkDevice_OS";

// Both inputs on: nobody is signalling.
constexpr int kIdle = 0x30;
constexpr int kLinesMask = 0x30;
// CTS on alone, DSR on alone.
constexpr int kOnlyCTS = 0x10;
constexpr int kOnlyDSR = 0x20;

// One limit covers all the waits of a single bit together, measured from the moment the bit's
// function was entered.
constexpr uint32_t kReceiveBitLimitMs = 2250;
constexpr uint32_t kWriteBitLimitMs = 2500;
constexpr uint32_t kFirstTurnaroundMs = 2000;
constexpr uint32_t kTurnaroundMs = 10;

uint32_t Now() { return Platform::GetClock().TickCount(); }

// The sign must be tested first: an unreadable status is -1, whose bits are all set, so the mask
// alone would take it for idle.
bool IsIdle(int status) { return status >= 0 && (status & kLinesMask) == kIdle; }

// Raises the thread's priority for the life of a transfer.
class RaisedPriority {
public:
    // Tied to scope, so the priority is restored on every way out of a transfer, errors included.
    RaisedPriority() { Platform::GetClock().RaisePriority(); }
    ~RaisedPriority() { Platform::GetClock().RestorePriority(); }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;
};

}  // namespace

int GTIBlackLinkDevice::OSOpen(void* params)
{
    if (HoldsHandle()) {
        WriteDebugOutput("OSOpen:  Port already in use -> No need to reopen\n");
        return -1;
    }
    // A name passed in serves this opening only; m_strPortName keeps its value for a later call
    // with null.
    const std::string name = params != nullptr ? *PortNameOf(params) : m_strPortName;
    int error = 0;
    m_pLine = Platform::GetSerialLines().Open(name, &error);
    if (m_pLine == nullptr) {
        WriteDebugTrace("OpenComPort:  OS failed to open the port when commanded", kSourceName,
                        __LINE__);
        SetHandle(nullptr);
        return -1;
    }
    Platform::SerialSettings settings;
    // Only the success of this read matters, since every value is replaced next: a port that
    // cannot report its settings is refused below.
    bool configured = m_pLine->GetSettings(&settings);
    // The last two values start DTR and RTS on, which is the idle state of the link. Speed and
    // framing carry no data here, because the bits travel on the control lines.
    settings = Platform::SerialSettings{9600,
                                        8,
                                        Platform::SerialParity::None,
                                        Platform::SerialStopBits::One,
                                        true,
                                        Platform::SerialRTS::On};
    if (!configured || !m_pLine->SetSettings(settings)) {
        WriteDebugTrace("OpenComPort:  Failed to set baud rate correctly", kSourceName, __LINE__);
        m_pLine.reset();
        SetHandle(nullptr);
        return -1;
    }
    // The link lives on the modem-control lines: a port without them cannot carry it.
    if (m_pLine->ModemStatus() < 0 || !m_pLine->SetDTR(true) || !m_pLine->SetRTS(true)) {
        WriteDebugOutput("OpenComPort:  The port has no modem-control lines\n");
        m_pLine.reset();
        SetHandle(nullptr);
        return -1;
    }
    // The handle is set only once every check has passed. Until then Line() answers null, which is
    // why the steps above use m_pLine directly.
    SetHandle(m_pLine.get());
    // Both ends count from the opening, so the first transfer waits out the long quiet time
    // whether it reads or writes.
    m_nLastReadEnd = m_nLastWriteEnd = Now();
    m_nTurnaroundMs = kFirstTurnaroundMs;
    m_bOpen = true;
    return 0;
}

int GTIBlackLinkDevice::OSClose()
{
    Platform::SerialLine* line = Line();
    if (line == nullptr)
        return 0;
    // Must come while the handle is still held, because SetDTR and SetRTS reach the port through
    // Line().
    SetBothLines();
    Platform::SerialSettings settings;
    line->GetSettings(&settings);
    settings.m_bDTR = false;
    settings.m_RTS = Platform::SerialRTS::Off;
    if (!line->SetSettings(settings))
        WriteDebugOutput("CloseDbus:  Warning -- Failed to reset baud rate correctly\n");
    // The local pointer refers to the object owned by m_pLine, so nothing may use it after this
    // reset.
    m_pLine.reset();
    SetHandle(nullptr);
    return 0;
}

int GTIBlackLinkDevice::OSBytesAvailable()
{
    if (Line() == nullptr)
        return 0;
    int status = GetModemStatus();
    // The 1 is a sign that a bit has begun, not a count of bytes. An unreadable status answers 0.
    return status >= 0 && !IsIdle(status) ? 1 : 0;
}

int GTIBlackLinkDevice::OSClearIO()
{
    SetBothLines();
    return 0;
}

bool GTIBlackLinkDevice::SetDTR(bool on)
{
    Platform::SerialLine* line = Line();
    return line != nullptr && line->SetDTR(on);
}

bool GTIBlackLinkDevice::SetRTS(bool on)
{
    Platform::SerialLine* line = Line();
    return line != nullptr && line->SetRTS(on);
}

int GTIBlackLinkDevice::GetModemStatus()
{
    Platform::SerialLine* line = Line();
    return line != nullptr ? line->ModemStatus() : -1;
}

void GTIBlackLinkDevice::SetBothLines()
{
    SetDTR(true);
    SetRTS(true);
}

bool GTIBlackLinkDevice::WaitForStatus(int wanted, uint32_t start, uint32_t limit)
{
    for (;;) {
        int status = GetModemStatus();
        if (status < 0)
            return false;
        // The status is tested before the clock, so a line that reaches the wanted state just as
        // the limit runs out still counts as a success.
        if (status == wanted)
            return true;
        if (Platform::MoreThanSince(Now(), start, limit) || !GDeviceWait::KeepWaiting(start))
            return false;
    }
}

bool GTIBlackLinkDevice::ReceiveBit(uint8_t* bit)
{
    // This start is passed on to ReceiveSignalledBit, so both phases share 2250 ms: if the
    // calculator takes 2000 ms to begin the bit, about 250 ms remain for it to turn its line on
    // again.
    const uint32_t start = Now();
    int status = GetModemStatus();
    // An unreadable status is not idle, so it also ends this loop and is sorted out below.
    while (IsIdle(status)) {
        if (Platform::MoreThanSince(Now(), start, kReceiveBitLimitMs)) {
            WriteDebugOutput("ReceiveBit:  Timeout waiting for Data From CALC\n");
            SetBothLines();
            return false;
        }
        if (!GDeviceWait::KeepWaiting(start)) {
            SetBothLines();
            return false;
        }
        status = GetModemStatus();
    }
    bool received = false;
    if (status < 0) {
        WriteDebugOutput("ReceiveBit:  Cannot read the modem status\n");
    } else if ((status & kLinesMask) == kOnlyDSR) {
        *bit = 0;
        // DSR alone is on, so CTS is the line that dropped, and that is the line of a 0.
        received = ReceiveSignalledBit(0, start);
    } else if ((status & kLinesMask) == kOnlyCTS) {
        *bit = 1;
        received = ReceiveSignalledBit(1, start);
    } else {
        WriteDebugOutput("ReceiveBit:  Received 0x00 when expecting 0x10 or 0x20 from CALC\n");
    }
    // After a success the lines are already on; this matters for the failures, where an
    // acknowledgement line may still be off and would block the next bit.
    SetBothLines();
    return received;
}

// The calculator turned off the line of the bit's value: acknowledge on the other line and
// wait until it turns its line on again.
bool GTIBlackLinkDevice::ReceiveSignalledBit(uint8_t value, uint32_t start)
{
    // For a 0 the status runs 0x30 idle, 0x20 when the calculator signals, 0x00 once DTR is off
    // here, 0x10 when the calculator releases its line, and 0x30 after DTR is on again. The wait
    // therefore expects the line dropped here to read as off too. A 1 is the mirror image.
    const bool zero = value == 0;
    if (zero)
        SetDTR(false);
    else
        SetRTS(false);
    if (!WaitForStatus(zero ? kOnlyCTS : kOnlyDSR, start, kReceiveBitLimitMs)) {
        WriteDebugOutput(zero ? "ReceiveBit:  Timeout when expecting 0x10 from CALC\n"
                              : "ReceiveBit:  Timeout when expecting 0x20 from CALC\n");
        return false;
    }
    // The acknowledgement is withdrawn only after the calculator has released its line, so the
    // sender cannot miss it.
    if (zero)
        SetDTR(true);
    else
        SetRTS(true);
    return true;
}

bool GTIBlackLinkDevice::WriteBit(bool bit)
{
    const uint32_t start = Now();
    // This wait also finishes the previous bit: WriteBit returns without waiting for the receiver
    // to turn its line on again, so the next bit must not start before both inputs are on.
    if (!WaitForStatus(kIdle, start, kWriteBitLimitMs)) {
        WriteDebugOutput("WriteBit:  Timeout0 at w/0x30\n");
        SetBothLines();
        return false;
    }
    SetBothLines();
    if (bit)
        SetDTR(false);
    else
        SetRTS(false);
    // Zero means both lines are off, the one dropped here and the one the calculator drops to
    // acknowledge. The limit still counts from the start of the bit, so time spent waiting for
    // idle is already used up.
    if (!WaitForStatus(0, start, kWriteBitLimitMs)) {
        WriteDebugOutput(bit ? "WriteBit:  Timeout1 when sending to CALC\n"
                             : "WriteBit:  Timeout2 when sending to CALC\n");
        SetBothLines();
        return false;
    }
    if (bit)
        SetDTR(true);
    else
        SetRTS(true);
    return true;
}

bool GTIBlackLinkDevice::ReceiveByte(uint8_t* byte)
{
    *byte = 0;
    for (int i = 0; i < 8; ++i) {
        uint8_t bit = 0;
        if (!ReceiveBit(&bit)) {
            WriteDebugOutput("ReceiveByte:  Error returned from ReceiveBit\n");
            return false;
        }
        // The first bit received is bit 0: the sequence 1, 0, 1 followed by five zeros gives 0x05.
        if (bit != 0)
            *byte = static_cast<uint8_t>(*byte | (1 << i));
    }
    return true;
}

bool GTIBlackLinkDevice::WriteByte(uint8_t byte)
{
    for (int i = 0; i < 8; ++i) {
        const int mask = 1 << i;
        if (!WriteBit((byte & mask) != 0)) {
            char text[64];
            // The text shows the mask and not the bit's index, so a failure at the fourth bit
            // prints 08.
            std::snprintf(text, sizeof text, "WriteByte:  Failure in WriteByte at bit %2.2X\n",
                          mask);
            WriteDebugOutput(text);
            return false;
        }
    }
    return true;
}

void GTIBlackLinkDevice::WaitForTurnaround(uint32_t otherDirectionEnd)
{
    while (!Platform::MoreThanSince(Now(), otherDirectionEnd, m_nTurnaroundMs)) {
        if (!GDeviceWait::KeepWaiting())
            break;
    }
    // The long quiet time is used up by the first transfer after opening; later ones wait only 10
    // ms.
    m_nTurnaroundMs = kTurnaroundMs;
}

int GTIBlackLinkDevice::OSRead(void* buffer, int* count)
{
    if (!CanTransfer(buffer, count, Line() != nullptr))
        return -1;
    WaitForTurnaround(m_nLastWriteEnd);
    // Raised only after the turnaround wait, so up to two seconds of polling do not run at the
    // higher priority.
    RaisedPriority raised;
    auto* bytes = static_cast<uint8_t*>(buffer);
    const uint32_t start = Now();
    // About when the last byte began: a turn comes only after a quiet stretch, never between
    // the bits of a byte.
    uint32_t quietSince = start;
    int got = 0;
    int answer = 0;
    while (got < *count) {
        const uint32_t now = Now();
        // The timeout covers the whole read and is checked only between bytes, so a byte already
        // begun may finish after it. The unsigned difference survives a wrap of the clock: from
        // 0xFFFFFFF0 to 0x10 is 32 ms.
        if (static_cast<uint32_t>(now - start) >= m_nTimeout)
            break;
        // An unreadable status does not count as idle, so it goes on to ReceiveByte and fails at
        // once instead of polling until the timeout.
        if (IsIdle(GetModemStatus())) {
            if (!GDeviceWait::KeepWaiting(quietSince)) {
                answer = -1;  // the user cancelled
                break;
            }
            continue;
        }
        // A failed byte is not counted; the complete bytes before it stay in the buffer and are
        // reported through the count.
        if (!ReceiveByte(bytes + got)) {
            WriteDebugOutput("OSRead:  Detected ReadByte error\n");
            answer = -1;
            break;
        }
        ++got;
        quietSince = now;
    }
    *count = got;
    // Recorded after a failure as well, so that the next write keeps its distance from a broken
    // read.
    m_nLastReadEnd = Now();
    return answer;
}

int GTIBlackLinkDevice::OSWrite(const void* buffer, int* count)
{
    if (!CanTransfer(buffer, count, Line() != nullptr))
        return -1;
    WaitForTurnaround(m_nLastReadEnd);
    RaisedPriority raised;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int written = 0;
    int answer = 0;
    while (written < *count) {
        if (!WriteByte(bytes[written])) {
            WriteDebugTrace("OSWrite:  Failure on WriteByte Command", kSourceName, __LINE__);
            answer = -1;
            break;
        }
        ++written;
    }
    // The next read measures its quiet time from here, even when the write stopped early.
    m_nLastWriteEnd = Now();
    *count = written;
    return answer;
}
