// The window-side record of an FFT graph: what the drawing under way uses. An FFT graph has no
// part to edit in place, so unlike the histogram's record it holds no editor.
#pragma once

#include <cstdint>

#include "Platform/Canvas.h"

struct GFFTOSData {
    // Set only while the graph draws.
    Platform::Canvas* m_pDC = nullptr;
    bool m_bPrinting = false;
    Platform::CanvasRect m_Bounds;
    Platform::CanvasRect m_Plot;
    int32_t m_nTickLength = 0;
    int32_t m_nTextHeight = 0;
    double m_TextHeightInches = 0.0;
};
