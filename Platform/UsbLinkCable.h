// One open USB link cable for calculators: a byte stream in both directions. Reads never wait
// for bytes still to come; a write may take only part of the bytes. The cable is released when
// the object is destroyed.
#pragma once

namespace Platform {

class UsbLinkCable {
public:
    virtual ~UsbLinkCable() = default;
    // Bytes read into the buffer (0 when nothing has arrived), -1 on an error.
    virtual int Read(void* buffer, int count) = 0;
    // Bytes the cable took, possibly fewer than count; -1 on an error.
    virtual int Write(const void* buffer, int count) = 0;
    // Bytes arrived and not yet read; -1 on an error.
    virtual int BytesWaiting() = 0;
    // Drops what has arrived and clears stalled transfers; false on an error.
    virtual bool Reset() = 0;
};

}  // namespace Platform
