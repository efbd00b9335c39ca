// The cells that the text importer read for one column, kept until the column is made: its
// cells in row order and, when its second data line held an in-range number, that number's
// text, from which the column takes its display precision.
#pragma once

#include <string>
#include <vector>

#include "GSource/Data/GCell.h"

struct GTextImportColumn {
    std::vector<GCell> m_Cells;
    bool m_bHasPrecisionText = false;
    std::string m_PrecisionText;
};
