// GTableCellSelection: what a data table tells the data world about the cells selected in it,
// so that data commands can start at the cell the user is on. The page's data table implements
// it; the data world finds the table through the object tree and never needs its class. Each
// answer defaults to that of a table with no columns and nothing selected.
#pragma once

class GTableCellSelection {
public:
    virtual ~GTableCellSelection() = default;
    // The lowest row of the first ranges; -1 without an active selection.
    virtual int GetFirstSelectedRow();
    // Row -1 and column 0 unless the table has an active selection: then the lowest row of the
    // first range and its column.
    virtual void GetFirstSelectedCell(int* row, int* columnID);
    // Row 0 of the first column unless the active selection's first range supplies the cell
    // where the range began; answers whether the selection supplied it.
    virtual bool GetSelectionAnchor(int* row, int* columnID);
};
