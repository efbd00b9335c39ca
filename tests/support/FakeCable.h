// A link cable for tests of what talks over one: a GDeviceIO that records each write (bytes,
// count asked for, virtual time), serves queued reply bytes, at most a chosen number per read,
// answers like a chosen cable kind, fails a chosen call, and hands written bytes to a far-side
// responder that may queue the reply. It is open from the start. With a clock, a read that
// finds too few bytes waiting lets the cable's time-out pass (bytes due on the way arrive)
// before it returns short.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Sources/GDeviceIO.h"

class VirtualClock;

class FakeCable final : public GDeviceIO {
public:
    // How the cable answers a transfer: the serial port answers reads 1 and takes a short read
    // as success, the USB link fails a short read, the black link answers 0 and takes a short
    // read as success. Writes answer 0.
    enum class Kind {
        Serial,
        USB,
        BlackLink
    };

    explicit FakeCable(Kind kind = Kind::Serial, VirtualClock* clock = nullptr);
    // A cable of the object type owned by a source, as the sources make theirs.
    FakeCable(Kind kind, VirtualClock* clock, int32_t type, GStdObject* owner);
    ~FakeCable() override;

    int OSOpen(void* params) override;
    int OSClose() override;
    int OSBytesAvailable() override;
    int OSRead(void* buffer, int* count) override;
    int OSWrite(const void* buffer, int* count) override;
    int OSClearIO() override;

    void SetOpen(bool open) { m_bOpen = open; }
    // Bytes the far side sends: now, or when the virtual clock reaches the tick.
    void Queue(const std::string& bytes);
    void Queue(const std::vector<uint8_t>& bytes);
    void QueueAt(uint32_t tick, const std::string& bytes);
    // The n-th read or write from now on (1: the next) fails with -1 and count 0.
    void FailCall(int n) { m_nFailOnCall = m_nCalls + n; }
    // All bytes written, in order.
    std::string WrittenBytes() const;

    struct Written {
        std::string m_Bytes;
        int m_nAsked;
        uint32_t m_nTick;
    };
    std::vector<Written> m_Writes;
    std::vector<int> m_ReadsAsked;  // the count of every read
    int m_nReadLimit = 0;           // at most this many bytes per read (0: no limit)
    std::function<void(const std::string& written)> m_Responder;
    std::function<void()> m_OnDestroy;  // told when the cable goes
    std::deque<uint8_t> m_Input;
    int m_nCalls = 0;

private:
    bool FailsNow();
    void WaitForInput(int wanted);
    uint32_t Now() const;

    Kind m_Kind;
    VirtualClock* m_pClock;
    int m_nFailOnCall = 0;
};
