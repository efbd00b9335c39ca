// The drawing layer's screen mapping, 16-bit clamping and colour names, and the font maker of
// page text.
#include <gtest/gtest.h>

#include <climits>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingState.h"
#include "GSource/PageObjects/GUIObject.h"
#include "Resources/StringIDs.h"
#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/RecordingCanvas.h"

TEST(DrawingMappingTest, ScreenRectanglesRoundThenAddTheOrigin)
{
    GDrawing::SetScreenScale(72.0);
    GDrawing::SetScreenOrigin(10, 0);
    // In pixels the edges are -1.44, 0.432, -3.6 and 0.504, which round to 0, 0, -3 and 1 before
    // the origin is added. The right edge ends up left of the left edge, and the rectangle is not
    // put in order.
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(-0.02, 0.006, -0.05, 0.007)),
              GRect(10, 0, 7, 1));
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(1, -0.5, 2, 1)), GRect(82, -35, 154, 72));
    // The origin already sits at the limits, so even the small edges 1 and -1, which are 72 and
    // -72 pixels, would overflow without saturation.
    GDrawing::SetScreenOrigin(INT_MAX, INT_MIN);
    EXPECT_EQ(GDrawing::ToScreenPixelRect(GDoubleRect(1e12, -1e12, 1, -1)),
              GRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN));
}

TEST(DrawingMappingTest, ClampRect16HoldsCoordinatesWithinSixteenBits)
{
    // 32767 and -32767 pass unchanged; the upper limit itself is 32768.
    EXPECT_EQ(GDrawing::ClampRect16(GRect(40000, -40000, 32767, -32767)),
              (Platform::CanvasRect{32768, -32768, 32767, -32767}));
}

TEST(DrawingMappingTest, ColourNamesComeFromTheTable)
{
    DebugSinkRecorder recorder;
    EXPECT_EQ(GDrawing::GetColorNameID(-2), GStringID::kTransparent);
    EXPECT_EQ(GDrawing::GetColorNameID(-1), GStringID::kCustom);
    EXPECT_EQ(GDrawing::GetColorNameID(0), GStringID::kPink);
    EXPECT_EQ(GDrawing::GetColorNameID(19), GStringID::kHunterGreen);
    EXPECT_EQ(GDrawing::GetColorNameID(46), GStringID::kBlack);
    // This check comes before the bad index, to show that the negative values -2 and -1 are
    // accepted without an assertion. The table ends at 46, so 47 asserts and gives -1.
    EXPECT_TRUE(recorder.m_Assertions.empty());
    EXPECT_EQ(GDrawing::GetColorNameID(47), -1);
    EXPECT_EQ(recorder.m_Assertions.size(), 1u);
}

TEST(DrawingMappingTest, PageTextFontsAreCellHeightsThroughTheMappings)
{
    RecordingCanvas canvas;
    // A scale other than 72 makes it visible whether a font went through the mapping.
    GDrawing::SetScreenScale(192.0);
    // Without the mapping, the screen's own resolution: 12 points at 72 ppi is 12 pixels.
    const Platform::CanvasFont plain = GUIObject::OSCreateFont(&canvas, nullptr, 100, false);
    EXPECT_EQ(plain.height, 12);
    EXPECT_EQ(plain.weight, 400);
    EXPECT_EQ(plain.face, GFontSpec::GetDefaultFaceName());

    GFontSpec spec;
    spec.SetSize(18);
    spec.SetStyles({1, 1, 1, 1, 1, 1});
    // Through the screen mapping: half of 18 points at 192 pixels per inch.
    const Platform::CanvasFont styled = GUIObject::OSCreateFont(&canvas, &spec, 50, true);
    // 50 percent of 18 points is 9 points, and 9 / 72 * 192 is 24 pixels.
    EXPECT_EQ(styled.height, 24);
    EXPECT_EQ(styled.weight, 700);
    EXPECT_TRUE(styled.italic && styled.underline && styled.strikeOut);
    // A printing canvas goes through the printer mapping.
    DrawingState().printerScale = 300.0;
    canvas.SetPrinting(true);
    // At full size on the printer, 18 / 72 * 300 is 75 dots.
    EXPECT_EQ(GUIObject::OSCreateFont(&canvas, &spec, 100, true).height, 75);
}
