// GUIHelper: the base of the result boxes that ride on a graph (legend, examine read-out, range
// boxes). A box is a page object subordinate to its graph: it names the graph as its owner,
// hears the graph's broadcasts and moves with it. This form holds what the graphs call on a
// box: its text colour, its default place and the rebuilding of its content.
#pragma once

#include <cstdint>

#include "GSource/Core/GRGBColor.h"
#include "GSource/PageObjects/GUIObject.h"

class GUIHelper : public GUIObject {
public:
    GRGBColor GetTextColor() const { return m_TextColor; }
    virtual void SetTextColor(const GRGBColor& color) { m_TextColor = color; }
    // The box's default place; all zero here (each kind places itself beside its graph).
    virtual void ResetBounds();
    // Each kind computes its lines and sizes itself; with update the window half follows.
    virtual void RebuildContent(bool update);

protected:
    GUIHelper() = default;
    GUIHelper(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}
    explicit GUIHelper(GStdObject* source) : GUIObject(source) {}

    GRGBColor m_TextColor;
};
