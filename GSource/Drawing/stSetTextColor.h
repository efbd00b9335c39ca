// stSetTextColor: sets the canvas's text colour for the guard's lifetime and puts back what was there before, on every way out of
// the declaring routine. The canvas is not owned; a null canvas is left alone.
#pragma once

#include "Platform/Canvas.h"

class stSetTextColor {
public:
    stSetTextColor(Platform::Canvas* dc, Platform::COLORREF color);
    virtual ~stSetTextColor();

    stSetTextColor(const stSetTextColor&) = delete;
    stSetTextColor& operator=(const stSetTextColor&) = delete;

private:
    Platform::Canvas* m_pDC;
    Platform::COLORREF m_OldColor{};
};
