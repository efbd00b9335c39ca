// The texts a column keeps by row (the texts of text cells and the display texts cached for
// number cells), stored compactly: texts given in increasing row order, as a column is filled,
// go one after the other into blocks of characters, each text found by binary search over the
// blocks' rows and costing its characters and eight bytes (four while the rows follow one
// another, none while the texts are of one length as well, as dates and times are), without an
// object, a node or a hash per text. A text for a row before the last
// one kept, or one that changes its length, goes into a map instead. Nothing is allocated until
// the first text comes, and a text kept never moves while more come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GSource/Core/GLazyValue.h"
#include "GSource/Data/GRowRanges.h"

class GCellTexts {
public:
    std::size_t Size() const { return m_nInOrder - m_nErased + m_OutOfOrder.Get().size(); }
    bool Empty() const { return Size() == 0; }
    void Clear();

    // The text kept for the row, valid until the texts next change; none when none is kept.
    std::optional<std::string_view> Find(int32_t row) const;
    void Set(int32_t row, std::string_view text);
    void Erase(int32_t row);

    // Whether rows 0 to rows - 1 each have a text, none empty, and no other row has one. A
    // column filled in order with texts of one length (dates, times) answers without a look at
    // each text.
    bool HoldsATextForEachRowBelow(std::size_t rows) const;

    // Calls f(row, text) for every kept text, in no particular order.
    template <class F>
    void ForEach(F&& f) const
    {
        for (const Block& block : m_Blocks) {
            for (std::size_t i = 0; i < block.Count(); ++i) {
                if (block.IsLive(i))
                    f(block.Row(i), block.Text(i));
            }
        }
        for (const auto& [row, text] : m_OutOfOrder.Get())
            f(row, std::string_view(text));
    }
    // Forgets the text of every row for which drop(row) holds.
    template <class Pred>
    void EraseIf(Pred&& drop)
    {
        std::vector<int32_t> rows;
        ForEach([&](int32_t row, std::string_view) {
            if (drop(row))
                rows.push_back(row);
        });
        for (int32_t row : rows)
            Erase(row);
    }

    // The texts after the rows went: later rows move up.
    void EraseRows(const GRowRanges& erased);
    void EraseRows(int32_t first, int32_t last) { EraseRows(GRowRanges({{first, last}})); }
    // The texts after rows were put in where the ranges say (without texts): later rows move
    // down.
    void InsertRows(const GRowRanges& inserted);
    // The texts after row i took the cell of row order[i] (no text when that is no row of the
    // `count`); texts of rows past the order's length stay.
    void Reorder(const std::vector<int>& order, int32_t count);

private:
    // Texts of increasing rows, their characters one after the other in room that never
    // moves: a block is full when the next text does not fit. The start of an erased text has
    // its top bit set; a block's room stays below it.
    struct Block {
        static constexpr uint32_t kErased = 0x80000000u;

        Block() = default;
        // A copy holds just the characters it has.
        Block(const Block& other);
        Block& operator=(const Block& other);
        Block(Block&&) noexcept = default;
        Block& operator=(Block&&) noexcept = default;
        ~Block() = default;

        // The rows of the texts: while they follow one another, firstRow alone.
        int32_t firstRow = 0;
        std::vector<int32_t> rows;
        // Where each text starts: while the texts are all `width` long and none is erased,
        // none kept.
        std::vector<uint32_t> starts;
        std::unique_ptr<char[]> chars;
        uint32_t room = 0;
        uint32_t used = 0;
        uint32_t width = 0;
        std::size_t count = 0;
        // How many texts the block is expected to hold, for the room of its starts.
        std::size_t expected = 0;

        std::size_t Count() const { return count; }
        int32_t Row(std::size_t i) const
        {
            return rows.empty() ? firstRow + static_cast<int32_t>(i) : rows[i];
        }
        int32_t LastRow() const { return Row(Count() - 1); }
        // The index of the row's text; false when the block has none.
        bool IndexOf(int32_t row, std::size_t* index) const;
        void AppendRow(int32_t row);
        // Notes a text of the length that starts at `used`.
        void AppendStart(uint32_t length);
        // Keeps the start of every text from now on.
        void SpellOutStarts();
        void MarkErased(std::size_t i);
        bool IsLive(std::size_t i) const { return starts.empty() || (starts[i] & kErased) == 0; }
        uint32_t Start(std::size_t i) const
        {
            return starts.empty() ? static_cast<uint32_t>(i) * width : starts[i] & ~kErased;
        }
        std::string_view Text(std::size_t i) const
        {
            const uint32_t end = i + 1 < count ? Start(i + 1) : used;
            return std::string_view(chars.get() + Start(i), end - Start(i));
        }
        char* At(std::size_t i) { return chars.get() + Start(i); }
    };
    // A column's first block is small, each next one twice the last, up to kLargestRoom;
    // a longer text has a block of its own. The largest blocks are asked of the system in
    // large pages: a column of millions of texts then costs few page faults. Only the whole
    // large pages (2 MiB) inside a block can be, and a block is seldom aligned to them: one of
    // 16 MiB has at least seven of its eight.
    static constexpr uint32_t kFirstRoom = 64;
    static constexpr uint32_t kLargestRoom = 16 * 1024 * 1024;
    static constexpr std::size_t kLongestText = Block::kErased - 1;

    // The block and index of the row's in-order text, live or erased; false when there is none.
    bool FindInOrder(int32_t row, std::size_t* block, std::size_t* index) const;
    // Appends a text for a row after every in-order one; false when it does not fit a block.
    bool AppendInOrder(int32_t row, std::string_view text);
    // The same, quickly, for the row right after the last block's texts, all of the text's
    // length and none erased, when it fits that block; false otherwise (nothing changed).
    bool AppendNextOfWidth(int32_t row, std::string_view text);
    void MarkErased(std::size_t block, std::size_t index);
    // Writes the live texts of the blocks anew, each at `newRow(row)`, leaving out those it
    // answers -1 for; drops what was erased.
    template <typename NewRow>
    void RebuildInOrder(NewRow newRow);
    // The kept texts from unordered (row, text) pairs, each row once.
    void Rebuild(std::vector<std::pair<int32_t, std::string>>&& texts);

    std::vector<Block> m_Blocks;
    std::size_t m_nInOrder = 0;
    std::size_t m_nErased = 0;
    // Made with the first text that does not go into the blocks: most columns have none.
    GLazyValue<std::unordered_map<int32_t, std::string>> m_OutOfOrder;
};
