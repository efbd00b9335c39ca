/*
 * Tests a serial link that carries each bit on modem control lines instead of the port's data
 * line. A simulated calculator sits at the other end of a fake line, and a virtual clock that
 * moves with each reading lets timeouts of thousands of ticks pass without real waiting. Both
 * outputs on is the resting state, which the tests check again after transfers and failures. A
 * device is opened first, waits out a quiet time, and then reads or writes through a count that
 * goes in as the number wanted and comes out as the number moved.
 */
#include "GSource/Sources/GTIBlackLinkDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/PseudoTerminalPair.h"
#include "tests/support/SimulatedCalculator.h"

namespace {

using Fault = SimulatedCalculator::Fault;

class GTIBlackLinkDeviceTest : public ::testing::Test {
protected:
    GTIBlackLinkDeviceTest()
    {
        // The device waits by polling the clock. One tick per reading lets those loops reach their
        // limits, and makes elapsed times exact enough to check within a few ticks.
        m_Fakes.m_Clock.SetStepPerReading(1);
        // The fixture keeps the line, so tests can watch it and inject faults while the device
        // uses it under this name.
        m_Lines.Lend("COM1", &m_Line);
        std::string name = "COM1";
        // The name given here is what OSOpen(nullptr) opens later.
        m_pDevice = std::make_unique<GTIBlackLinkDevice>(&name);
    }

    void Open()
    {
        ASSERT_EQ(m_pDevice->OSOpen(nullptr), 0);
        m_nOpenedAt = Clock().Now();
    }

    // Opens and lets the quiet time after opening pass, so that transfers start at once.
    void OpenAndSettle()
    {
        Open();
        // One tick more than the 2000 that must pass between opening and the first transfer.
        Clock().Advance(2001);
        // Marks the end of the line changes made by opening, so later checks can look at those of
        // the transfer alone.
        m_nLinesBefore = m_Line.m_LineHistory.size();
    }

    VirtualClock& Clock() { return m_Fakes.m_Clock; }

    // Looks for a substring in all output since the test began. A text once written stays found,
    // so each failing case has to look for wording of its own.
    bool DebugSaid(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::any_of(out.begin(), out.end(), [&](const std::string& written) {
            return written.find(text) != std::string::npos;
        });
    }

    // The host's outputs turned off since `from` in the line history, in order.
    std::vector<std::string> LinesTurnedOff(size_t from) const
    {
        std::vector<std::string> lines;
        for (size_t i = from; i < m_Line.m_LineHistory.size(); ++i) {
            if (!m_Line.m_LineHistory[i].m_bOn)
                lines.push_back(m_Line.m_LineHistory[i].m_Line);
        }
        return lines;
    }

    bool BothOutputsOn() const { return m_Line.m_bDTR && m_Line.m_bRTS; }

    // The order matters: the line needs the clock, the calculator needs both, and members are
    // destroyed in reverse, so the device goes before the line it uses.
    PlatformFakes m_Fakes;
    FakeSerialLines m_Lines;
    FakeSerialLine m_Line{&m_Fakes.m_Clock};
    SimulatedCalculator m_Calculator{m_Line, m_Fakes.m_Clock};
    std::unique_ptr<GTIBlackLinkDevice> m_pDevice;
    uint32_t m_nOpenedAt = 0;
    size_t m_nLinesBefore = 0;
};

}  // namespace

TEST_F(GTIBlackLinkDeviceTest, ANewDeviceHoldsNoPort)
{
    EXPECT_EQ(m_pDevice->GetType(), GObjectTypeCode::kTIBlackLinkDevice);
    EXPECT_EQ(m_pDevice->GetHandle(), nullptr);
    EXPECT_FALSE(m_pDevice->IsOpen());
    EXPECT_EQ(m_pDevice->OSBytesAvailable(), 0);
    // A device without a port leaves the caller's string alone, so a caller cannot count on it
    // being cleared.
    std::string locator = "unchanged";
    m_pDevice->Message(GSourceMsg::kGetLocatorString, &locator);
    EXPECT_EQ(locator, "unchanged");
    // Closing a device that is not open calls nothing.
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kCloseDevice, nullptr), 0);
    EXPECT_TRUE(m_Lines.m_OpenedNames.empty());
}

TEST_F(GTIBlackLinkDeviceTest, OpeningSetsTheLineAndRefusesASecondOpen)
{
    Open();
    EXPECT_TRUE(m_pDevice->IsOpen());
    EXPECT_TRUE(m_Line.m_bOpen);
    EXPECT_EQ(m_Line.m_Settings, (Platform::SerialSettings{9600, 8, Platform::SerialParity::None,
                                                           Platform::SerialStopBits::One, true,
                                                           Platform::SerialRTS::On}));
    EXPECT_TRUE(BothOutputsOn());

    // The refusal does not depend on the name: a different port is turned down too, and the first
    // one stays open with its single open counted.
    std::string other = "COM2";
    EXPECT_EQ(m_pDevice->OSOpen(&other), -1);
    EXPECT_TRUE(DebugSaid("OSOpen:  Port already in use -> No need to reopen\n"));
    EXPECT_EQ(m_Line.m_nOpens, 1);
    EXPECT_TRUE(m_Line.m_bOpen);
}

TEST_F(GTIBlackLinkDeviceTest, OpeningFailsWithoutAPortOrItsModemLines)
{
    std::string missing = "COM7";
    EXPECT_EQ(m_pDevice->OSOpen(&missing), -1);
    EXPECT_TRUE(DebugSaid("OpenComPort:  OS failed to open the port when commanded"));
    m_Line.m_bFailSetSettings = true;
    EXPECT_EQ(m_pDevice->OSOpen(nullptr), -1);
    EXPECT_TRUE(DebugSaid("OpenComPort:  Failed to set baud rate correctly"));
    // Cleared before the modem fault is set, so the third attempt gets past the settings and fails
    // at the modem lines. By then the port has been opened, so the failure has to close it again.
    m_Line.m_bFailSetSettings = false;
    m_Line.m_bRefuseModem = true;
    EXPECT_EQ(m_pDevice->OSOpen(nullptr), -1);
    EXPECT_FALSE(m_Line.m_bOpen);
    EXPECT_EQ(m_pDevice->GetHandle(), nullptr);
    EXPECT_FALSE(m_pDevice->IsOpen());
}

// Runs on a path from the system, not on the fixture's lent line. A pseudo terminal passes bytes
// but has no modem control lines, and this link signals its bits with nothing else.
TEST(GTIBlackLinkDevicePty, APseudoTerminalCannotCarryTheLink)
{
    DebugSinkRecorder sinks;
    PseudoTerminalPair pty;
    ASSERT_TRUE(pty.IsOpen());
    std::string path = pty.SlavePath();
    GTIBlackLinkDevice device(&path);
    EXPECT_EQ(device.OSOpen(nullptr), -1);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.GetHandle(), nullptr);
}

TEST_F(GTIBlackLinkDeviceTest, ClosingTurnsTheLinesOffAndKeepsTheOpenFlag)
{
    Open();
    EXPECT_EQ(m_pDevice->OSClose(), 0);
    EXPECT_FALSE(m_Line.m_bOpen);
    EXPECT_FALSE(m_Line.m_bDTR);
    EXPECT_FALSE(m_Line.m_bRTS);
    // After closing, the null handle is what shows that the port is gone; IsOpen still answers
    // true. Closing once more is harmless and answers 0.
    EXPECT_EQ(m_pDevice->GetHandle(), nullptr);
    EXPECT_TRUE(m_pDevice->IsOpen());
    EXPECT_EQ(m_pDevice->OSClose(), 0);
}

TEST_F(GTIBlackLinkDeviceTest, BytesAvailableWhileAnInputIsOff)
{
    OpenAndSettle();
    // The answer is a yes or no, not a count: 0 while both inputs are on, and 1 as soon as at
    // least one is off.
    EXPECT_EQ(m_pDevice->BytesAvailable(), 0);
    m_Calculator.m_Fault = Fault::ZeroLineHeldDown;
    EXPECT_EQ(m_pDevice->BytesAvailable(), 1);
    m_Calculator.m_Fault = Fault::BothLinesDown;
    EXPECT_EQ(m_pDevice->BytesAvailable(), 1);
}

TEST_F(GTIBlackLinkDeviceTest, ReceivesABytesBitsOnTheirLines)
{
    OpenAndSettle();
    m_Calculator.Send({0xA5});
    uint8_t byte = 0;
    EXPECT_TRUE(m_pDevice->ReceiveByte(&byte));
    EXPECT_EQ(byte, 0xA5);
    // A one bit arrives on DSR and a zero bit on CTS. 0xA5 is 10100101 in binary, which gives this
    // row of lines.
    EXPECT_EQ(m_Calculator.m_SentBitLines,
              (std::vector<std::string>{"DSR", "CTS", "DSR", "CTS", "CTS", "DSR", "CTS", "DSR"}));
    EXPECT_TRUE(BothOutputsOn());

    m_Calculator.Send({0xA5, 0x3C});
    uint8_t bytes[2] = {};
    // The count is overwritten with the number of bytes moved, so it must be set again before each
    // transfer.
    int count = 2;
    EXPECT_EQ(m_pDevice->Read(bytes, &count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bytes[0], 0xA5);
    EXPECT_EQ(bytes[1], 0x3C);
}

TEST_F(GTIBlackLinkDeviceTest, WritesABytesBitsByTurningItsLinesOff)
{
    OpenAndSettle();
    int count = 1;
    const uint8_t byte = 0xA5;
    EXPECT_EQ(m_pDevice->Write(&byte, &count), 0);
    EXPECT_EQ(count, 1);
    // Sending mirrors receiving: the host turns DTR off for a one bit and RTS off for a zero bit.
    // Only changes after the settled opening are listed.
    EXPECT_EQ(LinesTurnedOff(m_nLinesBefore),
              (std::vector<std::string>{"DTR", "RTS", "DTR", "RTS", "RTS", "DTR", "RTS", "DTR"}));
    EXPECT_EQ(m_Calculator.m_Received, std::vector<uint8_t>{0xA5});
    EXPECT_TRUE(BothOutputsOn());

    const uint8_t more[] = {0x00, 0xFF, 0x3C};
    count = 3;
    EXPECT_EQ(m_pDevice->Write(more, &count), 0);
    EXPECT_EQ(m_Calculator.m_Received, (std::vector<uint8_t>{0xA5, 0x00, 0xFF, 0x3C}));
    EXPECT_EQ(Clock().m_PriorityChanges.size(), 4u);  // raised and restored per write
    EXPECT_FALSE(Clock().m_bPriorityRaised);
}

TEST_F(GTIBlackLinkDeviceTest, TransfersWaitForTheQuietTimeAfterTheOtherDirection)
{
    Open();
    const uint8_t byte = 0x01;
    int count = 1;
    EXPECT_EQ(m_pDevice->Write(&byte, &count), 0);
    // A reference, so it grows with the later transfers; the index taken before the second write
    // separates that write's changes from the read's.
    const auto& history = m_Line.m_LineHistory;
    auto firstTurnedOff = [&](size_t from) {
        for (size_t i = from; i < history.size(); ++i) {
            if (!history[i].m_bOn)
                return history[i].m_nTick;
        }
        // Zero stands for no line turned off, which makes the greater-than checks below fail.
        return uint32_t{0};
    };
    // The write is called straight after opening, so the device itself has to sit out the 2000
    // ticks before it touches a line.
    EXPECT_GT(firstTurnedOff(0), m_nOpenedAt + 2000);

    m_Calculator.Send({0x42});
    uint8_t received = 0;
    count = 1;
    EXPECT_EQ(m_pDevice->Read(&received, &count), 0);
    EXPECT_EQ(received, 0x42);
    // The read ended at its last clock reading, one step before the clock now shows.
    const uint32_t readEnd = Clock().Now() - 1;
    const size_t linesBefore = history.size();
    count = 1;
    EXPECT_EQ(m_pDevice->Write(&byte, &count), 0);
    // Changing from reading to writing costs a much shorter pause than opening does: more than 10
    // ticks after the read's end, but fewer than 20.
    EXPECT_GT(firstTurnedOff(linesBefore), readEnd + 10);
    EXPECT_LT(firstTurnedOff(linesBefore), readEnd + 20);
}

TEST_F(GTIBlackLinkDeviceTest, ASilentCalculatorEndsTheReadAtTheTimeoutWithoutAnyLineChange)
{
    OpenAndSettle();
    m_pDevice->SetTimeout(500);
    m_Calculator.m_Fault = Fault::Silent;
    const uint32_t start = Clock().Now();
    uint8_t bytes[4];
    int count = 4;
    // Silence is not an error. The read answers 0 with a count of 0, and callers must look at the
    // count to tell that nothing came.
    EXPECT_EQ(m_pDevice->Read(bytes, &count), 0);
    EXPECT_EQ(count, 0);
    const uint32_t elapsed = Clock().Now() - start;
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 520u);
    EXPECT_EQ(m_Line.m_LineHistory.size(), m_nLinesBefore);
    // One change raises the priority and one restores it, even though no byte arrived.
    EXPECT_EQ(Clock().m_PriorityChanges.size(), 2u);
}

TEST_F(GTIBlackLinkDeviceTest, ReceiveBitFailuresLeaveBothOutputsOn)
{
    OpenAndSettle();
    // The limit is the least time the failure may take, with 10 ticks of slack above it. Both
    // lines down is recognised at once, while the other two faults are given up only after 2250
    // ticks.
    const struct {
        Fault fault;
        const char* text;
        uint32_t limit;
    } cases[] = {
        {Fault::BothLinesDown, "ReceiveBit:  Received 0x00 when expecting 0x10 or 0x20 from CALC\n",
         0},
        {Fault::Silent, "ReceiveBit:  Timeout waiting for Data From CALC\n", 2250},
        {Fault::ZeroLineHeldDown, "ReceiveBit:  Timeout when expecting 0x10 from CALC\n", 2250},
    };
    for (const auto& c : cases) {
        m_Calculator.m_Fault = c.fault;
        const uint32_t start = Clock().Now();
        uint8_t bit = 7;
        EXPECT_FALSE(m_pDevice->ReceiveBit(&bit));
        EXPECT_TRUE(DebugSaid(c.text)) << c.text;
        EXPECT_TRUE(BothOutputsOn());
        const uint32_t elapsed = Clock().Now() - start;
        EXPECT_GE(elapsed, c.limit) << c.text;
        EXPECT_LT(elapsed, c.limit + 10) << c.text;
    }
}

TEST_F(GTIBlackLinkDeviceTest, AnUnacknowledgedBitFailsTheWrite)
{
    OpenAndSettle();
    m_Calculator.m_Fault = Fault::NoAcknowledgement;
    const uint32_t start = Clock().Now();
    // Nobody acknowledges the bit, so the device gives up after 2500 ticks. The text names the
    // bit's value: Timeout1 for a one, Timeout2 for a zero.
    EXPECT_FALSE(m_pDevice->WriteBit(true));
    const uint32_t elapsed = Clock().Now() - start;
    EXPECT_GT(elapsed, 2500u);
    EXPECT_LT(elapsed, 2510u);
    EXPECT_TRUE(DebugSaid("WriteBit:  Timeout1 when sending to CALC\n"));
    EXPECT_TRUE(BothOutputsOn());
    EXPECT_FALSE(m_pDevice->WriteBit(false));
    EXPECT_TRUE(DebugSaid("WriteBit:  Timeout2 when sending to CALC\n"));

    const uint8_t bytes[] = {0x01, 0x02};
    int count = 2;
    EXPECT_EQ(m_pDevice->Write(bytes, &count), -1);
    // The count holds completed bytes only. The first byte fails partway, so it is 0, and the
    // error path must still turn the outputs on and restore the priority.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(DebugSaid("WriteByte:  Failure in WriteByte at bit 01\n"));
    EXPECT_TRUE(DebugSaid("OSWrite:  Failure on WriteByte Command"));
    EXPECT_TRUE(BothOutputsOn());
    EXPECT_FALSE(Clock().m_bPriorityRaised);

    // Now an input is already off before the bit begins, which ends in a third text, apart from
    // the two for a missing acknowledgement.
    m_Calculator.m_Fault = Fault::ZeroLineHeldDown;
    EXPECT_FALSE(m_pDevice->WriteBit(true));
    EXPECT_TRUE(DebugSaid("WriteBit:  Timeout0 at w/0x30\n"));
}

// A pulled adapter: the status can no longer be read, and the transfer ends within one bit.
TEST_F(GTIBlackLinkDeviceTest, ALostLineEndsTheTransferAtOnce)
{
    OpenAndSettle();
    m_Calculator.Send({0xFF, 0xFF});
    // The clock itself triggers the fault as the read moves it on, so the line is lost in the
    // middle of the transfer and not before it.
    Clock().At(Clock().Now() + 40, [this] { m_Line.m_bRefuseModem = true; });
    const uint32_t start = Clock().Now();
    uint8_t bytes[2];
    int count = 2;
    EXPECT_EQ(m_pDevice->Read(bytes, &count), -1);
    EXPECT_LT(count, 2);
    // Far below the 2250 ticks allowed for a silent calculator, so a status that cannot be read
    // must not be retried until the timeout. The answer is -1 here, unlike the 0 for silence.
    EXPECT_LT(Clock().Now() - start, 60u);
    EXPECT_TRUE(DebugSaid("OSRead:  Detected ReadByte error\n"));
    EXPECT_FALSE(Clock().m_bPriorityRaised);
}

// Without a port, a buffer or a count, transfers fail at once and report no bytes moved.
TEST_F(GTIBlackLinkDeviceTest, TransfersWithoutPortBufferOrCountFail)
{
    uint8_t bytes[2] = {1, 2};
    int count = 2;
    EXPECT_EQ(m_pDevice->OSRead(bytes, &count), -1);
    EXPECT_EQ(count, 0);
    count = 2;
    EXPECT_EQ(m_pDevice->OSWrite(bytes, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Clock().Now(), 0u);  // no quiet time waited for

    Open();
    const uint32_t opened = Clock().Now();
    count = 2;
    EXPECT_EQ(m_pDevice->OSRead(nullptr, &count), -1);
    EXPECT_EQ(count, 0);
    count = 2;
    EXPECT_EQ(m_pDevice->OSWrite(nullptr, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_pDevice->OSWrite(bytes, nullptr), -1);
    EXPECT_EQ(m_pDevice->OSRead(bytes, nullptr), -1);
    // The arguments are checked before the quiet time is waited out, so the clock has not moved
    // although the port has only just been opened.
    EXPECT_EQ(Clock().Now(), opened);
    // Asking for no bytes is valid and answers 0, in contrast to a missing buffer or count.
    count = 0;
    EXPECT_EQ(m_pDevice->OSWrite(bytes, &count), 0);
    EXPECT_EQ(m_pDevice->OSRead(bytes, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(GTIBlackLinkDeviceTest, ClearIOTurnsBothOutputsOn)
{
    Open();
    // The outputs are switched on the fake line directly, behind the device's back, so ClearIO has
    // to set both itself.
    m_Line.SetDTR(false);
    m_Line.SetRTS(false);
    EXPECT_EQ(m_pDevice->ClearIO(), 0);
    EXPECT_TRUE(BothOutputsOn());
}
