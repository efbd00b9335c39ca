// The canvas font of a font record, as page text, table cells and graph labels draw it.
#pragma once

#include "Platform/Canvas.h"

class GFontSpec;

// The canvas font of the font record (the default font at the default size for large text
// without one) at percent of its point size, as a cell height. With useMapping the height goes
// through the drawing layer's screen or printer mapping (zoom included), else through the
// screen's resolution without zoom. Bold from style 0, italic 1, underline 2, strike-out 5.
Platform::CanvasFont CreateCanvasFont(Platform::Canvas* canvas, const GFontSpec* spec, int percent,
                                      bool useMapping);
