#include "GSource/Data/GSortEntry.h"

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GCellStore.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Where a cell stands among the others before its value or text is looked at.
enum class GSortRank : std::uint8_t {
    kNumber,
    kNotANumber,
    kUnusableNumberCell,
    kText,
    kUnusableTextCell,
};

GSortRank RankOf(int status, int kind, double value)
{
    const bool valid = status == kCellValid;
    // A kind other than number counts as text, as in GCell's comparisons.
    if (kind != kCellNumber)
        return valid ? GSortRank::kText : GSortRank::kUnusableTextCell;
    if (!valid)
        return GSortRank::kUnusableNumberCell;
    return std::isnan(value) ? GSortRank::kNotANumber : GSortRank::kNumber;
}

GSortRank RankOf(const GCell& cell)
{
    return RankOf(cell.GetStatus(), cell.GetKind(), cell.GetValue());
}

// What the comparison reads of one row, kept small so that the sort moves little: a text
// cell's text is read through a view of a copy kept beside the keys.
struct GSortKey {
    GSortRank rank;
    int row;
    double value;
    std::string_view text;
};

template <bool Ascending>
bool ComesFirst(const GSortKey& a, const GSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    switch (a.rank) {
    case GSortRank::kNumber: return Ascending ? a.value < b.value : b.value < a.value;
    case GSortRank::kText: return Ascending ? a.text < b.text : b.text < a.text;
    default: return false;  // cells that cannot be compared keep their order
    }
}

}  // namespace

std::vector<int> SortedRowOrder(const std::vector<GSortEntry>& entries, bool ascending)
{
    std::vector<GSortKey> keys;
    keys.reserve(entries.size());
    std::vector<std::string> texts;
    for (const GSortEntry& entry : entries) {
        const GSortRank rank = RankOf(entry.m_Cell);
        if (rank == GSortRank::kText)
            texts.push_back(entry.m_Cell.GetText());
        keys.push_back(GSortKey{rank, entry.m_nRow, entry.m_Cell.GetValue(), {}});
    }
    // The views are taken once the texts no longer move.
    auto text = texts.begin();
    for (GSortKey& key : keys) {
        if (key.rank == GSortRank::kText)
            key.text = *text++;
    }
    // Lambdas rather than function pointers, so that the comparison is inlined.
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(), [](const GSortKey& a, const GSortKey& b) {
            return ComesFirst<true>(a, b);
        });
    else
        std::stable_sort(keys.begin(), keys.end(), [](const GSortKey& a, const GSortKey& b) {
            return ComesFirst<false>(a, b);
        });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const GSortKey& key : keys)
        order.push_back(key.row);
    return order;
}

namespace {

// A row's key with the row itself, which settles ties: distinct rows make the order strict,
// so an unstable sort gives the stable order.
template <class Key>
struct GKeyedRow {
    Key key;
    int row;
};

// A number's place among the others as an unsigned whole number: the order of the keys is the
// order of the values (ascending, or descending with every bit turned), and both zeros get
// one key, so that they tie. Not for NaN.
std::uint64_t NumberKey(double value, bool ascending)
{
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    const std::uint64_t key = (bits & kSign) != 0 ? ~bits : bits | kSign;
    return ascending ? key : ~key;
}

template <bool Ascending>
bool ComesFirst(const GKeyedRow<std::string_view>& a, const GKeyedRow<std::string_view>& b)
{
    const int order = a.key.compare(b.key);
    if (order != 0)
        return Ascending ? order < 0 : order > 0;
    return a.row < b.row;
}

// Sorts rows by key, rows of equal keys in the order they came: a radix sort by 11-bit digits
// from the lowest, each pass a stable scatter, passes over a digit that all keys share left
// out (whole numbers leave most of the low bits alike). Time linear in the rows.
void SortNumberRows(std::vector<GKeyedRow<std::uint64_t>>& rows)
{
    constexpr int kDigitBits = 11;
    constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
    constexpr std::uint64_t kMask = kBuckets - 1;
    const std::size_t n = rows.size();
    if (n < 2)
        return;
    std::vector<std::array<std::size_t, kBuckets>> counts(kDigits);
    for (const GKeyedRow<std::uint64_t>& row : rows)
        for (int d = 0; d < kDigits; ++d)
            ++counts[static_cast<std::size_t>(d)][(row.key >> (d * kDigitBits)) & kMask];
    std::vector<GKeyedRow<std::uint64_t>> scattered;
    for (int d = 0; d < kDigits; ++d) {
        std::array<std::size_t, kBuckets>& next = counts[static_cast<std::size_t>(d)];
        if (std::find(next.begin(), next.end(), n) != next.end())
            continue;  // every key has this digit
        std::size_t start = 0;
        for (std::size_t& count : next)
            start += std::exchange(count, start);
        if (scattered.empty()) {
            scattered.resize(n);
            AdviseHugePages(scattered.data(), n * sizeof(scattered[0]));
        }
        for (const GKeyedRow<std::uint64_t>& row : rows)
            scattered[next[(row.key >> (d * kDigitBits)) & kMask]++] = row;
        rows.swap(scattered);
    }
}

void SortTextRows(std::vector<GKeyedRow<std::string_view>>& rows, bool ascending)
{
    // Lambdas rather than function pointers, so that the comparison is inlined.
    if (ascending)
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return ComesFirst<true>(a, b); });
    else
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return ComesFirst<false>(a, b); });
}

template <class Key>
void AppendRows(const std::vector<GKeyedRow<Key>>& rows, std::vector<int>& order)
{
    for (const GKeyedRow<Key>& row : rows)
        order.push_back(row.row);
}

}  // namespace

std::vector<int> SortedRowOrder(const GCellStore& cells, bool ascending)
{
    const int count = cells.Size();
    std::vector<GKeyedRow<std::uint64_t>> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    AdviseHugePages(numbers.data(), numbers.capacity() * sizeof(numbers[0]));
    std::vector<GKeyedRow<std::string_view>> texts;
    std::vector<int> notANumbers;
    std::vector<int> unusableNumberCells;
    std::vector<int> unusableTextCells;
    for (int row = 0; row < count; ++row) {
        const double value = cells.Value(row);
        // Most rows are valid numbers, which the store tells from one byte.
        const GSortRank rank =
            cells.IsValidNumber(row)
                ? (std::isnan(value) ? GSortRank::kNotANumber : GSortRank::kNumber)
                : RankOf(cells.Status(row), cells.Kind(row), value);
        switch (rank) {
        case GSortRank::kNumber: numbers.push_back({NumberKey(value, ascending), row}); break;
        case GSortRank::kNotANumber: notANumbers.push_back(row); break;
        case GSortRank::kUnusableNumberCell: unusableNumberCells.push_back(row); break;
        case GSortRank::kText: texts.push_back({cells.Text(row), row}); break;
        case GSortRank::kUnusableTextCell: unusableTextCells.push_back(row); break;
        }
    }
    SortNumberRows(numbers);
    SortTextRows(texts, ascending);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    AdviseHugePages(order.data(), order.capacity() * sizeof(int));
    AppendRows(numbers, order);
    order.insert(order.end(), notANumbers.begin(), notANumbers.end());
    order.insert(order.end(), unusableNumberCells.begin(), unusableNumberCells.end());
    AppendRows(texts, order);
    order.insert(order.end(), unusableTextCells.begin(), unusableTextCells.end());
    return order;
}
