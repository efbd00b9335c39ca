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
