/*
 * Translates a keyboard event into the core's key code by its number, after ruling out typed
 * characters whose code points coincide with the arrow keys' virtual codes.
 */
#include "GSource/Core/GKeyCode.h"

#include "GSource/Core/GKeyEvent.h"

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

GKeyCode MapVirtualKeyToKeyCode(const GKeyEvent* keyEvent)
{
    if (keyEvent == nullptr)
        return kKeyCodeNone;
    // The range test relies on the four arrow codes being consecutive, 37 to 40.
    const bool arrow = keyEvent->m_nCode >= kVirtualKeyLeft && keyEvent->m_nCode <= kVirtualKeyDown;
    if (keyEvent->m_bCharacter && arrow)
        return kKeyCodeNone;  // '%', '&', ''' and '(' are typed text, not arrows
    switch (keyEvent->m_nCode) {
    case kVirtualKeyBack: return kKeyCodeBackspace;
    // Tab shares the result of Right; as a character it also gets here, since 9 lies outside the
    // arrow range.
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
