// One cell of a table: its column and row.
#pragma once

struct GTableCellRef {
    int columnID = 0;
    int row = 0;

    bool operator==(const GTableCellRef&) const = default;
};
