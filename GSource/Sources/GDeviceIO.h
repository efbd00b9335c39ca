// GDeviceIO: the base of every byte-stream device the program reads from: the serial port,
// the black link cable and the USB link cable. A device is a core object with an open flag,
// the handle of what it holds of the operating system (the open line or cable) and a read
// time-out. Its six public operations forward one to one to the operating-system operations
// that each device kind implements in its _OS half; the base versions do nothing.
//
// Answers: -1 is failure, any other value success (its exact value differs by device kind).
// For Read and Write, *count is on entry the number of bytes asked for and on return the
// number moved; callers compare counts.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GStdObject.h"

// Why a transfer over a device failed, as the link that used it saw it, so that a failed import
// can tell the user why.
enum class GDeviceFailure : uint8_t {
    kNone,         // no failure noted
    kNoAnswer,     // fewer bytes came than were waited for
    kDamagedData,  // the bytes came, but their checksum did not match them
    kWriteFailed,  // the device did not take the bytes written to it
};

class GDeviceIO : public GStdObject {
public:
    // A free-standing device (used for the length of a calculator check).
    GDeviceIO();
    // A device of its kind (type 29, 30 or 31) owned by a source; the source deletes it.
    GDeviceIO(int32_t type, GStdObject* parent);
    ~GDeviceIO() override;

    // GSourceMsg::kOpenDevice (data: open params or null) -> Open's answer;
    // GSourceMsg::kCloseDevice -> Close's answer when open, else 0.
    int32_t Message(int32_t message, void* data) override;
    bool OSInitialize() override;

    // params point to the port name: a std::string, or a record whose first member it is;
    // null means the name the device already holds.
    virtual int Open(void* params);
    virtual int Close();
    virtual int BytesAvailable();
    virtual int Read(void* buffer, int* count);
    virtual int Write(const void* buffer, int* count);
    virtual int ClearIO();

    virtual void OSDestroy();
    virtual int OSOpen(void* params);
    virtual int OSClose();
    virtual int OSBytesAvailable();
    virtual int OSRead(void* buffer, int* count);
    virtual int OSWrite(const void* buffer, int* count);
    virtual int OSClearIO();

    bool IsOpen() const { return m_bOpen; }
    void* GetHandle() const { return m_hDevice; }
    void SetHandle(void* handle) { m_hDevice = handle; }
    uint32_t GetTimeout() const { return m_nTimeout; }
    void SetTimeout(uint32_t milliseconds) { m_nTimeout = milliseconds; }
    // The first failure noted since ClearFailure: later failures of the same exchange follow
    // from it.
    GDeviceFailure GetFailure() const { return m_nFailure; }
    void NoteFailure(GDeviceFailure failure)
    {
        if (m_nFailure == GDeviceFailure::kNone)
            m_nFailure = failure;
    }
    void ClearFailure() { m_nFailure = GDeviceFailure::kNone; }

    // The handle value that, like null, means that no port is held.
    static void* InvalidHandle() { return reinterpret_cast<void*>(static_cast<intptr_t>(-1)); }
    // Whether the handle is a held port (neither null nor the invalid value).
    bool HoldsHandle() const { return m_hDevice != nullptr && m_hDevice != InvalidHandle(); }
    // The port name that open params point to; null for null params.
    static const std::string* PortNameOf(const void* params)
    {
        return static_cast<const std::string*>(params);
    }

protected:
    bool m_bOpen = false;
    void* m_hDevice = nullptr;
    uint32_t m_nTimeout = 2000;
    GDeviceFailure m_nFailure = GDeviceFailure::kNone;
};
