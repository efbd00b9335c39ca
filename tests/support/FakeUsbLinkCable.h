// A USB link cable for tests, owned by the test and reached by the device through the handle
// that FakeUsbLinkCables hands out. Input arrives when the test says (at once, or at a virtual
// time); every write is recorded with its virtual time; a write can be made to take only part
// of its bytes, or none; each call can fail; every call is counted.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Platform/UsbLinkCable.h"

class VirtualClock;

class FakeUsbLinkCable final : public Platform::UsbLinkCable {
public:
    explicit FakeUsbLinkCable(VirtualClock* clock = nullptr) : m_pClock(clock) {}

    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int BytesWaiting() override;
    bool Reset() override;

    void Receive(const std::string& bytes);
    void ReceiveAt(uint32_t tick, const std::string& bytes);

    struct Written {
        std::string m_Bytes;
        uint32_t m_nTick;
    };
    std::string WrittenBytes() const;

    bool m_bFailRead = false;
    bool m_bFailWrite = false;
    bool m_bFailBytesWaiting = false;
    int m_nReadLimit = 0;   // at most this many bytes per read (0: no limit)
    int m_nWriteLimit = 0;  // a write takes at most this many bytes (0: all; -1: none)

    std::function<void(const std::string&)> m_OnWrite;  // told the bytes each write took
    std::deque<unsigned char> m_Input;
    std::vector<Written> m_Writes;
    std::vector<int> m_WriteSizes;  // the count of every write call
    int m_nCalls = 0;               // every call of the cable
    int m_nResets = 0;
    bool m_bOpen = false;
    int m_nOpens = 0;

private:
    uint32_t Now() const;

    VirtualClock* m_pClock;
};
