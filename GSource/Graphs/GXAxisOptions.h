// The x-axis part of a cartesian graph's options. Each value has a set flag beside it, false
// where the graphs the record stands for disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GXAxisOptions {
    bool columnSet = true;
    std::vector<std::string> columnNames;  // the columns offered
    std::string columnName;                // the base column's name with units
    bool scalingSet = true;
    int32_t scaling = 0;  // 0 "Autoscale", 1 "From 0", 2 "Manual"
    bool minimumSet = true;
    double minimum = 0.0;  // left
    bool maximumSet = true;
    double maximum = 100.0;  // right

    bool operator==(const GXAxisOptions&) const = default;
};
