/*
 * Computes the editor's rectangle in a fixed order: the width is grown and moved inside the
 * bounds, then capped, and the height is set last from the font. Each step works on the edges the
 * one before it left.
 */
#include "GSource/Graphs/GLimitEditorPlacement.h"

#include <algorithm>
#include <cstdint>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Drawing/GDrawing.h"

namespace {

constexpr int32_t kGrow = 2;
constexpr int32_t kNarrowest = 40;
constexpr int32_t kWidestRightAligned = 70;
constexpr int32_t kLowest = 20;

}  // namespace

Platform::CanvasRect GLimitEditorPlacement::EditorRect(Platform::CanvasRect r,
                                                       const Platform::CanvasRect& bounds,
                                                       bool rightAligned, int fontPoints)
{
    r = {r.left - kGrow, r.top - kGrow, r.right + kGrow, r.bottom + kGrow};
    if (r.right - r.left < kNarrowest) {
        // The whole shortage goes on both sides: a width of 24 lacks 16 and becomes 56.
        const int32_t more = kNarrowest - (r.right - r.left);
        r.left -= more;
        r.right += more;
    }
    if (r.left < bounds.left) {
        r.right += bounds.left - r.left;
        r.left = bounds.left;
    }
    if (r.right > bounds.right) {
        r.left -= r.right - bounds.right;
        r.right = bounds.right;
    }
    // The cap follows the sideways moves, so the right edge stays where they put it.
    if (rightAligned && r.right - r.left > kWidestRightAligned)
        r.left = r.right - kWidestRightAligned;
    // At 96 pixels per inch, 12 points give 16 and the minimum of 20 wins; 18 points give 24.
    const int32_t height = std::max(
        kLowest, static_cast<int32_t>(fontPoints / 72.0 * GDrawing::GetScreenResolution()));
    r.bottom = r.top + height;
    if (r.bottom > bounds.bottom) {
        r.top -= r.bottom - bounds.bottom;
        r.bottom = bounds.bottom;
    }
    return r;
}

int GLimitEditorPlacement::DefaultFontPoints()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDefaultFontSize(true) : 12;
}
