// The data of the view's mouse messages (GViewMsg::kButtonDown .. kAlternateButtonDoubleClick):
// the modifier and button state and the point in logical page pixels.
#pragma once

#include <cstdint>

struct GMouseEvent {
    bool m_bShift = false;
    bool m_bControl = false;
    bool m_bLeftButton = false;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
};
