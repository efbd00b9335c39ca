// The options record of examine and tangent boxes: the box font. Every value has a set flag before
// it; applying the record changes only the values whose flag is on, so one record can edit several
// objects that disagree.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GPointsTangentOptions {
    bool fontNameSet = true;
    std::string fontName;
    bool sizeSet = true;
    int32_t size = 12;

    bool operator==(const GPointsTangentOptions&) const = default;
};
