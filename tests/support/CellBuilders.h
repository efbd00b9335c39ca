// Cells for test tables: a number or text cell with a status, and an empty text cell.
#pragma once

#include <string>

#include "GSource/Data/GCell.h"

namespace CellBuilders {

inline GCell Number(double value, int status = kCellValid)
{
    GCell cell;
    cell.SetValue(value);
    cell.SetStatus(status);
    return cell;
}

inline GCell Text(const std::string& text, int status = kCellValid)
{
    GCell cell;
    cell.SetText(text);
    cell.SetStatus(status);
    return cell;
}

inline GCell EmptyText()
{
    GCell cell;
    cell.SetKind(kCellText);
    return cell;
}

}  // namespace CellBuilders
