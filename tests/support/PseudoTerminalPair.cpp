/*
 * Opens a pseudo-terminal pair, sets it to raw mode and moves bytes between its two ends with
 * time-limited waits.
 */
#include "tests/support/PseudoTerminalPair.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kLongestWaitMs = 5000;

bool WaitForInput(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    // A timeout, an error or a hang-up without data all count as no input.
    return poll(&ready, 1, kLongestWaitMs) == 1 && (ready.revents & POLLIN) != 0;
}

}  // namespace

PseudoTerminalPair::PseudoTerminalPair()
{
    char name[256] = {};
    if (openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr) != 0) {
        // Both ends at -1 mark a failed open, which IsOpen reports and the destructor skips.
        m_nMaster = m_nSlave = -1;
        return;
    }
    m_SlavePath = name;
    // The device side sees the bytes as sent.
    termios attributes{};
    tcgetattr(m_nMaster, &attributes);
    // Raw mode turns off echo, line editing and newline translation, which would otherwise alter
    // the bytes.
    cfmakeraw(&attributes);
    tcsetattr(m_nMaster, TCSANOW, &attributes);
}

PseudoTerminalPair::~PseudoTerminalPair()
{
    CloseDeviceSide();
    if (m_nSlave >= 0)
        close(m_nSlave);
}

bool PseudoTerminalPair::SendFromDevice(const std::string& bytes)
{
    if (write(m_nMaster, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    return WaitForInput(m_nSlave);
}

std::string PseudoTerminalPair::ReceiveAtDevice(size_t count)
{
    std::string received;
    // The limit applies to each wait, not to the whole call. A read takes whatever is there, up to
    // 256 bytes, so the result can be longer than count.
    while (received.size() < count && WaitForInput(m_nMaster)) {
        char buffer[256];
        ssize_t got = read(m_nMaster, buffer, sizeof buffer);
        if (got <= 0)
            break;
        received.append(buffer, static_cast<size_t>(got));
    }
    return received;
}

void PseudoTerminalPair::CloseDeviceSide()
{
    if (m_nMaster >= 0)
        close(m_nMaster);
    // Makes a second call harmless, such as the destructor's after a test has closed the device
    // side.
    m_nMaster = -1;
}
