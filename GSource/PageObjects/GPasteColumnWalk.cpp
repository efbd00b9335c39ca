/*
 * Answers column look-ups from two maps, one to an identifier's place in the caller's list and one
 * to its column. The list is held by reference and the places are iterators into it, so it must
 * outlive the walk and keep its elements meanwhile.
 */
#include "GSource/PageObjects/GPasteColumnWalk.h"

#include <iterator>
#include <utility>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"

GPasteColumnWalk::GPasteColumnWalk(const std::list<int>& columnIDs,
                                   std::function<GColumn*(int)> findColumn)
    : m_ColumnIDs(columnIDs), m_FindColumn(std::move(findColumn))
{
    m_Positions.reserve(columnIDs.size());
    for (auto at = columnIDs.begin(); at != columnIDs.end(); ++at)
        // The first place of an identifier, as a search from the front finds it.
        m_Positions.try_emplace(*at, at);
}

// Ends the adding of many that this walk still has open.
GPasteColumnWalk::~GPasteColumnWalk() { AddingTo(nullptr); }

GColumn* GPasteColumnWalk::ColumnOf(int id)
{
    const auto found = m_Columns.find(id);
    if (found != m_Columns.end())
        return found->second;
    GColumn* column = m_FindColumn(id);
    // A null result is kept too, so an unknown identifier is searched for once.
    m_Columns.emplace(id, column);
    return column;
}

int GPasteColumnWalk::ColumnAfter(int id) const
{
    const auto found = m_Positions.find(id);
    if (found == m_Positions.end())
        return id;
    const auto next = std::next(found->second);
    // With the list 4, 7, 9: 4 gives 7, and 9 gives 0.
    return next == m_ColumnIDs.end() ? 0 : *next;
}

void GPasteColumnWalk::NoteAppended(GColumn* column)
{
    m_Columns[column->GetID()] = column;
    // The identifier must already stand last in the list.
    m_Positions.try_emplace(column->GetID(), std::prev(m_ColumnIDs.end()));
}

void GPasteColumnWalk::AddingTo(GDataSet* set)
{
    if (set == m_pAddingTo)
        return;
    if (m_pAddingTo != nullptr)
        m_pAddingTo->EndAddingMany();
    // A set already adding many is not remembered, so the walk never ends what another caller
    // began.
    m_pAddingTo = set != nullptr && !set->IsAddingMany() ? set : nullptr;
    if (m_pAddingTo != nullptr)
        m_pAddingTo->BeginAddingMany();
}
