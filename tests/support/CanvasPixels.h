// Pixel checks that tests make on a canvas's surface.
#pragma once

#include "Platform/Canvas.h"

// The smallest rectangle (right and bottom excluded) holding every non-white pixel;
// {INT_MAX, INT_MAX, INT_MIN, INT_MIN} for a surface that is all white.
Platform::CanvasRect PaintedBox(const Platform::Canvas& canvas);
