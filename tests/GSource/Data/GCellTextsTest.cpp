// A column's texts by row against a plain ordered map: the same random edits on both (texts
// appended in row order over many blocks, set again with the same or another length, erased
// until most are gone, rows removed and reordered) must leave the same texts.
#include "GSource/Data/GCellTexts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Model = std::map<int32_t, std::string>;

void ExpectSame(const GCellTexts& texts, const Model& model, int32_t rows, int step)
{
    ASSERT_EQ(texts.Size(), model.size()) << "step " << step;
    for (int32_t row = -1; row <= rows; ++row) {
        const auto found = texts.Find(row);
        const auto expected = model.find(row);
        ASSERT_EQ(found.has_value(), expected != model.end()) << "step " << step << " row " << row;
        if (found)
            ASSERT_EQ(*found, expected->second) << "step " << step << " row " << row;
    }
    Model seen;
    texts.ForEach([&](int32_t row, std::string_view text) {
        EXPECT_TRUE(seen.emplace(row, std::string(text)).second) << "row " << row << " twice";
    });
    ASSERT_EQ(seen, model) << "step " << step;
    // Whether rows 0 to n - 1 each hold a text, none empty, and no other row holds one.
    for (const std::size_t n : {model.size(), model.size() + 1, static_cast<std::size_t>(rows)}) {
        const bool expected =
            model.size() == n && std::all_of(model.begin(), model.end(), [&](const auto& entry) {
                return entry.first >= 0 && static_cast<std::size_t>(entry.first) < n &&
                       !entry.second.empty();
            });
        ASSERT_EQ(texts.HoldsATextForEachRowBelow(n), expected) << "step " << step << " n " << n;
    }
}

class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : m_Random(seed) {}

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_Random); }
    // Lengths from empty to past the small-string size, so that replacements of the same
    // length and of another both happen often; each byte drawn apart, so that a byte copied
    // to the wrong place shows.
    std::string Text()
    {
        std::string text(static_cast<std::size_t>(Pick(20)), ' ');
        for (char& c : text)
            c = "abcdef"[Pick(6)];
        return text;
    }

private:
    std::mt19937 m_Random;
};

void EraseModelRows(Model& model, int32_t first, int32_t last)
{
    Model kept;
    for (auto& [row, text] : model) {
        if (row < first)
            kept.emplace(row, text);
        else if (row > last)
            kept.emplace(row - (last - first + 1), text);
    }
    model = std::move(kept);
}

void ReorderModel(Model& model, const std::vector<int>& order, int32_t count)
{
    Model moved;
    for (std::size_t row = 0; row < order.size(); ++row) {
        const auto found = model.find(order[row]);
        if (order[row] >= 0 && order[row] < count && found != model.end())
            moved.emplace(static_cast<int32_t>(row), found->second);
    }
    for (auto& [row, text] : model) {
        if (row >= static_cast<int32_t>(order.size()))
            moved.emplace(row, text);
    }
    model = std::move(moved);
}

// One test a seed, so that the test shards share the seeds out.
class GCellTextsRandomEditsTest : public testing::TestWithParam<unsigned> {};

TEST_P(GCellTextsRandomEditsTest, KeepTheTextsAPlainMapKeeps)
{
    const unsigned seed = GetParam();
    RandomTexts random(seed);
    GCellTexts texts;
    Model model;
    // A long column filled in order, as a reader fills it: several blocks, some rows
    // without a text.
    int32_t rows = 0;
    for (; rows < 10000; ++rows) {
        if (random.Pick(4) == 0)
            continue;
        std::string text = random.Text();
        texts.Set(rows, text);
        model[rows] = text;
    }
    ExpectSame(texts, model, rows, 0);
    for (int step = 1; step <= 400; ++step) {
        const int32_t row = random.Pick(rows + 20) - 10;
        switch (random.Pick(8)) {
        case 0:
        case 1: {
            std::string text = random.Text();
            texts.Set(row, text);
            model[row] = text;
            break;
        }
        case 2:
            texts.Erase(row);
            model.erase(row);
            break;
        case 3: {
            // Most texts erased, now and then: the blocks drop them.
            if (random.Pick(3) != 0)
                break;
            for (int32_t r = 0; r < rows; r += 1 + random.Pick(2)) {
                texts.Erase(r);
                model.erase(r);
            }
            break;
        }
        case 4: {
            const int32_t first = random.Pick(rows);
            const int32_t last = first + random.Pick(50);
            texts.EraseRows(first, last);
            EraseModelRows(model, first, last);
            break;
        }
        case 5: {
            std::vector<int> order(static_cast<std::size_t>(random.Pick(rows)));
            for (int& from : order)
                from = random.Pick(rows + 10) - 5;
            texts.Reorder(order, rows);
            ReorderModel(model, order, rows);
            break;
        }
        case 6:
        case 7: {
            // More rows filled in order after the last.
            const int32_t more = random.Pick(3000);
            for (int32_t r = rows; r < rows + more; ++r) {
                std::string text = random.Text();
                texts.Set(r, text);
                model[r] = text;
            }
            rows += more;
            break;
        }
        }
        if (step % 20 == 0 || step < 10)
            ExpectSame(texts, model, rows + 10, step);
    }
    ExpectSame(texts, model, rows + 10, -1);
    texts.Clear();
    EXPECT_TRUE(texts.Empty());
    EXPECT_FALSE(texts.Find(1).has_value());
}

INSTANTIATE_TEST_SUITE_P(Seeds, GCellTextsRandomEditsTest, testing::Range(1u, 7u));

// Texts of one length, as a column of dates holds them, keep no place of their own until one of
// another length comes or one is erased: each of those edits, and later ones, must keep the
// texts a plain map keeps.
TEST(GCellTextsTest, TextsOfOneLengthKeepTheirTextsThroughEveryEdit)
{
    RandomTexts random(7);
    const auto date = [&](int32_t row) {
        std::string text = "2026-01-01";
        text[8] = static_cast<char>('0' + row % 3);
        text[9] = static_cast<char>('0' + row % 10);
        return text;
    };
    GCellTexts texts;
    Model model;
    const auto set = [&](int32_t row, const std::string& text) {
        texts.Set(row, text);
        model[row] = text;
    };
    // Enough for several blocks of texts of one length.
    int32_t rows = 0;
    for (; rows < 50000; ++rows)
        set(rows, date(rows));
    ExpectSame(texts, model, rows, 0);
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"the same length in place", [&] { set(random.Pick(rows), "1999-12-31"); }},
        {"another length", [&] { set(random.Pick(rows), "1999-1-1"); }},
        {"an erased text",
         [&] {
             const int32_t row = random.Pick(rows);
             texts.Erase(row);
             model.erase(row);
         }},
        {"an erased text set again",
         [&] {
             const int32_t row = random.Pick(rows);
             texts.Erase(row);
             set(row, "2000-01-01");
         }},
        {"rows removed",
         [&] {
             const int32_t first = random.Pick(rows - 100);
             texts.EraseRows(first, first + 50);
             EraseModelRows(model, first, first + 50);
             rows -= 51;
         }},
        {"more rows of another length after the last",
         [&] {
             for (int32_t r = rows; r < rows + 1000; ++r)
                 set(r, "12:00:00");
             rows += 1000;
         }},
        {"every other text erased",
         [&] {
             for (int32_t r = 0; r < rows; r += 2) {
                 texts.Erase(r);
                 model.erase(r);
             }
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        for (int i = 0; i < 5; ++i)
            edit.edit();
        ExpectSame(texts, model, rows + 10, 1);
    }
}

// Rows from 0 on, each with a text and none empty, are told apart from every near miss, whether
// the texts share one length (dates) or not.
TEST(GCellTextsTest, ATextForEachRowIsToldApartFromNearMisses)
{
    const struct {
        const char* what;
        int32_t firstRow;
        std::vector<std::string> texts;
        bool expected;
    } cases[] = {
        {"dates from row 0", 0, {"2026-01-01", "2026-01-02", "2026-01-03"}, true},
        {"words from row 0", 0, {"dry", "wet", "a", "cloudy"}, true},
        {"dates from row 1", 1, {"2026-01-01", "2026-01-02"}, false},
        {"an empty text last", 0, {"2026-01-01", "2026-01-02", ""}, false},
        {"an empty text first", 0, {"", "2026-01-02"}, false},
        {"empty texts only", 0, {"", "", ""}, false},
    };
    for (const auto& c : cases) {
        GCellTexts texts;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            texts.Set(c.firstRow + static_cast<int32_t>(i), c.texts[i]);
        const std::size_t rows = c.texts.size() + static_cast<std::size_t>(c.firstRow);
        EXPECT_EQ(texts.HoldsATextForEachRowBelow(rows), c.expected) << c.what;
        EXPECT_FALSE(texts.HoldsATextForEachRowBelow(rows + 1)) << c.what;
    }
    // Many blocks of dates, then a row's text erased.
    GCellTexts dates;
    for (int32_t row = 0; row < 100000; ++row)
        dates.Set(row, "2026-01-01");
    EXPECT_TRUE(dates.HoldsATextForEachRowBelow(100000));
    dates.Erase(500);
    EXPECT_FALSE(dates.HoldsATextForEachRowBelow(100000));
    EXPECT_FALSE(dates.HoldsATextForEachRowBelow(99999));
}

}  // namespace
