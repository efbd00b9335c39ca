// The window-side record of a histogram graph: what the drawing under way uses, the rectangles
// of the editable parts the last drawing left (the mouse and the editor use them until the
// next drawing), and the in-place editor's state. The FFT graph draws with it too and leaves
// the editing parts unused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Graphs/GHistogramEditPart.h"
#include "Platform/Canvas.h"

struct GHistogramOSData {
    // Set only while the graph draws.
    Platform::Canvas* m_pDC = nullptr;
    bool m_bPrinting = false;
    Platform::CanvasRect m_Bounds;
    Platform::CanvasRect m_Plot;
    int32_t m_nTickLength = 0;
    int32_t m_nTextHeight = 0;
    double m_TextHeightInches = 0.0;
    std::unique_ptr<GInPlaceEditor> m_pEditor;
    std::string m_InitialText;
    int32_t m_nEditedPart = kHistogramEditNone;
    Platform::CanvasRect m_BinSizeBox;
    Platform::CanvasRect m_BinMinLabel;
    Platform::CanvasRect m_BinMaxLabel;
    Platform::CanvasRect m_CountsMinLabel;
    Platform::CanvasRect m_CountsMaxLabel;
    bool m_bPendingEdit = false;
    std::string m_PendingEditText;
};
