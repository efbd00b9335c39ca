// A serial line on a terminal device opened by PosixSerialLines: termios for the settings,
// ioctl for the modem lines and the input count. Writes block until the bytes are out
// (tcdrain); reads return at once. A line without modem lines (a pseudo-terminal) refuses the
// modem calls with ENOTTY, which setting the line's state does not count as a failure.
#pragma once

#include "Platform/SerialLine.h"

namespace Platform {

class PosixSerialLine : public SerialLine {
public:
    // Takes the open, locked and configured descriptor; the settings are those it was set to.
    PosixSerialLine(int fd, const SerialSettings& settings);
    ~PosixSerialLine() override;
    PosixSerialLine(const PosixSerialLine&) = delete;
    PosixSerialLine& operator=(const PosixSerialLine&) = delete;

    bool GetSettings(SerialSettings* settings) override;
    bool SetSettings(const SerialSettings& settings) override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int BytesWaiting() override;
    bool PurgeInput() override;
    bool SetInputQueueSize(int bytes) override;
    bool SetDTR(bool on) override;
    bool SetRTS(bool on) override;
    int ModemStatus() override;

private:
    bool SetModemLine(int line, bool on);
    // Sets a modem line as part of a settings change: refused modem calls are no failure.
    bool ApplyModemLine(int line, bool on);
    bool WriteAll(const unsigned char* bytes, int count, int* written);

    int m_nFd;
    SerialSettings m_Settings;
};

}  // namespace Platform
