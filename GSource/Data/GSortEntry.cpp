#include "GSource/Data/GSortEntry.h"

#include "GSource/Core/GHugePages.h"
#include "GSource/Data/GCellStore.h"
#include "Pace/PACEVectorPool.h"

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

// The radix sort's digits: 11 bits each, from the lowest.
constexpr int kDigitBits = 11;
constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
constexpr std::uint64_t kDigitMask = kBuckets - 1;

std::size_t DigitOf(std::uint64_t key, int digit)
{
    return static_cast<std::size_t>((key >> (digit * kDigitBits)) & kDigitMask);
}

// An array of n rows, zeros, in huge pages where the system gives them: fresh memory of many
// megabytes costs a page fault for every small page first touched.
std::vector<int> RowArray(std::size_t n)
{
    std::vector<int> rows;
    rows.reserve(n);
    AdviseHugePages(rows.data(), n * sizeof(int));
    rows.resize(n);
    return rows;
}

// The number rows of a column, sorted by their keys: a radix sort, each pass a stable scatter
// of the keys and their rows, passes over a digit that all keys share left out (whole numbers
// leave most of the low bits alike), the digits counted as the rows are gathered. Time linear
// in the rows. The keys lie in storage that computations left (kept as doubles of the same
// bits), which is mapped already, where fresh storage costs a cleared page at each first
// touch; the rows lie in the order itself and one array beside it.
class GNumberRows {
public:
    // The rows gathered go to the start of `order`, which has room for every row.
    GNumberRows(std::size_t room, std::vector<int>& order)
        : m_Order(order), m_Keys(PACE::VectorPool::TakeRoom(room))
    {
    }
    ~GNumberRows()
    {
        PACE::VectorPool::Give(std::move(m_Keys));
        PACE::VectorPool::Give(std::move(m_ScatteredKeys));
    }
    GNumberRows(const GNumberRows&) = delete;
    GNumberRows& operator=(const GNumberRows&) = delete;

    void Add(std::uint64_t key, int row)
    {
        m_Order[m_Keys.size()] = row;
        m_Keys.push_back(std::bit_cast<double>(key));
        for (int d = 0; d < kDigits; ++d)
            ++m_Counts[static_cast<std::size_t>(d)][DigitOf(key, d)];
    }

    // Puts the rows gathered in the order of their keys, rows of equal keys in the order they
    // came.
    void Sort()
    {
        const std::size_t count = m_Keys.size();
        std::vector<int> digits;
        for (int d = 0; d < kDigits; ++d) {
            const auto& counts = m_Counts[static_cast<std::size_t>(d)];
            if (std::find(counts.begin(), counts.end(), count) == counts.end())
                digits.push_back(d);  // not every key has the same digit here
        }
        if (digits.empty())
            return;  // every key is the same: the rows stay in the order they came
        std::vector<int> scatteredRows = RowArray(m_Order.size());
        if (digits.size() > 1)
            m_ScatteredKeys = PACE::VectorPool::Take(count);
        int* rows = m_Order.data();
        int* nextRows = scatteredRows.data();
        for (std::size_t pass = 0; pass < digits.size(); ++pass) {
            const int d = digits[pass];
            std::array<std::size_t, kBuckets>& next = m_Counts[static_cast<std::size_t>(d)];
            std::size_t start = 0;
            for (std::size_t& bucket : next)
                start += std::exchange(bucket, start);
            const double* const keys = m_Keys.data();
            if (pass + 1 == digits.size()) {  // the keys are not needed after
                for (std::size_t i = 0; i < count; ++i)
                    nextRows[next[DigitOf(std::bit_cast<std::uint64_t>(keys[i]), d)]++] = rows[i];
            } else {
                double* const nextKeys = m_ScatteredKeys.data();
                for (std::size_t i = 0; i < count; ++i) {
                    const double key = keys[i];
                    const std::size_t to = next[DigitOf(std::bit_cast<std::uint64_t>(key), d)]++;
                    nextKeys[to] = key;
                    nextRows[to] = rows[i];
                }
                m_Keys.swap(m_ScatteredKeys);
            }
            std::swap(rows, nextRows);
        }
        if (rows != m_Order.data())
            m_Order.swap(scatteredRows);
    }

    std::size_t Size() const { return m_Keys.size(); }

private:
    std::vector<int>& m_Order;
    PACE::RealVector m_Keys;
    PACE::RealVector m_ScatteredKeys;
    std::vector<std::array<std::size_t, kBuckets>> m_Counts =
        std::vector<std::array<std::size_t, kBuckets>>(kDigits);
};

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

}  // namespace

std::vector<int> SortedRowOrder(const GCellStore& cells, bool ascending)
{
    const int count = cells.Size();
    std::vector<int> order = RowArray(static_cast<std::size_t>(count));
    GNumberRows numbers(static_cast<std::size_t>(count), order);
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
        case GSortRank::kNumber: numbers.Add(NumberKey(value, ascending), row); break;
        case GSortRank::kNotANumber: notANumbers.push_back(row); break;
        case GSortRank::kUnusableNumberCell: unusableNumberCells.push_back(row); break;
        case GSortRank::kText: texts.push_back({cells.Text(row), row}); break;
        case GSortRank::kUnusableTextCell: unusableTextCells.push_back(row); break;
        }
    }
    SortTextRows(texts, ascending);
    numbers.Sort();
    auto end = order.begin() + static_cast<std::ptrdiff_t>(numbers.Size());
    end = std::copy(notANumbers.begin(), notANumbers.end(), end);
    end = std::copy(unusableNumberCells.begin(), unusableNumberCells.end(), end);
    for (const GKeyedRow<std::string_view>& row : texts)
        *end++ = row.row;
    std::copy(unusableTextCells.begin(), unusableTextCells.end(), end);
    return order;
}
