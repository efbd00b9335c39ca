// Where a cartesian graph's ticks fall in pixels for the current limits and plot rectangle,
// with the styles and colours they are drawn in.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GRGBColor.h"

struct GTickLayout {
    std::vector<int32_t> m_XMajor;
    std::vector<int32_t> m_XMinor;
    std::vector<int32_t> m_YMajor;
    std::vector<int32_t> m_YMinor;
    int32_t m_nMajorStyle = 0;
    GRGBColor m_MajorColor;
    int32_t m_nMinorStyle = 0;
    GRGBColor m_MinorColor;
};
