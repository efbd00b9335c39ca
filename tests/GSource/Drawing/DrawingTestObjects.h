// Stand-in page objects for the drawing tests: bounds in inches, an opaque or transparent
// background, a rectangle or an oval, added to a parent as its last child.
#pragma once

#include "GSource/Core/GObjectType.h"
#include "tests/support/PageObjectProbe.h"

class ShapeProbe : public PageObjectProbe {
public:
    ShapeProbe(GStdObject* parent, const GDoubleRect& bounds, bool transparent = false,
               bool rectangular = true, int32_t type = GObjectTypeCode::kPageRectangle)
        : PageObjectProbe(type, parent)
    {
        m_bTransparent = transparent;
        m_bFillsBounds = rectangular;
        SetBounds(bounds);
        parent->AddChild(this);
    }
};
