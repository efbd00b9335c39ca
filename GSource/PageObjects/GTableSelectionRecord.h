// What a data table tells the graphs about one selected column (GGraphMsg::kSetSelectionFromTable):
// a graph whose base column it is takes the two values as the x range of its selection.
#pragma once

#include <cstdint>

struct GTableSelectionRecord {
    int32_t columnID = 0;
    double first = 0.0;  // the value at the range's lower row
    double last = 0.0;   // the value at its upper row
};
