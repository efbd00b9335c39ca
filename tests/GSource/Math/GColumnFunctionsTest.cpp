/*
 * Checks the column functions on short columns whose results can be worked out by hand, with NaN
 * standing for a missing cell. The first tests call routines that take their window, angle unit or
 * random source as arguments. The later ones call the registered routines, which look up such
 * settings themselves: plain tests see the defaults used without a document, and the fixture test
 * changes the document's settings between calls. The random sequence is shared by the whole
 * process, so the test that draws from it seeds it first. The last test records which cursors each
 * routine shows.
 */
#include "GSource/Math/GColumnFunctions.h"

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingCursorDisplay.h"

#include <gtest/gtest.h>

#include "tests/support/SpecialNumbers.h"
#include <cmath>
#include <complex>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Compares element by element; NaN matches NaN.
void ExpectColumn(const GColumnValues& actual, const GColumnValues& expected,
                  double tolerance = 1e-12)
{
    // Stops before the loop can index past the shorter column. The assertion leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // NaN compares unequal to everything, itself included, so a missing cell needs its own
        // branch; EXPECT_NEAR would fail on it.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "row " << i << " is " << actual[i];
        else
            EXPECT_NEAR(actual[i], expected[i], tolerance) << "row " << i;
    }
}

}  // namespace

TEST(SmoothAverage, TriangularWeightsOverAShiftedWindow)
{
    // The window keeps its five rows at the ends by shifting instead of shrinking, so every row
    // here averages the whole column and only the weights move. Row 0 gives (10*1 + 8*2 + 6*3 +
    // 4*4 + 2*5) / 30 = 70/30, and row 4 mirrors the weights to give 110/30.
    const GColumnValues x{1, 2, 3, 4, 5};
    const auto out = SmoothAverage(x, 5);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NEAR(out[0], 70.0 / 30.0, 1e-12);  // weights 10, 8, 6, 4, 2
    EXPECT_NEAR(out[2], 3.0, 1e-12);          // weights 6, 8, 10, 8, 6
    EXPECT_NEAR(out[4], 110.0 / 30.0, 1e-12);

    // With one row or a window of one point there is nothing to average, and the column comes back
    // unchanged.
    EXPECT_EQ(SmoothAverage({7.0}, 5), GColumnValues{7.0});
    EXPECT_EQ(SmoothAverage(x, 1), x);
    EXPECT_EQ(SmoothAverage(x, 4), SmoothAverage(x, 3));   // an even count is made odd
    EXPECT_EQ(SmoothAverage(x, 50), SmoothAverage(x, 5));  // at most the column's rows
}

TEST(SmoothAverage, MissingValuesAreLeftOutOfTheWindow)
{
    // At the top the window shifts down, so rows 0 and 1 both look at rows 0 to 2, find no finite
    // value and stay missing.
    const auto out = SmoothAverage({kNaN, kNaN, kNaN, 4, 1}, 3);
    EXPECT_TRUE(std::isnan(out[0]));
    EXPECT_TRUE(std::isnan(out[1]));
    EXPECT_NEAR(out[2], 4.0, 1e-12);  // only row 3 is finite
    // The window is rows 2 to 4 with weights 4, 6, 4. The missing row 2 drops out of the divisor
    // as well as the sum, leaving 28/10 = 2.8.
    EXPECT_NEAR(out[3], (6 * 4.0 + 4 * 1.0) / 10.0, 1e-12);
}

TEST(Derivative, WeightedSlopesOneSidedAtTheEnds)
{
    // Inner rows take the slope between their two neighbours, as (9 - 1) / 2 = 4 in row 2. At an
    // end the pair is cut off at the column, so row 0 uses rows 0 and 1, and row 3 uses rows 2 and
    // 3.
    ExpectColumn(Derivative({0, 1, 4, 9}, {0, 1, 2, 3}, 3), {1, 2, 4, 5});
    // Equal x values across the pair of row 1.
    ExpectColumn(Derivative({1, 2, 3}, {0, 1, 0}, 3), {1, kNaN, -1});
    // No pair at all: every row is 0.
    ExpectColumn(Derivative({1, 5, 2}, {0, 1, 2}, 1), {0, 0, 0});
    // A missing y value spoils the rows whose pairs reach it.
    ExpectColumn(Derivative({0, kNaN, 4, 9, 16}, {0, 1, 2, 3, 4}, 3), {kNaN, 2, kNaN, 6, 7});
    // A straight line has its slope everywhere, whatever the number of points.
    ExpectColumn(Derivative({1, 3, 5, 7, 9, 11, 13}, {0, 1, 2, 3, 4, 5, 6}, 7),
                 GColumnValues(7, 2.0));
    // Only the rows both columns hold.
    EXPECT_EQ(Derivative({0, 1, 4, 9, 16}, {0, 1}, 3).size(), 2u);
}

TEST(Derivative, SecondDerivativeOfAParabola)
{
    const GColumnValues x{0, 1, 2, 3, 4, 5};
    const GColumnValues y{0, 1, 4, 9, 16, 25};
    const auto second = SecondDerivative(y, x, 3);
    ASSERT_EQ(second.size(), 6u);
    // The second derivative is the first one taken twice. The first pass gives 1, 2, 4, 6, 8, 9,
    // where the one-sided ends are not 2x, and the second pass carries that into rows 1 and 4,
    // which come out as 1.5. Only rows 2 and 3 give the true value 2.
    for (int i = 2; i <= 3; ++i)
        EXPECT_NEAR(second[i], 2.0, 1e-12) << i;
}

TEST(DerivativeTimeShift, ExactForAParabolaOnUnevenSpacing)
{
    // Fewer than four rows give an empty column, not a column of missing values.
    EXPECT_TRUE(CalcDerivativeTimeShift({1, 2, 3}, {0, 1, 2}).empty());
    // The y values are x squared. Row 1 has steps 1 and 2 with slopes 1 and 4, and each slope is
    // weighted by the opposite step: (2*1 + 1*4) / 3 = 2, which is exactly 2x. The end rows lack a
    // neighbour and stay missing.
    ExpectColumn(CalcDerivativeTimeShift({0, 1, 9, 16}, {0, 1, 3, 4}), {kNaN, 2, 6, kNaN});
    // Rows 1 and 2 share a repeated x, which makes one of their steps zero, and row 3 has no x, so
    // no inner row is usable.
    ExpectColumn(CalcDerivativeTimeShift({0, 1, 2, 3, 4}, {0, 1, 1, kNaN, 5}),
                 {kNaN, kNaN, kNaN, kNaN, kNaN});
}

TEST(AngleUnitFunctions, DegreesAndRadians)
{
    struct Case {
        double (*f)(double, bool);
        double x;
        bool radians;
        double expected;
    };
    // The unit applies to the argument of sine, cosine and tangent but to the result of the
    // inverse functions. An argument outside -1 to 1 gives NaN for arcsine and arccosine in either
    // unit.
    const Case cases[] = {
        {SinInAngleUnit, 90, false, 1.0},
        {SinInAngleUnit, 1.5707963267948966, true, 1.0},
        {CosInAngleUnit, 180, false, -1.0},
        {TanInAngleUnit, 45, false, 1.0},
        {AsinInAngleUnit, 1.0, false, 90.0},
        {AsinInAngleUnit, 1.5, false, kNaN},
        {AsinInAngleUnit, kNaN, true, kNaN},
        {AcosInAngleUnit, -1.0, false, 180.0},
        {AcosInAngleUnit, -1.01, true, kNaN},
        {AtanInAngleUnit, 1.0, false, 45.0},
        {AtanInAngleUnit, 1.0, true, 0.7853981633974483},
    };
    for (const Case& c : cases) {
        const double value = c.f(c.x, c.radians);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(value)) << c.x;
        else
            EXPECT_NEAR(value, c.expected, 1e-12) << c.x;
    }
    // The table allows a tolerance; here the sine of 90 degrees must be exactly 1.
    EXPECT_EQ(SinInAngleUnit(90, false), 1.0);
}

TEST(Histogram, BinsOnTheGridThroughTheStart)
{
    // A bin holds its lower edge, so the largest value, 2, lies on an edge and opens a bin of its
    // own. The sign of the bin size is ignored, as the next call shows.
    EXPECT_EQ(CalcHistogram(1, 0, {0.5, 1.5, 2}), (GColumnRows{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(CalcHistogram(-1, 0, {0.5, 1.5, 2}), (GColumnRows{{0, 1}, {1, 1}, {2, 1}}));
    // Edges lie at 1 plus or minus multiples of 2, so the value 0 puts the first edge at -1. Empty
    // bins between the extremes are kept with a count of 0.
    EXPECT_EQ(CalcHistogram(2, 1, {0, 5, kNaN}), (GColumnRows{{-1, 1}, {1, 0}, {3, 0}, {5, 1}}));
    EXPECT_EQ(CalcHistogram(1, 0, {3, 3}), (GColumnRows{{3, 2}}));
}

TEST(Histogram, DegenerateInputs)
{
    // Refused input gives this single zero row, whereas a column that has cells but no finite one
    // gives no rows at all.
    const GColumnRows none{{0, 0}};
    EXPECT_EQ(CalcHistogram(0, 0, {1, 2}), none);
    EXPECT_EQ(CalcHistogram(kNaN, 0, {1, 2}), none);
    EXPECT_EQ(CalcHistogram(1, 0, {}), none);
    EXPECT_TRUE(CalcHistogram(1, 0, {kNaN, INFINITY}).empty());
    // Bin counts that could not be held are refused like a zero bin size.
    EXPECT_EQ(CalcHistogram(1e-12, 0, {0, 1}), none);
    // Here the range divided by the bin size overflows to infinity, so the count must be refused
    // before it is converted to an integer.
    EXPECT_EQ(CalcHistogram(1e-300, 0, {-1e300, 1e300}), none);
    EXPECT_EQ(CalcHistogram(1, kNaN, {1, 2}), none);
}

TEST(FFTColumn, SpectrumRowsAndShortColumns)
{
    // Two rows are too few for a spectrum and give the fixed row {0, 1}, which differs from the
    // {0, 0} of a constant column.
    EXPECT_EQ(CalcFFT({0, 1}, {3, 4}), (GColumnRows{{0, 1}}));
    EXPECT_EQ(CalcFFT({0, 1, 2, 3}, {5, 5, 5, 5}), (GColumnRows{{0, 0}}));  // nothing left
    // A time column shorter than the data: only the rows both hold are used.
    EXPECT_EQ(CalcFFT({0, 1}, {1, 2, 3, 4, 5}), (GColumnRows{{0, 1}}));
    GColumnValues longData;
    for (int i = 0; i < 40; ++i)
        longData.push_back(std::sin(0.9 * i));
    const auto shortTime = CalcFFT({0, 0.5, 1, 1.5, 2}, longData);
    ASSERT_FALSE(shortTime.empty());
    EXPECT_LE(shortTime.size(), 5u);
    // Cutting the data to the five rows that have a time must change nothing, which shows that the
    // other 35 values are never used.
    EXPECT_EQ(shortTime,
              CalcFFT({0, 0.5, 1, 1.5, 2}, GColumnValues(longData.begin(), longData.begin() + 5)));

    // 40 rows, 5 periods: N = 64 (40 points pad to 64), frequency 5 / (40 dt).
    const double dt = 0.05;
    GColumnValues time, y;
    for (int i = 0; i < 40; ++i) {
        time.push_back(i * dt);
        y.push_back(2.0 * std::cos(2 * 3.141592653589793 * 5 * i / 40.0 + 1.0));
    }
    const auto rows = CalcFFT(time, y);
    ASSERT_FALSE(rows.empty());
    ASSERT_LE(rows.size(), 40u);
    size_t peak = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 2u);
        // Frequencies are spaced by the padded length of 64, not by the 40 rows: 1 / (64 * 0.05) =
        // 0.3125.
        EXPECT_DOUBLE_EQ(rows[i][0], i / (64 * dt));
        EXPECT_GE(rows[i][1], 0.0);
        if (rows[i][1] > rows[peak][1])
            peak = i;
    }
    // The expected frequency is 5 / 2 = 2.5, which falls on bin 8 (8 * 0.3125); the tolerance is
    // one bin.
    EXPECT_NEAR(rows[peak][0], 5 / (40 * dt), 1.0 / (64 * dt));
    // Trailing bins below 1/512 of the peak are trimmed.
    EXPECT_GE(rows.back()[1], rows[peak][1] / 512);
}

TEST(SimpleColumnFunctions, DeltaRoundCeilingSumAndRowCount)
{
    ExpectColumn(CalcDelta({1, 4, 9}), {kNaN, 3, 5});
    EXPECT_TRUE(CalcDelta({}).empty());
    // Halves round upwards, not away from zero: -2.5 becomes floor(-2.5 + 0.5) = -2.
    EXPECT_EQ(CalcRound({2.5, -2.5, 0.49}), (GColumnValues{3, -2, 0}));
    const auto ceiling = CalcCeiling({-0.5, 1.2});
    EXPECT_EQ(ceiling, (GColumnValues{0, 2}));
    // Negative zero equals zero in the comparison above, so the sign kept by the ceiling of -0.5
    // has to be checked on its own.
    EXPECT_TRUE(std::signbit(ceiling[0]));
    // a row without a number (an empty or text cell) adds nothing and the total goes on
    ExpectColumn(CalcSum({1, kNaN, 2}), {1, kNaN, 3});
    ExpectColumn(CalcSum({kNaN, 4, kNaN}), {kNaN, 4, kNaN});
    EXPECT_EQ(CalcSum({1, 2, 3}), (GColumnValues{1, 3, 6}));
    EXPECT_EQ(CalcNumRows({}), 0.0);
    EXPECT_EQ(CalcNumRows({4, 5, 6}), 3.0);
}

TEST(NoiseColumn, SumsAndDifferencesOfFourDraws)
{
    const int draws[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    size_t next = 0;
    const auto out = NoiseColumn(1.0, 2, [&] { return draws[next++]; });
    ASSERT_EQ(out.size(), 2u);
    // Each row adds two draws, subtracts the next two and scales by 1.75 / 32767: (41 + 18467 -
    // 6334 - 26500) * 1.75 / 32767.
    EXPECT_NEAR(out[0], -0.76511429181799, 1e-13);
    EXPECT_NEAR(out[1], (19169.0 + 15724 - 11478 - 29358) * 1.75 / 32767, 1e-12);
    EXPECT_EQ(next, 8u);
}

// ---- The registered routines read the document's settings at every call ----

namespace {

// The brain's document answers the settings queries.
class DocumentSettingsFixture : public CoreFixture {};

}  // namespace

TEST(RegisteredColumnFunctions, DefaultsWithoutADocument)
{
    EXPECT_NEAR(CalcSin(1.5707963267948966), 1.0, 1e-15);           // radians
    EXPECT_EQ(CalcSmoothAve({1, 2, 3}), (GColumnValues{1, 2, 3}));  // one point: unchanged
    ExpectColumn(CalcDerivative({0, 1, 4, 9}, {0, 1, 2, 3}), {1, 2, 4, 5});
    // Three smoothing points for Savitzky-Golay smoothing: a parabola reproduces the centre.
    ExpectColumn(CalcSmoothSG({1, 7, 2, 8}, {0, 1, 2, 3}), {1, 7, 2, 8}, 1e-12);
}

TEST_F(DocumentSettingsFixture, AngleUnitAndPointCountsComeFromTheDocument)
{
    // The settings stay changed for the rest of this test, so the order of the calls matters.
    Brain()->GetDocument()->SetRadians(false);
    EXPECT_EQ(CalcSin(90), 1.0);
    EXPECT_NEAR(CalcCos(60), 0.5, 1e-15);
    EXPECT_NEAR(CalcAtan(1), 45.0, 1e-12);
    EXPECT_TRUE(std::isnan(CalcAsin(1.5)));
    Brain()->GetDocument()->SetRadians(true);  // read again at the next call
    EXPECT_NEAR(CalcAsin(1), 1.5707963267948966, 1e-15);

    const auto smoothed = CalcSmoothAve({1, 2, 3, 4, 5});
    // 70/30 is the five-point average, so the document supplies five smoothing points where the
    // default without one leaves the column unchanged.
    EXPECT_NEAR(smoothed[0], 2.3333333333333335, 1e-12);
    EXPECT_NEAR(smoothed[2], 3.0, 1e-12);

    ExpectColumn(CalcDerivative({0, 1, 4, 9}, {0, 1, 2, 3}), {1, 2, 4, 5});
    Brain()->GetDocument()->SetNumDerivativePoints(5);
    const GColumnValues x{0, 1, 2, 3, 4, 5, 6};
    const GColumnValues cubic{0, 1, 8, 27, 64, 125, 216};
    const auto slope = CalcDerivativeSG(cubic, x);
    ASSERT_EQ(slope.size(), 7u);
    // A fourth-order fit reproduces a cubic exactly, so the slope 3x² and the curvature 6x hold in
    // the end rows too.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(slope[i], 3 * x[i] * x[i], 1e-8) << i;
    const auto curvature = CalcSecondDerivativeSG(cubic, x);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(curvature[i], 6 * x[i], 1e-7) << i;
    // An order-4 derivative needs more than four rows.
    EXPECT_TRUE(CalcDerivativeSG({1, 2, 3, 4}, {0, 1, 2, 3}).empty());
}

TEST(RegisteredColumnFunctions, NoiseDrawsFromTheProcessWideSequence)
{
    SeedRandomNumbers(1);
    // The cell's value, 123, does not enter the result: it is the same noise as the first row of
    // the NoiseColumn test.
    const auto noise = CalcNoise(1.0, {123.0});
    ASSERT_EQ(noise.size(), 1u);
    EXPECT_NEAR(noise[0], -0.76511429181799, 1e-13);
    EXPECT_EQ(RandomNumber(), 19169);  // four draws were used
    EXPECT_TRUE(CalcNoise(2.0, {}).empty());
}

// ---- Busy cursor ----

// Every routine but the row count, rounding, ceiling, sum and the six trigonometric ones shows
// the wait cursor while it runs, and the pointer again afterwards.
TEST(RegisteredColumnFunctions, LongRoutinesRunUnderTheWaitCursor)
{
    // Eight rows clear the row limits tested above: four for the time shift and more than four for
    // the fourth-order filters.
    const GColumnValues x{0, 1, 2, 3, 4, 5, 6, 7};
    const GColumnValues y{1, 3, 2, 5, 4, 6, 8, 7};
    const std::vector<std::pair<const char*, std::function<void()>>> busy = {
        {"SmoothAve", [&] { CalcSmoothAve(x); }},
        {"SmoothSG", [&] { CalcSmoothSG(y, x); }},
        {"Derivative", [&] { CalcDerivative(y, x); }},
        {"SecondDerivative", [&] { CalcSecondDerivative(y, x); }},
        {"DerivativeSG", [&] { CalcDerivativeSG(y, x); }},
        {"SecondDerivativeSG", [&] { CalcSecondDerivativeSG(y, x); }},
        {"Noise", [&] { CalcNoise(1.0, x); }},
        {"DerivativeTimeShift", [&] { CalcDerivativeTimeShift(y, x); }},
        {"Histogram", [&] { CalcHistogram(1.0, 0.0, y); }},
        {"FFT", [&] { CalcFFT(x, y); }},
        {"Delta", [&] { CalcDelta(x); }},
    };
    for (const auto& [name, run] : busy) {
        SCOPED_TRACE(name);
        // A new recorder for each routine keeps the cursors of one run out of the next.
        RecordingCursorDisplay cursor;
        run();
        // The whole list is compared, so a routine that showed the wait cursor twice would fail,
        // even one that differentiates in two passes.
        EXPECT_EQ(cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                    GWaitCursor::kOrdinaryPointerResource}));
    }
    const std::vector<std::pair<const char*, std::function<void()>>> quick = {
        {"NumRows", [&] { CalcNumRows(x); }}, {"Round", [&] { CalcRound(x); }},
        {"Ceiling", [&] { CalcCeiling(x); }}, {"Sum", [&] { CalcSum(x); }},
        {"Sin", [] { CalcSin(1.0); }},        {"Cos", [] { CalcCos(1.0); }},
        {"Tan", [] { CalcTan(1.0); }},        {"Asin", [] { CalcAsin(0.5); }},
        {"Acos", [] { CalcAcos(0.5); }},      {"Atan", [] { CalcAtan(1.0); }},
    };
    for (const auto& [name, run] : quick) {
        SCOPED_TRACE(name);
        RecordingCursorDisplay cursor;
        run();
        EXPECT_TRUE(cursor.m_Shown.empty());
    }
}
