// The options record of data tables, exchanged with the Table Options dialog and the page's option
// routine. Every value has a set flag before it; applying the record changes only the values whose
// flag is on, so one record can edit several objects that disagree.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GTableOptions {
    bool columnsSet = true;
    std::list<int> columns;
    bool fontNameSet = true;
    std::string fontName;
    bool sizeSet = true;
    int32_t size = 12;
    bool boldSet = true;
    bool bold = false;
    bool italicSet = true;
    bool italic = false;
    bool blackAndWhiteSet = true;
    bool blackAndWhite = false;
    bool addNewDataSet = true;
    bool addNewData = false;

    bool operator==(const GTableOptions&) const = default;
};
