// GPixelMarks: the pixels of a rectangle that already carry a mark, so that a trace drawn in
// one colour need not draw the same small mark twice on one pixel. A point outside the
// rectangle is never counted as marked.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Canvas.h"

class GPixelMarks {
public:
    // An empty rectangle remembers nothing: every mark is then new.
    explicit GPixelMarks(const Platform::CanvasRect& area);

    // True when the pixel had no mark yet (it now has one) or lies outside the rectangle.
    bool MarkNew(Platform::CanvasPoint p);

private:
    Platform::CanvasRect m_Area;
    int32_t m_nWidth = 0;
    std::vector<bool> m_Marked;
};
