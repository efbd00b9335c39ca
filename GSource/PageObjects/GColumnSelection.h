// One column's part of a cell selection: ranges of rows, each inclusive at both ends. A range is
// kept as dragged (anchor first, current second), so its first row may lie below its last.
#pragma once

#include <vector>

struct GColumnSelection {
    int columnID = 0;
    std::vector<int> firstRows;
    std::vector<int> lastRows;

    bool operator==(const GColumnSelection&) const = default;
};
