// One printed sheet of a data table: bands of rows laid side by side, each band showing the
// sheet's columns.
#pragma once

#include <list>
#include <vector>

struct GTableRowBand {
    int firstRow = 0;
    int lastRow = 0;

    bool operator==(const GTableRowBand&) const = default;
};

struct GTablePrintPage {
    std::vector<GTableRowBand> bands;
    double bandWidth = 0.0;
    std::list<int> columns;
};
