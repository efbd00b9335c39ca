/*
 * Drives a serial source against a scripted line and a fake clock, so that the exact bytes, the
 * ticks at which they go out and the sleeps between them can be checked without hardware. The
 * fixture lends the line under a port name and puts the source under the source server; InitDevice
 * then opens that port and sets up the device that later messages write to and read from. Tests of
 * the traffic therefore call OpenSource first. Failures are forced by flags on the line and seen
 * as return values and debug text.
 */
#include "GSource/Sources/GXandelSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GSerialDevice.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"

namespace {

class GXandelSourceTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Only COM5 is lent, so opening any other name fails; the COM9 test rests on this.
        m_Lines.Lend("COM5", &m_Line);
        m_pSource = new GXandelSource(GObjectTypeCode::kXandelSource, Brain()->GetSourceServer());
        // The fixture never deletes the source itself; the last test removes it through the server
        // by its ID.
        Brain()->GetSourceServer()->AddChild(m_pSource);
    }

    void OpenSource()
    {
        std::string port = "COM5";
        ASSERT_EQ(m_pSource->InitDevice(&port), 0);
        // Drops whatever setup wrote, so that the byte and tick checks count from the test's own
        // first message.
        m_Line.m_Writes.clear();
    }

    // The ticks at which each byte was written.
    std::vector<uint32_t> WriteTicks() const
    {
        std::vector<uint32_t> ticks;
        // A write's tick is repeated for each of its bytes, so an index here is also an index into
        // the written bytes: "\r" at 0 and "s{7}\r" at 75 give 0, 75, 75, 75, 75, 75.
        for (const auto& write : m_Line.m_Writes)
            ticks.insert(ticks.end(), write.m_Bytes.size(), write.m_nTick);
        return ticks;
    }

    bool DebugContains(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::any_of(out.begin(), out.end(), [&](const std::string& written) {
            return written.find(text) != std::string::npos;
        });
    }

    FakeSerialLines m_Lines;
    // Shares the inherited fake clock, so write ticks and recorded sleeps are on one time scale.
    FakeSerialLine m_Line{&m_Fakes.m_Clock};
    GXandelSource* m_pSource = nullptr;
};

}  // namespace

TEST_F(GXandelSourceTest, InitDeviceSetsThePortUpForTheInterface)
{
    // Bytes already waiting before the port is opened; the empty input checked below shows that
    // setup discards them.
    m_Line.Receive("stale");
    std::string port = "COM5";
    EXPECT_EQ(m_pSource->InitDevice(&port), 0);

    auto* device = dynamic_cast<GSerialDevice*>(m_pSource->GetDeviceIO());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsOpen());
    EXPECT_EQ(device->GetType(), GObjectTypeCode::kSerialDevice);
    EXPECT_EQ(device->GetTimeout(), 50u);
    EXPECT_EQ(m_Line.m_Settings.m_nBaudRate, 38400u);
    EXPECT_EQ(m_Line.m_Settings.m_nDataBits, 8);
    EXPECT_EQ(m_Line.m_Settings.m_Parity, Platform::SerialParity::None);
    EXPECT_EQ(m_Line.m_Settings.m_StopBits, Platform::SerialStopBits::One);
    EXPECT_EQ(m_Line.m_nQueueSize, 12000);
    EXPECT_TRUE(m_Line.m_Input.empty());
    EXPECT_EQ(m_pSource->GetLocatorString(), "COM5");
}

TEST_F(GXandelSourceTest, AFailedSettingFailsInitDeviceButTheLaterOnesAreStillMade)
{
    // With both failures forced at once, finding both messages shows that the first did not end
    // the setup.
    m_Line.m_bFailQueueSize = true;
    m_Line.m_bFailPurge = true;
    std::string port = "COM5";
    EXPECT_EQ(m_pSource->InitDevice(&port), -1);
    // The text stops before the line number, so edits to the source file don't break the match.
    EXPECT_TRUE(DebugContains(
        "Error setting serial buffer size - GSource/Sources/GXandelSource.cpp line "));
    EXPECT_TRUE(
        DebugContains("Error clearing serial input - GSource/Sources/GXandelSource.cpp line "));
    EXPECT_EQ(m_pSource->GetDeviceIO()->GetTimeout(), 50u);
    EXPECT_TRUE(m_pSource->GetDeviceIO()->IsOpen());
}

TEST_F(GXandelSourceTest, APortThatCannotBeOpenedLeavesAnUnopenedDevice)
{
    std::string port = "COM9";
    EXPECT_EQ(m_pSource->InitDevice(&port), -1);
    ASSERT_NE(m_pSource->GetDeviceIO(), nullptr);
    EXPECT_FALSE(m_pSource->GetDeviceIO()->IsOpen());
    EXPECT_TRUE(
        DebugContains("Error returned from pSerialDevice->Open(), in GXandelSource::InitDevice()"));
    EXPECT_EQ(m_pSource->GetLocatorString(), "COM9");
}

TEST_F(GXandelSourceTest, TheStatusIsAskedAfterAWakeAndReadAfterAPause)
{
    OpenSource();
    m_Line.m_OnWrite = [&](const std::string& bytes) {
        // The wake is a lone "\r" too, so the whole output is compared as well: the reply is
        // scheduled only once the command's closing "\r" is out.
        if (bytes == "\r" && m_Line.WrittenBytes() == "\rs{7}\r")
            m_Line.ReceiveAt(m_Fakes.m_Clock.Now() + 100, "CBL2 v1.2\r");
    };
    const uint32_t start = m_Fakes.m_Clock.Now();
    // Old content shows that the reply replaces the string instead of being appended to it.
    std::string reply = "old";

    EXPECT_EQ(m_pSource->Message(GSourceMsg::kXandel_GetStatusString, &reply), 1);

    EXPECT_EQ(reply, "CBL2 v1.2\r");
    EXPECT_EQ(m_Line.WrittenBytes(), "\rs{7}\r");
    const std::vector<uint32_t> ticks = WriteTicks();
    EXPECT_EQ(ticks[0], start);
    // Index 1 is the command's "s", the first byte after the wake.
    EXPECT_EQ(ticks[1], start + 75);
    EXPECT_GE(m_Fakes.m_Clock.m_Sleeps.size(), 2u);
    EXPECT_EQ(m_Fakes.m_Clock.m_Sleeps[0], 75u);
    // The reply falls due 100 ticks after the last byte, just as this pause ends.
    EXPECT_EQ(m_Fakes.m_Clock.m_Sleeps[1], 100u);
}

TEST_F(GXandelSourceTest, WakeAndPowerOnWritesTheWakeThenThePowerCommand)
{
    OpenSource();
    const uint32_t start = m_Fakes.m_Clock.Now();
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kXandel_WakeAndPowerOn, nullptr), 1);
    EXPECT_EQ(m_Line.WrittenBytes(), "\rs{102,-1}\r");
    EXPECT_EQ(WriteTicks()[1], start + 75);

    // The flag stays set, so the plain string write below fails too; the debug text shows that the
    // power-on stopped at its wake.
    m_Line.m_bFailWrite = true;
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kXandel_WakeAndPowerOn, nullptr), 0);
    std::string command = "s{7}\r";
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kWriteStringToDevice, &command), 0);
    EXPECT_TRUE(
        DebugContains("Error returned from m_pDeviceIO->Write(), in GXandelSource::Wake()"));
}

TEST_F(GXandelSourceTest, AReplyIsOneBurstOfAtMost2095BytesUpToAZeroByte)
{
    OpenSource();
    std::string burst(3000, 'x');
    // Marks the start of the burst, so the check proves that the first 2095 bytes are kept: the
    // "A" and 2094 of the "x".
    burst[0] = 'A';
    m_Line.Receive(burst);
    std::string reply;
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kReadIntoString, &reply), 1);
    EXPECT_EQ(reply, "A" + std::string(2094, 'x'));

    m_Line.m_Input.clear();
    // The explicit length of 7 carries the zero byte and "rest" into the string; built from the
    // literal alone, it would end at "ok".
    m_Line.Receive(std::string("ok\0rest", 7));
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kReadIntoString, &reply), 1);
    EXPECT_EQ(reply, "ok");

    m_Line.m_bFailRead = true;
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kReadIntoString, &reply), 0);
    // A failed read leaves the caller's string as the previous read set it.
    EXPECT_EQ(reply, "ok");
    EXPECT_TRUE(DebugContains("Read Failed\n"));
}

TEST_F(GXandelSourceTest, WithoutADeviceNothingIsWrittenOrRead)
{
    std::string text = "s{7}\r";
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kWriteStringToDevice, &text), 0);
    EXPECT_TRUE(DebugContains("GSource/Sources/GXandelSource.cpp line "));
    EXPECT_TRUE(DebugContains("\t- pSerialDevice was NULL\n"));
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kReadIntoString, &text), 0);
    EXPECT_TRUE(DebugContains("\t- device or string was NULL\n"));
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kXandel_WakeAndPowerOn, nullptr), 0);
    EXPECT_TRUE(DebugContains("Error in GXandelSource::Message"));
    EXPECT_EQ(text, "s{7}\r");
    EXPECT_EQ(m_pSource->GetLocatorString(), "");

    // Now a device exists, so the null string alone must make both messages return 0.
    OpenSource();
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kWriteStringToDevice, nullptr), 0);
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kReadIntoString, nullptr), 0);
}

TEST_F(GXandelSourceTest, TheDeviceStaysOpenForTheSourcesLife)
{
    OpenSource();
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kCloseDevice, nullptr), 0);
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kOpenDevice, nullptr), 0);
    EXPECT_EQ(m_pSource->Message(GSourceMsg::kXandel_Reset, nullptr), 0);
    EXPECT_TRUE(m_pSource->GetDeviceIO()->IsOpen());
    EXPECT_TRUE(m_Line.m_bOpen);
    EXPECT_FALSE(m_pSource->GenerateData(nullptr));
    EXPECT_FALSE(m_pSource->UserConfigure(nullptr));
    EXPECT_FALSE(m_pSource->UserGenerateData(nullptr));
    EXPECT_EQ(m_pSource->GetClassName(), "GXandelSource");

    // Deleting the child destroys the source and thereby closes the line; m_pSource dangles from
    // here on, so only the line is checked.
    Brain()->GetSourceServer()->DeleteChild(m_pSource->GetID());
    EXPECT_FALSE(m_Line.m_bOpen);
}
