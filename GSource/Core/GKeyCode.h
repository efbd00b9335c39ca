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

struct GKeyEvent;

// The key code of a keyboard event. Keys map by their virtual-key code (backspace 8, tab 9,
// enter 13, escape 27, arrows 37 to 40); typed characters map only for backspace, tab, enter
// and escape, which arrive as characters too. Tab acts as Right; anything else, and a null
// event, give kKeyCodeNone.
GKeyCode MapVirtualKeyToKeyCode(const GKeyEvent* keyEvent);
