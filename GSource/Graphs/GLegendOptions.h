// The options record of legends: the box font. Every value has a set flag before it; applying the
// record changes only the values whose flag is on, so one record can edit several objects that
// disagree.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GLegendOptions {
    bool fontNameSet = true;
    std::string fontName;
    bool sizeSet = true;
    int32_t size = 12;

    bool operator==(const GLegendOptions&) const = default;
};
