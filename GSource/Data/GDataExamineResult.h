// One read-out of one trace at the examined x: the point there (or the slope, for a tangent
// result), the trace it belongs to and the data row it came from.
#pragma once

#include <cstdint>

struct GDataExamineResult {
    double m_X = 0.0;
    double m_Y = 0.0;  // the value for a point result, the slope for a tangent result
    int32_t m_nBaseColumnID = 0;
    int32_t m_nTraceObjectID = 0;
    int32_t m_nRow = -1;  // -1: interpolated, or from a function model
};
