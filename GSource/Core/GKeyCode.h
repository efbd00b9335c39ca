// The core's key codes, carried by keyboard events (GViewMsg::kKeyBoardEvent).
#pragma once

enum GKeyCode : int {
    kKeyCodeNone = 0,
    kKeyCodeLeft = 1,
    kKeyCodeRight = 2,
    kKeyCodeUp = 3,
    kKeyCodeDown = 4,
    kKeyCodeBackspace = 5,
    kKeyCodeEscape = 6,
    kKeyCodeEnter = 7,
};

// The key code of a keyboard event, whose first byte is the key's virtual-key code as the
// original platform numbers them (backspace 8, tab 9, enter 13, escape 27, arrows 37 to 40).
// Tab acts as Right; any other key, and a null event, give kKeyCodeNone.
GKeyCode MapVirtualKeyToKeyCode(const void* keyEvent);
