// Text on a canvas for the page objects, graphs and controls: clipped text, measuring, text
// turned to read upward (vertical axis titles) and the largest font size at which a text fits
// a box. Ampersands are always drawn as they are, never taken as mnemonics.
#pragma once

#include <string>

#include "GSource/Core/GRGBColor.h"
#include "Platform/Canvas.h"

class GFontSpec;

// Draws the text in the rectangle with the format, painting nothing outside it; the canvas's
// clip region is as before afterwards.
void DrawClippedText(Platform::Canvas* dc, const std::string& text, Platform::CanvasRect rect,
                     unsigned format);

// Measures the text as DrawText would lay it out in the rectangle, without drawing: the
// rectangle with its right and bottom moved to the text's extent, also stored in *out.
Platform::CanvasRect CalcTextRect(Platform::CanvasRect* out, Platform::Canvas* dc,
                                  const std::string& text, Platform::CanvasRect rect,
                                  unsigned format);

// Draws the text in the canvas's font turned a quarter turn counter-clockwise: it reads upward
// from just above y, its top edge at x.
void DrawVerticalText(Platform::Canvas* dc, int x, int y, const std::string& text,
                      const GRGBColor& color);

// The font's point size when the text fits the rectangle at it, else the largest smaller size
// (searched down to 4) at which it fits. The font's own size for a null canvas, an empty text or a
// rectangle without height.
int FitFontSizeToRect(Platform::Canvas* dc, Platform::CanvasRect rect, const std::string& text,
                      const GFontSpec* spec, bool printer, unsigned format);
