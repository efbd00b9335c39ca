// The data of the view's mouse messages (GViewMsg::kButtonDown .. kAlternateButtonDoubleClick):
// the modifier and button state and the point in logical page pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"

struct GMouseEvent {
    bool m_bShift = false;
    bool m_bControl = false;
    bool m_bLeftButton = false;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    // The answer to a right click (kAlternateButtonDown): the menu that the view shows at the
    // point once the page has handled the click; empty for none.
    std::vector<GPopupMenuItem> m_ContextMenu = {};
};
