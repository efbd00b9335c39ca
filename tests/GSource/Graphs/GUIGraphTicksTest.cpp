/*
 * Checks the axis arithmetic GUIGraph offers as static calls: ComputeTicks places the major ticks
 * and counts the minor ones between them, GetLabelDecimals picks decimals from a span,
 * ComputeNiceBounds widens a range, and MakeTickLabels turns ticks into text. The first tests need
 * no document and compare tables of ranges with expected results. The label tests run on the data
 * world fixture, because labels can also come from a text column found by its ID. Empty, reversed,
 * non-finite and very large ranges are covered along with the ordinary ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Graphs/GUIGraph.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/SpecialNumbers.h"

namespace {

// The tolerance is relative for expected values above 1 in magnitude and a flat 1e-9 below that,
// so an expected 0 still has room for rounding. The size is asserted first because the loop
// indexes both vectors.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  const std::string& label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::abs(expected[i])))
            << label << " tick " << i;
}

}  // namespace

// Every row worked by hand from the ratio table.
TEST(GUIGraphTicks, MajorTicksBracketTheRangeOnOneTwoFiveSteps)
{
    struct Case {
        double a, b;
        std::vector<double> ticks;
        int minor;
    };
    // The minor count follows the step: a step of 2 is halved by one minor tick, while steps of 1,
    // 5, 10 or 0.5 are cut in five by four. In the row -3.7..12.2 the step is 5, so the ticks
    // start at -5 and end at 15, the first grid value past 12.2.
    const std::vector<Case> cases = {
        {0, 10, {0, 2, 4, 6, 8, 10}, 1},          // ratio exactly 1
        {0, 7, {0, 2, 4, 6, 8}, 1},               // ratio 7
        {0.3, 2.2, {0, 0.5, 1, 1.5, 2, 2.5}, 4},  // ratio 1.9
        {10, 0, {10, 8, 6, 4, 2, 0}, 1},          // reversed
        {0, 10.001, {0, 5, 10}, 4},               // last tick within range/1000 below b
        {-3.7, 12.2, {-5, 0, 5, 10, 15}, 4},      // grid values below a are skipped
        {0, 4, {0, 1, 2, 3, 4}, 4},               // ratio 4
        {100, 130, {100, 110, 120, 130}, 4},      // ratio 3
    };
    for (const Case& c : cases) {
        // No row expects -1, so a count that ComputeTicks left unwritten would fail the comparison
        // below.
        int minor = -1;
        const std::string label = std::to_string(c.a) + ".." + std::to_string(c.b);
        ExpectValues(GUIGraph::ComputeTicks(c.a, c.b, &minor), c.ticks, label);
        EXPECT_EQ(minor, c.minor) << label;
    }
}

TEST(GUIGraphTicks, EmptyOrNonFiniteRangesGiveNoTicksAndKeepTheMinorCount)
{
    // The last pair is finite at both ends, but its width of 2e308 overflows a double to infinity,
    // so it counts as non-finite too. The 7 set in the loop must survive, which shows the minor
    // count is not written when there are no ticks.
    for (const auto& [a, b] : std::vector<std::pair<double, double>>{
             {5, 5}, {kNaN, 3}, {0, kNaN}, {0, kInf}, {-kInf, 1}, {-1e308, 1e308}}) {
        int minor = 7;
        EXPECT_TRUE(GUIGraph::ComputeTicks(a, b, &minor).empty()) << a << " " << b;
        EXPECT_EQ(minor, 7);
    }
}

TEST(GUIGraphTicks, LabelDecimalsFollowTheSpan)
{
    struct Case {
        double first, last;
        int decimals;
    };
    // Below a span of 10 each tenfold smaller span takes one more decimal: 5 gives 1, 0.5 gives 2,
    // 0.05 gives 3. Direction does not matter, and a zero or NaN span falls back to 0.
    for (const Case& c : std::vector<Case>{{0, 10, 0},
                                           {0, 5, 1},
                                           {0, 0.5, 2},
                                           {0, 0.05, 3},
                                           {3, 3, 0},
                                           {10, 0, 0},
                                           {0, 1e-9, 10},
                                           {0, kNaN, 0}})
        EXPECT_EQ(GUIGraph::GetLabelDecimals(c.first, c.last), c.decimals)
            << c.first << ".." << c.last;
}

TEST(GUIGraphTicks, NiceBoundsSitOnTheMinorGrid)
{
    struct Case {
        double lo, hi;
        double niceLo, niceHi;
    };
    // In the first row the major step is 2 with one minor tick, so the minor step is 1, and 9.3
    // goes to 11 rather than stopping at 10. The lower bound 0 stays where it is, whereas 1 in the
    // fifth row moves down to 0.9.
    const std::vector<Case> cases = {
        {0, 9.3, 0, 11},                       // minor step 1, kept by the second pass
        {2.3, 9.3, 2, 11},                     // lower bound one grid value below
        {0, 2.45, 0, 2.8},                     // the second pass takes minor step 0.2
        {5, 5, 5, 5},                          // no ticks: unchanged
        {1, 2, 0.9, 2.1},                      // a bound on the grid gets exactly one minor step
        {-3.7, 12.2, -4, 14}, {0, -2, 0, -2},  // reversed bounds: nothing to widen
    };
    for (const Case& c : cases) {
        const GValueRange nice = GUIGraph::ComputeNiceBounds(c.lo, c.hi);
        EXPECT_NEAR(nice.first, c.niceLo, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(nice.second, c.niceHi, 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(GUIGraphTicks, NiceBoundsEndForHugeMagnitudesAndReversedRanges)
{
    // Neighbouring doubles near 1e16 lie 2 apart, so adding 1 to 1e16 gives 1e16 again. A search
    // that advances by such small steps would not move; the call has to return, and with finite
    // bounds.
    const GValueRange huge = GUIGraph::ComputeNiceBounds(1e16, 1e16 + 4);
    EXPECT_TRUE(std::isfinite(huge.first) && std::isfinite(huge.second));
    // Exact comparison is meant here: a reversed range comes back untouched, not merely close to
    // what went in.
    const GValueRange reversed = GUIGraph::ComputeNiceBounds(10.001, 0);
    EXPECT_EQ(reversed.first, 10.001);
    EXPECT_EQ(reversed.second, 0.0);
    const GValueRange missing = GUIGraph::ComputeNiceBounds(kNaN, 3);
    EXPECT_TRUE(std::isnan(missing.first));
}

class GUIGraphLabelsTest : public DataWorldFixture {};

TEST_F(GUIGraphLabelsTest, LabelsUseTheSpansDecimalsOrTheGeneralFormat)
{
    EXPECT_TRUE(GUIGraph::MakeTickLabels({}, 0).empty());
    // The 0 passed as the column ID means no text column supplies the labels. A span of 0.5 gives
    // two decimals, though the step of 0.1 would need only one; the span of 1e-9 below would need
    // ten, and there the general format with an exponent takes over.
    EXPECT_EQ(GUIGraph::MakeTickLabels(GUIGraph::ComputeTicks(0, 0.5, nullptr), 0),
              (std::vector<std::string>{"0.00", "0.10", "0.20", "0.30", "0.40", "0.50"}));
    EXPECT_EQ(GUIGraph::MakeTickLabels(GUIGraph::ComputeTicks(0, 1e-9, nullptr), 0),
              (std::vector<std::string>{"0", "2E-010", "4E-010", "6E-010", "8E-010", "1E-009"}));
    EXPECT_EQ(GUIGraph::MakeTickLabels({0, 5, 10}, 0), (std::vector<std::string>{"0", "5", "10"}));
}

// An axis of clock times or sample numbers above a million labels each tick with its digits
// (every label of these once read 1.7E+009 or 1E+006).
TEST_F(GUIGraphLabelsTest, LargeTicksKeepTheirDigits)
{
    EXPECT_EQ(GUIGraph::MakeTickLabels({1700000000, 1700000005, 1700000010}, 0),
              (std::vector<std::string>{"1700000000", "1700000005", "1700000010"}));
    // The span is 1, which gives one decimal, so the tick at the half keeps a label different from
    // its neighbours.
    EXPECT_EQ(GUIGraph::MakeTickLabels({1000000, 1000000.5, 1000001}, 0),
              (std::vector<std::string>{"1000000.0", "1000000.5", "1000001.0"}));
}

TEST_F(GUIGraphLabelsTest, ATextAxisColumnLabelsItsRows)
{
    GColumn* names = m_Build.Column(m_Build.Set("Run"), "Name", {"red", "green", "blue"});
    ASSERT_TRUE(names->IsTextColumn());
    // With a text column's ID the ticks serve as row positions counted from 1, and the column
    // itself supplies each text.
    const std::vector<std::string> labels = GUIGraph::MakeTickLabels({1, 2, 3}, names->GetID());
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], names->GetAxisLabelForPosition(1));
    EXPECT_EQ(labels[2], names->GetAxisLabelForPosition(3));
}
