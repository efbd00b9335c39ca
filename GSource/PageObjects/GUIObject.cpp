#include "GSource/PageObjects/GUIObject.h"

#include <algorithm>
#include <cmath>

#include "GSource/Core/GFontSpec.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kDefaultPixelsPerInch = 96;
constexpr double kLargestCellHeight = 10000.0;

}  // namespace

GUIObject::GUIObject() = default;

GUIObject::GUIObject(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent) {}

GUIObject::~GUIObject() = default;

Platform::CanvasFont GUIObject::OSCreateFont(Platform::Canvas* canvas, const GFontSpec* spec,
                                             int percentage, bool /*printer*/)
{
    const GFontSpec defaultSpec;
    const GFontSpec& font = spec != nullptr ? *spec : defaultSpec;
    const int pixelsPerInch =
        canvas != nullptr ? canvas->GetPixelsPerInch().cy : kDefaultPixelsPerInch;
    const double cell = static_cast<double>(font.GetSize()) * percentage / 100.0 *
                        (pixelsPerInch > 0 ? pixelsPerInch : kDefaultPixelsPerInch) /
                        kPointsPerInch;
    const GFontStyles styles = font.GetStyles();
    Platform::CanvasFont result;
    result.face = font.GetName();
    result.height = static_cast<int32_t>(std::clamp(std::round(cell), 1.0, kLargestCellHeight));
    result.weight = styles[0] != 0 ? 700 : 400;
    result.italic = styles[1] != 0;
    result.underline = styles[2] != 0;
    result.strikeOut = styles[5] != 0;
    return result;
}
