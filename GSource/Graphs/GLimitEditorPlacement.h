// Where a graph's axis-limit editor opens over the label it edits. Shared by the graphs that
// edit their axis limits in place, so that every such editor sits and sizes alike.
#pragma once

#include "Platform/Canvas.h"

class GLimitEditorPlacement {
public:
    // The label grown by two pixels each side and to at least 40 wide, moved inside the graph's
    // bounds; a right-aligned editor keeps at most 70 of that width, at its right. As tall as
    // the default font's points at screen resolution (at least 20), moved up inside the bounds.
    static Platform::CanvasRect EditorRect(Platform::CanvasRect label,
                                           const Platform::CanvasRect& bounds, bool rightAligned,
                                           int fontPoints);
    // The application's default font size in points; 12 without an application.
    static int DefaultFontPoints();
};
