// stExcludeClipRegions: saves the canvas's whole drawing state and clips it to a page object's
// screen rectangle within the current page, less the frames of the opaque objects drawn over it
// (GetOpaqueFramesInFront gives them for a page object). Drawing into the page outside a full
// repaint, such as a graph's inverted marks, then neither covers the objects lying over it nor
// spills outside it. A printing canvas is not clipped. Everything is restored at the end.
#pragma once

#include <vector>

#include "GSource/Core/GDoubleRect.h"
#include "Platform/Canvas.h"

class stExcludeClipRegions {
public:
    // The bounds and the frames in inches.
    stExcludeClipRegions(Platform::Canvas* dc, const GDoubleRect& objectBounds,
                         const std::vector<GDoubleRect>& opaqueFramesInFront);
    virtual ~stExcludeClipRegions();

    stExcludeClipRegions(const stExcludeClipRegions&) = delete;
    stExcludeClipRegions& operator=(const stExcludeClipRegions&) = delete;

private:
    Platform::Canvas* m_pDC;
    int m_nSavedState = 0;
};
