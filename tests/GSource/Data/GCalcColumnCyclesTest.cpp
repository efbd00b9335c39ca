/*
 * Checks that ColumnsReadingThemselves returns the columns reachable from themselves through their
 * inputs, in the order the readings list them. Small written-out graphs come first, then random
 * ones compared with the slow search in ReachesItself, then a single very long loop. A column that
 * merely reads a loop, without being read by it, must not be returned.
 */
#include "GSource/Data/GCalcColumnCycles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

// Whether `id` is reached from itself, following every reading: the plain search the cycle
// check replaces, slow on long chains but plainly right.
bool ReachesItself(const std::vector<GColumnReads>& reads, int id)
{
    // Never holds `id`, which is pushed again whenever some column reads it; each other column is
    // pushed at most once, so the search ends even on loops that bypass `id`.
    std::set<int> seen;
    std::vector<int> pending{id};
    // The first column popped is `id` as the starting point, which is no proof of a loop; only a
    // later pop of it is.
    bool first = true;
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        if (at == id && !first)
            return true;
        first = false;
        for (const GColumnReads& column : reads)
            if (column.m_ColumnID == at)
                for (int input : column.m_InputIDs)
                    if (input == id || seen.insert(input).second)
                        pending.push_back(input);
    }
    return false;
}

}  // namespace

TEST(GCalcColumnCyclesTest, NamedCases)
{
    struct Case {
        const char* what;
        std::vector<GColumnReads> reads;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a chain", {{101, {100}}, {102, {101, 100}}, {103, {102, 101}}}, {}},
        {"a column reading itself", {{101, {100, 101}}}, {101}},
        {"two reading each other, a third reading them",
         {{103, {101}}, {101, {102}}, {102, {101}}},
         {101, 102}},
        {"a loop of three behind a chain",
         {{110, {111}}, {111, {112}}, {112, {110}}, {120, {110}}, {121, {120}}},
         {110, 111, 112}},
        {"inputs that are no calculated column", {{101, {7, 8}}, {102, {101, 9}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ColumnsReadingThemselves(c.reads), c.expected);
    }
}

// Random graphs of readings, with and without loops, answer as the plain search does.
TEST(GCalcColumnCyclesTest, AgreesWithThePlainSearchOnRandomReadings)
{
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        const int columns = 1 + static_cast<int>(random() % 12);
        const int backward = static_cast<int>(random() % 4);  // readings that may loop
        std::vector<GColumnReads> reads;
        for (int c = 0; c < columns; ++c) {
            GColumnReads column{100 + c, {}};
            const int inputs = static_cast<int>(random() % 3);
            // Inputs come from columns made earlier, so no loop arises yet: column 103 draws from
            // 100 to 102. Column 100 has none before it and reads 50, which also avoids a
            // remainder by zero.
            for (int i = 0; i < inputs; ++i)
                column.m_InputIDs.push_back(c == 0 ? 50 : 100 + static_cast<int>(random() % c));
            reads.push_back(column);
        }
        for (int b = 0; b < backward; ++b)
            reads[random() % reads.size()].m_InputIDs.push_back(
                100 + static_cast<int>(random() % columns));
        std::shuffle(reads.begin(), reads.end(), random);

        // Collected in the shuffled order, so the comparison checks the order of the result too.
        std::vector<int> expected;
        for (const GColumnReads& column : reads)
            if (ReachesItself(reads, column.m_ColumnID))
                expected.push_back(column.m_ColumnID);
        SCOPED_TRACE(round);
        EXPECT_EQ(ColumnsReadingThemselves(reads), expected);
    }
}

// A chain far longer than any stack would carry recursively.
TEST(GCalcColumnCyclesTest, ALongChainEndingInALoopIsFoundWhole)
{
    std::vector<GColumnReads> reads;
    constexpr int kColumns = 200000;
    // Column 100 reads 200099 and every other column reads the one before it, closing one loop
    // through all of them.
    for (int c = 0; c < kColumns; ++c)
        reads.push_back({100 + c, {c == 0 ? 100 + kColumns - 1 : 99 + c}});
    EXPECT_EQ(ColumnsReadingThemselves(reads).size(), static_cast<std::size_t>(kColumns));
}
