// The byte traffic that the fake serial line and the fake USB link cable share: input that
// arrives when the test says (at once, or at a virtual time) and is taken by reads, and every
// write recorded with its virtual time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class VirtualClock;

class FakeByteStream {
public:
    // Times are taken from the clock when one is given, else they are 0.
    explicit FakeByteStream(VirtualClock* clock) : m_pClock(clock) {}

    // Bytes that arrive now, or when the clock reaches the tick.
    void Receive(const std::string& bytes);
    void ReceiveAt(uint32_t tick, const std::string& bytes);

    struct Written {
        std::string m_Bytes;
        uint32_t m_nTick;
    };
    // All bytes written, in order.
    std::string WrittenBytes() const;

    bool m_bFailRead = false;
    bool m_bFailWrite = false;
    int m_nReadLimit = 0;  // at most this many bytes per read (0: no limit)

    std::function<void(const std::string&)> m_OnWrite;  // told the bytes of every write
    std::deque<unsigned char> m_Input;
    std::vector<Written> m_Writes;
    bool m_bOpen = false;
    int m_nOpens = 0;

protected:
    // A read: up to `count` waiting bytes (within the read limit) into the buffer; -1 when
    // reads fail.
    int TakeInput(void* buffer, int count);
    // Records bytes that a write took and tells m_OnWrite.
    void RecordWrite(const void* bytes, int count);
    uint32_t Now() const;

private:
    VirtualClock* m_pClock;
};
