// One end mark of a range result box's x range on its graph: the cartesian graph draws these
// and lets the user drag them.
#pragma once

#include <cstdint>

#include "GSource/Core/GRect.h"

struct GRangeMark {
    // The mark at the range start (else the range end).
    bool m_bStart = false;
    // In pixels: the start mark reaches right of its point, the end mark left.
    GRect m_Rect;
    int32_t m_nBoxID = 0;
};
