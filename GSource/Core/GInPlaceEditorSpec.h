// How an in-place editor looks when it opens: where it lies, its font, justification and
// colours. The owner works these out from its own state; the host only applies them.
#pragma once

#include <cstdint>

#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "Platform/Canvas.h"

struct GInPlaceEditorSpec {
    // In the page's screen pixels, without the view's scrolling (the host adds it).
    GRect m_Rect;
    // The font, its height in pixels (a cell height).
    Platform::CanvasFont m_Font;
    // 0 left, 1 centre, 2 right.
    int32_t m_nJustify = 0;
    GRGBColor m_TextColor;  // black
    // The owner passes the colour behind it when it is transparent (the page's colour).
    GRGBColor m_BackgroundColor{0xFFFF, 0xFFFF, 0xFFFF};
};
