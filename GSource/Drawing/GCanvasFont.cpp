/*
 * Builds a canvas font from a font record or a default one, turning the size into inches and then
 * into a pixel height, and copying face and styles.
 */
#include "GSource/Drawing/GCanvasFont.h"

#include <algorithm>
#include <cstdint>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Drawing/GDrawing.h"

namespace {
constexpr double kHundredthsOfPointsPerInch = 7200.0;
constexpr int32_t kLargestCellHeight = 10000;
}  // namespace

Platform::CanvasFont CreateCanvasFont(Platform::Canvas* canvas, const GFontSpec* spec, int percent,
                                      bool useMapping)
{
    // A null canvas counts as the screen.
    const bool printing = canvas != nullptr && canvas->IsPrinting();
    GFontSpec font;
    if (spec != nullptr) {
        font = *spec;
    } else {
        font = GDrawing::GetDefaultFont(false);
        GApplicationBrain* brain = GetApplicationBrain();
        // Without an application brain the size falls back to 12.
        font.SetSize(brain != nullptr ? brain->GetDefaultFontSize(true) : 12);
    }
    // Percent times points over 7200 gives inches: size 12 at 100 percent is 1/6 inch, which is 16
    // pixels at 96 per inch without mapping.
    const double inches =
        percent * static_cast<double>(font.GetSize()) / kHundredthsOfPointsPerInch;
    const int32_t height = useMapping ? GDrawing::ToPixels(inches, false, printing)
                                      : TruncateToInt32(inches * GDrawing::GetScreenResolution());
    CheckMemoryFailure();
    const GFontStyles styles = font.GetStyles();
    Platform::CanvasFont result;
    result.face = font.GetName();
    // A cell height of 0 would mean the canvas's default font, not a tiny one.
    result.height = std::clamp(height, 1, kLargestCellHeight);
    result.weight = styles[0] != 0 ? 700 : 400;
    result.italic = styles[1] != 0;
    result.underline = styles[2] != 0;
    result.strikeOut = styles[5] != 0;
    return result;
}
