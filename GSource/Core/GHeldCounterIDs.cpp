/*
 * Counts holders per identifier in two places: an array for identifiers near the counter's first
 * one, and a map for the rest. Each identifier's count lives in one of the two, chosen by whether
 * its index falls inside the array, so growing the array must also move counts out of the map. The
 * running total of holds decides how far the array may grow.
 */
#include "GSource/Core/GHeldCounterIDs.h"

#include <algorithm>

#include "GSource/Core/GFixedObjectID.h"

void GHeldCounterIDs::Note(int32_t id)
{
    // Counted before the growth test, so the new hold already adds to the room allowed.
    ++m_nHeld;
    const std::size_t index = Index(id);
    if (index >= m_Dense.size() && MayGrowTo(index))
        Grow(index);
    if (index < m_Dense.size())
        ++m_Dense[index];
    else
        ++m_Sparse[id];
}

void GHeldCounterIDs::Release(int32_t id)
{
    const std::size_t index = Index(id);
    if (index < m_Dense.size()) {
        if (m_Dense[index] > 0) {
            --m_Dense[index];
            --m_nHeld;
        }
        return;
    }
    const auto found = m_Sparse.find(id);
    if (found == m_Sparse.end())
        return;
    --m_nHeld;
    if (--found->second <= 0)
        m_Sparse.erase(found);
}

bool GHeldCounterIDs::IsHeld(int32_t id) const
{
    const std::size_t index = Index(id);
    if (index < m_Dense.size())
        return m_Dense[index] > 0;
    return m_Sparse.count(id) > 0;
}

std::size_t GHeldCounterIDs::Index(int32_t id)
{
    // An identifier below the first one wraps to a huge index, which lies outside the array and so
    // lands in the map.
    return static_cast<std::size_t>(static_cast<int64_t>(id) - GFixedObjectID::kFirstCounterID);
}

// The array at least doubles when it grows, so that moving counts out of the map happens a few
// times only.
std::size_t GHeldCounterIDs::GrownSize(std::size_t index) const
{
    return std::max(index + 1, 2 * m_Dense.size());
}

bool GHeldCounterIDs::MayGrowTo(std::size_t index) const
{
    // With 1000 holds the array may reach 4096 + 4 * 1000 = 8096 entries.
    return GrownSize(index) <= kFreeRoom + kRoomPerHeld * m_nHeld;
}

void GHeldCounterIDs::Grow(std::size_t index)
{
    const std::size_t oldSize = m_Dense.size();
    const std::size_t size = GrownSize(index);
    m_Dense.resize(size, 0);
    // The counts of identifiers now inside the array move into it.
    for (auto it = m_Sparse.begin(); it != m_Sparse.end();) {
        const std::size_t moved = Index(it->first);
        if (moved >= oldSize && moved < size) {
            m_Dense[moved] = it->second;
            it = m_Sparse.erase(it);
        } else {
            ++it;
        }
    }
}
