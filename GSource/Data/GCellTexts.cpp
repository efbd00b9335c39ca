#include "GSource/Data/GCellTexts.h"

#include <algorithm>
#include <cstring>

#include "GSource/Core/GHugePages.h"

namespace {

// Copies the first and the last `kWidth` bytes of a text of `n` bytes, kWidth <= n <= 2 * kWidth:
// together they are the whole text, in two fixed-size moves.
template <std::size_t kWidth>
void CopyHeadAndTail(const char* from, std::size_t n, char* to)
{
    char head[kWidth];
    char tail[kWidth];
    std::memcpy(head, from, kWidth);
    std::memcpy(tail, from + n - kWidth, kWidth);
    std::memcpy(to, head, kWidth);
    std::memcpy(to + n - kWidth, tail, kWidth);
}

// Copies a text into a block. Most texts of a column are short (dates, times, words): copied
// with a few fixed-size moves, which a library call per text costs several times over.
void CopyText(std::string_view text, char* to)
{
    const std::size_t n = text.size();
    const char* from = text.data();
    if (n >= 8 && n <= 16) {
        CopyHeadAndTail<8>(from, n, to);
    } else if (n >= 4 && n < 8) {
        CopyHeadAndTail<4>(from, n, to);
    } else if (n > 0 && n < 4) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(to, from, n);
    }
}

}  // namespace

GCellTexts::Block::Block(const Block& other)
    : firstRow(other.firstRow), rows(other.rows), starts(other.starts),
      chars(std::make_unique_for_overwrite<char[]>(other.used)), room(other.used), used(other.used),
      width(other.width), count(other.count)
{
    std::copy_n(other.chars.get(), used, chars.get());
}

GCellTexts::Block& GCellTexts::Block::operator=(const Block& other)
{
    if (this != &other)
        *this = Block(other);
    return *this;
}

bool GCellTexts::Block::IndexOf(int32_t row, std::size_t* index) const
{
    if (rows.empty()) {
        const int64_t offset = int64_t{row} - firstRow;
        if (offset < 0 || offset >= static_cast<int64_t>(Count()))
            return false;
        *index = static_cast<std::size_t>(offset);
        return true;
    }
    const auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at == rows.end() || *at != row)
        return false;
    *index = static_cast<std::size_t>(at - rows.begin());
    return true;
}

void GCellTexts::Block::AppendRow(int32_t row)
{
    if (Count() == 0) {
        firstRow = row;
        return;
    }
    if (rows.empty()) {
        if (static_cast<int64_t>(row) == static_cast<int64_t>(LastRow()) + 1)
            return;
        // The rows stop following one another: each is kept from now on.
        rows.reserve(std::max(starts.capacity(), std::max(expected, Count() + 1)));
        for (std::size_t i = 0; i < Count(); ++i)
            rows.push_back(firstRow + static_cast<int32_t>(i));
    }
    rows.push_back(row);
}

void GCellTexts::Block::AppendStart(uint32_t length)
{
    if (count == 0)
        width = length;
    else if (starts.empty() && length != width)
        SpellOutStarts();
    if (!starts.empty())
        starts.push_back(used);
    ++count;
}

void GCellTexts::Block::SpellOutStarts()
{
    if (!starts.empty())
        return;
    starts.reserve(std::max(expected, count + 1));
    for (std::size_t i = 0; i < count; ++i)
        starts.push_back(static_cast<uint32_t>(i) * width);
}

void GCellTexts::Block::MarkErased(std::size_t i)
{
    SpellOutStarts();
    starts[i] |= kErased;
}

void GCellTexts::Clear()
{
    m_Blocks.clear();
    m_nInOrder = 0;
    m_nErased = 0;
    m_OutOfOrder.Reset();
}

bool GCellTexts::FindInOrder(int32_t row, std::size_t* block, std::size_t* index) const
{
    // The last block whose first row is not after the row.
    const auto after = std::upper_bound(m_Blocks.begin(), m_Blocks.end(), row,
                                        [](int32_t r, const Block& b) { return r < b.Row(0); });
    if (after == m_Blocks.begin() || !(after - 1)->IndexOf(row, index))
        return false;
    *block = static_cast<std::size_t>(after - 1 - m_Blocks.begin());
    return true;
}

std::optional<std::string_view> GCellTexts::Find(int32_t row) const
{
    std::size_t block = 0;
    std::size_t index = 0;
    if (FindInOrder(row, &block, &index) && m_Blocks[block].IsLive(index))
        return m_Blocks[block].Text(index);
    const auto& outOfOrder = m_OutOfOrder.Get();
    if (outOfOrder.empty())
        return std::nullopt;
    const auto found = outOfOrder.find(row);
    if (found == outOfOrder.end())
        return std::nullopt;
    return std::string_view(found->second);
}

namespace {

// Gives back a vector's spare room when it is more than a sixteenth of what it holds.
template <class Vector>
void ShrinkWhenSpare(Vector& vector)
{
    if (vector.capacity() - vector.size() > vector.size() / 16)
        vector.shrink_to_fit();
}

}  // namespace

bool GCellTexts::AppendInOrder(int32_t row, std::string_view text)
{
    if (text.size() > kLongestText)
        return false;
    const auto size = static_cast<uint32_t>(text.size());
    if (m_Blocks.empty() || m_Blocks.back().room - m_Blocks.back().used < size) {
        const uint64_t twiceLast = m_Blocks.empty() ? 0 : 2 * uint64_t{m_Blocks.back().room};
        // As many texts as the last block held in its room, for the next one's.
        std::size_t expected = 0;
        if (!m_Blocks.empty()) {
            Block& full = m_Blocks.back();
            // A full block keeps no spare room for rows worth a copy of its places: a block
            // sized from the last one is short of full by a text or two at most.
            ShrinkWhenSpare(full.rows);
            ShrinkWhenSpare(full.starts);
            expected = full.Count();
        }
        const uint32_t room = std::max(
            static_cast<uint32_t>(std::clamp<uint64_t>(twiceLast, kFirstRoom, kLargestRoom)), size);
        // The characters first: a block is added only with room for them.
        auto chars = std::make_unique_for_overwrite<char[]>(room);
        Block& fresh = m_Blocks.emplace_back();
        fresh.room = room;
        fresh.chars = std::move(chars);
        AdviseHugePages(fresh.chars.get(), fresh.room);
        if (twiceLast != 0)
            fresh.expected = expected * fresh.room / (twiceLast / 2) + 1;
    }
    Block& block = m_Blocks.back();
    block.AppendRow(row);
    block.AppendStart(size);
    CopyText(text, block.chars.get() + block.used);
    block.used += size;
    ++m_nInOrder;
    return true;
}

bool GCellTexts::AppendNextOfWidth(int32_t row, std::string_view text)
{
    if (m_Blocks.empty())
        return false;
    Block& block = m_Blocks.back();
    const bool follows =
        block.rows.empty() && block.starts.empty() && block.count > 0 &&
        text.size() == block.width &&
        int64_t{row} == int64_t{block.firstRow} + static_cast<int64_t>(block.count);
    if (!follows || block.room - block.used < block.width)
        return false;
    CopyText(text, block.chars.get() + block.used);
    block.used += block.width;
    ++block.count;
    ++m_nInOrder;
    return true;
}

void GCellTexts::Set(int32_t row, std::string_view text)
{
    // The next row's text of the same length as those before it (dates, times, codes), as a
    // column is filled: the row and the start follow from the block's first.
    if (m_OutOfOrder.Get().empty() && AppendNextOfWidth(row, text))
        return;
    // A row has one text at most: a live one in the blocks, or one in the map.
    if (m_Blocks.empty() || row > m_Blocks.back().LastRow()) {
        // The old text goes only once the new one is kept.
        if (AppendInOrder(row, text)) {
            if (auto* outOfOrder = m_OutOfOrder.IfMade())
                outOfOrder->erase(row);
            return;
        }
    } else {
        std::size_t b = 0;
        std::size_t i = 0;
        if (FindInOrder(row, &b, &i)) {
            Block& block = m_Blocks[b];
            // A text of the same length takes the place of the one there.
            if (block.Text(i).size() == text.size()) {
                std::copy(text.begin(), text.end(), block.At(i));
                if (!block.IsLive(i)) {
                    block.starts[i] &= ~Block::kErased;
                    --m_nErased;
                }
                if (auto* outOfOrder = m_OutOfOrder.IfMade())
                    outOfOrder->erase(row);
                return;
            }
            if (block.IsLive(i)) {
                block.MarkErased(i);
                ++m_nErased;
            }
        }
    }
    m_OutOfOrder.Edit()[row] = std::string(text);
}

void GCellTexts::MarkErased(std::size_t block, std::size_t index)
{
    m_Blocks[block].MarkErased(index);
    ++m_nErased;
    // Dropping the erased texts once they are most of the blocks keeps erasing linear.
    if (2 * m_nErased <= m_nInOrder)
        return;
    RebuildInOrder([](int32_t row) { return row; });
}

template <typename NewRow>
void GCellTexts::RebuildInOrder(NewRow newRow)
{
    // Built aside and taken whole, so that running out of memory on the way leaves every text
    // where it was.
    GCellTexts rebuilt;
    for (const Block& old : m_Blocks) {
        for (std::size_t i = 0; i < old.Count(); ++i) {
            if (!old.IsLive(i))
                continue;
            if (const int32_t row = newRow(old.Row(i)); row >= 0)
                rebuilt.AppendInOrder(row, old.Text(i));
        }
    }
    m_Blocks = std::move(rebuilt.m_Blocks);
    m_nInOrder = rebuilt.m_nInOrder;
    m_nErased = 0;
}

void GCellTexts::Erase(int32_t row)
{
    std::size_t block = 0;
    std::size_t index = 0;
    if (FindInOrder(row, &block, &index) && m_Blocks[block].IsLive(index))
        MarkErased(block, index);
    else if (auto* outOfOrder = m_OutOfOrder.IfMade())
        outOfOrder->erase(row);
}

void GCellTexts::EraseRows(const GRowRanges& erased)
{
    // Where a row moves, -1 for a row that goes.
    const auto moved = [&](int32_t row) { return erased.RowAfter(row); };
    // Both parts are made anew before either is taken, so that running out of memory on the way
    // leaves every text where it was.
    std::unordered_map<int32_t, std::string> kept;
    kept.reserve(m_OutOfOrder.Get().size());
    for (const auto& [row, text] : m_OutOfOrder.Get()) {
        if (const int32_t to = moved(row); to >= 0)
            kept.emplace(to, text);
    }
    // The blocks keep their order: rows after the removed ones move up together.
    RebuildInOrder(moved);
    if (!kept.empty())
        m_OutOfOrder.Edit() = std::move(kept);
    else
        m_OutOfOrder.Reset();
}

void GCellTexts::InsertRows(const GRowRanges& inserted)
{
    if (inserted.Empty() || Empty())
        return;
    const auto moved = [&](int32_t row) { return inserted.RowWithInserted(row); };
    // Made anew before either part is taken, as EraseRows does.
    std::unordered_map<int32_t, std::string> kept;
    kept.reserve(m_OutOfOrder.Get().size());
    for (const auto& [row, text] : m_OutOfOrder.Get())
        kept.emplace(moved(row), text);
    // Rows keep their order, so the blocks do.
    RebuildInOrder(moved);
    if (!kept.empty())
        m_OutOfOrder.Edit() = std::move(kept);
    else
        m_OutOfOrder.Reset();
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
        if (const auto text = Find(from))
            texts.emplace_back(static_cast<int32_t>(row), std::string(*text));
    }
    ForEach([&](int32_t row, std::string_view text) {
        if (row >= static_cast<int32_t>(order.size()))
            texts.emplace_back(row, std::string(text));
    });
    Rebuild(std::move(texts));
}

void GCellTexts::Rebuild(std::vector<std::pair<int32_t, std::string>>&& texts)
{
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Clear();
    for (auto& [row, text] : texts)
        Set(row, text);
}

bool GCellTexts::HoldsATextForEachRowBelow(std::size_t rows) const
{
    if (Size() != rows)
        return false;
    // Blocks whose rows follow on from row 0, each of texts of one length that is not 0.
    if (m_OutOfOrder.Get().empty() && m_nErased == 0) {
        std::size_t next = 0;
        bool alike = true;
        for (const Block& block : m_Blocks) {
            if (block.Count() == 0)
                continue;
            alike = alike && block.rows.empty() && block.starts.empty() && block.width != 0 &&
                    block.firstRow >= 0 && static_cast<std::size_t>(block.firstRow) == next;
            next += block.Count();
        }
        if (alike)
            return next == rows;
    }
    bool every = true;
    ForEach([&](int32_t row, std::string_view text) {
        every = every && row >= 0 && static_cast<std::size_t>(row) < rows && !text.empty();
    });
    return every;
}
