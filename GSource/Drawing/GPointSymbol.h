// The point symbols that graphs, legends and style previews draw.
#pragma once

#include <cstdint>

#include "GSource/Core/GRGBColor.h"
#include "Platform/Canvas.h"

// Styles 1 to 14 in outline (odd) and filled (even) pairs: square, circle, triangle up,
// diamond, upright bar, flat bar, triangle down; any other style draws nothing.
void DrawPointSymbol(Platform::Canvas* dc, int32_t x, int32_t y, int32_t style,
                     const GRGBColor& color, int32_t size);
