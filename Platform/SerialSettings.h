// The settings of a serial line, in one record: speed, character format and the two output
// control lines. The defaults are those of a port just opened.
#pragma once

#include <cstdint>

namespace Platform {

enum class SerialParity {
    None,
    Odd,
    Even
};
enum class SerialStopBits {
    One,
    OneAndHalf,
    Two
};
// RTS kept low, kept high, or raised for the time of each write.
enum class SerialRTS {
    Off,
    On,
    Toggle
};

struct SerialSettings {
    uint32_t m_nBaudRate = 9600;
    int m_nDataBits = 8;  // 5 to 8
    SerialParity m_Parity = SerialParity::None;
    SerialStopBits m_StopBits = SerialStopBits::One;
    bool m_bDTR = true;
    SerialRTS m_RTS = SerialRTS::On;

    bool operator==(const SerialSettings&) const = default;
};

}  // namespace Platform
