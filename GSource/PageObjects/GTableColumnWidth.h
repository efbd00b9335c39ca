// The width of one table column, in inches.
#pragma once

struct GTableColumnWidth {
    int columnID = 0;
    double width = 1.0;

    bool operator==(const GTableColumnWidth&) const = default;
};
