/*
 * Converts colours between 16 and 8 bits per channel, builds pens from named colours and maps line
 * styles to pen styles.
 */
#include "GSource/Drawing/GColorConversion.h"

#include "GSource/Core/GNamedColors.h"

Platform::COLORREF ColorToCOLORREF(const GRGBColor& color)
{
    return Platform::MakeCOLORREF(color.red >> 8, color.green >> 8, color.blue >> 8);
}

Platform::COLORREF NamedColorToCOLORREF(int index)
{
    return ColorToCOLORREF(GNamedColors::GetNamedColor(index));
}

Platform::CanvasPen NamedColorHairline(int index)
{
    return Platform::CanvasPen{Platform::PS_SOLID, 1, NamedColorToCOLORREF(index)};
}

GRGBColor COLORREFToColor(Platform::COLORREF color)
{
    // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and ColorToCOLORREF
    // gives back the same 8-bit value. The other direction loses the low byte.
    return GRGBColor{static_cast<std::uint16_t>(Platform::RedOf(color) * 257),
                     static_cast<std::uint16_t>(Platform::GreenOf(color) * 257),
                     static_cast<std::uint16_t>(Platform::BlueOf(color) * 257)};
}

int LineStyleToPenStyle(int lineStyle)
{
    switch (lineStyle) {
    case 2: return Platform::PS_DASH;
    case 3: return Platform::PS_DOT;
    case 4: return Platform::PS_DASHDOT;
    case 5: return Platform::PS_DASHDOTDOT;
    default: return Platform::PS_SOLID;
    }
}
