#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GSortEntry.h"
#include "tests/support/CellBuilders.h"

namespace {

using CellBuilders::EmptyText;
using CellBuilders::Number;
using CellBuilders::Text;

std::vector<GSortEntry> EntriesOf(const std::vector<GCell>& cells)
{
    std::vector<GSortEntry> entries;
    for (std::size_t row = 0; row < cells.size(); ++row)
        entries.push_back(GSortEntry{cells[row], static_cast<int>(row)});
    return entries;
}

// The cell comparisons of the exchange sort the sort command used to run, kept as the
// reference. A cell that is not a number against a number cell answers false, other cells of
// different kinds and cells not both valid answer true (so both orders answer true for two
// such cells of one kind), and two valid cells of one kind compare by value or by bytes.
template <class ValidOrder>
bool ComesFirst(const GCell& a, const GCell& b, ValidOrder validOrder)
{
    if (a.GetKind() != kCellNumber && b.GetKind() == kCellNumber)
        return false;
    if (a.GetKind() != b.GetKind())
        return true;
    if (a.IsValid() && b.IsValid())
        return validOrder(a, b);
    return true;
}

bool ComesFirstAscending(const GCell& a, const GCell& b)
{
    return ComesFirst(a, b, [](const GCell& x, const GCell& y) {
        if (x.GetKind() == kCellNumber)
            return x.GetValue() < y.GetValue();
        return x.GetText() < y.GetText();  // char_traits<char> compares as unsigned bytes
    });
}

bool ComesFirstDescending(const GCell& a, const GCell& b)
{
    return ComesFirst(a, b, [](const GCell& x, const GCell& y) {
        if (x.GetKind() == kCellNumber)
            return !(x.GetValue() <= y.GetValue());  // also true when the two are unordered
        return y.GetText() < x.GetText();
    });
}

// The exchange sort itself: for each position, every later entry that the comparison puts
// first is swapped into it.
std::vector<int> ExchangeSortOrder(const std::vector<GCell>& cells, bool ascending)
{
    std::vector<GSortEntry> entries = EntriesOf(cells);
    const auto comesFirst = ascending ? ComesFirstAscending : ComesFirstDescending;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (comesFirst(entries[j].m_Cell, entries[i].m_Cell))
                std::swap(entries[i], entries[j]);
        }
    }
    std::vector<int> order;
    for (const GSortEntry& entry : entries)
        order.push_back(entry.m_nRow);
    return order;
}

// What a row shows of its cell, so that orders that differ only among equal cells compare
// equal.
std::string KeyText(const GCell& cell)
{
    if (!cell.IsValid())
        return cell.GetKind() == kCellNumber ? "<unusable number>" : "<unusable text>";
    if (cell.GetKind() != kCellNumber)
        return "text " + cell.GetText();
    return std::isnan(cell.GetValue()) ? "NaN" : "number " + std::to_string(cell.GetValue());
}

std::vector<std::string> KeysInOrder(const std::vector<GCell>& cells, const std::vector<int>& order)
{
    std::vector<std::string> keys;
    for (int row : order)
        keys.push_back(KeyText(cells.at(static_cast<std::size_t>(row))));
    return keys;
}

// A column of n cells drawn from `distinct` values: numbers, and texts when asked (texts of
// mixed case and of common prefixes, so byte order matters).
std::vector<GCell> RandomColumn(std::mt19937& random, int n, int distinct, bool texts)
{
    static const char* const kWords[] = {"a", "ab", "abc", "B", "b", "Ba", "z", "Z", "", "10"};
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    std::vector<GCell> cells;
    for (int i = 0; i < n; ++i) {
        const int value = pick(random);
        if (texts && coin(random) == 0)
            cells.push_back(Text(std::string(kWords[value % 10]) + std::to_string(value / 10)));
        else
            cells.push_back(Number(value * 0.5 - 7.0));
    }
    return cells;
}

// A column of n distinct cells in a random order.
std::vector<GCell> DistinctColumn(std::mt19937& random, int n, bool texts)
{
    std::vector<GCell> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back(texts && i % 3 == 0 ? Text("t" + std::to_string(i)) : Number(i * 1.25 - 9));
    std::shuffle(cells.begin(), cells.end(), random);
    return cells;
}

bool KeepsRowOrderAmongEqualKeys(const std::vector<GCell>& cells, const std::vector<int>& order)
{
    for (std::size_t i = 1; i < order.size(); ++i) {
        const bool equal = KeyText(cells[static_cast<std::size_t>(order[i - 1])]) ==
                           KeyText(cells[static_cast<std::size_t>(order[i])]);
        if (equal && order[i - 1] > order[i])
            return false;
    }
    return true;
}

struct OrderCase {
    const char* what;
    GCell a;
    GCell b;
    bool aBeforeBAscending;
    bool aBeforeBDescending;
};

}  // namespace

// The reference's own order, so that the comparisons below are checked against what the old
// sort did and not only against themselves.
TEST(GSortEntryTest, TheExchangeSortsOrderFollowsKindThenValueOrByteOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OrderCase cases[] = {
        {"number before the text 1", Number(2), Text("1"), true, true},
        {"text after the number 2", Text("1"), Number(2), false, false},
        {"smaller number first", Number(1), Number(2), true, false},
        {"larger number", Number(2), Number(1), false, true},
        {"equal numbers", Number(3), Number(3), false, false},
        {"NaN on the left", Number(nan), Number(1), false, true},
        {"NaN on the right", Number(1), Number(nan), false, true},
        {"upper case before lower case", Text("Zebra"), Text("apple"), true, false},
        {"lower case after upper case", Text("apple"), Text("Zebra"), false, true},
        {"proper prefix first", Text("ab"), Text("abc"), true, false},
        {"equal texts", Text("ab"), Text("ab"), false, false},
        {"bytes above 127 are unsigned", Text("z"), Text("\xC3\xA9"), true, false},
        {"number before an empty text cell", Number(5), EmptyText(), true, true},
        {"empty text cell after a number", EmptyText(), Number(5), false, false},
        {"empty among numbers, both ways", GCell(), Number(5), true, true},
        {"struck among texts, both ways", Text("b", kCellStruckThrough), Text("a"), true, true},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(ComesFirstAscending(c.a, c.b), c.aBeforeBAscending) << c.what;
        EXPECT_EQ(ComesFirstDescending(c.a, c.b), c.aBeforeBDescending) << c.what;
    }
}

TEST(GSortEntryTest, WithoutTiesTheOrderIsTheExchangeSorts)
{
    std::mt19937 random(72);
    for (const bool ascending : {true, false}) {
        for (const bool texts : {false, true}) {
            for (const int n : {0, 1, 2, 7, 40, 200}) {
                const std::vector<GCell> cells = DistinctColumn(random, n, texts);
                EXPECT_EQ(SortedRowOrder(EntriesOf(cells), ascending),
                          ExchangeSortOrder(cells, ascending))
                    << "ascending " << ascending << " texts " << texts << " n " << n;
            }
        }
    }
}

TEST(GSortEntryTest, TiesComeInTheExchangeSortsOrderOfKeysAndKeepTheirRows)
{
    std::mt19937 random(1008);
    bool exchangeSortScrambledTies = false;
    for (const bool ascending : {true, false}) {
        for (const bool texts : {false, true}) {
            for (const int distinct : {2, 5, 30}) {
                const std::vector<GCell> cells = RandomColumn(random, 150, distinct, texts);
                const std::vector<int> sorted = SortedRowOrder(EntriesOf(cells), ascending);
                const std::vector<int> reference = ExchangeSortOrder(cells, ascending);
                EXPECT_EQ(KeysInOrder(cells, sorted), KeysInOrder(cells, reference))
                    << "ascending " << ascending << " texts " << texts << " distinct " << distinct;
                EXPECT_TRUE(KeepsRowOrderAmongEqualKeys(cells, sorted));
                exchangeSortScrambledTies |= !KeepsRowOrderAmongEqualKeys(cells, reference);
            }
        }
    }
    // The reference is really unstable, so the stability seen above is the new sort's own.
    EXPECT_TRUE(exchangeSortScrambledTies);
}

TEST(GSortEntryTest, CellsThatCannotBeComparedFollowTheirKindInTheirOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Random columns with empty and struck cells of both kinds and NaN among the numbers: the
    // comparable cells come in the exchange sort's order of the same cells alone; behind the
    // numbers stand the NaNs, then the empty and struck number cells, behind the texts the
    // empty and struck text cells, each group in its rows' order.
    std::mt19937 random(2103);
    std::uniform_int_distribution<int> pick(0, 9);
    for (const bool ascending : {true, false}) {
        for (int round = 0; round < 6; ++round) {
            std::vector<GCell> cells = RandomColumn(random, 80, 12, true);
            for (GCell& cell : cells) {
                switch (pick(random)) {
                case 0: cell = Number(nan); break;
                case 1: cell = GCell(); break;
                case 2: cell = EmptyText(); break;
                case 3: cell.SetStatus(kCellStruckThrough); break;
                default: break;
                }
            }
            const std::vector<int> sorted = SortedRowOrder(EntriesOf(cells), ascending);
            std::vector<GCell> comparable;
            std::vector<int> numbersOf, nansOf, unusableNumbersOf, textsOf, unusableTextsOf;
            for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
                const GCell& cell = cells[static_cast<std::size_t>(row)];
                const bool number = cell.GetKind() == kCellNumber;
                if (cell.IsValid() && !(number && std::isnan(cell.GetValue())))
                    comparable.push_back(cell);
                if (!cell.IsValid())
                    (number ? unusableNumbersOf : unusableTextsOf).push_back(row);
                else if (number && std::isnan(cell.GetValue()))
                    nansOf.push_back(row);
                else
                    (number ? numbersOf : textsOf).push_back(row);
            }
            const std::size_t numbers = numbersOf.size();
            const std::size_t texts = textsOf.size();
            const auto slice = [&](std::size_t first, std::size_t count) {
                return std::vector<int>(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                                        sorted.begin() +
                                            static_cast<std::ptrdiff_t>(first + count));
            };
            std::vector<int> comparableRows = slice(0, numbers);
            const std::vector<int> textRows =
                slice(numbers + nansOf.size() + unusableNumbersOf.size(), texts);
            comparableRows.insert(comparableRows.end(), textRows.begin(), textRows.end());
            EXPECT_EQ(KeysInOrder(cells, comparableRows),
                      KeysInOrder(comparable, ExchangeSortOrder(comparable, ascending)));
            EXPECT_EQ(slice(numbers, nansOf.size()), nansOf);
            EXPECT_EQ(slice(numbers + nansOf.size(), unusableNumbersOf.size()), unusableNumbersOf);
            EXPECT_EQ(slice(sorted.size() - unusableTextsOf.size(), unusableTextsOf.size()),
                      unusableTextsOf);
            EXPECT_TRUE(KeepsRowOrderAmongEqualKeys(cells, sorted));
        }
    }
}

TEST(GSortEntryTest, AColumnReadInPlaceSortsAsItsCopiedCellsDo)
{
    // Random columns of every sort of cell: numbers with ties, both zeros, infinities and NaN,
    // texts (and numbers carrying a display text), empty and struck cells of both kinds, and
    // statuses and kinds outside the usual ones. Reading the column in place gives the order
    // that copying its cells into entries gives, row for row.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(3114);
    std::uniform_int_distribution<int> pick(0, 15);
    for (const bool ascending : {true, false}) {
        for (const int n : {0, 1, 2, 9, 300, 2000}) {
            std::vector<GCell> cells = RandomColumn(random, n, 1 + n / 8, true);
            for (GCell& cell : cells) {
                switch (pick(random)) {
                case 0: cell = Number(nan); break;
                case 1: cell = GCell(); break;
                case 2: cell = EmptyText(); break;
                case 3: cell.SetStatus(kCellStruckThrough); break;
                case 4: cell = Number(0.0); break;
                case 5: cell = Number(-0.0); break;
                case 6: cell = Number(inf); break;
                case 7: cell = Number(-inf); break;
                case 8: cell.SetStatus(9); break;
                case 9: cell.SetKind(7); break;
                case 10:
                    cell = Number(2.5);
                    cell.SetText("display");
                    cell.SetKind(kCellNumber);
                    break;
                default: break;
                }
            }
            GCellStore store;
            store.Assign(cells);
            EXPECT_EQ(SortedRowOrder(store, ascending), SortedRowOrder(EntriesOf(cells), ascending))
                << "ascending " << ascending << " n " << n;
        }
    }
}

TEST(GSortEntryTest, NumbersOfEveryBitPatternSortAsTheirCopiedCellsDo)
{
    // The radix sort reads every digit of the keys: random bit patterns (every magnitude,
    // subnormals, infinities and NaN among them) with repeats for ties, and columns whose keys
    // differ in one digit, three or none, so that an odd number of passes or none is made.
    std::mt19937_64 random(1161);
    const auto randomBits = [&random] { return std::bit_cast<double>(random()); };
    const std::vector<std::pair<const char*, std::function<double(int)>>> columns = {
        {"random bits", [&](int) { return randomBits(); }},
        {"random bits, ties", [&](int row) { return row % 3 == 0 ? 0.5 : randomBits(); }},
        {"one value", [](int) { return 2.5; }},
        {"both zeros", [](int row) { return row % 2 == 0 ? 0.0 : -0.0; }},
        {"sign alone", [](int row) { return row % 3 == 0 ? -1.0 : 1.0; }},
        // Keys differing in bits 44 to 51 alone (one digit, one pass), in bits 22 to 51 (three).
        {"one digit", [](int row) { return 1.0 + (row % 200) / 256.0; }},
        {"three digits",
         [&](int) { return 1.0 + static_cast<double>(random() % (1U << 30)) / (1U << 30); }},
        {"wave", [](int row) { return std::sin(row * 0.37) + row * 1e-9; }},
    };
    for (const auto& [what, valueOf] : columns) {
        for (const int n : {2, 3, 1000, 5000}) {
            std::vector<GCell> cells;
            for (int row = 0; row < n; ++row)
                cells.push_back(row % 97 == 5 ? Text("t" + std::to_string(row % 4))
                                              : Number(valueOf(row)));
            GCellStore store;
            store.Assign(cells);
            for (const bool ascending : {true, false})
                EXPECT_EQ(SortedRowOrder(store, ascending),
                          SortedRowOrder(EntriesOf(cells), ascending))
                    << what << " n " << n << " ascending " << ascending;
        }
    }
}
