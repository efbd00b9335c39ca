// The options record of statistics boxes: that of every range box (GRangeBoxOptions), as a type of
// its own so that each box's options dialog and fold take only its own record.
#pragma once

#include "GSource/Graphs/GRangeBoxOptions.h"

struct GStatisticsOptions : GRangeBoxOptions {
    bool operator==(const GStatisticsOptions&) const = default;
};
