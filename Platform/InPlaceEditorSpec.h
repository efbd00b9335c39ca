// How an in-place editor looks when it opens: where it lies, its font, justification and
// colours. The owner works these out from its own state; the host only applies them.
#pragma once

#include <cstdint>

#include "Platform/Canvas.h"

namespace Platform {

struct InPlaceEditorSpec {
    // In the page's screen pixels, without the view's scrolling (the host adds it).
    CanvasRect m_Rect;
    // The font, its height in pixels (a cell height).
    CanvasFont m_Font;
    // 0 left, 1 centre, 2 right.
    int32_t m_nJustify = 0;
    COLORREF m_TextColor = MakeCOLORREF(0, 0, 0);
    // The owner passes the colour behind it when it is transparent (the page's colour).
    COLORREF m_BackgroundColor = MakeCOLORREF(0xFF, 0xFF, 0xFF);
};

}  // namespace Platform
