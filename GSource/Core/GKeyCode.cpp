#include "GSource/Core/GKeyCode.h"

namespace {

// Virtual-key codes of the keys the core knows.
enum VirtualKey : unsigned char {
    kVirtualKeyBack = 8,
    kVirtualKeyTab = 9,
    kVirtualKeyReturn = 13,
    kVirtualKeyEscape = 27,
    kVirtualKeyLeft = 37,
    kVirtualKeyUp = 38,
    kVirtualKeyRight = 39,
    kVirtualKeyDown = 40,
};

}  // namespace

GKeyCode MapVirtualKeyToKeyCode(const void* keyEvent)
{
    if (keyEvent == nullptr)
        return kKeyCodeNone;
    switch (*static_cast<const unsigned char*>(keyEvent)) {
    case kVirtualKeyBack: return kKeyCodeBackspace;
    case kVirtualKeyTab:
    case kVirtualKeyRight: return kKeyCodeRight;
    case kVirtualKeyReturn: return kKeyCodeEnter;
    case kVirtualKeyEscape: return kKeyCodeEscape;
    case kVirtualKeyLeft: return kKeyCodeLeft;
    case kVirtualKeyUp: return kKeyCodeUp;
    case kVirtualKeyDown: return kKeyCodeDown;
    default: return kKeyCodeNone;
    }
}
