// One open serial line. Reads never wait: they return what has arrived. Writes return once
// their bytes are out of the line. The line is closed when the object is destroyed.
#pragma once

#include "Platform/SerialSettings.h"

namespace Platform {

// Bits of ModemStatus: the modem's inputs that are on.
inline constexpr int kModemCTS = 0x10;
inline constexpr int kModemDSR = 0x20;
inline constexpr int kModemRing = 0x40;
inline constexpr int kModemCarrier = 0x80;

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // False when the line's state cannot be read or set (a rate the line does not know, say).
    virtual bool GetSettings(SerialSettings* settings) = 0;
    virtual bool SetSettings(const SerialSettings& settings) = 0;

    // Bytes read into the buffer, 0 when nothing has arrived, -1 on an error.
    virtual int Read(void* buffer, int count) = 0;
    // Bytes written (all of them unless an error stopped the write), -1 on an error.
    virtual int Write(const void* buffer, int count) = 0;
    // Bytes arrived and not yet read; -1 on an error.
    virtual int BytesWaiting() = 0;
    // Drops what has arrived and not been read.
    virtual bool PurgeInput() = 0;
    // Asks for an input queue of this many bytes; lines whose queue is fixed accept it.
    virtual bool SetInputQueueSize(int bytes) = 0;

    // The modem-control outputs; false when the line refuses (it has no modem lines).
    virtual bool SetDTR(bool on) = 0;
    virtual bool SetRTS(bool on) = 0;
    // The kModem bits of the inputs that are on; -1 when the line refuses.
    virtual int ModemStatus() = 0;
};

}  // namespace Platform
