// stSetPen: selects a pen into the canvas for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetPen {
public:
    stSetPen(Platform::Canvas* dc, const Platform::CanvasPen& pen);
    virtual ~stSetPen();

    stSetPen(const stSetPen&) = delete;
    stSetPen& operator=(const stSetPen&) = delete;

private:
    Platform::Canvas* m_pDC;
    Platform::CanvasPen m_OldPen{};
};
