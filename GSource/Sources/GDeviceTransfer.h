// GDeviceTransfer: the steps the byte-stream devices share around a transfer: checking its
// arguments, polling a line or cable for bytes under an inactivity time-out, and reporting a
// port the operating system would not open.
#pragma once

#include <cstdint>
#include <functional>

// Checks the arguments of a transfer. False (the transfer fails) without a count, a port or a
// buffer, with *count set to 0 when it was given; a request for 0 bytes needs no buffer.
bool CanTransfer(const void* buffer, int* count, bool holdsPort);

// What a polled read brought.
struct GPolledRead {
    int m_nGot = 0;            // bytes that came
    bool m_bFailed = false;    // the line or cable failed
    bool m_bTimedOut = false;  // the time-out ended the polling
};

// Polls `read` (a line's or cable's read: bytes taken, 0 for none yet, negative on failure)
// until `wanted` bytes came into `bytes` or more than `timeoutMs` passed without a byte,
// pausing after every poll that found nothing (the pause gives the windows their turn, and a
// cancel by the user fails the read). A read that claims more than it was asked for counts only
// what was asked for.
GPolledRead PollRead(const std::function<int(unsigned char*, int)>& read, unsigned char* bytes,
                     int wanted, uint32_t timeoutMs);

// Writes the debug line for a port the operating system would not open, with its error code.
void WriteOpenError(int error);
