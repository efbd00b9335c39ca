/*
 * Carries bytes, settings and modem signals over one open terminal descriptor, which the object
 * owns and closes when destroyed. The settings last accepted are kept beside it: Write looks there
 * to decide whether to raise RTS around the data, and GetSettings takes from them what termios
 * cannot tell. Modem lines go through SetModemLine, directly for the public setters and by way of
 * ApplyModemLine where a refusal is tolerated.
 */
#include "Platform/Posix/PosixSerialLine.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Posix/SerialTermios.h"

namespace Platform {
namespace {

bool IsRefusedModemCall(int error) { return error == ENOTTY || error == EINVAL; }

}  // namespace

PosixSerialLine::PosixSerialLine(int fd, const SerialSettings& settings)
    : m_nFd(fd), m_Settings(settings)
{}

PosixSerialLine::~PosixSerialLine() { close(m_nFd); }

bool PosixSerialLine::GetSettings(SerialSettings* settings)
{
    termios attributes{};
    if (settings == nullptr || tcgetattr(m_nFd, &attributes) != 0)
        return false;
    *settings = LineSettingsFrom(attributes, m_Settings);
    return true;
}

bool PosixSerialLine::SetSettings(const SerialSettings& settings)
{
    termios attributes{};
    if (tcgetattr(m_nFd, &attributes) != 0 || !ApplyLineSettings(settings, &attributes))
        return false;
    if (tcsetattr(m_nFd, TCSANOW, &attributes) != 0)
        return false;
    // In Toggle mode RTS rests low; Write raises it for the length of each transfer.
    bool rtsHigh = settings.m_RTS == SerialRTS::On;
    if (!ApplyModemLine(TIOCM_DTR, settings.m_bDTR) || !ApplyModemLine(TIOCM_RTS, rtsHigh))
        return false;
    m_Settings = settings;
    return true;
}

int PosixSerialLine::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    for (;;) {
        // With VMIN and VTIME at 0 an idle line gives 0 bytes; EAGAIN means the same on a
        // non-blocking descriptor. An interrupted read is tried again.
        ssize_t got = read(m_nFd, buffer, static_cast<size_t>(count));
        if (got >= 0)
            return static_cast<int>(got);
        if (errno == EAGAIN)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

int PosixSerialLine::Write(const void* buffer, int count)
{
    if (count <= 0)
        return 0;
    bool toggle = m_Settings.m_RTS == SerialRTS::Toggle;
    if (toggle)
        ApplyModemLine(TIOCM_RTS, true);
    int written = 0;
    // tcdrain waits until the bytes have left; without it RTS could drop while the tail was still
    // being sent. A failure gives -1 even if part of the data went out.
    bool sent =
        WriteAll(static_cast<const unsigned char*>(buffer), count, &written) && tcdrain(m_nFd) == 0;
    if (toggle)
        ApplyModemLine(TIOCM_RTS, false);
    return sent ? written : -1;
}

bool PosixSerialLine::WriteAll(const unsigned char* bytes, int count, int* written)
{
    while (*written < count) {
        ssize_t put = write(m_nFd, bytes + *written, static_cast<size_t>(count - *written));
        if (put > 0) {
            *written += static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EAGAIN) {
            // Waits without a time limit until the driver has room, instead of spinning on write.
            pollfd ready{m_nFd, POLLOUT, 0};
            poll(&ready, 1, -1);
            continue;
        }
        return false;
    }
    return true;
}

int PosixSerialLine::BytesWaiting()
{
    int waiting = 0;
    return ioctl(m_nFd, FIONREAD, &waiting) == 0 ? waiting : -1;
}

bool PosixSerialLine::PurgeInput() { return tcflush(m_nFd, TCIFLUSH) == 0; }

// The terminal driver's input queue has a fixed size.
bool PosixSerialLine::SetInputQueueSize(int bytes) { return bytes > 0; }

bool PosixSerialLine::SetDTR(bool on) { return SetModemLine(TIOCM_DTR, on); }

bool PosixSerialLine::SetRTS(bool on) { return SetModemLine(TIOCM_RTS, on); }

int PosixSerialLine::ModemStatus()
{
    int lines = 0;
    if (ioctl(m_nFd, TIOCMGET, &lines) != 0)
        return -1;
    int status = 0;
    status |= (lines & TIOCM_CTS) != 0 ? kModemCTS : 0;
    status |= (lines & TIOCM_DSR) != 0 ? kModemDSR : 0;
    status |= (lines & TIOCM_RI) != 0 ? kModemRing : 0;
    status |= (lines & TIOCM_CD) != 0 ? kModemCarrier : 0;
    return status;
}

bool PosixSerialLine::SetModemLine(int line, bool on)
{
    // Both requests touch only the bits given, so changing DTR leaves RTS alone.
    return ioctl(m_nFd, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool PosixSerialLine::ApplyModemLine(int line, bool on)
{
    // errno means something only after a failed call, so the order around || matters. SetDTR and
    // SetRTS bypass this and report a refusal as failure.
    return SetModemLine(line, on) || IsRefusedModemCall(errno);
}

}  // namespace Platform
