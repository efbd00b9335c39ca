// The parts of a histogram graph that the user edits in place.
#pragma once

#include <cstdint>

enum GHistogramEditPart : int32_t {
    kHistogramEditNone = 0,
    kHistogramEditBinMin = 1,
    kHistogramEditBinMax = 2,
    kHistogramEditCountsMin = 3,
    kHistogramEditCountsMax = 4,
    kHistogramEditBinSize = 5,
};
