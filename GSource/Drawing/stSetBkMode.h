// stSetBkMode: sets the canvas's background mode for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetBkMode {
public:
    stSetBkMode(Platform::Canvas* dc, int mode);
    virtual ~stSetBkMode();

    stSetBkMode(const stSetBkMode&) = delete;
    stSetBkMode& operator=(const stSetBkMode&) = delete;

private:
    Platform::Canvas* m_pDC;
    int m_nOldMode{};
};
