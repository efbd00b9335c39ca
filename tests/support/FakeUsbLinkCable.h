// A USB link cable for tests, owned by the test and reached by the device through the handle
// that FakeUsbLinkCables hands out. Input arrives when the test says (at once, or at a virtual
// time); every write is recorded with its virtual time; a write can be made to take only part
// of its bytes, or none; each call can fail; every call is counted.
#pragma once

#include <vector>

#include "Platform/UsbLinkCable.h"
#include "tests/support/FakeByteStream.h"

class FakeUsbLinkCable final : public Platform::UsbLinkCable, public FakeByteStream {
public:
    explicit FakeUsbLinkCable(VirtualClock* clock = nullptr) : FakeByteStream(clock) {}

    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int BytesWaiting() override;
    bool Reset() override;

    bool m_bFailBytesWaiting = false;
    int m_nWriteLimit = 0;  // a write takes at most this many bytes (0: all; -1: none)

    std::vector<int> m_WriteSizes;  // the count of every write call
    int m_nCalls = 0;               // every call of the cable
    int m_nResets = 0;
};
