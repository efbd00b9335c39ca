#include "GSource/Data/GCellTexts.h"

#include <algorithm>

void GCellTexts::Clear()
{
    m_InOrder.clear();
    m_nErased = 0;
    m_OutOfOrder.clear();
}

GCellTexts::Entry* GCellTexts::FindInOrder(int32_t row)
{
    const auto found =
        std::lower_bound(m_InOrder.begin(), m_InOrder.end(), row,
                         [](const Entry& entry, int32_t r) { return entry.row < r; });
    return found != m_InOrder.end() && found->row == row ? &*found : nullptr;
}

const GCellTexts::Entry* GCellTexts::FindInOrder(int32_t row) const
{
    return const_cast<GCellTexts*>(this)->FindInOrder(row);
}

const std::string* GCellTexts::Find(int32_t row) const
{
    if (const Entry* entry = FindInOrder(row))
        return entry->live ? &entry->text : nullptr;
    if (m_OutOfOrder.empty())
        return nullptr;
    const auto found = m_OutOfOrder.find(row);
    return found != m_OutOfOrder.end() ? &found->second : nullptr;
}

void GCellTexts::Set(int32_t row, std::string&& text)
{
    // A row is in the array or in the map, never in both: the map takes only rows before the
    // array's last, and a row the array once held goes back there.
    if (m_InOrder.empty() || row > m_InOrder.back().row) {
        m_InOrder.push_back(Entry{row, true, std::move(text)});
        return;
    }
    if (Entry* entry = FindInOrder(row)) {
        if (!entry->live) {
            entry->live = true;
            --m_nErased;
        }
        entry->text = std::move(text);
        return;
    }
    m_OutOfOrder[row] = std::move(text);
}

void GCellTexts::Erase(int32_t row)
{
    Entry* entry = FindInOrder(row);
    if (entry == nullptr) {
        m_OutOfOrder.erase(row);
        return;
    }
    if (!entry->live)
        return;
    entry->live = false;
    std::string().swap(entry->text);
    ++m_nErased;
    // Dropping the erased entries once they are most of the array keeps erasing linear.
    if (2 * m_nErased > m_InOrder.size()) {
        std::erase_if(m_InOrder, [](const Entry& e) { return !e.live; });
        m_nErased = 0;
    }
}

void GCellTexts::EraseRows(int32_t first, int32_t last)
{
    const int32_t removed = last - first + 1;
    const auto moved = [&](int32_t row) { return row > last ? row - removed : row; };
    const auto gone = [&](int32_t row) { return row >= first && row <= last; };
    // The array keeps its order: rows after the removed ones move up together.
    std::erase_if(m_InOrder, [&](const Entry& e) { return !e.live || gone(e.row); });
    m_nErased = 0;
    for (Entry& entry : m_InOrder)
        entry.row = moved(entry.row);
    if (m_OutOfOrder.empty())
        return;
    std::unordered_map<int32_t, std::string> kept;
    kept.reserve(m_OutOfOrder.size());
    for (auto& [row, text] : m_OutOfOrder) {
        if (!gone(row))
            kept.emplace(moved(row), std::move(text));
    }
    m_OutOfOrder = std::move(kept);
}

void GCellTexts::Reorder(const std::vector<int>& order, int32_t count)
{
    if (Empty())
        return;
    std::vector<std::pair<int32_t, std::string>> texts;
    for (std::size_t row = 0; row < order.size(); ++row) {
        const int from = order[row];
        if (from < 0 || from >= count)
            continue;
        if (const std::string* text = Find(from))
            texts.emplace_back(static_cast<int32_t>(row), *text);
    }
    ForEach([&](int32_t row, const std::string& text) {
        if (row >= static_cast<int32_t>(order.size()))
            texts.emplace_back(row, text);
    });
    Rebuild(std::move(texts));
}

void GCellTexts::Rebuild(std::vector<std::pair<int32_t, std::string>>&& texts)
{
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Clear();
    for (auto& [row, text] : texts)
        m_InOrder.push_back(Entry{row, true, std::move(text)});
}
