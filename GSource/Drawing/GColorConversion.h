// Conversions between the core's 16-bit-per-channel colours and the canvas's 24-bit ones, and
// from a tick line style to the pen style that draws it.
#pragma once

#include "GSource/Core/GRGBColor.h"
#include "Platform/Canvas.h"

// Each channel's high byte.
Platform::COLORREF ColorToCOLORREF(const GRGBColor& color);
// The canvas colour of a named colour (GNamedColors' index).
Platform::COLORREF NamedColorToCOLORREF(int index);
// A solid pen one pixel wide in a named colour, the pen of frames, grid lines and borders.
Platform::CanvasPen NamedColorHairline(int index);
// Each 8-bit channel times 257.
GRGBColor COLORREFToColor(Platform::COLORREF color);
// Tick line styles 2 dashed, 3 dotted, 4 dash-dot, 5 dash-dot-dot; anything else solid.
int LineStyleToPenStyle(int lineStyle);
