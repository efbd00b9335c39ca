// GDataWorld: the kept index of the column names that the expression checks read. Opening a
// document or reading a paste checks every calculated column against the names of every column;
// making the table afresh for each check cost the square of the columns.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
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
        ForgetHeldAnswers();
}

void GDataWorld::ForgetHeldAnswers()
{
    m_bHeldIndexLookedOver = false;
    m_bHeldColumnIDsMade = false;
    m_HeldColumnIDsByName.clear();
    m_HeldFirstNamedBySet.clear();
}

const std::unordered_map<std::string, std::vector<int>>* GDataWorld::HeldColumnIDsByName()
{
    if (m_nColumnNameIndexHolds == 0)
        return nullptr;
    if (m_bHeldColumnIDsMade)
        return m_bHeldColumnIDsUsable ? &m_HeldColumnIDsByName : nullptr;
    m_bHeldColumnIDsMade = true;
    m_bHeldColumnIDsUsable = false;
    m_HeldColumnIDsByName.clear();
    m_HeldFirstNamedBySet.clear();
    std::unordered_map<std::string, std::vector<int>> table;
    std::unordered_map<const GDataSet*, std::unordered_map<std::string, GData*>> firstNamedBySet;
    for (GStdObject* child : m_Children) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr)
            return nullptr;
        // Within a set the walk answers the first child, in order, whose name or name with
        // units is the one asked; a look-up of columns takes it only when it is a column.
        std::unordered_map<std::string, GData*>& firstNamed = firstNamedBySet[set];
        for (GStdObject* setChild : set->GetChildren()) {
            auto* object = dynamic_cast<GData*>(setChild);
            if (object == nullptr)
                return nullptr;
            firstNamed.emplace(object->GetName(), object);
            if (const auto* column = dynamic_cast<const GColumn*>(object))
                firstNamed.emplace(column->GetNameWithUnits(), object);
        }
        for (const auto& [name, object] : firstNamed) {
            if (dynamic_cast<const GColumn*>(object) != nullptr)
                table[name].push_back(object->GetID());
        }
    }
    m_HeldColumnIDsByName = std::move(table);
    m_HeldFirstNamedBySet = std::move(firstNamedBySet);
    m_bHeldColumnIDsUsable = true;
    return &m_HeldColumnIDsByName;
}

void GDataWorld::ReleaseColumnNameIndex()
{
    if (!AssertCheck(m_nColumnNameIndexHolds > 0, "GSource/GDataWorld", __LINE__))
        return;
    if (--m_nColumnNameIndexHolds == 0)
        ForgetHeldAnswers();
}

GData* GDataWorld::FindDataObjectInSetByName(GDataSet* set, const std::string& name)
{
    if (set == nullptr)
        return nullptr;
    if (HeldColumnIDsByName() != nullptr) {
        const auto names = m_HeldFirstNamedBySet.find(set);
        // A data set that is not among the children is looked along as before.
        if (names != m_HeldFirstNamedBySet.end()) {
            const auto found = names->second.find(name);
            GData* object = found != names->second.end() ? found->second : nullptr;
#ifndef NDEBUG
            // The pass holding the table promised to change no child list or name.
            AssertCheck(object == set->FindDataObjectByName(name), "GSource/GDataWorld", __LINE__);
#endif
            return object;
        }
    }
    return set->FindDataObjectByName(name);
}
