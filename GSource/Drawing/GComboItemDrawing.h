// Painting of the owner-drawn lists' entries and of the colour button, on any canvas, so the
// dialogs' widgets and the tests draw them the same way. Each entry is its name (and a blank)
// right-aligned over a sample at the left: a colour swatch, a line of the thickness, a point
// marker or a line of the tick style. Selected entries take the system's highlight colours.
#pragma once

#include <functional>

#include "GSource/Core/GRGBColor.h"
#include "Platform/Canvas.h"

struct GComboItem {
    int index = -1;  // the entry; -1 is the empty selection field
    bool selected = false;
    Platform::CanvasRect rect;
};

// How far each list's sample reaches from the entry's left edge, in pixels: an entry needs this
// much room besides its name, or the sample covers the name's first letters.
inline constexpr int kColorComboSampleWidth = 31;
inline constexpr int kThicknessComboSampleWidth = 61;
inline constexpr int kPPComboSampleWidth = 15;
inline constexpr int kTickStyleComboSampleWidth = 106;

void DrawColorComboItem(Platform::Canvas* dc, const GComboItem& item, bool grayList,
                        bool transparentEntry);
void DrawThicknessComboItem(Platform::Canvas* dc, const GComboItem& item);
void DrawPPComboItem(Platform::Canvas* dc, const GComboItem& item);
void DrawTickStyleComboItem(Platform::Canvas* dc, const GComboItem& item);

// The colour button: its whole client rectangle in its colour, light gray when disabled.
void DrawColorButton(Platform::Canvas* dc, const Platform::CanvasRect& client,
                     Platform::COLORREF color, bool enabled);

// Draws a point marker of a style centred at (x, y): the graphs' point symbols unless another
// drawer is installed; with an empty drawer no marker is drawn.
using GPointSymbolDrawer = std::function<void(Platform::Canvas* dc, int style, int x, int y,
                                              const GRGBColor& color, int size)>;
// Installs the drawer and returns the previous one.
GPointSymbolDrawer SetPointSymbolDrawer(GPointSymbolDrawer drawer);
