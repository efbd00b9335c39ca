/*
 * Follows open, close and transfer calls from a source, through the base device class, down to the
 * overridable OS operations. A source passes an open message to the device it holds and turns to
 * InitDevice when it holds none. The recording device logs its OS calls and gives fixed answers,
 * so a 7 or a 5 coming back at the top shows which operation supplied it. Closing depends on the
 * open flag, which the recording device does not set when it is opened. The last test takes the
 * same road with a serial device on a fake line.
 */
#include "GSource/Sources/GDeviceIO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIOSource.h"
#include "GSource/Sources/GSerialDevice.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"

namespace {

// A device kind that records which of its operating-system operations ran.
class RecordingDevice : public GDeviceIO {
public:
    using GDeviceIO::GDeviceIO;
    // The answer depends on the params, 7 for a pointer and 0 for null, so a caller can tell from
    // the result whether its pointer came through.
    int OSOpen(void* params) override { return Note("open", params == nullptr ? 0 : 7); }
    int OSClose() override { return Note("close", 5); }
    int OSBytesAvailable() override { return Note("available", 3); }
    int OSRead(void*, int*) override { return Note("read", 1); }
    int OSWrite(const void*, int*) override { return Note("write", 0); }
    int OSClearIO() override { return Note("clear", 1); }
    // OSOpen above leaves m_bOpen alone, so a test has to raise the flag here before kCloseDevice
    // will reach OSClose.
    void MarkOpen() { m_bOpen = true; }

    std::vector<std::string> m_Calls;

private:
    int Note(const char* call, int answer)
    {
        m_Calls.push_back(call);
        return answer;
    }
};

// A source whose InitDevice records its params and makes a recording device.
class RecordingSource : public GDeviceIOSource {
public:
    using GDeviceIOSource::GDeviceIOSource;
    // The source owns the device set on it. A test that deletes the device itself must set another
    // before the source is destroyed, or this would delete it twice.
    ~RecordingSource() override { delete m_pDeviceIO; }
    // Notes the params and answers 42 without setting a device, so a later kCloseDevice on the
    // source still finds nothing to close.
    int InitDevice(void* params) override
    {
        m_InitParams.push_back(params);
        return 42;
    }
    std::vector<void*> m_InitParams;
};

class GDeviceIOSourceTest : public CoreFixture {
protected:
    RecordingSource* AddSource()
    {
        auto* source =
            new RecordingSource(GObjectTypeCode::kDataSource, Brain()->GetSourceServer());
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }
};

}  // namespace

TEST(GDeviceIO, TheBaseOperationsDoNothing)
{
    GDeviceIO device;
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.GetTimeout(), 2000u);
    EXPECT_EQ(device.GetHandle(), nullptr);
    EXPECT_FALSE(device.HoldsHandle());
    EXPECT_TRUE(device.OSInitialize());
    int count = 3;
    char buffer[3];
    EXPECT_EQ(device.Open(nullptr), 0);
    EXPECT_EQ(device.Close(), 0);
    EXPECT_EQ(device.BytesAvailable(), 0);
    EXPECT_EQ(device.Read(buffer, &count), 0);
    EXPECT_EQ(device.Write(buffer, &count), 0);
    // ClearIO is the odd one out: the base answers -1 here, while the other operations above
    // answer 0.
    EXPECT_EQ(device.ClearIO(), -1);
    EXPECT_FALSE(device.IsOpen());
    device.SetTimeout(500);
    EXPECT_EQ(device.GetTimeout(), 500u);
    // A new device holds a null handle and this one is the invalid value; HoldsHandle() must be
    // false for both.
    device.SetHandle(GDeviceIO::InvalidHandle());
    EXPECT_FALSE(device.HoldsHandle());
}

TEST(GDeviceIO, PublicOperationsForwardOneToOne)
{
    RecordingDevice device;
    int count = 1;
    char byte = 0;
    EXPECT_EQ(device.Open(&byte), 7);
    EXPECT_EQ(device.BytesAvailable(), 3);
    EXPECT_EQ(device.Read(&byte, &count), 1);
    EXPECT_EQ(device.Write(&byte, &count), 0);
    EXPECT_EQ(device.ClearIO(), 1);
    EXPECT_EQ(device.Close(), 5);
    EXPECT_EQ(device.m_Calls,
              (std::vector<std::string>{"open", "available", "read", "write", "clear", "close"}));
}

TEST(GDeviceIO, CloseDeviceClosesOnlyAnOpenDevice)
{
    RecordingDevice device;
    // The flag is down, so the message answers 0 and OSClose does not run, as the empty call list
    // shows.
    EXPECT_EQ(device.Message(GSourceMsg::kCloseDevice, nullptr), 0);
    EXPECT_TRUE(device.m_Calls.empty());
    EXPECT_EQ(device.Message(GSourceMsg::kOpenDevice, nullptr), 0);
    device.MarkOpen();
    EXPECT_EQ(device.Message(GSourceMsg::kCloseDevice, nullptr), 5);
    EXPECT_EQ(device.m_Calls, (std::vector<std::string>{"open", "close"}));
}

TEST_F(GDeviceIOSourceTest, OpenDeviceWithoutADeviceAsksInitDevice)
{
    RecordingSource* source = AddSource();
    std::string port = "COM2";
    EXPECT_EQ(source->Message(GSourceMsg::kOpenDevice, &port), 42);
    EXPECT_EQ(source->m_InitParams, std::vector<void*>{&port});
    // With no device set there is nothing to close, and the answer is 0 rather than an error.
    EXPECT_EQ(source->Message(GSourceMsg::kCloseDevice, nullptr), 0);

    auto* device = new RecordingDevice(GObjectTypeCode::kSerialDevice, source);
    source->SetDeviceIO(device);
    EXPECT_EQ(source->GetDeviceIO(), device);
    // Now that a device is held, the open goes to it: 7 means OSOpen received the port pointer.
    // InitDevice is left out, so its list still has one entry at the end.
    EXPECT_EQ(source->Message(GSourceMsg::kOpenDevice, &port), 7);
    EXPECT_EQ(source->Message(GSourceMsg::kCloseDevice, nullptr), 0);  // not open
    device->MarkOpen();
    EXPECT_EQ(source->Message(GSourceMsg::kCloseDevice, nullptr), 5);
    EXPECT_EQ(source->m_InitParams.size(), 1u);
    EXPECT_EQ(device->m_Calls, (std::vector<std::string>{"open", "close"}));
}

TEST_F(GDeviceIOSourceTest, TheLocatorIsTheDevicesPortName)
{
    RecordingSource* source = AddSource();
    EXPECT_EQ(source->GetLocatorString(), "");

    std::string port = "COM2";
    source->SetDeviceIO(new GSerialDevice(GObjectTypeCode::kSerialDevice, source, &port));
    EXPECT_EQ(source->GetLocatorString(), "COM2");
    GDataSourceInfo info;
    EXPECT_EQ(source->Message(GSourceMsg::kGetDataSourceInfo, &info), 0);
    EXPECT_EQ(info.m_Locator, "COM2");
    EXPECT_EQ(info.m_nSourceID, source->GetID());

    // A device kind that gives no locator leaves it empty.
    delete source->GetDeviceIO();
    // The previous device has just been deleted by hand, so a new one must take its place before
    // the source's destructor deletes whatever it holds.
    source->SetDeviceIO(new RecordingDevice(GObjectTypeCode::kTIBlackLinkDevice, source));
    EXPECT_EQ(source->GetLocatorString(), "");
}

TEST_F(GDeviceIOSourceTest, AnOpenSerialDeviceIsClosedThroughTheSource)
{
    FakeSerialLines lines;
    FakeSerialLine line;
    lines.Lend("COM1", &line);
    RecordingSource* source = AddSource();
    std::string port = "COM1";
    // The device is made without a name, so the "COM1" it opens can only have come from the
    // parameter of the kOpenDevice message.
    auto* device = new GSerialDevice(GObjectTypeCode::kSerialDevice, source, nullptr);
    source->SetDeviceIO(device);
    EXPECT_EQ(source->Message(GSourceMsg::kOpenDevice, &port), 1);
    EXPECT_TRUE(line.m_bOpen);
    EXPECT_EQ(source->Message(GSourceMsg::kCloseDevice, nullptr), 1);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_FALSE(line.m_bOpen);
}
