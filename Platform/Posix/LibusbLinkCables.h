// The calculator USB link cables found through libusb, by their USB identifiers.
#pragma once

#include "Platform/UsbLinkCables.h"

namespace Platform {

class LibusbLinkCables : public UsbLinkCables {
public:
    std::unique_ptr<UsbLinkCable> Open(const std::string& path, int* error) override;
};

}  // namespace Platform
