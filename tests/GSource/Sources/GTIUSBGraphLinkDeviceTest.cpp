/*
 * Runs the USB link device against a fake cable that is lent under a path, so that opening the
 * path reaches the fake. Most tests open the device first and then compare return values, the
 * count passed back and what the cable recorded. Counts go both ways: the caller puts in the bytes
 * wanted and gets back the bytes moved. A finished read returns 1 and a finished write 0, with -1
 * for failure. Waiting runs on the fake clock.
 */
#include "GSource/Sources/GTIUSBGraphLinkDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "tests/support/FakeUsbLinkCables.h"
#include "tests/support/PlatformFakes.h"

namespace {

const std::string kFirstCable = "\\\\.\\Silver0";

class GTIUSBGraphLinkDeviceTest : public ::testing::Test {
protected:
    // The path string ends with this constructor, so the later calls to Open with null depend on
    // the device having kept its own copy.
    GTIUSBGraphLinkDeviceTest()
    {
        m_Cables.Lend(kFirstCable, &m_Cable);
        std::string path = kFirstCable;
        m_pDevice = std::make_unique<GTIUSBGraphLinkDevice>(&path);
    }

    bool DebugSaid(const std::string& text) const
    {
        const auto& out = m_Fakes.m_DebugOutput;
        return std::any_of(out.begin(), out.end(), [&](const std::string& written) {
            return written.find(text) != std::string::npos;
        });
    }

    // The cable points at the clock in m_Fakes, so that comes first. The device stands last and is
    // destroyed first, while the cable it may still hold exists.
    PlatformFakes m_Fakes;
    FakeUsbLinkCables m_Cables;
    FakeUsbLinkCable m_Cable{&m_Fakes.m_Clock};
    std::unique_ptr<GTIUSBGraphLinkDevice> m_pDevice;
};

}  // namespace

TEST_F(GTIUSBGraphLinkDeviceTest, ANewDeviceHoldsNoCableAndTouchesNoneUntilOpened)
{
    EXPECT_EQ(m_pDevice->GetType(), GObjectTypeCode::kTIUSBGraphLinkDevice);
    EXPECT_EQ(m_pDevice->GetHandle(), GDeviceIO::InvalidHandle());
    EXPECT_EQ(m_pDevice->Message(GSourceMsg::kCloseDevice, nullptr), 0);
    EXPECT_EQ(m_pDevice->OSBytesAvailable(), 0);
    EXPECT_EQ(m_pDevice->ClearIO(), 0);
    EXPECT_EQ(m_Cable.m_nCalls, 0);
    EXPECT_TRUE(m_Cables.m_OpenedPaths.empty());
    EXPECT_TRUE(m_Fakes.m_DebugOutput.empty());

    // Closing through the message is silent without a handle. Calling OSClose directly also
    // succeeds but leaves a debug line.
    EXPECT_EQ(m_pDevice->OSClose(), 1);
    EXPECT_EQ(m_Fakes.m_DebugOutput, std::vector<std::string>{" - handle not closed!\n"});
}

TEST_F(GTIUSBGraphLinkDeviceTest, OpensTheCableOfThePath)
{
    // Null means the path given at construction.
    EXPECT_EQ(m_pDevice->Open(nullptr), 1);
    EXPECT_TRUE(m_pDevice->IsOpen());
    EXPECT_TRUE(m_Cable.m_bOpen);
    EXPECT_EQ(m_pDevice->OSOpen(nullptr), 1);  // reopening releases the cable first
    EXPECT_EQ(m_Cable.m_nOpens, 2);

    EXPECT_EQ(m_pDevice->OSClose(), 1);
    EXPECT_FALSE(m_Cable.m_bOpen);
    // OSClose gives up the handle but leaves the device marked open, so IsOpen alone does not say
    // that a cable is held.
    EXPECT_TRUE(m_pDevice->IsOpen());
    EXPECT_EQ(m_pDevice->GetHandle(), GDeviceIO::InvalidHandle());
}

TEST_F(GTIUSBGraphLinkDeviceTest, OpeningFailsWithoutAPathOrACable)
{
    GTIUSBGraphLinkDevice unnamed(nullptr);
    EXPECT_EQ(unnamed.OSOpen(nullptr), -1);
    EXPECT_FALSE(unnamed.IsOpen());
    // Only the missing path raises an assertion. A path that leads to no cable, as below, is
    // reported in the debug output.
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);

    std::string second = "\\\\.\\Silver1";
    EXPECT_EQ(unnamed.OSOpen(&second), -1);
    // The same code in both notations: 19 = 1 * 16 + 3, hence 13 in hex.
    EXPECT_TRUE(DebugSaid("Error from CreateFile: 19, which is 13 in hex\n"));
    EXPECT_FALSE(unnamed.IsOpen());
}

TEST_F(GTIUSBGraphLinkDeviceTest, AReadThatComesBackShortFails)
{
    ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    m_Cable.Receive("abcd");
    char buffer[6] = {};
    int count = 6;
    EXPECT_EQ(m_pDevice->Read(buffer, &count), -1);
    // A failed read still hands over what arrived, and the count says how many buffer bytes are
    // valid.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // The two missing bytes are waited for until the fake clock stands at 2010.
    EXPECT_EQ(m_Fakes.m_Clock.Now(), 2010u);

    // Back to 0, so that the bytes due at 500 arrive during the wait and the read can finish.
    m_Fakes.m_Clock.SetNow(0);
    m_Cable.m_nReadLimit = 2;
    m_Cable.Receive("ef");
    m_Cable.ReceiveAt(500, "ghij");
    count = 6;
    EXPECT_EQ(m_pDevice->Read(buffer, &count), 1);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(buffer, 6), "efghij");

    m_Cable.m_bFailRead = true;
    count = 1;
    EXPECT_EQ(m_pDevice->Read(buffer, &count), -1);
    EXPECT_EQ(count, 0);
}

TEST_F(GTIUSBGraphLinkDeviceTest, WritesGoInPiecesOfAtMost4000Bytes)
{
    ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    std::string data(9000, 'x');
    // A different last byte shows up a tail that is missing or taken from the wrong place.
    data[8999] = 'z';
    int count = 9000;
    EXPECT_EQ(m_pDevice->Write(data.data(), &count), 0);
    EXPECT_EQ(count, 9000);
    EXPECT_EQ(m_Cable.m_WriteSizes, (std::vector<int>{4000, 4000, 1000}));
    EXPECT_EQ(m_Cable.WrittenBytes(), data);

    // A cable that takes part of a piece: the next piece starts where it stopped.
    m_Cable.m_WriteSizes.clear();
    m_Cable.m_Writes.clear();
    m_Cable.m_nWriteLimit = 3000;
    count = 9000;
    EXPECT_EQ(m_pDevice->Write(data.data(), &count), 0);
    // These are the sizes offered, not taken. Of the first 4000 the cable takes 3000, so 6000
    // remain and 4000 are offered again; after another 3000 the last 3000 go out.
    EXPECT_EQ(m_Cable.m_WriteSizes, (std::vector<int>{4000, 4000, 3000}));
    EXPECT_EQ(m_Cable.WrittenBytes(), data);
}

// A piece of which the cable takes nothing fails the write instead of being offered forever.
TEST_F(GTIUSBGraphLinkDeviceTest, AWriteFailsWhenTheCableTakesNothingOrFails)
{
    ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    m_Cable.m_nWriteLimit = -1;
    int count = 10;
    EXPECT_EQ(m_pDevice->Write("0123456789", &count), -1);
    EXPECT_EQ(count, 0);

    // Leaves the limit of -1 behind, so that this failure comes from the cable's error alone.
    m_Cable.m_nWriteLimit = 0;
    m_Cable.m_bFailWrite = true;
    count = 10;
    EXPECT_EQ(m_pDevice->Write("0123456789", &count), -1);
    EXPECT_EQ(count, 0);
}

TEST_F(GTIUSBGraphLinkDeviceTest, BytesWaitingAndReset)
{
    ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    m_Cable.Receive("xyz");
    EXPECT_EQ(m_pDevice->BytesAvailable(), 3);
    EXPECT_EQ(m_pDevice->ClearIO(), 0);
    EXPECT_EQ(m_Cable.m_nResets, 1);
    EXPECT_EQ(m_pDevice->BytesAvailable(), 0);
    // A failed query reports 0, the same as an empty cable, so callers cannot tell the two apart.
    m_Cable.m_bFailBytesWaiting = true;
    EXPECT_EQ(m_pDevice->BytesAvailable(), 0);
}

// Without a cable, a buffer or a count, transfers fail and report no bytes moved.
TEST_F(GTIUSBGraphLinkDeviceTest, TransfersWithoutCableBufferOrCountFail)
{
    char buffer[4];
    int count = 4;
    EXPECT_EQ(m_pDevice->OSRead(buffer, &count), -1);
    EXPECT_EQ(count, 0);
    // The failed call has set the count to 0, and leaving it there would turn the next call into
    // an empty transfer that succeeds.
    count = 4;
    EXPECT_EQ(m_pDevice->OSWrite("abcd", &count), -1);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(m_pDevice->Open(nullptr), 1);
    count = 4;
    EXPECT_EQ(m_pDevice->OSRead(nullptr, &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_pDevice->OSWrite(buffer, nullptr), -1);
    // Moving zero bytes succeeds, each direction with its own success code, and does not reach the
    // cable.
    count = 0;
    EXPECT_EQ(m_pDevice->OSRead(buffer, &count), 1);
    EXPECT_EQ(m_pDevice->OSWrite(buffer, &count), 0);
    EXPECT_EQ(m_Cable.m_nCalls, 0);
}
