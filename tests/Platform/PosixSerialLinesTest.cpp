/*
 * Tests serial lines in two layers. The termios helpers, which translate port names, rates and
 * line settings, work on attribute structures in memory and need no device. Opening, listing and
 * using ports is then tried on a missing path, a plain file and a pseudo-terminal, whose far end
 * shows what was written.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Posix/PosixSerialLines.h"
#include "Platform/Posix/SerialTermios.h"
#include "tests/support/PseudoTerminalPair.h"

namespace {

using Platform::SerialParity;
using Platform::SerialRTS;
using Platform::SerialSettings;
using Platform::SerialStopBits;

}  // namespace

TEST(SerialTermios, PortNamesMapToDevicePaths)
{
    // COM numbers start at 1 and ttyS numbers at 0, so "Com12" becomes ttyS11, and the case of the
    // prefix doesn't matter. COM0 has no counterpart, and a missing number or trailing characters
    // disqualify a name; such names pass through unchanged, which also lets real device paths be
    // given.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com4", "/dev/ttyS3"},
        {"Com12", "/dev/ttyS11"},
        {"COM0", "COM0"},
        {"COM", "COM"},
        {"COMx", "COMx"},
        {"COM1a", "COM1a"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::SerialDevicePath(c.name), c.path) << c.name;
}

TEST(SerialTermios, RatesOutsideTheSpeedTableAreRefused)
{
    EXPECT_EQ(Platform::SpeedForBaudRate(9600), std::optional<speed_t>(B9600));
    EXPECT_EQ(Platform::SpeedForBaudRate(38400), std::optional<speed_t>(B38400));
    EXPECT_EQ(Platform::SpeedForBaudRate(115200), std::optional<speed_t>(B115200));
    // A rate outside the table gives an empty optional rather than the nearest speed.
    EXPECT_FALSE(Platform::SpeedForBaudRate(12345));
    EXPECT_FALSE(Platform::SpeedForBaudRate(0));
    EXPECT_EQ(Platform::BaudRateForSpeed(B38400), std::optional<uint32_t>(38400));
}

TEST(SerialTermios, SettingsMapToControlFlagsAndBack)
{
    const struct {
        SerialSettings settings;
        tcflag_t flags;
    } cases[] = {
        {{9600, 8, SerialParity::None, SerialStopBits::One, true, SerialRTS::On}, CS8},
        {{9600, 6, SerialParity::Even, SerialStopBits::Two, true, SerialRTS::On},
         CS6 | PARENB | CSTOPB},
        {{38400, 7, SerialParity::Odd, SerialStopBits::One, true, SerialRTS::On},
         CS7 | PARENB | PARODD},
        {{1200, 5, SerialParity::None, SerialStopBits::OneAndHalf, false, SerialRTS::Off},
         CS5 | CSTOPB},
    };
    // Limits the comparison to the character format, as MakeRawLine sets other control flags too,
    // CLOCAL among them.
    const tcflag_t format = CSIZE | PARENB | PARODD | CSTOPB;
    for (const auto& c : cases) {
        termios attributes{};
        Platform::MakeRawLine(&attributes);
        // Applying settings must clear old parity bits as well as set new ones: a leftover PARODD
        // would turn the even-parity case into odd.
        attributes.c_cflag |= PARODD;  // left over from an earlier user
        ASSERT_TRUE(Platform::ApplyLineSettings(c.settings, &attributes));
        EXPECT_EQ(attributes.c_cflag & format, c.flags) << c.settings.m_nDataBits;
        // CSTOPB alone can't tell one and a half stop bits from two, so the reverse mapping also
        // takes the earlier settings; without them the last case could not come back unchanged.
        EXPECT_EQ(Platform::LineSettingsFrom(attributes, c.settings), c.settings);
    }
}

TEST(SerialTermios, RefusedSettingsLeaveTheAttributesAlone)
{
    termios attributes{};
    Platform::MakeRawLine(&attributes);
    SerialSettings settings;
    ASSERT_TRUE(Platform::ApplyLineSettings(settings, &attributes));
    const termios before = attributes;
    // The three fail on the rate, on nine data bits and on four. Even parity is added so that a
    // helper which wrote flags before finding the bad value would show up as a changed c_cflag.
    for (SerialSettings bad :
         {SerialSettings{12345}, SerialSettings{9600, 9}, SerialSettings{9600, 4}}) {
        bad.m_Parity = SerialParity::Even;
        EXPECT_FALSE(Platform::ApplyLineSettings(bad, &attributes));
        EXPECT_EQ(attributes.c_cflag, before.c_cflag);
        EXPECT_EQ(cfgetospeed(&attributes), cfgetospeed(&before));
    }
}

TEST(SerialTermios, ARawLineReturnsReadsAtOnceAndIgnoresFlowControl)
{
    termios attributes{};
    // Starts from the opposite of a raw line, so the checks prove that flags are cleared and not
    // merely absent.
    attributes.c_cflag = CRTSCTS;
    attributes.c_iflag = IXON | IXOFF;
    attributes.c_lflag = ICANON | ECHO;
    attributes.c_cc[VMIN] = 1;
    attributes.c_cc[VTIME] = 5;
    Platform::MakeRawLine(&attributes);
    EXPECT_EQ(attributes.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(attributes.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(attributes.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(attributes.c_lflag & (ICANON | ECHO), 0u);
    // With both VMIN and VTIME at zero, read() returns at once with whatever has arrived, possibly
    // nothing.
    EXPECT_EQ(attributes.c_cc[VMIN], 0);
    EXPECT_EQ(attributes.c_cc[VTIME], 0);
}

TEST(PosixSerialLines, OpeningFailsWithTheSystemsErrorNumber)
{
    Platform::PosixSerialLines lines;
    int error = 0;
    EXPECT_EQ(lines.Open("/dev/no-such-port", &error), nullptr);
    EXPECT_EQ(error, ENOENT);

    const std::string plain =
        std::filesystem::temp_directory_path() / ("not-a-port-" + std::to_string(getpid()));
    // A plain file opens without trouble but is no terminal, so the failure comes from the
    // terminal calls, as ENOTTY.
    std::ofstream(plain) << "x";
    EXPECT_EQ(lines.Open(plain, &error), nullptr);
    EXPECT_EQ(error, ENOTTY);
    std::filesystem::remove(plain);
}

TEST(PosixSerialLines, TheFirstFourComPortsAreAlwaysOffered)
{
    std::vector<std::string> names = Platform::PosixSerialLines().PortNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4"}));
    // Names after the fixed four are device paths of USB adapters, and how many there are depends
    // on the machine.
    for (size_t i = 4; i < names.size(); ++i)
        EXPECT_TRUE(names[i].rfind("/dev/ttyUSB", 0) == 0 || names[i].rfind("/dev/ttyACM", 0) == 0);
}

// A pseudo-terminal has no modem lines and keeps eight data bits without parity: the line's
// state is still set, the modem calls are refused.
TEST(PosixSerialLines, APseudoTerminalTakesTheSettingsButRefusesModemCalls)
{
    PseudoTerminalPair pty;
    ASSERT_TRUE(pty.IsOpen());
    int error = 0;
    std::unique_ptr<Platform::SerialLine> line =
        Platform::PosixSerialLines().Open(pty.SlavePath(), &error);
    ASSERT_NE(line, nullptr) << error;

    SerialSettings settings;
    ASSERT_TRUE(line->GetSettings(&settings));
    EXPECT_EQ(settings, SerialSettings{});  // 9600 8N1 as opened
    settings.m_nBaudRate = 38400;
    settings.m_RTS = SerialRTS::Toggle;
    settings.m_nDataBits = 6;
    settings.m_Parity = SerialParity::Even;
    EXPECT_TRUE(line->SetSettings(settings));
    SerialSettings readBack;
    ASSERT_TRUE(line->GetSettings(&readBack));
    EXPECT_EQ(readBack.m_nBaudRate, 38400u);
    // termios has no flag for toggled RTS, so the line itself must remember this value; the data
    // bits and parity below come back as the terminal really holds them.
    EXPECT_EQ(readBack.m_RTS, SerialRTS::Toggle);
    EXPECT_EQ(readBack.m_nDataBits, 8);
    EXPECT_EQ(readBack.m_Parity, SerialParity::None);

    // A refused modem query gives -1, which can't be mistaken for a status with no signals set,
    // and the setters return false.
    EXPECT_EQ(line->ModemStatus(), -1);
    EXPECT_FALSE(line->SetDTR(true));
    EXPECT_FALSE(line->SetRTS(false));
    // Unlike the data bits, which the terminal quietly overrode, a rate outside the table makes
    // the whole call fail.
    settings.m_nBaudRate = 12345;
    EXPECT_FALSE(line->SetSettings(settings));

    char buffer[4];
    EXPECT_EQ(line->Read(buffer, 4), 0);  // nothing has arrived: no wait
    EXPECT_EQ(line->BytesWaiting(), 0);
    EXPECT_TRUE(line->SetInputQueueSize(6144));
    EXPECT_EQ(line->Write("hi", 2), 2);  // with RTS toggled around it, refused or not
    // Reading at the other end shows that both bytes really left the line.
    EXPECT_EQ(pty.ReceiveAtDevice(2), "hi");
}
