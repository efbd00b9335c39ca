#include "GSource/Math/GHistogramBins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GSource/Math/GColumnFunctions.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// A bin size or start is read as the number reader reads it, without its limit: 1e-35 stays
// 1e-35 (the reader makes it 0, which used to become a bin size of 1), 1e30 stays 1e30 (the
// reader makes it 1e25); the rule then refuses both.
TEST(HistogramBins, ValuesBeyondTheReadersLimitAreReadAsTypedAndRefused)
{
    const struct {
        const char* text;
        double read;
        bool usableSize;
        bool usableStart;
    } cases[] = {
        {"0.25", 0.25, true, true},
        {" +2.5x", 2.5, true, true},
        {"1234567.1", 1234567.1, true, true},
        {"1e-26", 1e-26, true, true},
        {"1e25", 1e25, true, true},
        {"0", 0.0, false, true},
        {"-0.5", -0.5, false, true},
        {"1e-35", 1e-35, false, false},
        {"-1e-30", -1e-30, false, false},
        {"1e30", 1e30, false, false},
        {"-1e26", -1e26, false, false},
        {"1e400", kInf, false, false},
        {"abc", kNaN, false, false},
        {"inf", kNaN, false, false},
        {"", kNaN, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double read = GHistogramBins::Read(c.text);
        if (std::isnan(c.read))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(read, c.read);
        EXPECT_EQ(GHistogramBins::IsUsableSize(read), c.usableSize);
        EXPECT_EQ(GHistogramBins::IsUsableStart(read), c.usableStart);
    }
}

TEST(HistogramBins, TheBinLimitIsCountedOverTheData)
{
    // 0 to 1000 in bins of 1e-7 would be ten thousand million bins; of 0.01, 100001.
    EXPECT_FALSE(GHistogramBins::FitsWithinLimit(1e-7, 0.0, 0.0, 1000.0));
    EXPECT_FALSE(GHistogramBins::FitsWithinLimit(0.01, 0.0, 0.0, 1000.0));
    EXPECT_TRUE(GHistogramBins::FitsWithinLimit(0.0101, 0.0, 0.0, 1000.0));
    EXPECT_TRUE(GHistogramBins::FitsWithinLimit(1e-7, 0.0, 5.0, 5.0));
    // No values: nothing to count.
    EXPECT_TRUE(GHistogramBins::FitsWithinLimit(1e-7, 0.0, kNaN, kNaN));
}

// Starts that lay one grid lay it with one edge next to the data, whatever their magnitude, and
// written as the start and size write it (3.1, not 3.10000000009 from the start 1234567.1).
TEST(HistogramBins, EquivalentStartsGiveOneEdgeNextToTheData)
{
    for (double start : {0.1, 3.1, 1234567.1, -99.9, 1e9 + 0.1, -1234567.15}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(GHistogramBins::EdgeBelow(0.25, start, 3.1), 3.1);
        EXPECT_EQ(GHistogramBins::EdgeBelow(0.25, start, 4.2), 4.1);
        EXPECT_EQ(GHistogramBins::EdgeBelow(0.25, start, 4.6), 4.6);
    }
    // A start of many figures keeps them: only the rounding of the move goes.
    EXPECT_EQ(GHistogramBins::EdgeBelow(1.0, 0.123456789, 5.5), 5.123456789);
    EXPECT_EQ(GHistogramBins::EdgeBelow(1.0 / 3.0, 0.0, 1.0), 1.0);
}

// X = 3.1 5.2 6.9 5.5 4.1 4.6 in bins of 0.25: every start of the grid through 3.1 counts 4.1 in
// the bin from 4.1 and 4.6 in the bin from 4.6, and gives the same rows.
TEST(HistogramBins, AValueOnABinEdgeLandsInOneBinForEveryEquivalentStart)
{
    const GColumnValues x{3.1, 5.2, 6.9, 5.5, 4.1, 4.6};
    const GColumnRows reference = CalcHistogram(0.25, 0.1, x);
    ASSERT_EQ(reference.size(), 16u);
    // Worked out by hand in steps of 0.05: the bin of each value from 3.1 on.
    const std::vector<double> counts{1, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1};
    for (std::size_t k = 0; k < reference.size(); ++k) {
        EXPECT_NEAR(reference[k][0], 3.1 + 0.25 * static_cast<double>(k), 1e-12) << k;
        EXPECT_EQ(reference[k][1], counts[k]) << k;
    }
    for (double start : {1234567.1, -99.9, 3.1, 1e9 + 0.1})
        EXPECT_EQ(CalcHistogram(0.25, start, x), reference) << start;
}

// A start far from the data stands for the start of the same grid next to it, found in the
// decimal figures the start and size are written with.
TEST(HistogramBins, AFarStartIsTheSameGridNextToZero)
{
    const struct {
        double size;
        double start;
        double nearStart;
    } cases[] = {
        {0.3, 1e12, 0.1},          {0.5, -1e17, 0.0},     {0.25, 1e16, 0.0},
        {0.25, -1234567.15, 0.1},  {0.25, 1e9 + 0.1, 0.1}, {0.1, 0.05, 0.05},
        {3e-6, 1.0000000000001e6, 1.1e-6}, {2.5e12, -1e25, 0.0}, {0.3, -0.1, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " from " << c.start);
        EXPECT_EQ(GHistogramBins::NearStart(c.size, c.start), c.nearStart);
    }
}

// Values -3, -2.5 and 0 in bins of 0.5 from -1e17 used to land in one bin [0, 0.5) counting 3;
// -1 in bins of 0.25 from 1e16 in [0, 0.25); the grid of 0.3 through 1e12 (the grid through
// 0.1) had its edges at -1.0999755859375.
TEST(HistogramBins, AFarStartCountsEveryValueInItsOwnBin)
{
    EXPECT_EQ(CalcHistogram(0.5, -1e17, {-3.0, -2.5, 0.0}),
              (GColumnRows{{-3, 1}, {-2.5, 1}, {-2, 0}, {-1.5, 0}, {-1, 0}, {-0.5, 0}, {0, 1}}));
    EXPECT_EQ(CalcHistogram(0.25, 1e16, {-1.0}), (GColumnRows{{-1, 1}}));
    EXPECT_EQ(GHistogramBins::EdgeBelow(0.3, 1e12, -1.0), -1.1);
    const GColumnRows rows = CalcHistogram(0.3, 1e12, {-1.0, 0.0, 0.4});
    const std::vector<double> counts{1, 0, 0, 1, 0, 1};
    ASSERT_EQ(rows.size(), counts.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_NEAR(rows[k][0], -1.1 + 0.3 * static_cast<double>(k), 1e-12) << k;
        EXPECT_EQ(rows[k][1], counts[k]) << k;
    }
}

// The edge tolerance is a part of a bin, whatever its size: 999500 lies in [0, 1e6), not in
// the bin of 1e6, and 0.5e9 in [0, 1e9).
TEST(HistogramBins, TheEdgeToleranceIsAPartOfABin)
{
    EXPECT_EQ(CalcHistogram(1e6, 0.0, {999500.0, 1e6}), (GColumnRows{{0, 1}, {1e6, 1}}));
    EXPECT_EQ(CalcHistogram(1e9, 0.0, {0.5e9, 1e9}), (GColumnRows{{0, 1}, {1e9, 1}}));
    EXPECT_EQ(CalcHistogram(1e12, 0.0, {0.9995e12, 1e12}), (GColumnRows{{0, 1}, {1e12, 1}}));
    EXPECT_EQ(GHistogramBins::EdgeBelow(1e9, 0.0, 0.5e9), 0.0);
}

namespace {

// Floor of a / d for a positive d.
long long HistogramPlainFloorDivide(long long a, long long d)
{
    const long long q = a / d;
    return a % d != 0 && a < 0 ? q - 1 : q;
}

// The double a person gets by typing digits x 10^exponent.
double HistogramPlainTyped(long long digits, int exponent)
{
    return std::stod(std::to_string(digits) + "e" + std::to_string(exponent));
}

}  // namespace

// Counted against a plain count in whole numbers: in units u = 10^(e - 1), the values are
// n u, the size d u and the start s u; the value n lies in the bin floor((n - s) / d) from the
// start, a value on an edge in the bin above it. Starts far from the data (a million million
// bins away) count as near ones.
TEST(HistogramBins, CountsMatchAPlainCountAtEverySizeAndStart)
{
    for (int e = -6; e <= 12; ++e) {
        for (long long d : {10LL, 25LL, 30LL}) {
            for (long long s : {0LL, 7LL, -13LL, 10000000000001LL, -9999999999993LL}) {
                const double size = HistogramPlainTyped(d, e - 1);
                const double start = HistogramPlainTyped(s, e - 1);
                SCOPED_TRACE(testing::Message() << "size " << size << " start " << start);
                GColumnValues values;
                for (long long n = -95; n <= 95; ++n)
                    values.push_back(HistogramPlainTyped(n, e - 1));
                const long long first = HistogramPlainFloorDivide(-95 - s, d);
                const long long last = HistogramPlainFloorDivide(95 - s, d);
                std::vector<double> counts(static_cast<std::size_t>(last - first + 1), 0.0);
                for (long long n = -95; n <= 95; ++n)
                    counts[static_cast<std::size_t>(HistogramPlainFloorDivide(n - s, d) - first)] += 1;

                const GColumnRows rows = CalcHistogram(size, start, values);
                ASSERT_EQ(rows.size(), counts.size());
                for (std::size_t k = 0; k < rows.size(); ++k) {
                    const long long edgeUnits = s + d * (first + static_cast<long long>(k));
                    EXPECT_NEAR(rows[k][0], HistogramPlainTyped(edgeUnits, e - 1), 1e-9 * size)
                        << "bin " << k;
                    EXPECT_EQ(rows[k][1], counts[k]) << "bin " << k;
                }
            }
        }
    }
}
