/*
 * Constructs and destroys the USB link device and gives the transfer code its cable. Construction
 * keeps the port name, if a record is given, then sets the handle invalid without opening a cable.
 * Later transfers reach the cable through Cable(), which answers null while no handle is held.
 */
#include "GSource/Sources/GTIUSBGraphLinkDevice.h"

#include "GSource/Core/GAssertCheck.h"
#include "Platform/UsbLinkCable.h"

GTIUSBGraphLinkDevice::GTIUSBGraphLinkDevice(void* params)
{
    SetType(GObjectTypeCode::kTIUSBGraphLinkDevice);
    TakePortName(params);
    InitializeOS();
}

GTIUSBGraphLinkDevice::GTIUSBGraphLinkDevice(int32_t type, GStdObject* parent, void* params)
    : GDeviceIO(type, parent)
{
    TakePortName(params);
    InitializeOS();
}

GTIUSBGraphLinkDevice::~GTIUSBGraphLinkDevice()
{
    if (m_bOpen)
        Close();
}

void GTIUSBGraphLinkDevice::TakePortName(void* params)
{
    if (params != nullptr)
        m_strPortName = *PortNameOf(params);
}

// Called during construction, so this class's own OSInitialize runs, even for a derived class.
void GTIUSBGraphLinkDevice::InitializeOS()
{
    if (!OSInitialize())
        WriteDebugOutput(
            "Error - GTIUSBGraphLinkDevice constructor, OSInitialize() returned false.");
}

Platform::UsbLinkCable* GTIUSBGraphLinkDevice::Cable() const
{
    return HoldsHandle() ? m_pCable.get() : nullptr;
}
