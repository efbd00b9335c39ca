// The options record of text boxes, exchanged with the Text Options dialog and the page's option
// routine. Every value has a set flag before it; applying the record changes only the values whose
// flag is on, so one record can edit several objects that disagree.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GTextStyleOptions {
    bool fontNameSet = true;
    std::string fontName;
    bool sizeSet = true;
    int32_t size = 12;
    bool justificationSet = true;
    int32_t justification = 0;
    bool boldSet = true;
    bool bold = false;
    bool italicSet = true;
    bool italic = false;
    bool fifthStyleSet = true;
    bool fifthStyle = false;
    bool fourthStyleSet = true;
    bool fourthStyle = false;
    bool underlineSet = true;
    bool underline = false;
    bool textColorSet = true;
    GRGBColor textColor;
    bool backgroundSet = true;  // the background colour and transparency together
    GRGBColor backgroundColor;
    bool backgroundTransparent = true;
    bool makeAllTextVisibleSet = true;
    bool makeAllTextVisible = false;

    bool operator==(const GTextStyleOptions&) const = default;
};
