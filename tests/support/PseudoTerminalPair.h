// A pseudo-terminal pair for tests of serial lines: the program opens the slave side by its
// path as it would a port; the test plays the device on the master side. Every wait is a
// bounded poll, so a fault fails the test instead of hanging it.
#pragma once

#include <string>

class PseudoTerminalPair {
public:
    PseudoTerminalPair();
    ~PseudoTerminalPair();
    PseudoTerminalPair(const PseudoTerminalPair&) = delete;
    PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

    bool IsOpen() const { return m_nMaster >= 0; }
    const std::string& SlavePath() const { return m_SlavePath; }
    int SlaveFd() const { return m_nSlave; }

    // Sends the bytes from the device side and waits until the slave side has input.
    bool SendFromDevice(const std::string& bytes);
    // The bytes the device side received, waiting until `count` came or the wait ran out.
    std::string ReceiveAtDevice(size_t count);
    // The device goes away: reads and writes on the slave side fail from now on.
    void CloseDeviceSide();

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_SlavePath;
};
