// GNamedColors: the program's 47 named colours with the string-table identifiers of their names,
// and the 4 by 7 table of default trace colours that new columns and function models take. They
// are data that documents and dialogs refer to by index, so they live below every layer that
// draws or keeps data; GDrawing offers them under its own names as well.
#pragma once

#include <string>

#include "GSource/Core/GRGBColor.h"

namespace GNamedColors {

inline constexpr int kNamedColorCount = 47;
inline constexpr int kNamedColorBlack = 46;
inline constexpr int kNamedColorLightGray = 42;
inline constexpr int kNamedColorDarkGray = 44;
// Named-colour indices with a name but no colour.
inline constexpr int kCustomColor = -1;
inline constexpr int kTransparentColor = -2;

// Fills the named colours and the default trace colours; calling it again is harmless. The
// tables are also filled on first use.
void InitColorTable();
// The colour of named colour 0..46; an index outside that range is reported as an assertion
// and answers black.
GRGBColor GetNamedColor(int index);
// The string-table identifier of a named colour's name: GStringID::kTransparent for -2,
// GStringID::kCustom for -1, the colour's name for 0..46; -1 (and an assertion) for anything
// else.
int GetColorNameID(int index);
std::string GetColorName(int index);
// The default trace colour of a column: row dataSetIndex mod 4, column columnIndex mod 7 of
// the 4 by 7 table.
GRGBColor GetDefaultTraceColor(int dataSetIndex, int columnIndex);

}  // namespace GNamedColors
