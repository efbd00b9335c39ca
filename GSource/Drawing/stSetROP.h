// stSetROP: sets the canvas's drawing mode for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetROP {
public:
    stSetROP(Platform::Canvas* dc, int mode);
    virtual ~stSetROP();

    stSetROP(const stSetROP&) = delete;
    stSetROP& operator=(const stSetROP&) = delete;

private:
    Platform::Canvas* m_pDC;
    int m_nOldMode{};
};
