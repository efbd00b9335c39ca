// The y-axis part of a cartesian graph's options. Each value has a set flag beside it, false
// where the graphs the record stands for disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GYAxisOptions {
    std::string xColumnName;  // a copy of the x part's column name, carried through
    bool tracesSet = true;
    std::vector<int32_t> traceIDs;  // the distinct trace objects, in trace order
    bool scalingSet = true;
    int32_t scaling = 0;  // 0 "Autoscale", 1 "From 0", 2 "Manual"
    bool minimumSet = true;
    double minimum = 0.0;
    bool maximumSet = true;
    double maximum = 100.0;
    bool labelSet = true;
    std::string label;

    bool operator==(const GYAxisOptions&) const = default;
};
