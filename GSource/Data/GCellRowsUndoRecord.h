// The undo data of a Clear or Delete of some rows of columns: for each column the rows named and
// their cells, not a copy of every column the command touched. A column of millions of rows
// then costs its undo step the few rows the user cleared or deleted.
//
// A record knows what restoring it does: put the cells back over the rows (Clear, either way),
// put the rows in again (the undo of Delete) or take them out again (its redo). Each record
// makes the record that reverses it, of the cells as they are at that moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GRowRanges.h"

class GColumn;
class GDataWorld;

class GCellRowsUndoRecord {
public:
    // The rows of one column a command is about to clear or delete.
    struct ColumnRows {
        int32_t m_nColumnID = 0;
        GRowRanges m_Rows;
    };
    // What a command is about to do, told to the data world before its undo checkpoint.
    struct Plan {
        bool m_bDelete = false;
        std::vector<ColumnRows> m_Columns;
    };

    // The record of the cells the plan's rows hold now, which puts them back.
    static std::unique_ptr<GCellRowsUndoRecord> BeforeChange(GDataWorld& world, const Plan& plan);
    // The record that undoes what restoring this one does, of the cells as they are now.
    std::unique_ptr<GCellRowsUndoRecord> Reversal(GDataWorld& world) const;
    // Gives each column what the record holds; each column changed is tagged and announces its
    // change. A column that no longer exists is passed over.
    void Restore(GDataWorld& world) const;

    // How many cells the record holds.
    std::size_t CountCells() const;

private:
    enum class Restoring {
        kPutCellsBack,
        kInsertRows,
        kEraseRows
    };
    struct Kept {
        int32_t m_nColumnID = 0;
        GRowRanges m_Rows;
        GCellStore m_Cells;  // none for kEraseRows
        // Clear drops every number cell's cached display text: kPutCellsBack gives them back.
        std::vector<std::pair<int32_t, std::string>> m_DisplayTexts;
    };

    static std::unique_ptr<GCellRowsUndoRecord> Holding(GDataWorld& world, Restoring restoring,
                                                        const std::vector<ColumnRows>& columns);
    void RestoreColumn(GColumn& column, const Kept& kept) const;

    Restoring m_Restoring = Restoring::kPutCellsBack;
    std::vector<Kept> m_Columns;
};
