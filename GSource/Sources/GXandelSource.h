// GXandelSource: the source for the maker's data-collection interface connected straight to a
// serial port (type 16). It owns a GSerialDevice set up for the interface (38400 baud, 8N1, a
// large input buffer, a 50 ms time-out) and talks to it with short ASCII commands: a carriage
// return wakes it, "s{102,value}" powers it, "s{7}" asks for its status. Replies are handed
// back as raw text. It takes no part in the generic data-generation protocol.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Sources/GDeviceIOSource.h"

class GSerialDevice;

class GXandelSource : public GDeviceIOSource {
public:
    GXandelSource();
    explicit GXandelSource(GStdObject* source);
    GXandelSource(int32_t type, GStdObject* parent);
    // Deletes its serial device.
    ~GXandelSource() override;

    std::string GetClassName() override;
    // GSourceMsg::kWriteStringToDevice (std::string* command): wakes the interface and writes
    //   the text; 1 when written, else 0.
    // GSourceMsg::kReadIntoString (std::string* reply): one burst of at most 2095 bytes, up to
    //   its first zero byte; 1, or 0 with the string unchanged when the read failed.
    // GSourceMsg::kXandel_WakeAndPowerOn (none): wakes and powers the interface; 1, or 0 when
    //   a write failed.
    // GSourceMsg::kXandel_GetStatusString (std::string* reply): writes "s{7}\r", waits 100 ms
    //   and reads the reply; the read's answer.
    // Every other message, kOpenDevice and kCloseDevice included, goes to the data-source base.
    int32_t Message(int32_t message, void* data) override;

    bool GenerateData(void* data) override;
    void StopGeneratingData() override;
    bool Configure(void* data) override;
    bool UserConfigure(void* data) override;
    bool UserGenerateData(void* data) override;
    bool ImportFromStream(std::istream& stream) override;
    // The serial port's name; empty without a serial device.
    std::string GetLocatorString() override;

    // params: the port name (std::string*). Makes the serial device when there is none, opens
    // and sets it up. -1 when it cannot be opened or a setting failed (later settings are
    // still made).
    int InitDevice(void* params) override;

    // A carriage return, then a pause of the given milliseconds; the write's answer.
    int Wake(int milliseconds);
    // "s{102,value}\r"; the write's answer.
    int Power(int value);

private:
    GSerialDevice* SerialDevice() const;
    // Writes the bytes whole; -1 when they did not all go.
    int WriteText(const std::string& text);
    int32_t WriteStringToDevice(const std::string* command);
    int32_t ReadIntoString(std::string* reply);
    int32_t WakeAndPowerOn();
    int32_t GetStatusString(std::string* reply);
    // Sends the device a setting; traces a failure with its text.
    int ApplySetting(int32_t message, int32_t value, const char* failure, int line);
};
