// One trace of a graph as the data world reads it: the base (x) column and the trace object,
// a column or a function model.
#pragma once

#include <cstdint>

struct GTracePair {
    int32_t m_nBaseColumnID = 0;   // the x column
    int32_t m_nTraceObjectID = 0;  // a column (type 37) or a function model (type 36)
};
