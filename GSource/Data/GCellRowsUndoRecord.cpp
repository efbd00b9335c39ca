#include "GSource/Data/GCellRowsUndoRecord.h"

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"

std::unique_ptr<GCellRowsUndoRecord> GCellRowsUndoRecord::BeforeChange(GDataWorld& world,
                                                                       const Plan& plan)
{
    return Holding(world, plan.m_bDelete ? Restoring::kInsertRows : Restoring::kPutCellsBack,
                   plan.m_Columns);
}

std::unique_ptr<GCellRowsUndoRecord>
GCellRowsUndoRecord::Holding(GDataWorld& world, Restoring restoring,
                             const std::vector<ColumnRows>& columns)
{
    auto record = std::make_unique<GCellRowsUndoRecord>();
    record->m_Restoring = restoring;
    for (const ColumnRows& named : columns) {
        const GColumn* column = world.GetColumn(named.m_nColumnID);
        if (column == nullptr)
            continue;
        Kept kept;
        kept.m_nColumnID = named.m_nColumnID;
        // Rows about to come out again need no cells, and are named as the column has them
        // after they are in again; the others are rows of the column now, with their cells.
        if (restoring == Restoring::kEraseRows) {
            kept.m_Rows = named.m_Rows;
        } else {
            kept.m_Rows = named.m_Rows.ClippedTo(column->GetCellCount());
            kept.m_Cells = column->CopyCellRows(kept.m_Rows);
        }
        if (restoring == Restoring::kPutCellsBack)
            kept.m_DisplayTexts = column->GetCachedDisplayTexts();
        record->m_Columns.push_back(std::move(kept));
    }
    return record;
}

std::unique_ptr<GCellRowsUndoRecord> GCellRowsUndoRecord::Reversal(GDataWorld& world) const
{
    // Rows put in are rows taken out again, and the other way round; cells put back are the
    // cells there now put back in turn.
    Restoring reverse = Restoring::kPutCellsBack;
    if (m_Restoring == Restoring::kInsertRows)
        reverse = Restoring::kEraseRows;
    else if (m_Restoring == Restoring::kEraseRows)
        reverse = Restoring::kInsertRows;
    std::vector<ColumnRows> columns;
    for (const Kept& kept : m_Columns)
        columns.push_back({kept.m_nColumnID, kept.m_Rows});
    return Holding(world, reverse, columns);
}

void GCellRowsUndoRecord::Restore(GDataWorld& world) const
{
    for (const Kept& kept : m_Columns)
        if (GColumn* column = world.GetColumn(kept.m_nColumnID))
            RestoreColumn(*column, kept);
}

void GCellRowsUndoRecord::RestoreColumn(GColumn& column, const Kept& kept) const
{
    switch (m_Restoring) {
    case Restoring::kPutCellsBack:
        column.PutBackCellRows(kept.m_Rows, kept.m_Cells);
        column.RecacheDisplayTexts(kept.m_DisplayTexts);
        break;
    case Restoring::kInsertRows: column.InsertCellRows(kept.m_Rows, kept.m_Cells); break;
    case Restoring::kEraseRows: column.DeleteCellRows(kept.m_Rows); break;
    }
    column.SetTagged(true);
    column.Broadcast(GDataMsg::kDataObjectChangedData, &column);
}

std::size_t GCellRowsUndoRecord::CountCells() const
{
    std::size_t cells = 0;
    for (const Kept& kept : m_Columns)
        cells += static_cast<std::size_t>(kept.m_Cells.Size());
    return cells;
}
