// GDrawing: the drawing layer's process-wide tables. This first form holds the named colours
// and the table of default trace colours that new columns take; the coordinate mappings, the
// screen and printer set-up, fonts and text measurement join it with the pages.
#pragma once

#include <cstdint>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "Platform/Canvas.h"

namespace GDrawing {

inline constexpr int kNamedColorCount = 47;
inline constexpr int kNamedColorBlack = 46;
inline constexpr int kNamedColorLightGray = 42;
inline constexpr int kNamedColorDarkGray = 44;
// Named-colour indices with a name but no colour.
inline constexpr int kCustomColor = -1;
inline constexpr int kTransparentColor = -2;
// The entries of the short colour list: custom, black, dark gray, light gray, gray, white.
inline constexpr int kShortColorList[6] = {-1, 46, 44, 42, 43, 41};

// Fills the named colours and the default trace colours; calling it again is harmless. The
// tables are also filled on first use, so callers need not run it first.
void InitColorTable();

// The colour of named colour 0..46; an index outside that range is reported as an assertion
// and answers black.
GRGBColor GetNamedColor(int index);

// The default trace colour of a column: row dataSetIndex mod 4, column columnIndex mod 7 of
// the 4 by 7 table. Both indices are non-negative.
GRGBColor GetDefaultTraceColor(int dataSetIndex, int columnIndex);

// The string-table identifier of a named colour's name: 20034 "transparent" for -2, 20035
// "custom" for -1, the colour's name for 0..46; -1 (and an assertion) for anything else.
int GetColorNameID(int index);

// ---- The screen mapping: page inches to screen pixels ----
// Its scale (pixels per inch, 72 at start) and origin (pixels, (0, 0) at start), set by the
// screen set-up and the main-window object.
void SetScreenScale(double pixelsPerInch);
void SetScreenOrigin(std::int32_t x, std::int32_t y);
double GetScreenScale();
// Each edge: trunc(value * scale + 0.5) + origin, held within the int32 range.
GRect ToScreenPixelRect(const GDoubleRect& inches);

// The rectangle as the canvas takes it, each coordinate held within -32768..32768.
Platform::CanvasRect ClampRect16(const GRect& rect);

}  // namespace GDrawing
