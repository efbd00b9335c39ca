/*
 * Turns open and close messages into calls on the device, and forwards each public operation to an
 * overridable OS counterpart. The open flag is only read here, so a derived class has to set it.
 */
#include "GSource/Sources/GDeviceIO.h"

#include "GSource/Core/GMessageID.h"

GDeviceIO::GDeviceIO() = default;

GDeviceIO::GDeviceIO(int32_t type, GStdObject* parent) : GStdObject(type, parent) {}

GDeviceIO::~GDeviceIO() = default;

int32_t GDeviceIO::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kOpenDevice:
        // data: open params or null
        return Open(data);
    // A device that is not open answers 0, which counts as success; calling Close directly skips
    // this check.
    case GSourceMsg::kCloseDevice: return m_bOpen ? Close() : 0;
    default: return GStdObject::Message(message, data);
    }
}

bool GDeviceIO::OSInitialize() { return true; }

int GDeviceIO::Open(void* params) { return OSOpen(params); }

int GDeviceIO::Close() { return OSClose(); }

int GDeviceIO::BytesAvailable() { return OSBytesAvailable(); }

int GDeviceIO::Read(void* buffer, int* count) { return OSRead(buffer, count); }

int GDeviceIO::Write(const void* buffer, int* count) { return OSWrite(buffer, count); }

int GDeviceIO::ClearIO() { return OSClearIO(); }

void GDeviceIO::OSDestroy() {}

int GDeviceIO::OSOpen(void*) { return 0; }

int GDeviceIO::OSClose() { return 0; }

int GDeviceIO::OSBytesAvailable() { return 0; }

int GDeviceIO::OSRead(void*, int*) { return 0; }

int GDeviceIO::OSWrite(const void*, int*) { return 0; }

// Unlike the other base operations, this answers failure unless a device kind overrides it.
int GDeviceIO::OSClearIO() { return -1; }
