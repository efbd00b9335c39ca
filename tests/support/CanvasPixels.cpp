/*
 * Scans a canvas pixel by pixel and grows a box around whatever differs from white.
 */
#include "tests/support/CanvasPixels.h"

#include <algorithm>
#include <climits>

namespace {

constexpr Platform::COLORREF kWhite = 0xFFFFFF;

}  // namespace

Platform::CanvasRect PaintedBox(const Platform::Canvas& canvas)
{
    const Platform::CanvasSize size = canvas.GetSize();
    // Starts inside out, so the first non-white pixel sets all four sides: a lone pixel at (3, 5)
    // gives {3, 5, 4, 6}.
    Platform::CanvasRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (canvas.GetPixel(x, y) == kWhite)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}
