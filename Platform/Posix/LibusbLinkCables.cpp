/*
 * Turns a path into an opened and claimed USB link cable. Open starts a libusb context, FindCable
 * picks the device by its position among those with a known vendor and product, and OpenCable
 * finds the bulk endpoints, opens the device and claims the interface. Context, handle and
 * endpoint addresses then go to a LibusbLinkCable. On failure the handle is closed before the
 * context ends, and the caller gets null and an errno value.
 */
#include "Platform/Posix/LibusbLinkCables.h"

#include <libusb.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "Platform/Posix/LibusbLinkCable.h"

namespace Platform {
namespace {

struct UsbId {
    uint16_t m_nVendor;
    uint16_t m_nProduct;
};

// The calculator link cables the program knows.
constexpr UsbId kLinkCables[] = {
    {0x0451, 0xE001},  // the silver USB link cable
};

struct Endpoints {
    int m_nInterface = -1;
    uint8_t m_nIn = 0;
    uint8_t m_nOut = 0;
};

bool IsLinkCable(libusb_device* device)
{
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0)
        return false;
    for (const UsbId& id : kLinkCables) {
        if (descriptor.idVendor == id.m_nVendor && descriptor.idProduct == id.m_nProduct)
            return true;
    }
    return false;
}

// The index-th link cable attached (a reference is taken), or null.
libusb_device* FindCable(libusb_context* context, int index)
{
    libusb_device** devices = nullptr;
    ssize_t count = libusb_get_device_list(context, &devices);
    libusb_device* found = nullptr;
    for (ssize_t i = 0; i < count && found == nullptr; ++i) {
        // The index drops only on a link cable, since && skips the decrement for other devices:
        // with index 1 the first cable takes it to 0 and the second is chosen. A negative index
        // matches nothing.
        if (IsLinkCable(devices[i]) && index-- == 0)
            found = libusb_ref_device(devices[i]);
    }
    // A negative count is an error with no list to free. The 1 drops a reference on each device,
    // so the one found lives on through the reference taken above.
    if (count >= 0)
        libusb_free_device_list(devices, 1);
    return found;
}

// The first interface with a bulk endpoint in each direction.
Endpoints FindBulkEndpoints(libusb_device* device)
{
    Endpoints found;
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0)
        return found;
    for (int i = 0; i < config->bNumInterfaces && found.m_nInterface < 0; ++i) {
        if (config->interface[i].num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = config->interface[i].altsetting[0];
        Endpoints candidate{setting.bInterfaceNumber, 0, 0};
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            // The top bit gives the direction: 0x81 is in, 0x02 is out. Endpoint 0 is the control
            // endpoint, so a bulk address is not 0 and 0 can mean missing below.
            if ((endpoint.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN)
                candidate.m_nIn = endpoint.bEndpointAddress;
            else
                candidate.m_nOut = endpoint.bEndpointAddress;
        }
        if (candidate.m_nIn != 0 && candidate.m_nOut != 0)
            found = candidate;
    }
    libusb_free_config_descriptor(config);
    return found;
}

int ErrorNumberFor(int libusbError)
{
    switch (libusbError) {
    case LIBUSB_ERROR_ACCESS: return EACCES;
    case LIBUSB_ERROR_BUSY: return EBUSY;
    case LIBUSB_ERROR_NO_MEM: return ENOMEM;
    default: return ENODEV;
    }
}

// Opens and claims the cable; answers 0 or the error number.
int OpenCable(libusb_device* device, libusb_device_handle** handle, Endpoints* endpoints)
{
    *endpoints = FindBulkEndpoints(device);
    if (endpoints->m_nInterface < 0)
        return ENODEV;
    int result = libusb_open(device, handle);
    if (result != 0)
        return ErrorNumberFor(result);
    // Must come before the claim, which fails as long as a kernel driver holds the interface.
    libusb_set_auto_detach_kernel_driver(*handle, 1);
    result = libusb_claim_interface(*handle, endpoints->m_nInterface);
    if (result != 0) {
        libusb_close(*handle);
        return ErrorNumberFor(result);
    }
    return 0;
}

}  // namespace

std::unique_ptr<UsbLinkCable> LibusbLinkCables::Open(const std::string& path, int* error)
{
    // Stands unless OpenCable replaces it, so a libusb that does not start and a missing cable
    // both report ENODEV.
    int failure = ENODEV;
    libusb_context* context = nullptr;
    libusb_device_handle* handle = nullptr;
    Endpoints endpoints;
    if (libusb_init(&context) == 0) {
        libusb_device* device = FindCable(context, UsbLinkCableIndex(path));
        if (device != nullptr) {
            failure = OpenCable(device, &handle, &endpoints);
            // An open handle keeps its own reference to the device, so this one can go whether or
            // not opening worked.
            libusb_unref_device(device);
        }
        if (failure != 0)
            libusb_exit(context);
    }
    if (failure != 0) {
        if (error != nullptr)
            *error = failure;
        return nullptr;
    }
    return std::make_unique<LibusbLinkCable>(context, handle, endpoints.m_nInterface,
                                             endpoints.m_nIn, endpoints.m_nOut);
}

}  // namespace Platform
