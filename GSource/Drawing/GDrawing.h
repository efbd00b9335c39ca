// GDrawing: the drawing layer's process-wide tables. This first form holds the named colours
// and the table of default trace colours that new columns take; the coordinate mappings, the
// screen and printer set-up, fonts and text measurement join it with the pages.
#pragma once

#include "GSource/Core/GRGBColor.h"

namespace GDrawing {

inline constexpr int kNamedColorCount = 47;
inline constexpr int kNamedColorBlack = 46;

// Fills the named colours and the default trace colours; calling it again is harmless. The
// tables are also filled on first use, so callers need not run it first.
void InitColorTable();

// The colour of named colour 0..46; an index outside that range is reported as an assertion
// and answers black.
GRGBColor GetNamedColor(int index);

// The default trace colour of a column: row dataSetIndex mod 4, column columnIndex mod 7 of
// the 4 by 7 table. Both indices are non-negative.
GRGBColor GetDefaultTraceColor(int dataSetIndex, int columnIndex);

}  // namespace GDrawing
