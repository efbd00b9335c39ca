// The data of GGraphMsg::kSetSelectionFromTable: the x range a table selected in a column.
#pragma once

#include <cstdint>

struct GTableSelectionRecord {
    int32_t m_nColumnID = 0;
    double m_Lo = 0.0;  // the value at the first selected row
    double m_Hi = 0.0;  // the value at the last selected row
};
