// The frames of the opaque rectangular page objects drawn over a page object, which the drawing
// layer keeps its marks and repaints off: the object's later siblings, then those of each
// enclosing group, up to the page; an object among the temporary objects has none. A null
// object stands for the current page's objects, all lying in front. Frames are in inches, in
// the order found: the frontmost sibling first, level by level outwards.
#pragma once

#include <vector>

#include "GSource/Core/GDoubleRect.h"

class GUIObject;

std::vector<GDoubleRect> GetOpaqueFramesInFront(GUIObject* object);
