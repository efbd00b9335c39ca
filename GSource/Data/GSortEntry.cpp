#include "GSource/Data/GSortEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Where a cell stands among the others before its value or text is looked at.
enum class GSortRank : std::uint8_t {
    kNumber,
    kNotANumber,
    kUnusableNumberCell,
    kText,
    kUnusableTextCell,
};

GSortRank RankOf(const GCell& cell)
{
    // A kind other than number counts as text, as in GCell's comparisons.
    if (cell.GetKind() != kCellNumber)
        return cell.IsValid() ? GSortRank::kText : GSortRank::kUnusableTextCell;
    if (!cell.IsValid())
        return GSortRank::kUnusableNumberCell;
    return std::isnan(cell.GetValue()) ? GSortRank::kNotANumber : GSortRank::kNumber;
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
