// Colour conversions and the pen styles of tick lines.
#include "GSource/Drawing/GColorConversion.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(ColorConversionTest, ChannelsKeepTheirHighByteAndComeBackTimes257)
{
    // The low byte is dropped, not rounded: 32768 / 256 = 128, while 255 becomes 0.
    EXPECT_EQ(ColorToCOLORREF(GRGBColor{65535, 32768, 255}), MakeCOLORREF(255, 128, 0));
    // Multiplying by 257 copies the byte into both halves: 128 * 257 = 32896, and 255 reaches the
    // full 65535.
    EXPECT_EQ(COLORREFToColor(MakeCOLORREF(0, 128, 255)), (GRGBColor{0, 32896, 65535}));
    // Each byte value must survive the round trip, with three different channels so that a swap
    // would show.
    for (int value = 0; value < 256; ++value) {
        const COLORREF color = MakeCOLORREF(value, 255 - value, value / 2);
        EXPECT_EQ(ColorToCOLORREF(COLORREFToColor(color)), color);
    }
}

TEST(ColorConversionTest, TickLineStylesPickPenStyles)
{
    const int expected[] = {PS_SOLID,   PS_SOLID,      PS_DASH, PS_DOT,
                            PS_DASHDOT, PS_DASHDOTDOT, PS_SOLID};
    // Style 6 and, below, -1 lie outside the named styles and fall back to solid.
    for (int style = 0; style < 7; ++style)
        EXPECT_EQ(LineStyleToPenStyle(style), expected[style]) << style;
    EXPECT_EQ(LineStyleToPenStyle(-1), PS_SOLID);
}

// The grays the controls draw with, by their index in the named colours.
TEST(ColorConversionTest, NamedColorsBecomeCanvasColors)
{
    EXPECT_EQ(NamedColorToCOLORREF(41), MakeCOLORREF(255, 255, 255));
    EXPECT_EQ(NamedColorToCOLORREF(43), MakeCOLORREF(192, 192, 192));
    EXPECT_EQ(NamedColorToCOLORREF(44), MakeCOLORREF(128, 128, 128));
    EXPECT_EQ(NamedColorToCOLORREF(46), MakeCOLORREF(0, 0, 0));
}
