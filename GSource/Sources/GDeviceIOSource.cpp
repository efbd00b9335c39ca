/*
 * Routes a data source's open and close requests to its device and hands other messages to
 * GDataSource. Without a device, an open request goes to the virtual InitDevice and the locator
 * stays empty.
 */
#include "GSource/Sources/GDeviceIOSource.h"

#include "GSource/Core/GMessageID.h"
#include "GSource/Sources/GDeviceIO.h"

GDeviceIOSource::GDeviceIOSource() = default;

GDeviceIOSource::GDeviceIOSource(GStdObject* source) : GDataSource(source) {}

GDeviceIOSource::GDeviceIOSource(int32_t type, GStdObject* parent) : GDataSource(type, parent) {}

GDeviceIOSource::~GDeviceIOSource() = default;

int32_t GDeviceIOSource::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kOpenDevice:
        // data: open params or null
        return m_pDeviceIO != nullptr ? m_pDeviceIO->Open(data) : InitDevice(data);
    case GSourceMsg::kCloseDevice:
        // A missing or unopened device counts as closed already, so the answer is 0 and the device
        // gets no message.
        if (m_pDeviceIO == nullptr || !m_pDeviceIO->IsOpen())
            return 0;
        return m_pDeviceIO->Message(GSourceMsg::kCloseDevice, data);
    default: return GDataSource::Message(message, data);
    }
}

std::string GDeviceIOSource::GetLocatorString()
{
    std::string locator;
    if (m_pDeviceIO != nullptr)
        m_pDeviceIO->Message(GSourceMsg::kGetLocatorString, &locator);
    return locator;
}

int GDeviceIOSource::InitDevice(void*) { return 0; }
