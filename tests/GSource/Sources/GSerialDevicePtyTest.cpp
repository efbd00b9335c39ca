// The serial device on a real terminal line: a pseudo-terminal pair whose master side plays
// the device at the far end of the cable.
#include <gtest/gtest.h>

#include <termios.h>

#include <memory>
#include <string>

#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GSerialDevice.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/PseudoTerminalPair.h"

namespace {

// Opens a GSerialDevice on the slave end before each test, while the test acts as the far device
// through m_Pty. The path is known only once the pair exists, which is why the device is made in
// SetUp and not as a plain member.
class GSerialDevicePtyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Pty.IsOpen());
        std::string path = m_Pty.SlavePath();
        m_pDevice = std::make_unique<GSerialDevice>(&path);
        ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    }

    DebugSinkRecorder m_Debug;
    PseudoTerminalPair m_Pty;
    // Declared last so that it is destroyed first: the device goes while the terminal pair and the
    // debug recorder still exist.
    std::unique_ptr<GSerialDevice> m_pDevice;
};

}  // namespace

TEST_F(GSerialDevicePtyTest, BytesWrittenReachTheFarSideInOrder)
{
    int count = 5;
    EXPECT_EQ(m_pDevice->Write("s{7}\r", &count), 0);
    EXPECT_EQ(count, 5);
    // The same five characters in hex. The carriage return has to arrive as 0x0D, so the
    // terminal's output translation must not touch it.
    EXPECT_EQ(m_Pty.ReceiveAtDevice(5), "\x73\x7B\x37\x7D\x0D");
}

TEST_F(GSerialDevicePtyTest, ArrivedBytesCanBeCountedReadAndCleared)
{
    ASSERT_TRUE(m_Pty.SendFromDevice("AB"));
    EXPECT_EQ(m_pDevice->BytesAvailable(), 2);
    char buffer[2] = {};
    int count = 2;
    EXPECT_EQ(m_pDevice->Read(buffer, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::string(buffer, 2), "AB");

    ASSERT_TRUE(m_Pty.SendFromDevice("CD"));
    EXPECT_EQ(m_pDevice->BytesAvailable(), 2);
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kClearIO, nullptr), 1);
    EXPECT_EQ(m_pDevice->BytesAvailable(), 0);
}

TEST_F(GSerialDevicePtyTest, TheBaudRateReachesTheTerminalSettings)
{
    int32_t rate = 38400;
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kSetSerialBaudRate, &rate), 1);
    termios attributes{};
    // Terminal settings belong to the terminal and not to one descriptor, so the pair's own slave
    // descriptor shows what the device set through its own.
    ASSERT_EQ(tcgetattr(m_Pty.SlaveFd(), &attributes), 0);
    EXPECT_EQ(cfgetospeed(&attributes), static_cast<speed_t>(B38400));
    // VMIN 0 lets a read return without a minimum number of bytes, and CLOCAL makes the terminal
    // ignore the modem status lines.
    EXPECT_EQ(attributes.c_cc[VMIN], 0);
    EXPECT_NE(attributes.c_cflag & CLOCAL, 0u);

    int32_t unknown = 12345;
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kSetSerialBaudRate, &unknown), -1);
}

// The lock keeps out a second opener even when it runs as root, whom TIOCEXCL lets through.
TEST_F(GSerialDevicePtyTest, ASecondDeviceCannotOpenTheSamePort)
{
    std::string path = m_Pty.SlavePath();
    GSerialDevice second(&path);
    EXPECT_EQ(second.Open(nullptr), -1);
    EXPECT_FALSE(second.IsOpen());

    // Closing the first device must give up the lock as well, or the second open would go on
    // failing.
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kCloseDevice, nullptr), 1);
    EXPECT_EQ(second.Open(nullptr), 1);
}

TEST_F(GSerialDevicePtyTest, WritingFailsOnceTheFarSideIsGone)
{
    m_Pty.CloseDeviceSide();
    int count = 3;
    // The count goes in as 3 and comes back as the bytes written, so a failed write must set it to
    // 0.
    EXPECT_EQ(m_pDevice->Write("abc", &count), -1);
    EXPECT_EQ(count, 0);
}
