// The entries of the option dialogs' owner-drawn lists (colours, line thicknesses, point
// markers, tick line styles) and the rules by which a colour button and its colour list keep
// each other in step. The entry index is the value the lists report.
#pragma once

#include <string>
#include <vector>

#include "GSource/Core/GRGBColor.h"
#include "Platform/Canvas.h"

// The colour list's entries as named-colour indices: the short list (custom and five greys), or
// the long one ("transparent" first when asked, then "custom" and the 47 named colours).
std::vector<int> GetColorComboEntries(bool grayList, bool transparentEntry);
std::vector<std::string> GetColorComboTexts(bool grayList, bool transparentEntry);
// "Hairline", "1 pt." to "6 pt."
std::vector<std::string> GetThicknessNames();
// "None" and the fourteen marker styles.
std::vector<std::string> GetPointProtectorNames();
// "No Line", "Solid", "Dashed", "Dotted", "DashDotted", "DashDotDotted".
std::vector<std::string> GetTickStyleNames();

// The colour list entry that shows a colour: the first named colour of the list equal to it,
// else "custom"; never "transparent".
int FindColorComboEntry(Platform::COLORREF color, bool grayList, bool transparentEntry);

// What choosing a colour list entry does to the colour button.
struct GColorComboChoice {
    enum Kind {
        kNothing,      // no selection, or "transparent" (the dialog handles transparency)
        kNamedColor,   // the button takes color
        kChooseCustom  // the colour chooser runs
    };
    Kind kind = kNothing;
    Platform::COLORREF color = 0;
};
GColorComboChoice GetColorComboChoice(int entry, bool grayList, bool transparentEntry);

// The colour button's colour before anything is set: light gray.
Platform::COLORREF GetColorButtonDefaultColor();
