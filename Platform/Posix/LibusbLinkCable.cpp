#include "Platform/Posix/LibusbLinkCable.h"

#include <libusb.h>

#include <algorithm>

namespace Platform {
namespace {

// A read that finds nothing gives up after this long, so that reads return at once.
constexpr unsigned kGatherTimeoutMs = 5;
// A write waits this long for the cable to take its bytes.
constexpr unsigned kWriteTimeoutMs = 5000;
// The cable's bulk packets are at most 64 bytes; gather a few at a time.
constexpr int kGatherSize = 512;

}  // namespace

LibusbLinkCable::LibusbLinkCable(libusb_context* context, libusb_device_handle* handle,
                                 int interfaceNumber, uint8_t inEndpoint, uint8_t outEndpoint)
    : m_pContext(context), m_pHandle(handle), m_nInterface(interfaceNumber), m_nIn(inEndpoint),
      m_nOut(outEndpoint)
{}

LibusbLinkCable::~LibusbLinkCable()
{
    libusb_release_interface(m_pHandle, m_nInterface);
    libusb_close(m_pHandle);
    libusb_exit(m_pContext);
}

bool LibusbLinkCable::Gather()
{
    unsigned char buffer[kGatherSize];
    for (;;) {
        int got = 0;
        int result =
            libusb_bulk_transfer(m_pHandle, m_nIn, buffer, kGatherSize, &got, kGatherTimeoutMs);
        m_Queue.insert(m_Queue.end(), buffer, buffer + std::max(got, 0));
        if (result == LIBUSB_ERROR_TIMEOUT || (result == 0 && got < kGatherSize))
            return true;
        if (result != 0)
            return false;
    }
}

int LibusbLinkCable::Read(void* buffer, int count)
{
    if (static_cast<int>(m_Queue.size()) < count && !Gather() && m_Queue.empty())
        return -1;
    int taken = std::min(count, static_cast<int>(m_Queue.size()));
    std::copy_n(m_Queue.begin(), taken, static_cast<unsigned char*>(buffer));
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + taken);
    return taken;
}

int LibusbLinkCable::Write(const void* buffer, int count)
{
    int sent = 0;
    auto* bytes = const_cast<unsigned char*>(static_cast<const unsigned char*>(buffer));
    int result = libusb_bulk_transfer(m_pHandle, m_nOut, bytes, count, &sent, kWriteTimeoutMs);
    if (result != 0 && result != LIBUSB_ERROR_TIMEOUT)
        return sent > 0 ? sent : -1;
    return sent;
}

int LibusbLinkCable::BytesWaiting()
{
    if (!Gather() && m_Queue.empty())
        return -1;
    return static_cast<int>(m_Queue.size());
}

bool LibusbLinkCable::Reset()
{
    m_Queue.clear();
    bool inCleared = libusb_clear_halt(m_pHandle, m_nIn) == 0;
    bool outCleared = libusb_clear_halt(m_pHandle, m_nOut) == 0;
    return inCleared && outCleared;
}

}  // namespace Platform
