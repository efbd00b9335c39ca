// A USB link cable reached through libusb: its bulk endpoints, with arrived bytes gathered by
// short reads into a queue of its own, so that a read never waits for bytes still to come and
// the bytes waiting are that queue.
#pragma once

#include <cstdint>
#include <deque>

#include "Platform/UsbLinkCable.h"

struct libusb_context;
struct libusb_device_handle;

namespace Platform {

class LibusbLinkCable : public UsbLinkCable {
public:
    // Takes the opened cable with its claimed interface and endpoints; releases all of it,
    // the context too, when destroyed.
    LibusbLinkCable(libusb_context* context, libusb_device_handle* handle, int interfaceNumber,
                    uint8_t inEndpoint, uint8_t outEndpoint);
    ~LibusbLinkCable() override;
    LibusbLinkCable(const LibusbLinkCable&) = delete;
    LibusbLinkCable& operator=(const LibusbLinkCable&) = delete;

    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int BytesWaiting() override;
    bool Reset() override;

private:
    // Moves what the cable has sent into the queue; false on an error.
    bool Gather();

    libusb_context* m_pContext;
    libusb_device_handle* m_pHandle;
    int m_nInterface;
    uint8_t m_nIn;
    uint8_t m_nOut;
    std::deque<unsigned char> m_Queue;
};

}  // namespace Platform
