/*
 * Checks transfer arguments, gathers bytes by repeated reads and reports open errors for the
 * byte-stream devices. CanTransfer has to come first, because PollRead uses its buffer and count
 * unchecked.
 */
#include "GSource/Sources/GDeviceTransfer.h"

#include <algorithm>
#include <cstdio>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Sources/GDeviceWait.h"
#include "Platform/Clock.h"

namespace {

// The pause after a poll that found nothing.
constexpr uint32_t kEmptyPollPause = 30;

}  // namespace

bool CanTransfer(const void* buffer, int* count, bool holdsPort)
{
    if (count == nullptr)
        return false;
    if (!holdsPort || *count < 0 || (buffer == nullptr && *count > 0)) {
        *count = 0;
        return false;
    }
    return true;
}

GPolledRead PollRead(const std::function<int(unsigned char*, int)>& read, unsigned char* bytes,
                     int wanted, uint32_t timeoutMs)
{
    Platform::Clock& clock = Platform::GetClock();
    GPolledRead result;
    // The time-out measures silence, not the whole read: it restarts with each arrival, so with
    // 1000 ms, bytes that come 900 ms apart keep the read going.
    uint32_t lastByte = clock.TickCount();
    while (result.m_nGot < wanted) {
        int arrived = read(bytes + result.m_nGot, wanted - result.m_nGot);
        if (arrived < 0) {
            result.m_bFailed = true;
            break;
        }
        if (arrived > 0) {
            // With 4 bytes of room, a claim of 6 adds 4, so the count cannot pass wanted.
            result.m_nGot += std::min(arrived, wanted - result.m_nGot);
            lastByte = clock.TickCount();
        } else if (!GDeviceWait::Pause(kEmptyPollPause)) {
            // The user cancelled: what came so far is not the whole answer.
            result.m_bFailed = true;
            break;
        }
        if (Platform::MoreThanSince(clock.TickCount(), lastByte, timeoutMs)) {
            // A time-out leaves m_bFailed false, so the caller can tell a short answer from a
            // broken line.
            result.m_bTimedOut = true;
            break;
        }
    }
    return result;
}

void WriteOpenError(int error)
{
    char text[96];
    std::snprintf(text, sizeof text, "Error from CreateFile: %u, which is %x in hex\n",
                  static_cast<unsigned>(error), static_cast<unsigned>(error));
    WriteDebugOutput(text);
}
