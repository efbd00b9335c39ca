// stSetClipRect: saves the canvas's whole drawing state and narrows its clip region to a
// rectangle; restoring the saved state at the end also undoes every other change made while the
// guard lives, so a routine declares it before its other guards.
#pragma once

#include "Platform/Canvas.h"

class stSetClipRect {
public:
    // The rectangle in the canvas's logical pixels (left, top, right, bottom).
    stSetClipRect(Platform::Canvas* dc, Platform::CanvasRect rect);
    virtual ~stSetClipRect();

    stSetClipRect(const stSetClipRect&) = delete;
    stSetClipRect& operator=(const stSetClipRect&) = delete;

private:
    Platform::Canvas* m_pDC;
    int m_nSavedState = 0;
};
