// The compact cell store against a plain vector of GCells: the same random edits on both must
// leave the same cells, bit for bit, with every status, kind and text.
#include "GSource/Data/GCellStore.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

void ExpectSame(const GCellStore& store, const std::vector<GCell>& model, int step)
{
    const std::vector<GCell> cells = store.ToCells();
    ASSERT_EQ(cells.size(), model.size()) << "step " << step;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        const GCell& a = cells[row];
        const GCell& b = model[row];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a.GetValue()),
                  std::bit_cast<std::uint64_t>(b.GetValue()))
            << "step " << step << " row " << row;
        ASSERT_EQ(a.GetStatus(), b.GetStatus()) << "step " << step << " row " << row;
        ASSERT_EQ(a.GetKind(), b.GetKind()) << "step " << step << " row " << row;
        ASSERT_EQ(a.GetText(), b.GetText()) << "step " << step << " row " << row;
        ASSERT_EQ(store.Value(static_cast<int>(row)), a.GetValue());
    }
}

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : m_Random(seed) {}

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_Random); }
    double Value() { return std::uniform_real_distribution<double>(-1e6, 1e6)(m_Random); }
    std::string Text() { return Pick(3) == 0 ? std::string() : "t" + std::to_string(Pick(100)); }
    // Mostly the usual statuses and kinds, now and then one no reader would give a cell.
    int Status() { return std::vector<int>{1, 2, 3, 1, 2, 3, 4, 0, 9, -1}[Pick(10)]; }
    int Kind() { return std::vector<int>{1, 2, 1, 2, 7}[Pick(5)]; }

    GCell Cell()
    {
        GCell cell;
        cell.SetValue(Value());
        if (Pick(2) == 0)
            cell.SetText(Text());
        cell.SetStatus(Status());
        cell.SetKind(Kind());
        return cell;
    }

    // One random edit; `which` (0..kEdits - 1) picks the kind of edit instead of chance.
    static constexpr int kEdits = 17;
    void Apply(GCellStore& store, std::vector<GCell>& model, int which = -1)
    {
        const int size = static_cast<int>(model.size());
        const int row = size > 0 ? Pick(size) : 0;
        switch (which >= 0 ? which : Pick(kEdits)) {
        case 0: {
            const GCell cell = Cell();
            const int n = Pick(4);
            store.Append(cell, n);
            model.insert(model.end(), static_cast<std::size_t>(n), cell);
            break;
        }
        case 1: {
            const int count = size + Pick(4);
            store.GrowWithEmptyTexts(count);
            GCell empty;
            empty.SetKind(kCellText);
            model.resize(static_cast<std::size_t>(std::max(count, size)), empty);
            break;
        }
        case 2: {
            const std::vector<double> values = {Value(), Value()};
            if (Pick(2) == 0) {
                store.AppendValidNumbers(values);
            } else {
                // Taken whole by an empty store, appended by any other.
                std::vector<double> adopted = values;
                store.AdoptValidNumbers(std::move(adopted));
                EXPECT_TRUE(adopted.empty());
            }
            for (double value : values) {
                GCell cell;
                cell.SetValue(value);
                model.push_back(cell);
            }
            break;
        }
        case 3:
            if (size > 0) {
                const GCell cell = Cell();
                store.Set(row, cell);
                model[row] = cell;
            }
            break;
        case 4:
            if (size > 0) {
                const double value = Value();
                store.SetValue(row, value);
                model[row].SetValue(value);
            }
            break;
        case 5:
            if (size > 0) {
                const std::string text = Text();
                store.SetText(row, text);
                model[row].SetText(text);
            }
            break;
        case 6:
            if (size > 0) {
                const int status = Status();
                store.SetStatus(row, status);
                model[row].SetStatus(status);
            }
            break;
        case 7:
            if (size > 0) {
                const int kind = Kind();
                store.SetKind(row, kind);
                model[row].SetKind(kind);
            }
            break;
        case 8:
            store.ClearDisplayTexts();
            for (GCell& cell : model)
                cell.ClearDisplayText();
            break;
        case 9:
            if (size > 0 && model[row].GetKind() == kCellNumber &&
                model[row].GetStatus() != kCellEmpty && model[row].GetText().empty()) {
                const std::string shown = model[row].GetDisplayText(4, 0);
                store.CacheDisplayText(row, shown);
            }
            break;
        case 10:
            if (size > 0) {
                const int last = row + Pick(size - row);
                store.Erase(row, last);
                model.erase(model.begin() + row, model.begin() + last + 1);
            }
            break;
        case 11: {
            std::string text = Text();
            GCell cell;
            cell.SetText(text);
            store.AppendValidText(std::move(text));
            model.push_back(cell);
            break;
        }
        case 12: AdoptCompactCells(store, model); break;
        case 13: AdoptSomeCells(store, model); break;
        case 14: {
            // A block of numbers from a row inside the store or at its end.
            std::vector<double> values(static_cast<std::size_t>(Pick(5)));
            for (double& value : values)
                value = Value();
            const int first = Pick(size + 1);
            store.SetNumbersKeepingStrike(first, values);
            WriteNumbersKeepingStrike(model, first, values);
            break;
        }
        case 15: {
            std::vector<double> values(static_cast<std::size_t>(Pick(size + 3)));
            for (double& value : values)
                value = Value();
            const std::vector<double> expected = values;
            const double* array = values.data();
            store.ReplaceWithNumbersKeepingStrike(std::move(values));
            if (!expected.empty())
                EXPECT_EQ(store.Values().data(), array) << "the store takes the array itself";
            WriteNumbersKeepingStrike(model, 0, expected);
            model.resize(expected.size());
            break;
        }
        default: {
            std::vector<int> order(static_cast<std::size_t>(Pick(size + 3)));
            for (int& from : order)
                from = Pick(size + 2) - 1;
            store.Reorder(order);
            std::vector<GCell> reordered;
            for (int from : order)
                reordered.push_back(from >= 0 && from < size ? model[from] : GCell());
            for (std::size_t rest = order.size(); rest < model.size(); ++rest)
                reordered.push_back(model[rest]);
            model = reordered;
            break;
        }
        }
    }

    // A bulk fill of numbers, texts (some given none, now and then one given a text it
    // should not keep) and empty cells, taken whole by an empty store, appended by any other.
    void AdoptSomeCells(GCellStore& store, std::vector<GCell>& model)
    {
        using Filled = GCellStore::Filled;
        std::vector<double> values;
        std::vector<std::uint8_t> filled;
        GCellTexts texts;
        const int rows = Pick(6);
        for (int row = 0; row < rows; ++row) {
            GCell cell;
            const auto what = static_cast<Filled>(Pick(3));
            filled.push_back(static_cast<std::uint8_t>(what));
            values.push_back(what == Filled::kValidNumber ? Value() : 0.0);
            std::string text = Pick(2) == 0 ? Text() : std::string();
            switch (what) {
            case Filled::kValidNumber: cell.SetValue(values.back()); break;
            case Filled::kValidText: cell.SetText(text); break;
            case Filled::kEmptyCell: cell.SetKind(kCellText); break;
            }
            if (!text.empty() && (what == Filled::kValidText || Pick(4) == 0))
                texts.Set(row, std::move(text));
            model.push_back(cell);
        }
        store.AdoptCells(std::move(values), std::move(filled), std::move(texts));
    }

    // A bulk fill given compactly, as the text importer gives it: its rows all texts (each
    // holding one), or texts and empty cells without values, or now and then with numbers.
    void AdoptCompactCells(GCellStore& store, std::vector<GCell>& model)
    {
        using Filled = GCellStore::Filled;
        const int rows = 1 + Pick(6);
        const int shape = Pick(3);
        std::vector<double> values;
        std::vector<std::uint8_t> filled;
        GCellTexts texts;
        for (int row = 0; row < rows; ++row) {
            GCell cell;
            auto what = Filled::kValidText;
            if (shape == 1 && Pick(3) == 0)
                what = Filled::kEmptyCell;
            if (shape == 2)
                what = static_cast<Filled>(Pick(3));
            std::string text = what == Filled::kValidText ? "w" + std::to_string(Pick(50)) : "";
            switch (what) {
            case Filled::kValidNumber:
                cell.SetValue(Value());
                values.resize(static_cast<std::size_t>(row), 0.0);
                values.push_back(cell.GetValue());
                break;
            case Filled::kValidText: cell.SetText(text); break;
            case Filled::kEmptyCell: cell.SetKind(kCellText); break;
            }
            if (!text.empty())
                texts.Set(row, std::move(text));
            if (shape != 0)
                filled.push_back(static_cast<std::uint8_t>(what));
            model.push_back(cell);
        }
        if (!values.empty())
            values.resize(static_cast<std::size_t>(rows), 0.0);
        store.AdoptCells(static_cast<std::size_t>(rows), std::move(values), std::move(filled),
                         Filled::kValidText, std::move(texts));
    }

private:
    // What GCell's own setters make of the rows from `first`: numbers, struck ones kept struck.
    static void WriteNumbersKeepingStrike(std::vector<GCell>& model, int first,
                                          const std::vector<double>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::size_t row = static_cast<std::size_t>(first) + i;
            if (row == model.size())
                model.emplace_back();
            const bool struck = model[row].GetStatus() == kCellStruckThrough;
            model[row].SetValue(values[i]);
            if (struck)
                model[row].SetStatus(kCellStruckThrough);
        }
    }

    std::mt19937 m_Random;
};

}  // namespace

TEST(GCellStoreTest, RandomEditsLeaveTheCellsAPlainCellVectorWouldHold)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        GCellStore store;
        std::vector<GCell> model;
        RandomEdits edits(seed);
        for (int step = 0; step < 400; ++step) {
            edits.Apply(store, model);
            ExpectSame(store, model, step);
            if (testing::Test::HasFatalFailure())
                return;
        }
        store.Assign(model);
        ExpectSame(store, model, -1);
    }
}

// Two stores edited at random, now and then copied, moved or cleared into one another: each
// copy keeps texts of its own (a store of numbers alone keeps none at all, and one copied
// over a store with texts leaves none behind), so every later edit of either finds its cells
// as its own cell vector holds them.
TEST(GCellStoreTest, CopiesMovesAndClearsBetweenStoresKeepEachStoresOwnCells)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomEdits edits(seed);
        GCellStore stores[2];
        std::vector<GCell> models[2];
        for (int step = 0; step < 300; ++step) {
            const int to = edits.Pick(2);
            const int from = 1 - to;
            switch (edits.Pick(12)) {
            case 0:
                stores[to] = stores[from];
                models[to] = models[from];
                break;
            case 1: {
                GCellStore copy(stores[from]);
                stores[to] = std::move(copy);
                models[to] = models[from];
                break;
            }
            case 2:
                if (edits.Pick(2) == 0)
                    stores[to].Clear();
                else
                    stores[to].Release();
                models[to].clear();
                break;
            default: edits.Apply(stores[to], models[to]); break;
            }
            ExpectSame(stores[0], models[0], step);
            ExpectSame(stores[1], models[1], step);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(GCellStoreTest, AColumnOfNumbersOnlyTakesEveryEditAsAPlainCellVectorWould)
{
    // A store whose cells all became valid numbers without text, by each of the bulk writes,
    // then edited: every kind of edit must find the cells as they are.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomEdits edits(seed);
        GCellStore store;
        std::vector<GCell> model;
        for (int step = 0; step < 8; ++step)
            edits.Apply(store, model);
        std::vector<double> values(static_cast<std::size_t>(edits.Pick(8)));
        for (double& value : values)
            value = edits.Value();
        switch (seed % 3) {
        case 0: store.ReplaceWithNumbersKeepingStrike(std::vector<double>(values)); break;
        case 1:
            store.Clear();
            store.AdoptValidNumbers(std::vector<double>(values));
            break;
        default:
            if (store.Size() > 0)
                store.Erase(0, store.Size() - 1);
            store.SetNumbersKeepingStrike(0, values);
            break;
        }
        const bool struckKept = seed % 3 == 0;
        std::vector<GCell> numbers;
        for (std::size_t row = 0; row < values.size(); ++row) {
            GCell cell;
            cell.SetValue(values[row]);
            if (struckKept && row < model.size() && model[row].GetStatus() == kCellStruckThrough)
                cell.SetStatus(kCellStruckThrough);
            numbers.push_back(cell);
        }
        model = numbers;
        ExpectSame(store, model, -1);
        for (int step = 0; step < 6; ++step) {
            edits.Apply(store, model);
            ExpectSame(store, model, step);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

// A column of texts alone (each cell a valid text holding one, as dates and times import),
// filled by the importer's compact fill or a text at a time, keeps its texts and no values;
// every kind of edit then finds the cells as a plain cell vector holds them, and the column
// turns mixed as it would.
TEST(GCellStoreTest, AColumnOfTextsAloneTakesEveryEditAsAPlainCellVectorWould)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (int edit = 0; edit < RandomEdits::kEdits; ++edit) {
            RandomEdits edits(seed * 100 + static_cast<unsigned>(edit));
            GCellStore store;
            std::vector<GCell> model;
            const int rows = 1 + edits.Pick(6);
            GCellTexts texts;
            for (int row = 0; row < rows; ++row) {
                std::string text = "2026-01-0" + std::to_string(edits.Pick(10));
                GCell cell;
                cell.SetText(text);
                model.push_back(cell);
                if (seed % 2 == 0)
                    store.AppendValidText(std::move(text));
                else
                    texts.Set(row, std::move(text));
            }
            if (seed % 2 != 0) {
                store.AdoptCells(static_cast<std::size_t>(rows), {}, {},
                                 GCellStore::Filled::kValidText, std::move(texts));
            }
            ExpectSame(store, model, -1);
            EXPECT_TRUE(store.Values().empty()) << "a column of texts keeps no values";
            edits.Apply(store, model, edit);
            ExpectSame(store, model, edit);
            for (int step = 0; step < 6; ++step) {
                edits.Apply(store, model);
                ExpectSame(store, model, step);
            }
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Texts and empty cells without a number keep no values either; the first number gives the
// rows before it theirs.
TEST(GCellStoreTest, ACompactFillWithoutNumbersKeepsNoValuesUntilANumberComes)
{
    using Filled = GCellStore::Filled;
    GCellTexts texts;
    texts.Set(0, "a");
    texts.Set(2, "c");
    GCellStore store;
    store.AdoptCells(3, {},
                     {static_cast<std::uint8_t>(Filled::kValidText),
                      static_cast<std::uint8_t>(Filled::kEmptyCell),
                      static_cast<std::uint8_t>(Filled::kValidText)},
                     Filled::kValidText, std::move(texts));
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.Text(2), "c");
    EXPECT_EQ(store.Status(1), kCellEmpty);
    EXPECT_EQ(store.Value(1), 0.0);
    store.SetValue(1, 4.5);
    EXPECT_EQ(store.Values().size(), 3u);
    EXPECT_TRUE(store.IsValidNumber(1));
    EXPECT_EQ(store.Value(1), 4.5);
    EXPECT_EQ(store.Value(0), 0.0);
    EXPECT_EQ(store.Text(0), "a");
}

TEST(GCellStoreTest, AnEmptyStoreTakesTheArrayOfValuesItself)
{
    GCellStore store;
    std::vector<double> values(1000, 2.5);
    const double* array = values.data();
    store.AdoptValidNumbers(std::move(values));
    EXPECT_EQ(store.Values().data(), array);
    EXPECT_EQ(store.Size(), 1000);
    EXPECT_TRUE(store.IsValidNumber(999));
    std::vector<double> more{1.0, -1.0};
    store.AdoptValidNumbers(std::move(more));
    EXPECT_EQ(store.Size(), 1002);
    EXPECT_EQ(store.Value(1001), -1.0);
    EXPECT_TRUE(more.empty());
}

// A fill that reserved its room writes into that room, whatever the store held before: a
// new column (one empty cell, no values kept), texts, numbers; the cells are those a plain cell
// vector would hold.
TEST(GCellStoreTest, AFillIntoReservedRoomWritesIntoThatRoom)
{
    struct Start {
        const char* name;
        std::function<void(GCellStore&)> make;
    };
    GCell text;
    text.SetText("a");
    GCell number;
    number.SetValue(4.0);
    const Start starts[] = {
        {"a new column's empty cell", [](GCellStore& s) { s.GrowWithEmptyTexts(1); }},
        {"texts",
         [&](GCellStore& s) {
             s.Assign({text, text, text});
         }},
        {"numbers",
         [&](GCellStore& s) {
             s.Assign({number, number});
         }},
        {"no cell", [](GCellStore&) {}},
    };
    std::vector<double> values(5000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 * static_cast<double>(i) - 7.0;
    for (const Start& start : starts) {
        GCellStore store;
        start.make(store);
        store.Reserve(values.size());
        // The reserved room: the kept values' array, or the empty array holding the room.
        const double* room = store.Values().data();
        store.SetNumbersKeepingStrike(0, values);
        EXPECT_EQ(store.Values().data(), room) << start.name;
        std::vector<GCell> model(values.size());
        for (std::size_t row = 0; row < values.size(); ++row)
            model[row].SetValue(values[row]);
        ExpectSame(store, model, 0);
    }
}

TEST(GCellStoreTest, BulkFilledValuesAreValidNumberCellsInOneArray)
{
    GCellStore store;
    const std::vector<double> values(1000, 2.5);
    store.AppendValidNumbers(values);
    EXPECT_EQ(store.Size(), 1000);
    EXPECT_EQ(store.Values().size(), 1000u);
    EXPECT_EQ(store.Values().data()[999], 2.5);
    EXPECT_TRUE(store.IsValidNumber(999));
    EXPECT_EQ(store.Text(999), "");
}

// A bulk fill of a column that is not all numbers: an empty store takes the values' array
// itself, and its texts by row.
TEST(GCellStoreTest, AnEmptyStoreTakesTheArraysOfABulkFillOfTextsAndNumbers)
{
    using Filled = GCellStore::Filled;
    std::vector<double> values(1000, 2.5);
    std::vector<std::uint8_t> filled(1000, static_cast<std::uint8_t>(Filled::kValidNumber));
    GCellTexts texts;
    for (int row = 0; row < 1000; row += 3) {
        filled[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(Filled::kValidText);
        values[static_cast<std::size_t>(row)] = 0.0;
        texts.Set(row, "text " + std::to_string(row));
    }
    filled[1] = static_cast<std::uint8_t>(Filled::kEmptyCell);
    values[1] = 0.0;
    const double* array = values.data();
    GCellStore store;
    store.AdoptCells(std::move(values), std::move(filled), std::move(texts));
    EXPECT_EQ(store.Values().data(), array);
    ASSERT_EQ(store.Size(), 1000);
    EXPECT_EQ(store.Text(999), "text 999");
    EXPECT_EQ(store.Kind(999), kCellText);
    EXPECT_EQ(store.Status(1), kCellEmpty);
    EXPECT_EQ(store.Kind(1), kCellText);
    EXPECT_TRUE(store.IsValidNumber(998));
    EXPECT_EQ(store.Value(998), 2.5);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(texts.Empty());
}

// A copy of a store (an undo snapshot of a column) keeps its own cells with their odd statuses
// and kinds and their texts set out of row order, whatever is done to the original afterwards,
// and an assignment takes them as they are.
TEST(GCellStoreTest, ACopyKeepsItsOwnOddCellsAndTexts)
{
    std::vector<GCell> model(6);
    GCellStore store;
    store.Assign(model);
    const auto set = [&](int row, auto&& change) {
        GCell cell = store.Get(row);
        change(cell);
        store.Set(row, cell);
        change(model[static_cast<std::size_t>(row)]);
    };
    set(4, [](GCell& cell) { cell.SetText("later row first"); });
    set(1, [](GCell& cell) { cell.SetText("earlier row after"); });
    set(2, [](GCell& cell) { cell.SetStatus(42); });
    set(3, [](GCell& cell) { cell.SetKind(7); });
    const std::vector<GCell> copied = model;
    GCellStore copy(store);
    GCellStore assigned;
    assigned.Append(GCell(), 3);
    assigned = store;
    set(1, [](GCell& cell) { cell.SetText("changed"); });
    set(2, [](GCell& cell) { cell.SetStatus(43); });
    set(3, [](GCell& cell) { cell.SetKind(kCellNumber); });
    store.Erase(0, 0);
    model.erase(model.begin());
    ExpectSame(store, model, 0);
    ExpectSame(copy, copied, 1);
    ExpectSame(assigned, copied, 2);
    store.Clear();
    ExpectSame(copy, copied, 3);
}

// What a computation read from a store is still what it holds while the stamp stays: every
// change of a cell or of the rows, and every copy, gives a new stamp; cached display texts and
// values lent to a computation do not.
TEST(GCellStoreTest, EveryChangeAndEveryCopyRenewsTheStamp)
{
    const auto filled = [] {
        GCellStore store;
        store.AppendValidNumbers(std::vector<double>{1.0, 2.0, 3.0});
        return store;
    };
    const struct {
        const char* name;
        std::function<void(GCellStore&)> change;
    } changes[] = {
        {"Clear", [](GCellStore& s) { s.Clear(); }},
        {"Release", [](GCellStore& s) { s.Release(); }},
        {"Set", [](GCellStore& s) { s.Set(0, GCell()); }},
        {"Append", [](GCellStore& s) { s.Append(GCell(), 1); }},
        {"GrowWithEmptyTexts", [](GCellStore& s) { s.GrowWithEmptyTexts(5); }},
        {"Assign", [](GCellStore& s) { s.Assign({GCell()}); }},
        {"AppendValidNumbers", [](GCellStore& s) { s.AppendValidNumbers(std::vector{4.0}); }},
        {"AppendValidNumber", [](GCellStore& s) { s.AppendValidNumber(4.0); }},
        {"AdoptValidNumbers", [](GCellStore& s) { s.AdoptValidNumbers({4.0}); }},
        {"AppendValidText", [](GCellStore& s) { s.AppendValidText("a"); }},
        {"SetNumbersKeepingStrike",
         [](GCellStore& s) { s.SetNumbersKeepingStrike(1, std::vector{9.0}); }},
        {"ReplaceWithNumbersKeepingStrike",
         [](GCellStore& s) { s.ReplaceWithNumbersKeepingStrike(std::vector{9.0}); }},
        {"ValuesToEdit", [](GCellStore& s) { s.ValuesToEdit(0, 1)[0] = 9.0; }},
        {"SetValue", [](GCellStore& s) { s.SetValue(2, 9.0); }},
        {"SetText", [](GCellStore& s) { s.SetText(2, "b"); }},
        {"SetStatus", [](GCellStore& s) { s.SetStatus(1, kCellStruckThrough); }},
        {"SetKind", [](GCellStore& s) { s.SetKind(1, kCellText); }},
        {"Erase", [](GCellStore& s) { s.Erase(0, 0); }},
        {"Reorder",
         [](GCellStore& s) {
             s.Reorder({2, 1, 0});
         }},
        {"AdoptCells",
         [](GCellStore& s) {
             s.AdoptCells({5.0}, {static_cast<std::uint8_t>(GCellStore::Filled::kValidNumber)},
                          GCellTexts());
         }},
        {"copied over", [&filled](GCellStore& s) { s = filled(); }},
    };
    for (const auto& each : changes) {
        GCellStore store = filled();
        const std::uint64_t before = store.Stamp();
        each.change(store);
        EXPECT_NE(store.Stamp(), before) << each.name;
    }
    GCellStore store = filled();
    const std::uint64_t before = store.Stamp();
    store.Reserve(1000);
    store.CacheDisplayText(0, "1.00");
    store.ClearDisplayTexts();
    store.TakeBackValues(store.LendValues());
    EXPECT_EQ(store.Stamp(), before);
    const GCellStore copy = store;
    EXPECT_NE(copy.Stamp(), store.Stamp());
}

// Texts cached for showing numbers, once let go, leave a column of valid numbers its values
// alone, as it was before they were shown (a computation then reads the values where they
// are); a column holding any other cell keeps what tells its cells apart.
TEST(GCellStoreTest, ShownTextsLetGoLeaveAColumnOfNumbersItsValuesAlone)
{
    struct Case {
        const char* name;
        std::function<void(GCellStore&, std::vector<GCell>&)> edit;
        bool numbersOnly;
    };
    const Case cases[] = {
        {"numbers", [](GCellStore&, std::vector<GCell>&) {}, true},
        {"a text cell",
         [](GCellStore& store, std::vector<GCell>& model) {
             store.SetText(0, "a");
             model[0].SetText("a");
         },
         false},
        {"a struck number",
         [](GCellStore& store, std::vector<GCell>& model) {
             store.SetStatus(2, kCellStruckThrough);
             model[2].SetStatus(kCellStruckThrough);
         },
         false},
    };
    for (const Case& c : cases) {
        GCellStore store;
        const std::vector<double> values = {1.5, -2.0, 3.25, 4.0};
        store.AppendValidNumbers(values);
        std::vector<GCell> model = store.ToCells();
        c.edit(store, model);
        store.CacheDisplayText(1, "-2.00");
        store.CacheDisplayText(3, "4.00");
        EXPECT_FALSE(store.HoldsValidNumbersOnly()) << c.name;
        store.ClearDisplayTexts();
        EXPECT_EQ(store.HoldsValidNumbersOnly(), c.numbersOnly) << c.name;
        ExpectSame(store, model, 0);
        // The store takes every edit afterwards as the cells say.
        store.SetValue(1, 7.0);
        model[1].SetValue(7.0);
        ExpectSame(store, model, 1);
    }
}

// A sort lets the shown texts of numbers go before it moves the rows: the cells it leaves are
// those that moving the rows with their texts and then letting the texts go leaves, for random
// cells and for numbers alone, and random orders (rows taken twice or not at all, and rows
// that are none, included).
TEST(GCellStoreTest, ShownTextsLetGoBeforeAReorderLeaveTheCellsOfAReorderWithThem)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomEdits edits(seed);
        GCellStore store;
        std::vector<GCell> model;
        if (seed % 2 == 0) {
            // Numbers alone, some shown, as a table leaves a measured column.
            for (int row = 0; row < 50; ++row)
                store.AppendValidNumber(edits.Value());
            for (int shown = 0; shown < 10; ++shown)
                store.CacheDisplayText(edits.Pick(50), edits.Text() + "0");
        } else {
            for (int step = 0; step < 120; ++step)
                edits.Apply(store, model);
        }
        const int size = store.Size();
        std::vector<int> order(static_cast<std::size_t>(edits.Pick(size + 3)));
        for (int& from : order)
            from = edits.Pick(size + 2) - 1;
        GCellStore moved = store;
        moved.Reorder(order);
        moved.ClearDisplayTexts();
        GCellStore letGo = store;
        letGo.ClearDisplayTexts();
        letGo.Reorder(order);
        ExpectSame(letGo, moved.ToCells(), static_cast<int>(seed));
        if (testing::Test::HasFatalFailure())
            return;
    }
}

namespace {

// Stores of each way of keeping cells, all of three rows or more: numbers alone, every kind of
// cell (texts, cached display texts, struck, empty and odd cells), texts alone.
std::vector<std::pair<const char*, std::function<GCellStore()>>> StoresOfEveryKeeping()
{
    return {
        {"numbers alone",
         [] {
             GCellStore store;
             store.AppendValidNumbers(std::vector<double>{1.0, 2.0, 3.0, 4.0});
             return store;
         }},
        {"every kind of cell",
         [] {
             GCellStore store;
             store.AppendValidNumbers(std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0});
             store.SetText(1, "one");
             store.SetStatus(2, kCellStruckThrough);
             store.SetStatus(3, 42);
             store.CacheDisplayText(0, "1.0");
             store.GrowWithEmptyTexts(7);
             return store;
         }},
        {"texts alone",
         [] {
             GCellStore store;
             for (const char* text : {"a", "b", "c"})
                 store.AppendValidText(text);
             return store;
         }},
    };
}

// Every member that changes a store, each given arguments that fit a store of three rows or
// more (a cached display text only where a number row shows none).
std::vector<std::pair<const char*, std::function<void(GCellStore&)>>> EveryChange()
{
    const auto anyPlainNumberRow = [](const GCellStore& s) {
        for (int row = 0; row < s.Size(); ++row)
            if (s.Kind(row) == kCellNumber && s.Status(row) != kCellEmpty && !s.HasText(row))
                return row;
        return -1;
    };
    return {
        {"Reserve", [](GCellStore& s) { s.Reserve(1000); }},
        {"Clear", [](GCellStore& s) { s.Clear(); }},
        {"Release", [](GCellStore& s) { s.Release(); }},
        {"Set", [](GCellStore& s) { s.Set(1, GCell()); }},
        {"Append", [](GCellStore& s) { s.Append(GCell(), 2); }},
        {"GrowWithEmptyTexts", [](GCellStore& s) { s.GrowWithEmptyTexts(9); }},
        {"Assign",
         [](GCellStore& s) {
             s.Assign({GCell(), GCell()});
         }},
        {"AppendValidNumbers", [](GCellStore& s) { s.AppendValidNumbers(std::vector{4.5}); }},
        {"AppendValidNumber", [](GCellStore& s) { s.AppendValidNumber(4.5); }},
        {"AdoptValidNumbers",
         [](GCellStore& s) {
             s.AdoptValidNumbers({4.5, 5.5});
         }},
        {"AppendValidText", [](GCellStore& s) { s.AppendValidText("z"); }},
        {"AdoptCells",
         [](GCellStore& s) {
             GCellTexts texts;
             texts.Set(1, "adopted");
             s.AdoptCells({5.0, 0.0},
                          {static_cast<std::uint8_t>(GCellStore::Filled::kValidNumber),
                           static_cast<std::uint8_t>(GCellStore::Filled::kValidText)},
                          std::move(texts));
         }},
        {"AdoptCells compactly",
         [](GCellStore& s) {
             GCellTexts texts;
             texts.Set(0, "x");
             s.AdoptCells(1, {}, {}, GCellStore::Filled::kValidText, std::move(texts));
         }},
        {"SetNumbersKeepingStrike",
         [](GCellStore& s) {
             s.SetNumbersKeepingStrike(1, std::vector{9.0, 8.0});
         }},
        {"ReplaceWithNumbersKeepingStrike",
         [](GCellStore& s) {
             s.ReplaceWithNumbersKeepingStrike(std::vector{9.0, 8.0});
         }},
        {"ValuesToEdit", [](GCellStore& s) { s.ValuesToEdit(0, 2)[1] = 9.0; }},
        {"SetValue", [](GCellStore& s) { s.SetValue(2, 9.0); }},
        {"SetText", [](GCellStore& s) { s.SetText(0, "b"); }},
        {"SetText empty", [](GCellStore& s) { s.SetText(1, ""); }},
        {"SetStatus", [](GCellStore& s) { s.SetStatus(1, kCellStruckThrough); }},
        {"SetStatus odd", [](GCellStore& s) { s.SetStatus(0, 77); }},
        {"SetKind", [](GCellStore& s) { s.SetKind(2, kCellText); }},
        {"ClearDisplayTexts", [](GCellStore& s) { s.ClearDisplayTexts(); }},
        {"CacheDisplayText",
         [anyPlainNumberRow](GCellStore& s) {
             if (const int row = anyPlainNumberRow(s); row >= 0)
                 s.CacheDisplayText(row, "shown");
         }},
        {"LendValues and TakeBackValues",
         [](GCellStore& s) {
             if (s.HoldsValidNumbersOnly())
                 s.TakeBackValues(s.LendValues());
         }},
        {"Erase", [](GCellStore& s) { s.Erase(0, 1); }},
        {"Reorder",
         [](GCellStore& s) {
             s.Reorder({2, 1, 0, -1});
         }},
    };
}

struct Observed {
    std::vector<GCell> cells;
    std::vector<std::string> texts;
    std::vector<double> values;
    std::uint64_t stamp;
};

Observed Observe(const GCellStore& store)
{
    Observed seen{store.ToCells(), {}, {}, store.Stamp()};
    for (int row = 0; row < store.Size(); ++row)
        seen.texts.emplace_back(store.Text(row));
    seen.values.assign(store.Values().begin(), store.Values().end());
    return seen;
}

void ExpectObserved(const GCellStore& store, const Observed& seen, const std::string& what)
{
    SCOPED_TRACE(what);
    ExpectSame(store, seen.cells, 0);
    const Observed now = Observe(store);
    EXPECT_EQ(now.texts, seen.texts);
    EXPECT_EQ(now.values.size(), seen.values.size());
    for (std::size_t at = 0; at < now.values.size() && at < seen.values.size(); ++at)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(now.values[at]),
                  std::bit_cast<std::uint64_t>(seen.values[at]));
    EXPECT_EQ(now.stamp, seen.stamp);
}

}  // namespace

// A copy costs no copy of the cells: it holds the very arrays of the store it copies until one
// of the two changes them, and a change to either leaves the other its own.
TEST(GCellStoreTest, ACopySharesTheCellsUntilEitherChangesThem)
{
    GCellStore original;
    original.AppendValidNumbers(std::vector<double>{1.0, 2.0, 3.0});
    const double* array = original.Values().data();
    GCellStore copy(original);
    GCellStore assigned;
    assigned.AppendValidNumbers(std::vector<double>{7.0});
    assigned = original;
    EXPECT_EQ(copy.Values().data(), array);
    EXPECT_EQ(assigned.Values().data(), array);
    EXPECT_FALSE(original.ValuesHeldAlone());

    copy.SetValue(0, 9.0);
    EXPECT_NE(copy.Values().data(), array);
    EXPECT_EQ(original.Values().data(), array);
    EXPECT_EQ(original.Value(0), 1.0);
    EXPECT_EQ(assigned.Value(0), 1.0);

    // The last store sharing the array changes it in place.
    assigned.Clear();
    EXPECT_TRUE(original.ValuesHeldAlone());
    original.SetValue(1, 5.0);
    EXPECT_EQ(original.Values().data(), array);
}

// Forgetting cached display texts where no number cell holds one leaves the texts a copy shares
// (an undo step's) shared; where one does, only the changed store takes texts of its own.
TEST(GCellStoreTest, ForgettingDisplayTextsCopiesSharedTextsOnlyWhenOneGoes)
{
    GCellStore original;
    GCell text;
    text.SetText("label");
    original.Append(text, 1);
    original.AppendValidNumber(2.5);
    const GCellStore copy(original);
    const char* shared = original.Text(0).data();
    ASSERT_EQ(copy.Text(0).data(), shared);

    original.ClearDisplayTexts();
    EXPECT_EQ(original.Text(0).data(), shared);
    EXPECT_EQ(original.Text(0), "label");

    original.CacheDisplayText(1, "2.50");
    const GCellStore second(original);
    original.ClearDisplayTexts();
    EXPECT_TRUE(original.Text(1).empty());
    EXPECT_EQ(second.Text(1), "2.50");
    EXPECT_EQ(original.Text(0), "label");
    EXPECT_EQ(copy.Text(0).data(), shared);
}

// Rows appended one at a time, numbers alone or mixed with texts (shapes spelled out), move
// the values to new storage a few times only: the room grows at least twofold, so a column
// filled a row at a time is filled in linear time.
TEST(GCellStoreTest, RowsAppendedOneAtATimeMoveTheValuesAFewTimesOnly)
{
    constexpr int kRows = 20000;
    for (const bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "numbers and texts" : "numbers alone");
        GCellStore store;
        int moves = 0;
        const double* array = nullptr;
        for (int row = 0; row < kRows; ++row) {
            GCell cell;
            if (mixed && row % 3 == 0)
                cell.SetText("t");
            else
                cell.SetValue(row);
            store.Append(cell, 1);
            if (store.Values().data() != array) {
                ++moves;
                array = store.Values().data();
            }
        }
        ASSERT_EQ(store.Size(), kRows);
        EXPECT_LE(moves, 40);
    }
}

// Every change applied to one of two stores that share their cells, whichever of the two: the
// other keeps its cells, texts, values and stamp, and the changed one holds what the same
// change makes of a store that shares nothing. Each then goes on as a store of its own.
TEST(GCellStoreTest, EveryChangeToAStoreThatSharesItsCellsLeavesTheOtherAsItWas)
{
    for (const auto& [keeping, make] : StoresOfEveryKeeping()) {
        for (const auto& [name, change] : EveryChange()) {
            for (const bool changeTheCopy : {false, true}) {
                const std::string what =
                    std::string(keeping) + ", " + name +
                    (changeTheCopy ? ", the copy changed" : ", the original changed");
                GCellStore original = make();
                GCellStore copy = original;
                GCellStore& changed = changeTheCopy ? copy : original;
                GCellStore& kept = changeTheCopy ? original : copy;
                const Observed before = Observe(kept);
                GCellStore alone = make();
                change(alone);
                const std::uint64_t stampBefore = changed.Stamp();
                change(changed);

                ExpectObserved(kept, before, what + ": the other store");
                Observed expected = Observe(alone);
                expected.stamp = changed.Stamp();
                ExpectObserved(changed, expected, what + ": the changed store");
                EXPECT_EQ(changed.ValuesKept(), alone.ValuesKept()) << what;
                EXPECT_EQ(changed.HoldsValidNumbersOnly(), alone.HoldsValidNumbersOnly()) << what;
                if (std::string(name) != "Reserve" && std::string(name) != "ClearDisplayTexts" &&
                    std::string(name) != "CacheDisplayText" &&
                    std::string(name) != "LendValues and TakeBackValues")
                    EXPECT_NE(changed.Stamp(), stampBefore) << what;

                // From here on each is a store of its own: a change to the kept one leaves the
                // changed one as it is.
                const Observed changedNow = Observe(changed);
                kept.Append(GCell(), 1);
                kept.SetValue(0, -1.0);
                ExpectObserved(changed, changedNow, what + ": after the other changed too");
                if (testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

// The rows an undo step keeps: after random edits, the cells of random rows copied out, the rows
// erased and the copy put in again as those rows give back every cell bit for bit, in stores of
// every shape (odd statuses, texts, numbers alone, one row, the whole store).
TEST(GCellStoreTest, RowsCopiedOutErasedAndPutInAgainGiveBackEveryCell)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        GCellStore store;
        std::vector<GCell> model;
        RandomEdits edits(seed);
        const int steps = edits.Pick(200);
        for (int step = 0; step < steps; ++step)
            edits.Apply(store, model);
        if (seed % 4 == 0)
            store.AppendValidNumbers(std::vector<double>{1.5, -2.25, 3.0});
        const std::vector<GCell> before = store.ToCells();
        const int size = store.Size();
        if (size == 0)
            continue;
        std::vector<std::pair<int, int>> ranges;
        if (seed % 5 == 0)
            ranges.emplace_back(0, size - 1);
        for (int r = edits.Pick(4); r >= 0; --r) {
            const int first = edits.Pick(size);
            ranges.emplace_back(first, first + edits.Pick(4));
        }
        const GRowRanges rows = GRowRanges(ranges).ClippedTo(size);
        const GCellStore kept = store.CopyRows(rows);
        ASSERT_EQ(kept.Size(), rows.Count());
        store.Erase(rows);
        ASSERT_EQ(store.Size(), size - rows.Count());
        ASSERT_TRUE(store.InsertRows(rows, kept));
        ExpectSame(store, before, -1);
        // A copy that does not fit the rows changes nothing.
        EXPECT_FALSE(store.InsertRows(rows, GCellStore()));
        ExpectSame(store, before, -2);
    }
}
