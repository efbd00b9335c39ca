// Each column function against a straightforward evaluation of its formulas, row by row, on a
// few thousand rows of random data with missing cells and uneven x. Where the fast path keeps the
// order of every operation the results must be the same bits; the derivatives, whose weighted
// slopes may be formed in another order, agree within 1e-12 of the column's scale.
#include "GSource/Core/GRandom.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GSavitzkyGolay.h"

#include <gtest/gtest.h>

#include "tests/support/SpecialNumbers.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr size_t kRows = 3000;
const int kPointCounts[] = {1, 2, 3, 4, 5, 7, 21, 51, 97};

struct RandomColumns {
    GColumnValues x;  // increasing with uneven steps, a few repeated values and missing cells
    GColumnValues y;  // noisy values with missing and infinite cells
};

RandomColumns MakeColumns(size_t rows, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    RandomColumns c;
    double t = 0.0;
    for (size_t i = 0; i < rows; ++i) {
        const double roll = unit(generator);
        t += roll < 0.01 ? 0.0 : 0.05 + 0.1 * unit(generator);  // now and then a repeated x
        c.x.push_back(roll > 0.99 ? kNaN : t);
        const double value = std::sin(0.01 * static_cast<double>(i)) * 5.0 + unit(generator);
        const double cell = unit(generator);
        c.y.push_back(cell < 0.015 ? kNaN : cell > 0.997 ? -kInf : value);
    }
    return c;
}

// Evenly spaced x for the Savitzky-Golay filters, with a missing first step.
GColumnValues EvenX(size_t rows)
{
    GColumnValues x(rows);
    for (size_t i = 0; i < rows; ++i)
        x[i] = 2.0 + 0.25 * static_cast<double>(i);
    x[0] = kNaN;
    return x;
}

bool Same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameBits(const GColumnValues& actual, const GColumnValues& expected, const char* what,
                    int points = 0)
{
    ASSERT_EQ(actual.size(), expected.size()) << what << " points " << points;
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!Same(actual[i], expected[i]) && differing++ == 0)
            first = i;
    }
    EXPECT_EQ(differing, 0u) << what << " points " << points << ", first at row " << first << ": "
                             << actual[first] << " against " << expected[first];
}

// Equal within 1e-12 of the column's largest finite value, with missing values in the same rows;
// for routines whose formula may be evaluated in another order than the row-by-row form.
void ExpectClose(const GColumnValues& actual, const GColumnValues& expected, const char* what,
                 int points)
{
    ASSERT_EQ(actual.size(), expected.size()) << what << " points " << points;
    double largest = 0.0;
    for (double v : expected)
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isfinite(expected[i]))
            ASSERT_NEAR(actual[i], expected[i], 1e-12 * largest)
                << what << " points " << points << " row " << i;
        else
            ASSERT_TRUE(Same(actual[i], expected[i]))
                << what << " points " << points << " row " << i << ": " << actual[i];
    }
}

// ---- The formulas, row by row ----

GColumnValues SmoothAveByRows(const GColumnValues& x, int points)
{
    const int n = static_cast<int>(x.size());
    int N = std::min(points, n);
    if (N % 2 == 0)
        --N;
    if (n <= 1 || N <= 1)
        return x;
    const int half = (N - 1) / 2;
    GColumnValues out;
    for (int i = 0; i < n; ++i) {
        int lo = std::max(0, i - half);
        int hi = lo + N - 1;
        if (hi >= n) {
            hi = n - 1;
            lo = n - N;
        }
        double S = 0.0;
        double W = 0.0;
        for (int j = lo; j <= hi; ++j) {
            if (std::isfinite(x[j])) {
                const double w = 2.0 * (N - std::abs(i - j));
                S += w * x[j];
                W += w;
            }
        }
        out.push_back(W > 0 ? S / W : kNaN);
    }
    return out;
}

// The pair weight is the implementation's choice: half + 1 - j, the nearest pair weighing most.
GColumnValues DerivativeByRows(const GColumnValues& y, const GColumnValues& x, int points)
{
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    const int half = (points - 1) / 2;
    GColumnValues out;
    for (int i = 0; i < n; ++i) {
        double slopes = 0.0;
        double weights = 0.0;
        bool missing = false;
        for (int j = 1; j <= half && !missing; ++j) {
            const int lo = std::max(i - j, 0);
            const int hi = std::min(i + j, n - 1);
            const double dx = x[hi] - x[lo];
            missing = !std::isfinite(x[hi]) || !std::isfinite(x[lo]) || dx == 0.0;
            const double w = half + 1 - j;
            slopes += w * ((y[hi] - y[lo]) / dx);
            weights += w;
        }
        out.push_back(missing ? kNaN : half == 0 ? 0.0 : slopes / weights);
    }
    return out;
}

GColumnValues TimeShiftByRows(const GColumnValues& y, const GColumnValues& x)
{
    const size_t n = std::min(x.size(), y.size());
    if (n < 4)
        return {};
    GColumnValues out(n, kNaN);
    for (size_t s = 1; s + 1 < n; ++s) {
        const double h1 = x[s] - x[s - 1];
        const double h2 = x[s + 1] - x[s];
        const double h = x[s + 1] - x[s - 1];
        const bool usable = std::isfinite(x[s - 1]) && std::isfinite(x[s]) &&
                            std::isfinite(x[s + 1]) && h1 != 0 && h2 != 0 && h != 0;
        if (usable)
            out[s] = (h2 * (y[s] - y[s - 1]) / h1 + h1 * (y[s + 1] - y[s]) / h2) / h;
    }
    return out;
}

// Each row with its own window and coefficients; a non-finite y is skipped and the later values
// move one coefficient to the left.
GColumnValues SavitzkyGolayByRows(const GColumnValues& x, const GColumnValues& y, int P, int m,
                                  int d)
{
    const int g = static_cast<int>(std::min(x.size(), y.size()));
    if (m >= g || P <= 1)
        return {};
    double h = kNaN;
    for (int i = 1; i < g && !std::isfinite(h); ++i)
        h = std::fabs(x[i] - x[i - 1]);
    if (!std::isfinite(h))
        return {};
    int L = std::min(P, g);
    L -= L % 2 == 0 ? 1 : 0;
    L = std::max(L, m);
    L += L % 2 == 0 ? 1 : 0;
    const int half = (L - 1) / 2;
    GColumnValues out;
    for (int i = 0; i < g; ++i) {
        int nl = half;
        if (i < half)
            nl = i;
        else if (i >= g - half)
            nl = 2 * half - (g - i - 1);
        std::vector<double> c(L);
        SavitzkyGolayCoefficients(c.data(), L, nl, 2 * half - nl, d, m);
        double value = 0.0;
        int used = 0;
        for (int r = i - nl; r <= i - nl + 2 * half; ++r)
            if (std::isfinite(y[r]))
                value += c[used++] * y[r];
        if (d == 1)
            value /= h;
        else if (d == 2)
            value /= 0.5 * h * h;
        out.push_back(value);
    }
    return out;
}

GColumnRows HistogramByRows(double binSize, double binStart, const GColumnValues& x)
{
    const double b = std::fabs(binSize);
    double low = kInf;
    double high = -kInf;
    for (double v : x) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // The first bin's edge is laid by the rule of bins, whose own tests check it; what is
    // compared here is the counting.
    const double start = GHistogramBins::EdgeBelow(b, binStart, low);
    const double eps = 1e-9;  // of a bin
    const double q = (high - start) / b;
    int bins = static_cast<int>(std::ceil(q));
    if (std::ceil(q) - eps < q && q < std::ceil(q) + eps)
        ++bins;
    GColumnRows rows;
    for (int k = 0; k < bins; ++k)
        rows.push_back({k * b + start, 0.0});
    for (double v : x) {
        if (!std::isfinite(v))
            continue;
        double r = (v - start) / b;
        if (std::ceil(r) - eps < r && r < std::ceil(r) + eps)
            r = std::ceil(r);
        rows[static_cast<size_t>(std::trunc(r))][1] += 1;
    }
    return rows;
}

}  // namespace

TEST(ColumnFunctionsFastPath, SmoothAverageMatchesTheRowByRowFormula)
{
    const RandomColumns c = MakeColumns(kRows, 1);
    for (int points : kPointCounts)
        ExpectSameBits(SmoothAverage(c.y, points), SmoothAveByRows(c.y, points), "smoothAve",
                       points);
    // A window longer than the column, and a column of nothing but missing values.
    const GColumnValues shortColumn(c.y.begin(), c.y.begin() + 40);
    ExpectSameBits(SmoothAverage(shortColumn, 97), SmoothAveByRows(shortColumn, 97), "short");
    const GColumnValues missing(50, kNaN);
    ExpectSameBits(SmoothAverage(missing, 7), SmoothAveByRows(missing, 7), "all missing");
}

TEST(ColumnFunctionsFastPath, DerivativesMatchTheRowByRowFormula)
{
    const RandomColumns c = MakeColumns(kRows, 2);
    for (int points : kPointCounts) {
        const GColumnValues once = DerivativeByRows(c.y, c.x, points);
        ExpectClose(Derivative(c.y, c.x, points), once, "derivative", points);
        ExpectClose(SecondDerivative(c.y, c.x, points), DerivativeByRows(once, c.x, points),
                    "secondDerivative", points);
    }
    // Columns of different lengths use the rows both hold.
    const GColumnValues shorterX(c.x.begin(), c.x.begin() + 1000);
    ExpectClose(Derivative(c.y, shorterX, 5), DerivativeByRows(c.y, shorterX, 5), "short x", 5);
    ExpectSameBits(CalcDerivativeTimeShift(c.y, c.x), TimeShiftByRows(c.y, c.x),
                   "derivativeTimeShift");
}

TEST(ColumnFunctionsFastPath, SavitzkyGolayFiltersMatchTheRowByRowFormula)
{
    const RandomColumns c = MakeColumns(kRows, 3);
    const GColumnValues x = EvenX(kRows);
    struct Filter {
        const char* name;
        int m;
        int d;
    };
    for (const Filter f : {Filter{"smoothSG", 2, 0}, Filter{"derivativeSG", 4, 1},
                           Filter{"secondDerivativeSG", 4, 2}}) {
        for (int points : kPointCounts)
            ExpectSameBits(SavitzkyGolayFilter(x, c.y, points, f.m, f.d),
                           SavitzkyGolayByRows(x, c.y, points, f.m, f.d), f.name, points);
        // A column barely longer than the window, so that every row is an end row.
        const GColumnValues shortY(c.y.begin(), c.y.begin() + 9);
        ExpectSameBits(SavitzkyGolayFilter(x, shortY, 21, f.m, f.d),
                       SavitzkyGolayByRows(x, shortY, 21, f.m, f.d), f.name, 21);
    }
}

TEST(ColumnFunctionsFastPath, HistogramMatchesTheRowByRowFormula)
{
    const RandomColumns c = MakeColumns(kRows, 4);
    // Values on the bin edges too: multiples of the bin size.
    GColumnValues values = c.y;
    for (size_t i = 0; i < 200; ++i)
        values.push_back(0.25 * static_cast<double>(i % 37) - 3.0);
    for (double binSize : {0.25, -0.1, 0.37, 2.0, 0.001}) {
        for (double binStart : {0.0, 0.13, -7.0}) {
            const GColumnRows actual = CalcHistogram(binSize, binStart, values);
            const GColumnRows expected = HistogramByRows(binSize, binStart, values);
            ASSERT_EQ(actual.size(), expected.size()) << binSize << " " << binStart;
            for (size_t k = 0; k < expected.size(); ++k)
                EXPECT_EQ(actual[k], expected[k]) << binSize << " " << binStart << " bin " << k;
        }
    }
}

TEST(ColumnFunctionsFastPath, ElementwiseAndRunningFunctionsMatchTheirFormulas)
{
    const RandomColumns c = MakeColumns(kRows, 5);
    GColumnValues delta{kNaN}, rounded, ceiling, sum;
    double total = 0.0;
    for (size_t i = 0; i < c.y.size(); ++i) {
        if (i > 0)
            delta.push_back(c.y[i] - c.y[i - 1]);
        rounded.push_back(std::floor(c.y[i] + 0.5));
        ceiling.push_back(std::ceil(c.y[i]));
        if (!std::isnan(c.y[i]))
            total += c.y[i];
        sum.push_back(std::isnan(c.y[i]) ? c.y[i] : total);
    }
    ExpectSameBits(CalcDelta(c.y), delta, "delta");
    ExpectSameBits(CalcRound(c.y), rounded, "round");
    ExpectSameBits(CalcCeiling(c.y), ceiling, "ceiling");
    ExpectSameBits(CalcSum(c.y), sum, "sum");
    EXPECT_EQ(CalcNumRows(c.y), static_cast<double>(kRows));

    // Without a document the angle unit is radians.
    for (size_t i = 0; i < 500; ++i) {
        const double v = std::isfinite(c.y[i]) ? c.y[i] / 6.0 : c.y[i];
        const bool inRange = v >= -1.0 && v <= 1.0;
        EXPECT_TRUE(Same(CalcSin(v), std::sin(v))) << v;
        EXPECT_TRUE(Same(CalcCos(v), std::cos(v))) << v;
        EXPECT_TRUE(Same(CalcTan(v), std::tan(v))) << v;
        EXPECT_TRUE(Same(CalcAtan(v), std::atan(v))) << v;
        EXPECT_TRUE(Same(CalcAsin(v), inRange ? std::asin(v) : kNaN)) << v;
        EXPECT_TRUE(Same(CalcAcos(v), inRange ? std::acos(v) : kNaN)) << v;
    }
}

TEST(ColumnFunctionsFastPath, NoiseFollowsTheGeneratorsSequence)
{
    SeedRandomNumbers(1);
    const GColumnValues noise = CalcNoise(0.8, GColumnValues(kRows, 0.0));
    uint32_t state = 1;
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<double>((state >> 16) & 0x7FFFu);
    };
    const double c = 0.8 * 7.0 / 4.0;
    GColumnValues expected;
    for (size_t i = 0; i < kRows; ++i) {
        const double r1 = draw(), r2 = draw(), r3 = draw(), r4 = draw();
        expected.push_back(r1 * c / 32767.0 + r2 * c / 32767.0 - r3 * c / 32767.0 -
                           r4 * c / 32767.0);
    }
    ExpectSameBits(noise, expected, "noise");
}
