// How serial port names and line settings map onto the terminal interface: "COMn" names the
// n-th serial port, rates must be in the terminal speed table, and the character format goes
// into the control flags. Free functions, so that the mappings can be checked without a port.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/SerialSettings.h"

namespace Platform {

// "COMn" in any case (n from 1) is /dev/ttyS<n-1>; any other name is a path used as is.
std::string SerialDevicePath(const std::string& portName);

// The terminal speed code of a rate in bits per second; none for a rate outside the table.
std::optional<speed_t> SpeedForBaudRate(uint32_t baudRate);
// The rate of a speed code; none for a code outside the table.
std::optional<uint32_t> BaudRateForSpeed(speed_t speed);

// A raw line: no input or output processing, no echo, no signals, no flow control, modem lines
// ignored for receiving (CLOCAL), and reads that return at once (VMIN and VTIME 0).
void MakeRawLine(termios* attributes);

// Writes speed and character format into the attributes; false, leaving them as they were,
// for a rate outside the table or data bits outside 5 to 8. 1.5 stop bits are sent as two.
bool ApplyLineSettings(const SerialSettings& settings, termios* attributes);

// Speed and character format read back from the attributes (a speed outside the table reads
// as 0); the control lines are not part of them and keep the values in `base`.
SerialSettings LineSettingsFrom(const termios& attributes, const SerialSettings& base);

}  // namespace Platform
