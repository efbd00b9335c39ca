// One column of a pair that gives data points, read in place. It holds the one rule of which
// cells give a coordinate: a valid finite number, or a valid text in a text column, which places
// its rows at 1, 2, 3 ... on its axis. The data world, and the graph where it maps a column's
// values itself, both ask it.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "GSource/Data/GColumn.h"

struct GAxisColumn {
    const GColumn* column = nullptr;
    bool text = false;
    // Every row a valid number, and every row's value in `values`: a row is then usable when
    // its value is finite, with no look at the cell (graphs ask this of millions of rows).
    bool numbersOnly = false;
    std::span<const double> values;

    explicit GAxisColumn(const GColumn* c)
        : column(c), text(c != nullptr && c->IsTextColumn()),
          values(c != nullptr ? c->GetRawValues() : std::span<const double>{})
    {
        numbersOnly = c != nullptr && !text && c->HoldsValidNumbersOnly() &&
                      values.size() >= static_cast<std::size_t>(c->GetCellCount());
    }

    // For a row within the column.
    bool IsUsable(int row) const
    {
        if (numbersOnly)
            return std::isfinite(values[static_cast<std::size_t>(row)]);
        return column->IsValidNumber(row) || (text && column->IsValidText(row));
    }
    double Coordinate(int row) const
    {
        return text ? static_cast<double>(row + 1) : values[static_cast<std::size_t>(row)];
    }
};
