// GUIOval: the ellipse a user draws on a page (type 48, element PageOval). It does not cover
// the corners of its bounds.
#pragma once

#include "GSource/PageObjects/GUIShape.h"

class GUIOval : public GUIShape {
public:
    // An unfilled snapshot copy.
    GUIOval();
    explicit GUIOval(GStdObject* source);
    GUIOval(int32_t type, GStdObject* parent);

    bool FillsBounds() const override { return false; }
    bool IsRectangle() const override { return false; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
};
