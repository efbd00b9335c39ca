// GUIRect: the rectangle a user draws on a page (type 49, element PageRectangle).
#pragma once

#include "GSource/PageObjects/GUIShape.h"

class GUIRect : public GUIShape {
public:
    // An unfilled snapshot copy.
    GUIRect();
    explicit GUIRect(GStdObject* source);
    GUIRect(int32_t type, GStdObject* parent);

    bool IsRectangle() const override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
};
