/*
 * Sets up and tears down the black link device. Both constructors store the port name and run the
 * OS setup, where a failure is only logged; the destructor closes a device still marked open. The
 * line is handed out only while the handle is held.
 */
#include "GSource/Sources/GTIBlackLinkDevice.h"

#include "GSource/Core/GAssertCheck.h"
#include "Platform/SerialLine.h"

GTIBlackLinkDevice::GTIBlackLinkDevice(void* params)
{
    SetType(GObjectTypeCode::kTIBlackLinkDevice);
    TakePortName(params);
    InitializeOS();
}

GTIBlackLinkDevice::GTIBlackLinkDevice(int32_t type, GStdObject* parent, void* params)
    : GDeviceIO(type, parent)
{
    TakePortName(params);
    InitializeOS();
}

GTIBlackLinkDevice::~GTIBlackLinkDevice()
{
    if (m_bOpen)
        Close();
}

void GTIBlackLinkDevice::TakePortName(void* params)
{
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
}

void GTIBlackLinkDevice::InitializeOS()
{
    if (!OSInitialize())
        WriteDebugOutput("Error - GTIBlackLinkDevice constructor, OSInitialize() returned false.");
}

Platform::SerialLine* GTIBlackLinkDevice::Line() const
{
    return HoldsHandle() ? m_pLine.get() : nullptr;
}
