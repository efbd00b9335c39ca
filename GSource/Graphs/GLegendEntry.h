// How a legend draws one of its lines: the colour of the text and samples, the trace's
// point-protector style (0 none) and whether the line has a sample at all.
#pragma once

#include "GSource/Core/GRGBColor.h"

struct GLegendEntry {
    GRGBColor m_Color;
    int m_nPointProtectorStyle = 0;
    bool m_bDrawSample = false;

    bool operator==(const GLegendEntry&) const = default;
};
