/*
 * Supplies the answers of a table without a selection, which a table overrides to report its own.
 */
#include "GSource/Data/GTableCellSelection.h"

int GTableCellSelection::GetFirstSelectedRow() { return -1; }

void GTableCellSelection::GetFirstSelectedCell(int* row, int* columnID)
{
    *row = -1;
    *columnID = 0;
}

bool GTableCellSelection::GetSelectionAnchor(int* row, int* columnID)
{
    *row = 0;
    *columnID = 0;
    return false;
}
