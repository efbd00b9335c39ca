// The data of a keyboard event (GViewMsg::kKeyBoardEvent): either a key, named by its
// virtual-key code as the original platform numbers them (arrows 37 to 40), or a typed
// character, named by its code point. The two are kept apart because the codes overlap: the
// typed characters '%', '&', ''' and '(' are 37 to 40 too.
#pragma once

#include <cstdint>

struct GKeyEvent {
    bool m_bCharacter = false;
    uint32_t m_nCode = 0;

    static GKeyEvent Key(uint32_t virtualKey) { return {false, virtualKey}; }
    static GKeyEvent Character(uint32_t codePoint) { return {true, codePoint}; }
};
