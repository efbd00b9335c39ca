// The options record of curve-fit and linear-fit boxes. Every value has a set flag before it;
// applying the record changes only the values whose flag is on, so one record can edit several
// objects that disagree.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GCurveFitOptions {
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
    bool showSlopeStdDevSet = true;
    bool showSlopeStdDev = false;
    bool showInterceptStdDevSet = true;
    bool showInterceptStdDev = false;
    // Set by the option routine while a selected box is a manual fit, which has no uncertainty;
    // never applied.
    bool uncertaintyUnavailable = false;
    bool showUncertaintySet = true;
    bool showUncertainty = false;

    bool operator==(const GCurveFitOptions&) const = default;
};
