// Stand-in page objects for the drawing tests: bounds in inches, an opaque or transparent
// background, a rectangle or an oval, added to a parent as its last child.
#pragma once

#include "GSource/Core/GObjectType.h"
#include "GSource/PageObjects/GUIObject.h"

class ShapeProbe : public GUIObject {
public:
    ShapeProbe(GStdObject* parent, const GDoubleRect& bounds, bool transparent = false,
               bool rectangular = true, int32_t type = GObjectTypeCode::kPageRectangle)
        : GUIObject(type, parent), m_bTransparent(transparent), m_bRectangular(rectangular)
    {
        SetBounds(bounds);
        parent->AddChild(this);
    }
    bool IsBackgroundTransparent() const override { return m_bTransparent; }
    bool IsRectangular() const override { return m_bRectangular; }

private:
    bool m_bTransparent;
    bool m_bRectangular;
};
