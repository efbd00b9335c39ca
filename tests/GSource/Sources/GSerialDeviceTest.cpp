/*
 * Exercises the serial device against a fake line and a virtual clock, so that settings, time-outs
 * and failures can be checked exactly and without real waiting. Most tests open a device on
 * "COM3", act on it directly or by message, and then look at the state the fake line was left in.
 * Failures are switched on by flags in the line, and the debug output shows which step reported
 * them. Transfer counts go in as the bytes wanted and come back as the bytes moved.
 */
#include "GSource/Sources/GSerialDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/PlatformFakes.h"

namespace {

using Platform::SerialParity;
using Platform::SerialRTS;
using Platform::SerialSettings;
using Platform::SerialStopBits;

class GSerialDeviceTest : public ::testing::Test {
protected:
    GSerialDeviceTest()
    {
        // Left by an earlier user: 19200 7E2 with both control lines low.
        m_Line.m_Settings = SerialSettings{
            19200, 7, SerialParity::Even, SerialStopBits::Two, false, SerialRTS::Off};
        m_Lines.Lend("COM3", &m_Line);
    }

    // Takes the name by value because the device's constructor wants a pointer to a string it can
    // read. Opening with null params then uses that held name.
    std::unique_ptr<GSerialDevice> OpenDevice(std::string name = "COM3")
    {
        auto device = std::make_unique<GSerialDevice>(&name);
        EXPECT_EQ(device->Open(nullptr), 1);
        return device;
    }

    // Looks for the text anywhere within a written entry, so callers can give just the telling
    // part of a message.
    bool DebugSaid(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::any_of(out.begin(), out.end(), [&](const std::string& written) {
            return written.find(text) != std::string::npos;
        });
    }

    PlatformFakes m_Fakes;
    FakeSerialLines m_Lines;
    // Must stay below m_Fakes: members are built in order of declaration, and the line is given
    // the address of the clock inside it.
    FakeSerialLine m_Line{&m_Fakes.m_Clock};
};

}  // namespace

TEST_F(GSerialDeviceTest, ANewDeviceIsClosedWithTheStandardTimeoutAndItsKindsType)
{
    std::string name = "COM2";
    GSerialDevice device(&name);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.GetTimeout(), 2000u);
    EXPECT_EQ(device.GetType(), GObjectTypeCode::kSerialDevice);
    // A serial device starts with the invalid handle value, where a plain GDeviceIO starts with
    // null.
    EXPECT_EQ(device.GetHandle(), GDeviceIO::InvalidHandle());
    EXPECT_EQ(device.GetPortName(), "COM2");
    EXPECT_EQ(GSerialDevice(nullptr).GetPortName(), "");
    EXPECT_EQ(GetSerialPortNames(), (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4"}));
}

TEST_F(GSerialDeviceTest, OpenWithoutParamsOpensTheHeldNameAt9600EightNOneDtrOnRtsToggled)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    EXPECT_TRUE(device->IsOpen());
    EXPECT_TRUE(m_Line.m_bOpen);
    EXPECT_EQ(m_Lines.m_OpenedNames, std::vector<std::string>{"COM3"});
    // Each of the six fields differs from what the fixture left in the line, so a setting that the
    // open forgot to write would show here.
    EXPECT_EQ(m_Line.m_Settings, (SerialSettings{9600, 8, SerialParity::None, SerialStopBits::One,
                                                 true, SerialRTS::Toggle}));
    EXPECT_TRUE(m_Line.m_bDTR);

    device.reset();  // the destructor closes the port
    EXPECT_FALSE(m_Line.m_bOpen);
}

TEST_F(GSerialDeviceTest, OpenFailsWithoutANameOrAPortAndStaysClosed)
{
    GSerialDevice unnamed(nullptr);
    EXPECT_EQ(unnamed.Open(nullptr), -1);
    EXPECT_FALSE(unnamed.IsOpen());
    // A missing name raises one assertion and stops the open before any port is asked for.
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);
    EXPECT_TRUE(m_Lines.m_OpenedNames.empty());
    EXPECT_TRUE(DebugSaid("OSOpen() returned error"));

    std::string missing = "COM9";
    EXPECT_EQ(unnamed.Open(&missing), -1);
    EXPECT_TRUE(DebugSaid("Error from CreateFile: 2, which is 2 in hex\n"));
    // The name given to Open replaces the held one even though the open failed, so a later open
    // with null params would try "COM9".
    EXPECT_EQ(unnamed.GetPortName(), "COM9");
    EXPECT_EQ(unnamed.GetHandle(), GDeviceIO::InvalidHandle());

    // This time the port itself opens and only its settings are refused. The device must then
    // release the port again, or the line would stay open behind a device that says it is closed.
    m_Line.m_bFailSetSettings = true;
    std::string com3 = "COM3";
    EXPECT_EQ(unnamed.Open(&com3), -1);
    EXPECT_TRUE(DebugSaid("OpenComPort:  Failed to set baud rate correctly"));
    EXPECT_FALSE(m_Line.m_bOpen);
    EXPECT_FALSE(unnamed.IsOpen());
}

TEST_F(GSerialDeviceTest, ReopeningReleasesTheHeldPortFirst)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    EXPECT_EQ(device->OSOpen(nullptr), 1);
    // The second open succeeds because the first port was let go. Were it still held, the device
    // would lose track of an open line.
    EXPECT_EQ(m_Line.m_nOpens, 2);
    EXPECT_TRUE(m_Line.m_bOpen);
}

TEST_F(GSerialDeviceTest, AnswersOnlyItsFiveMessages)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    std::string locator;
    EXPECT_EQ(device->Message(GSourceMsg::kGetLocatorString, &locator), 0);
    EXPECT_EQ(locator, "COM3");
    EXPECT_EQ(device->Message(GSourceMsg::kGetLocatorString, nullptr), 0);
    std::string other = "COM1";
    // These messages get 0, the answer for a message not handled. To open a serial device, call
    // Open on it or send kOpenDevice to its source.
    for (int32_t message : {GSourceMsg::kOpenDevice, GSourceMsg::kRead, GSourceMsg::kWrite,
                            GSourceMsg::kBytesAvailable, GCoreMsg::kDebugTrace}) {
        EXPECT_EQ(device->Message(message, &other), 0) << message;
    }
    EXPECT_EQ(m_Lines.m_OpenedNames.size(), 1u);  // kOpenDevice opened nothing
}

TEST_F(GSerialDeviceTest, CloseDeviceClosesOnceAndClearsTheOpenFlag)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    device->Close();  // a direct close releases the port but keeps the flag
    EXPECT_FALSE(m_Line.m_bOpen);
    EXPECT_TRUE(device->IsOpen());
    // The message goes by the flag and not by the port, so it still answers 1 although the port
    // was released above. It lowers the flag, which is why the next one answers 0.
    EXPECT_EQ(device->Message(GSourceMsg::kCloseDevice, nullptr), 1);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(device->Message(GSourceMsg::kCloseDevice, nullptr), 0);
}

TEST_F(GSerialDeviceTest, BaudRateAndBufferSizeMessages)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    int32_t rate = 38400;
    int32_t queue = 6144;
    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBaudRate, &rate), 1);
    EXPECT_EQ(m_Line.m_Settings.m_nBaudRate, 38400u);
    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBufferSize, &queue), 1);
    EXPECT_EQ(m_Line.m_nQueueSize, 6144);

    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBaudRate, nullptr), -1);
    EXPECT_TRUE(DebugSaid("GSourceMsg::kSetSerialBaudRate rcvd. with NULL param"));
    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBufferSize, nullptr), -1);
    EXPECT_TRUE(DebugSaid("GSourceMsg::kSetSerialBufferSize rcvd. with NULL param"));

    // A line that refuses the new state: the failure is reported, not hidden.
    m_Line.m_bFailSetSettings = true;
    m_Line.m_bFailQueueSize = true;
    int32_t slower = 4800;
    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBaudRate, &slower), -1);
    EXPECT_TRUE(DebugSaid("OSSetBaudRate() returned error"));
    EXPECT_EQ(device->Message(GSourceMsg::kSetSerialBufferSize, &queue), -1);
    EXPECT_TRUE(DebugSaid("OSSetBufferSize() returned error"));
    // Writing settings works again, so the -1 below comes from reading them: a rate change first
    // fetches the present settings in order to keep the other fields.
    m_Line.m_bFailSetSettings = false;
    m_Line.m_bFailGetSettings = true;
    EXPECT_EQ(device->SetBaudRate(9600), -1);
}

TEST_F(GSerialDeviceTest, LineFormatCodes)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    // Codes are indexes, not amounts: parity 0, 1, 2 is none, odd, even; data bits 0 to 3 give 5
    // to 8; stop bits 0, 1, 2 give one, one and a half, two. The rows must run in this order, as
    // an unknown code keeps what the row before it set: the -1 in the fourth row keeps the one and
    // a half stop bits of the third.
    const struct {
        int parity, dataBits, stopBits;
        SerialParity wantParity;
        int wantDataBits;
        SerialStopBits wantStopBits;
    } cases[] = {
        {2, 1, 2, SerialParity::Even, 6, SerialStopBits::Two},
        {5, 9, 7, SerialParity::Even, 6, SerialStopBits::Two},  // unknown codes change nothing
        {1, 2, 1, SerialParity::Odd, 7, SerialStopBits::OneAndHalf},
        {0, 0, -1, SerialParity::None, 5, SerialStopBits::OneAndHalf},
        {0, 3, 0, SerialParity::None, 8, SerialStopBits::One},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(device->OSSetLineFormat(c.parity, c.dataBits, c.stopBits), 0);
        EXPECT_EQ(m_Line.m_Settings.m_Parity, c.wantParity);
        EXPECT_EQ(m_Line.m_Settings.m_nDataBits, c.wantDataBits);
        EXPECT_EQ(m_Line.m_Settings.m_StopBits, c.wantStopBits);
    }
    // Changing the format five times has left the rate from the open untouched.
    EXPECT_EQ(m_Line.m_Settings.m_nBaudRate, 9600u);

    m_Line.m_bFailSetSettings = true;
    EXPECT_EQ(device->SetLineFormat(2, 1, 2), -1);
    m_Line.m_bFailGetSettings = true;
    EXPECT_EQ(device->SetLineFormat(0, 3, 0), -1);
}

TEST_F(GSerialDeviceTest, ReadWaitsForTheTimeoutAfterTheLastByte)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    VirtualClock& clock = m_Fakes.m_Clock;
    m_Line.Receive("ABCD");
    char buffer[10] = {};
    int count = 10;
    EXPECT_EQ(device->Read(buffer, &count), 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(buffer, 4), "ABCD");
    // The four bytes are taken at time 0, and then the port is polled every 30 ms. After 66 sleeps
    // 1980 ms have passed, short of the 2000 ms time-out; the 67th brings it to 2010 and ends the
    // read. Running out of time still answers 1, and only the count tells that fewer than 10 bytes
    // came.
    EXPECT_EQ(clock.Now(), 2010u);
    EXPECT_EQ(clock.m_Sleeps, std::vector<uint32_t>(67, 30));

    // A byte that comes late starts the time-out again.
    clock.SetNow(0);
    // Polls fall on multiples of 30, so a byte arriving at 1000 is first seen at 1020. The second
    // byte asked for never comes, and the read waits another 67 polls from there, to 3030.
    m_Line.ReceiveAt(1000, "E");
    count = 2;
    EXPECT_EQ(device->Read(buffer, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(clock.Now(), 1020u + 2010u);  // seen at the poll after it came, at 1020
}

TEST_F(GSerialDeviceTest, AShortTimeoutOnASilentPortEndsAfterTwoPolls)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    device->SetTimeout(50);
    // The second start lies 16 ms before the 32-bit tick count wraps to 0, so the read ends at
    // tick 44. Elapsed time must be taken as an unsigned difference; comparing with a computed end
    // tick would go wrong here. In both cases 30 ms is below the time-out of 50 and 60 is past it.
    for (uint32_t start : {0u, 0xFFFFFFF0u}) {
        m_Fakes.m_Clock.SetNow(start);
        char buffer[4];
        int count = 4;
        EXPECT_EQ(device->Read(buffer, &count), 1);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(static_cast<uint32_t>(m_Fakes.m_Clock.Now() - start), 60u) << start;
    }
}

TEST_F(GSerialDeviceTest, ReadStopsOnceItHasWhatItAskedForAndFailsWithTheLine)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    // With the line's read limit at 2, a request for 5 bytes has to be put together from several
    // reads.
    m_Line.m_nReadLimit = 2;
    m_Line.Receive("0123456789");
    char buffer[6] = {};
    int count = 5;
    EXPECT_EQ(device->Read(buffer, &count), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(buffer, 5), "01234");
    // The full count was there at once, so the read returned without a single sleep.
    EXPECT_EQ(m_Fakes.m_Clock.Now(), 0u);
    EXPECT_EQ(device->BytesAvailable(), 5);

    m_Line.m_bFailRead = true;
    count = 3;
    EXPECT_EQ(device->Read(buffer, &count), -1);
    EXPECT_EQ(count, 0);
    // Five bytes were still waiting before the line failed. A failing line is reported as 0 bytes
    // available, not as an error, so 0 alone does not mean that the line is healthy.
    EXPECT_EQ(device->BytesAvailable(), 0);
}

TEST_F(GSerialDeviceTest, WritesOneByteAtATime)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    const char command[] = "s{7}\r";
    int count = 5;
    EXPECT_EQ(device->Write(command, &count), 0);
    EXPECT_EQ(count, 5);
    // One entry per byte: the five characters must not go out as one block.
    ASSERT_EQ(m_Line.m_Writes.size(), 5u);
    for (const auto& write : m_Line.m_Writes)
        EXPECT_EQ(write.m_Bytes.size(), 1u);
    EXPECT_EQ(m_Line.WrittenBytes(), "s{7}\r");

    m_Line.m_bFailWrite = true;
    count = 3;
    EXPECT_EQ(device->Write("abc", &count), -1);
    EXPECT_EQ(count, 0);
}

// Without a port, a buffer or a count, transfers fail and report no bytes moved, so that no
// caller takes stale bytes as received or unsent ones as sent.
TEST_F(GSerialDeviceTest, TransfersWithoutPortBufferOrCountFail)
{
    std::string name = "COM3";
    GSerialDevice closed(&name);
    char buffer[4];
    int count = 4;
    EXPECT_EQ(closed.OSRead(buffer, &count), -1);
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_EQ(closed.OSWrite("abcd", &count), -1);
    EXPECT_EQ(count, 0);
    // Unlike the other calls on a closed device, this one answers 0 and not -1, so that the result
    // can be used as a count.
    EXPECT_EQ(closed.OSBytesAvailable(), 0);
    EXPECT_EQ(closed.ClearIO(), -1);
    EXPECT_EQ(closed.OSSetBaudRate(9600), -1);
    EXPECT_EQ(closed.OSSetBufferSize(100), -1);
    EXPECT_EQ(closed.OSSetLineFormat(0, 3, 0), -1);

    std::unique_ptr<GSerialDevice> device = OpenDevice();
    count = 4;
    EXPECT_EQ(device->OSRead(nullptr, &count), -1);
    EXPECT_EQ(count, 0);
    count = 4;
    EXPECT_EQ(device->OSWrite(nullptr, &count), -1);
    EXPECT_EQ(count, 0);
    // Without a count there is nowhere to report the bytes moved, so the return value alone
    // carries the failure.
    EXPECT_EQ(device->OSRead(buffer, nullptr), -1);
    EXPECT_EQ(device->OSWrite(buffer, nullptr), -1);
    count = 0;  // nothing asked for is no failure
    // Success is 1 for a read but 0 for a write, so callers cannot test both results in the same
    // way; only -1 means failure for both.
    EXPECT_EQ(device->OSRead(buffer, &count), 1);
    EXPECT_EQ(device->OSWrite(buffer, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(m_Line.m_Writes.empty());
}

TEST_F(GSerialDeviceTest, ClearIODropsTheWaitingInput)
{
    std::unique_ptr<GSerialDevice> device = OpenDevice();
    m_Line.Receive("AB");
    EXPECT_EQ(device->BytesAvailable(), 2);
    EXPECT_EQ(device->Message(GSourceMsg::kClearIO, nullptr), 1);
    EXPECT_EQ(device->BytesAvailable(), 0);
    // A purge that the line refuses must come back through the message as -1.
    m_Line.m_bFailPurge = true;
    EXPECT_EQ(device->Message(GSourceMsg::kClearIO, nullptr), -1);
}
