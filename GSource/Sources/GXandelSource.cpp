/*
 * Sends short text commands to an instrument over a serial port and collects its raw replies.
 * InitDevice has to come first: it makes the device, opens it and applies the line settings that
 * the other methods rely on. After that Message routes four messages to private handlers, which
 * check for the device and then go through Wake, Power and WriteText to reach m_pDeviceIO. The
 * low-level calls answer -1 on failure, while the handlers turn that into 0 and success into 1.
 */
#include "GSource/Sources/GXandelSource.h"

#include <algorithm>
#include <array>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceWait.h"
#include "GSource/Sources/GSerialDevice.h"

namespace {

constexpr const char* kSourceName = "GSource/Sources/GXandelSource.cpp";
constexpr int32_t kBaudRate = 38400;
constexpr int32_t kInputBufferBytes = 12000;
constexpr uint32_t kReadTimeoutMs = 50;
constexpr int kWakePauseMs = 75;
constexpr uint32_t kStatusReplyPauseMs = 100;
// Most bytes one read may return; the read buffer is one longer, to leave room for the closing
// zero.
constexpr int kLargestReply = 2095;
constexpr int kPowerOn = -1;

std::string Location(int line)
{
    return std::string(kSourceName) + " line " + std::to_string(line);
}

}  // namespace

GXandelSource::GXandelSource() = default;

GXandelSource::GXandelSource(GStdObject* source) : GDeviceIOSource(source) {}

GXandelSource::GXandelSource(int32_t type, GStdObject* parent) : GDeviceIOSource(type, parent) {}

// Clears the pointer after the delete so that the base destructor, which runs next, does not meet
// a dangling one. A device of another type is not deleted here.
GXandelSource::~GXandelSource()
{
    if (SerialDevice() != nullptr) {
        delete m_pDeviceIO;
        m_pDeviceIO = nullptr;
    }
}

std::string GXandelSource::GetClassName() { return "GXandelSource"; }

// Null both when there is no device and when m_pDeviceIO holds another kind of device, so one test
// in the callers covers both cases.
GSerialDevice* GXandelSource::SerialDevice() const
{
    return dynamic_cast<GSerialDevice*>(m_pDeviceIO);
}

int32_t GXandelSource::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kWriteStringToDevice:
        // data: std::string* command text
        return WriteStringToDevice(static_cast<const std::string*>(data));
    case GSourceMsg::kReadIntoString:
        // data: std::string* that receives the reply
        return ReadIntoString(static_cast<std::string*>(data));
    case GSourceMsg::kXandel_WakeAndPowerOn: return WakeAndPowerOn();
    case GSourceMsg::kXandel_GetStatusString:
        // data: std::string* that receives the reply
        return GetStatusString(static_cast<std::string*>(data));
    // The device is opened by InitDevice and stays open for the source's life.
    default: return GDataSource::Message(message, data);
    }
}

int32_t GXandelSource::WriteStringToDevice(const std::string* command)
{
    if (SerialDevice() == nullptr) {
        WriteDebugTrace("Error in " + Location(__LINE__) + "\t- pSerialDevice was NULL\n");
        return 0;
    }
    if (command == nullptr)
        return 0;
    // Wake's answer is not used: the result rests on the command's own write below.
    Wake(kWakePauseMs);
    // Needs the pause inside Wake to have passed, so the bytes go out as a carriage return, 75 ms
    // of silence, then the command.
    return WriteText(*command) == -1 ? 0 : 1;
}

int32_t GXandelSource::ReadIntoString(std::string* reply)
{
    if (SerialDevice() == nullptr || reply == nullptr) {
        WriteDebugTrace("Error in " + Location(__LINE__) + "\t- device or string was NULL\n");
        return 0;
    }
    std::array<char, kLargestReply + 1> buffer{};
    // Goes in as the room available and comes back as the number of bytes read.
    int count = kLargestReply;
    if (m_pDeviceIO->Read(buffer.data(), &count) == -1) {
        WriteDebugTrace("Read Failed\n");
        return 0;
    }
    // Guards the index below: a full read of 2095 bytes puts the zero at index 2095, the last of
    // the 2096 slots.
    if (count < 0 || count > kLargestReply)
        return 0;
    buffer[static_cast<size_t>(count)] = '\0';
    // The reply is text: it ends at its first zero byte.
    *reply = buffer.data();
    return 1;
}

int32_t GXandelSource::WakeAndPowerOn()
{
    if (SerialDevice() == nullptr) {
        WriteDebugTrace("Error in GXandelSource::Message " + Location(__LINE__) +
                        " - pSerialDevice was NULL");
        return 0;
    }
    // A failed wake ends the call before any power command is sent.
    if (Wake(kWakePauseMs) == -1)
        return 0;
    return Power(kPowerOn) == -1 ? 0 : 1;
}

int32_t GXandelSource::GetStatusString(std::string* reply)
{
    // Both steps go through Message, so the handlers make the device and null checks. With the
    // wake that precedes the write, a call takes at least 75 + 100 = 175 ms before it starts to
    // read.
    std::string command = "s{7}\r";
    Message(GSourceMsg::kWriteStringToDevice, &command);
    GDeviceWait::Pause(kStatusReplyPauseMs);
    return Message(GSourceMsg::kReadIntoString, reply);
}

// Needs a device, since m_pDeviceIO is used unchecked. Write overwrites count with the bytes it
// sent, so a short write counts as a failure: "s{7}\r" has 5 bytes, and a count of 4 gives -1 even
// when Write itself did not.
int GXandelSource::WriteText(const std::string& text)
{
    int count = static_cast<int>(text.size());
    const int answer = m_pDeviceIO->Write(text.data(), &count);
    return answer == -1 || count != static_cast<int>(text.size()) ? -1 : answer;
}

int GXandelSource::Wake(int milliseconds)
{
    const int answer = WriteText("\r");
    if (answer == -1)
        WriteDebugTrace("Error returned from m_pDeviceIO->Write(), in GXandelSource::Wake()");
    // The pause is made even when the write failed. A negative time is raised to 0 first, because
    // the cast would turn -1 into 4294967295 ms.
    GDeviceWait::Pause(static_cast<uint32_t>(std::max(milliseconds, 0)));
    return answer;
}

// The value goes out as decimal text, so kPowerOn sends "s{102,-1}\r". Like Wake, it needs a
// device to be there already.
int GXandelSource::Power(int value)
{
    const int answer = WriteText("s{102," + std::to_string(value) + "}\r");
    if (answer == -1)
        WriteDebugTrace("Error returned from m_pDeviceIO->Write(), in GXandelSource::Power()");
    return answer;
}

// The device gets the address of this call's own copy of value, which is valid only until Message
// returns. The caller passes its __LINE__ so that the trace names the place of the setting and not
// this helper.
int GXandelSource::ApplySetting(int32_t message, int32_t value, const char* failure, int line)
{
    const int answer = m_pDeviceIO->Message(message, &value);
    if (answer == -1)
        WriteDebugTrace(std::string(failure) + Location(line));
    return answer;
}

int GXandelSource::InitDevice(void* params)
{
    // Replaces a missing device or one of another type; an existing serial device is kept and
    // simply opened again.
    if (SerialDevice() == nullptr) {
        delete m_pDeviceIO;
        m_pDeviceIO = new GSerialDevice(GObjectTypeCode::kSerialDevice, this, params);
        if (!AssertCheck(m_pDeviceIO != nullptr, kSourceName, __LINE__))
            return -1;
    }
    GSerialDevice* device = SerialDevice();
    // After a failed open the device object stays in m_pDeviceIO, so a later call reuses it and
    // the handlers' null checks still pass.
    if (device->Open(params) == -1) {
        WriteDebugTrace(
            "Error returned from pSerialDevice->Open(), in GXandelSource::InitDevice()");
        return -1;
    }
    device->SetLineFormat(0, 3, 0);  // 8 data bits, no parity, one stop bit
    // Collects failures without stopping: if the baud rate is refused, the buffer size, the
    // clearing and the time-out are still done and the answer is -1.
    int answer = 0;
    if (ApplySetting(GSourceMsg::kSetSerialBaudRate, kBaudRate, "Error setting serial baud rate - ",
                     __LINE__) == -1)
        answer = -1;
    if (ApplySetting(GSourceMsg::kSetSerialBufferSize, kInputBufferBytes,
                     "Error setting serial buffer size - ", __LINE__) == -1)
        answer = -1;
    if (device->Message(GSourceMsg::kClearIO, nullptr) == -1) {
        WriteDebugTrace("Error clearing serial input - " + Location(__LINE__));
        answer = -1;
    }
    device->SetTimeout(kReadTimeoutMs);
    return answer;
}

bool GXandelSource::GenerateData(void*) { return false; }

void GXandelSource::StopGeneratingData() {}

bool GXandelSource::Configure(void*) { return false; }

bool GXandelSource::UserConfigure(void*) { return false; }

bool GXandelSource::UserGenerateData(void*) { return false; }

bool GXandelSource::ImportFromStream(std::istream&) { return false; }

std::string GXandelSource::GetLocatorString()
{
    GSerialDevice* device = SerialDevice();
    return device != nullptr ? device->GetPortName() : std::string();
}
