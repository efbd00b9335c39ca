#include "GSource/Data/GSortEntry.h"

#include "GSource/Data/GCellStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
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

template <bool Ascending>
bool ComesFirst(const GKeyedRow<double>& a, const GKeyedRow<double>& b)
{
    // No NaN here; both zeros are equal and tie.
    if (a.key != b.key)
        return Ascending ? a.key < b.key : b.key < a.key;
    return a.row < b.row;
}

template <bool Ascending>
bool ComesFirst(const GKeyedRow<std::string_view>& a, const GKeyedRow<std::string_view>& b)
{
    const int order = a.key.compare(b.key);
    if (order != 0)
        return Ascending ? order < 0 : order > 0;
    return a.row < b.row;
}

template <class Key>
void SortKeyedRows(std::vector<GKeyedRow<Key>>& rows, bool ascending)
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
    const std::span<const double> values = cells.Values();
    std::vector<GKeyedRow<double>> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    std::vector<GKeyedRow<std::string_view>> texts;
    std::vector<int> notANumbers;
    std::vector<int> unusableNumberCells;
    std::vector<int> unusableTextCells;
    for (int row = 0; row < count; ++row) {
        const double value = values[static_cast<std::size_t>(row)];
        // Most rows are valid numbers, which the store tells from one byte.
        const GSortRank rank =
            cells.IsValidNumber(row)
                ? (std::isnan(value) ? GSortRank::kNotANumber : GSortRank::kNumber)
                : RankOf(cells.Status(row), cells.Kind(row), value);
        switch (rank) {
        case GSortRank::kNumber: numbers.push_back({value, row}); break;
        case GSortRank::kNotANumber: notANumbers.push_back(row); break;
        case GSortRank::kUnusableNumberCell: unusableNumberCells.push_back(row); break;
        case GSortRank::kText: texts.push_back({cells.Text(row), row}); break;
        case GSortRank::kUnusableTextCell: unusableTextCells.push_back(row); break;
        }
    }
    SortKeyedRows(numbers, ascending);
    SortKeyedRows(texts, ascending);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(count));
    AppendRows(numbers, order);
    order.insert(order.end(), notANumbers.begin(), notANumbers.end());
    order.insert(order.end(), unusableNumberCells.begin(), unusableNumberCells.end());
    AppendRows(texts, order);
    order.insert(order.end(), unusableTextCells.begin(), unusableTextCells.end());
    return order;
}
