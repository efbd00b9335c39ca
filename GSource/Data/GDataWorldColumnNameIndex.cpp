// GDataWorld: the kept index of the column names that the expression checks read. Opening a
// document or reading a paste checks every calculated column against the names of every column;
// making the table afresh for each check cost the square of the columns.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Math/GColumnNameIndex.h"

bool GDataWorld::ColumnNameIndexDescribes(const std::vector<GColumn*>& columns) const
{
    // The table is made from the listed columns' identifiers and names in order alone, so an
    // index made from the same ones is the same table, whatever else changed.
    if (m_pColumnNameIndex == nullptr || columns.size() != m_IndexedColumns.size())
        return false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const GColumnNameAndID& indexed = m_IndexedColumns[i];
        if (columns[i]->GetID() != indexed.m_nID || columns[i]->GetName() != indexed.m_Name)
            return false;
    }
    return true;
}

std::shared_ptr<const GColumnNameIndex> GDataWorld::GetColumnNameIndex()
{
    if (m_nColumnNameIndexHolds > 0 && m_bHeldIndexLookedOver) {
#ifndef NDEBUG
        // The pass holding the index promised to change nothing it is made from.
        AssertCheck(ColumnNameIndexDescribes(ListedColumns(false)), "GSource/GDataWorld", __LINE__);
#endif
        return m_pColumnNameIndex;
    }
    m_bHeldIndexLookedOver = m_nColumnNameIndexHolds > 0;
    const std::vector<GColumn*> columns = ListedColumns(false);
    if (ColumnNameIndexDescribes(columns))
        return m_pColumnNameIndex;
    GColumnNameTable table;
    for (GColumnNameAndID& column : CollectColumnNames(false, false)) {
        table.names.push_back(std::move(column.m_Name));
        table.ids.push_back(column.m_nID);
    }
    std::vector<GColumnNameAndID> indexed;
    indexed.reserve(columns.size());
    for (const GColumn* column : columns)
        indexed.push_back(GColumnNameAndID{column->GetName(), column->GetID()});
    m_pColumnNameIndex = std::make_shared<const GColumnNameIndex>(std::move(table));
    m_IndexedColumns = std::move(indexed);
    return m_pColumnNameIndex;
}

void GDataWorld::HoldColumnNameIndex()
{
    // The first hold looks the index over again at its first call: anything may have changed
    // before it began.
    if (m_nColumnNameIndexHolds++ == 0)
        m_bHeldIndexLookedOver = false;
}

void GDataWorld::ReleaseColumnNameIndex()
{
    if (!AssertCheck(m_nColumnNameIndexHolds > 0, "GSource/GDataWorld", __LINE__))
        return;
    if (--m_nColumnNameIndexHolds == 0)
        m_bHeldIndexLookedOver = false;
}
