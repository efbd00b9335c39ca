// GDeviceIOSource: the base of the data sources that talk through a device (the calculator
// sources and the interface source). It holds the device, opens it on request (making it first
// through InitDevice when there is none yet), closes it, and reports the device's port name
// as the locator of its data-source record. The derived sources make the device in InitDevice
// and delete it in their destructors; this base neither makes nor deletes it.
#pragma once

#include <string>

#include "GSource/Data/GDataSource.h"

class GDeviceIO;

class GDeviceIOSource : public GDataSource {
public:
    GDeviceIOSource();
    explicit GDeviceIOSource(GStdObject* source);
    GDeviceIOSource(int32_t type, GStdObject* parent);
    ~GDeviceIOSource() override;

    // GSourceMsg::kOpenDevice (data: open params or null): the device's Open, or InitDevice
    // without a device; GSourceMsg::kCloseDevice (data passed on): the device's own handler
    // when it is open, else 0.
    int32_t Message(int32_t message, void* data) override;
    // The text the device gives for GSourceMsg::kGetLocatorString; empty without a device.
    std::string GetLocatorString() override;

    // Makes and opens the source's device; the base makes nothing and answers 0.
    virtual int InitDevice(void* params);

    GDeviceIO* GetDeviceIO() const { return m_pDeviceIO; }
    void SetDeviceIO(GDeviceIO* device) { m_pDeviceIO = device; }

protected:
    GDeviceIO* m_pDeviceIO = nullptr;
};
