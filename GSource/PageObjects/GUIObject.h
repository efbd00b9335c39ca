// GUIObject: the base of the page objects. This is its first form: bounds in inches, whether
// the object is drawn over with a see-through background or covers only part of its bounds,
// and the font maker through which page text gets its canvas fonts.
#pragma once

#include <cstdint>

#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GStdUndoObject.h"
#include "Platform/Canvas.h"

class GFontSpec;

class GUIObject : public GStdUndoObject {
public:
    // An unfilled snapshot copy.
    GUIObject();
    GUIObject(int32_t type, GStdObject* parent);
    ~GUIObject() override;

    // The bounds in page inches.
    GDoubleRect GetBounds() const { return m_Bounds; }
    void SetBounds(const GDoubleRect& bounds) { m_Bounds = bounds; }

    // True when what lies behind the object shows through it.
    virtual bool IsBackgroundTransparent() const { return false; }
    // True when the object covers its whole bounds rectangle.
    virtual bool IsRectangular() const { return true; }

    // The canvas font of page text: the font record's face and styles (bold from style 0, italic 1,
    // underline 2, strike-out 5) at percentage of its point size, as a cell height in the
    // canvas's pixels. Without a spec, the default font.
    static Platform::CanvasFont OSCreateFont(Platform::Canvas* canvas, const GFontSpec* spec,
                                             int percentage, bool printer);

protected:
    GDoubleRect m_Bounds;
};
