// The options record of ovals and rectangles, exchanged with the shape options dialog and the
// page's option routine. Every value but the rectangle flag has a set flag before it; applying the
// record changes only the values whose flag is on, so one record can edit several objects that
// disagree.
#pragma once

#include <cstdint>

#include "GSource/Core/GRGBColor.h"

struct GOvalAndRectOptions {
    bool rectangle = false;
    bool thicknessSet = true;
    int32_t thickness = 3;
    bool edgeColorSet = true;
    GRGBColor edgeColor;
    bool contentSet = true;  // the content colour and transparency together
    GRGBColor contentColor;
    bool contentTransparent = true;

    bool operator==(const GOvalAndRectOptions&) const = default;
};
