// stSetBrush: selects a brush into the canvas for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetBrush {
public:
    stSetBrush(Platform::Canvas* dc, const Platform::CanvasBrush& brush);
    virtual ~stSetBrush();

    stSetBrush(const stSetBrush&) = delete;
    stSetBrush& operator=(const stSetBrush&) = delete;

private:
    Platform::Canvas* m_pDC;
    Platform::CanvasBrush m_OldBrush{};
};
