// What lies under a point of a data table: the part, and the row and column there.
#pragma once

#include <cstdint>

enum GTableHitPart : int {
    kTableHitNone = 0,
    kTableHitDataSetHeader = 1,
    kTableHitColumnHeader = 2,
    kTableHitColumnBorder = 3,
    kTableHitRowLabel = 4,
    kTableHitCell = 5,
    kTableHitRightOfColumns = 6,
    kTableHitHorizontalBar = 7,
    kTableHitVerticalBar = 8,
};

struct GTableHit {
    int Part = kTableHitNone;
    int Row = 0;         // parts 4, 5, 6
    double Left = 0.0;   // part 3: the edges of the column whose border was hit, in inches
    double Right = 0.0;  // relative to the table
    int ID = 0;          // the column (2, 3, 5, 6), or the data set of the column (1)
    bool InHeader = false;
};
