// stExcludeClipRegions: saves the canvas's whole drawing state and clips it to a page object's
// screen rectangle within the current page, less the opaque rectangular objects drawn after it
// (its later siblings, then those of each enclosing group). Drawing into the page outside a
// full repaint, such as a graph's inverted marks, then neither covers the objects lying over it
// nor spills outside it. A printing canvas is not clipped. Everything is restored at the end.
#pragma once

#include "Platform/Canvas.h"

class GUIObject;

class stExcludeClipRegions {
public:
    stExcludeClipRegions(Platform::Canvas* dc, GUIObject* object);
    virtual ~stExcludeClipRegions();

    stExcludeClipRegions(const stExcludeClipRegions&) = delete;
    stExcludeClipRegions& operator=(const stExcludeClipRegions&) = delete;

private:
    void ExcludeObjectsInFront(GUIObject* object);

    Platform::Canvas* m_pDC;
    int m_nSavedState = 0;
};
