// The options record that the range boxes (integral, statistics) share: font, size, text colour
// and the precision of the numbers with its kind. Every value has a set flag before it; applying
// the record changes only the values whose flag is on, so one record can edit several objects
// that disagree.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GRangeBoxOptions {
    bool fontNameSet = true;
    std::string fontName;
    bool sizeSet = true;
    int32_t size = 12;
    bool colorSet = true;
    GRGBColor color;
    bool precisionSet = true;
    int32_t precision = 3;
    bool decimalSet = true;
    bool decimal = false;

    bool operator==(const GRangeBoxOptions&) const = default;
};
