// The texts a column keeps by row (the texts of text cells and the display texts cached for
// number cells), stored compactly: texts given in increasing row order, as a column is filled,
// go into a double-ended queue beside their rows (which never moves what it holds as it grows),
// found by binary search, without a node or a hash per text; a text for a row before the last
// one kept goes into a map instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class GCellTexts {
public:
    std::size_t Size() const { return m_InOrder.size() - m_nErased + m_OutOfOrder.size(); }
    bool Empty() const { return Size() == 0; }
    void Clear();

    // The text kept for the row; nullptr when none is.
    const std::string* Find(int32_t row) const;
    void Set(int32_t row, std::string&& text);
    void Erase(int32_t row);

    // Calls f(row, text) for every kept text, in no particular order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const Entry& entry : m_InOrder) {
            if (entry.live)
                f(entry.row, entry.text);
        }
        for (const auto& [row, text] : m_OutOfOrder)
            f(row, text);
    }
    // Forgets the text of every row for which drop(row) holds.
    template <class Pred>
    void EraseIf(Pred&& drop)
    {
        std::vector<int32_t> rows;
        ForEach([&](int32_t row, const std::string&) {
            if (drop(row))
                rows.push_back(row);
        });
        for (int32_t row : rows)
            Erase(row);
    }

    // The texts after rows first..last went: later rows move up.
    void EraseRows(int32_t first, int32_t last);
    // The texts after row i took the cell of row order[i] (no text when that is no row of the
    // `count`); texts of rows past the order's length stay.
    void Reorder(const std::vector<int>& order, int32_t count);

private:
    struct Entry {
        int32_t row;
        bool live;
        std::string text;
    };

    Entry* FindInOrder(int32_t row);
    const Entry* FindInOrder(int32_t row) const;
    // The kept texts from unordered (row, text) pairs, each row once.
    void Rebuild(std::vector<std::pair<int32_t, std::string>>&& texts);

    // By increasing row; an erased entry stays (not live) until most of them are.
    std::deque<Entry> m_InOrder;
    std::size_t m_nErased = 0;
    std::unordered_map<int32_t, std::string> m_OutOfOrder;
};
