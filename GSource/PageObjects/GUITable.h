// GUITable: the data table page object (type 51). This is its first form: a page object with
// no cell selection, whose selection queries the brain uses to find the data sets a data
// command works on.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/PageObjects/GUIObject.h"

class GUITable : public GUIObject {
public:
    // An unfilled snapshot copy.
    GUITable();
    GUITable(int32_t type, GStdObject* parent);
    ~GUITable() override;

    // Snapshots copy the page-object fields.
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // The cell selection is active and names at least one column.
    virtual bool HasSelection();
    // The columns of the selection, each once, in selection order.
    virtual std::vector<int32_t> GetSelectedColumnIDs();
    // The smallest first row among the selection's ranges; -1 without a selection.
    virtual int GetTopSelectedRow();
    // The first cell of the table's data selection as its window side knows it: row -1 and
    // column 0 when the data selection is not active.
    virtual void OSGetFirstSelectedCell(int* row, int* columnID);
    // The same from the table's own part: row 0 of the first column shown (0 when none) when
    // the data selection holds no rows.
    virtual void GetFirstSelectedCell(int* row, int* columnID);
    // Prints the table's cells; the cell grid's printing is not built yet, so nothing happens.
    virtual void PrintTable() {}
    // Selects the cell and opens its in-place editor, empty. The cell grid is not built yet,
    // so nothing happens.
    virtual void StartCellEdit(int /*row*/, int32_t /*columnID*/) {}
};
