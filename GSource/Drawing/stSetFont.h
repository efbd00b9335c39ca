// stSetFont: selects a font into the canvas for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetFont {
public:
    stSetFont(Platform::Canvas* dc, const Platform::CanvasFont& font);
    virtual ~stSetFont();

    stSetFont(const stSetFont&) = delete;
    stSetFont& operator=(const stSetFont&) = delete;

private:
    Platform::Canvas* m_pDC;
    Platform::CanvasFont m_OldFont{};
};
