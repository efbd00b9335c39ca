/*
 * Checks the LU routines on small systems, then the Savitzky-Golay weights one window at a time,
 * then the filter over whole curves. The LU matrices, vectors and row indices are filled from
 * index 1, while the weights and curves start at 0. LUDecompose has to run first, since
 * LUBackSubstitute works on the matrix and row indices it leaves behind. The weight and filter
 * tests rest on one rule: a fit of order m gives back a polynomial of degree m or less exactly, so
 * expected values come from plain algebra.
 */
#include "GSource/Math/GSavitzkyGolay.h"
#include "GSource/Math/GLUDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

// p(t) = 1 + 2t - t^2 + 0.5t^3 and its derivatives at t = 0.
double Cubic(double t) { return 1.0 + 2.0 * t - t * t + 0.5 * t * t * t; }

}  // namespace

TEST(LUDecomposition, ExchangesRowsOfAPermutationMatrix)
{
    GLUMatrix a{};
    a[1][1] = 0.0;
    a[1][2] = 1.0;
    a[2][1] = 1.0;
    a[2][2] = 0.0;
    GLUIndex indx{};
    int d = 0;
    LUDecompose(a, 2, indx, d);
    // The first column has its only nonzero entry in row 2, so rows 1 and 2 change places: indx[1]
    // is 2, and one exchange makes the sign d negative.
    EXPECT_EQ(d, -1);
    EXPECT_EQ(indx[1], 2);
}

TEST(LUDecomposition, SolvesASystem)
{
    // Rows (2, 1, -1), (-3, -1, 2), (-2, 1, 2); solution (2, 3, -1) for b = (8, -11, -3).
    const double rows[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    GLUMatrix a{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i + 1][j + 1] = rows[i][j];
    GLUIndex indx{};
    int d = 0;
    LUDecompose(a, 3, indx, d);
    GLUVector b{};
    b[1] = 8;
    b[2] = -11;
    b[3] = -3;
    // The solution replaces b in place. By hand for the first row: 2*2 + 3 - (-1) = 8.
    LUBackSubstitute(a, 3, indx, b);
    EXPECT_NEAR(b[1], 2.0, 1e-12);
    EXPECT_NEAR(b[2], 3.0, 1e-12);
    EXPECT_NEAR(b[3], -1.0, 1e-12);
}

TEST(SavitzkyGolayCoefficients, KnownWeights)
{
    double c[5] = {};
    SavitzkyGolayCoefficients(c, 5, 2, 2, 0, 2);
    const double smoothing[5] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(c[i], smoothing[i], 1e-14) << i;

    double three[3] = {};
    SavitzkyGolayCoefficients(three, 3, 1, 1, 0, 2);
    // A parabola through three points meets each of them, so smoothing keeps the middle value and
    // gives its neighbours no weight.
    EXPECT_NEAR(three[0], 0.0, 1e-14);
    EXPECT_NEAR(three[1], 1.0, 1e-14);
    EXPECT_NEAR(three[2], 0.0, 1e-14);

    // One-sided first derivative through five points: the forward-difference weights.
    double forward[5] = {};
    SavitzkyGolayCoefficients(forward, 5, 0, 4, 1, 4);
    const double expected[5] = {-25.0 / 12, 4.0, -3.0, 4.0 / 3, -0.25};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(forward[i], expected[i], 1e-10) << i;
}

TEST(SavitzkyGolayCoefficients, ReproduceAPolynomialOfTheFilterOrder)
{
    struct Case {
        int nl, nr, ld, m;
        double expected;  // the ld-th derivative of Cubic at 0 divided by ld!
    };
    // Each order is at least 3, so the cubic is fitted exactly even in lopsided windows. For ld 2,
    // p''(0) = -2 divided by 2! gives -1.
    const Case cases[] = {
        {3, 1, 0, 3, 1.0}, {2, 2, 1, 4, 2.0}, {4, 2, 2, 4, -1.0},
        {0, 6, 1, 3, 2.0}, {5, 5, 0, 6, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<double> w(c.nl + c.nr + 1);
        SavitzkyGolayCoefficients(w.data(), c.nl + c.nr + 1, c.nl, c.nr, c.ld, c.m);
        double sum = 0.0;
        // Weight k + nl belongs to the point at offset k; with nl 3 and nr 1, offsets -3 to 1 use
        // weights 0 to 4.
        for (int k = -c.nl; k <= c.nr; ++k)
            sum += w[k + c.nl] * Cubic(k);
        EXPECT_NEAR(sum, c.expected, 1e-9) << c.nl << " " << c.nr << " " << c.ld << " " << c.m;
    }
}

TEST(SavitzkyGolayCoefficients, WindowsWiderThanTheLargestPointCount)
{
    // 201 weights: no fixed work array limits the window.
    std::vector<double> w(201, 0.0);
    SavitzkyGolayCoefficients(w.data(), 201, 100, 100, 0, 2);
    // Smoothing must keep a constant, so the weights sum to 1; equal extents on both sides make
    // them mirror each other.
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 1.0, 1e-9);
    EXPECT_NEAR(w[0], w[200], 1e-12);
}

TEST(SavitzkyGolayCoefficients, RejectedParametersLeaveTheOutputAlone)
{
    struct Case {
        int np, nl, nr, ld, m;
    };
    const Case cases[] = {
        {9, 4, 4, 0, 7},   // order above 6
        {5, 2, 2, 3, 2},   // derivative above the order
        {3, 1, 1, 0, 4},   // window smaller than the order
        {4, 2, 2, 0, 2},   // fewer weights than window points
        {5, -1, 2, 0, 1},  // negative extent
        {5, 2, 2, -1, 2},  // negative derivative
    };
    for (const Case& c : cases) {
        // The 12 entries exceed the largest np of 9, and the value 7 shows up any weight or zero
        // written before a refusal.
        std::vector<double> w(12, 7.0);
        SavitzkyGolayCoefficients(w.data(), c.np, c.nl, c.nr, c.ld, c.m);
        EXPECT_EQ(w, std::vector<double>(12, 7.0)) << c.np << " " << c.nl << " " << c.nr;
    }
}

TEST(SavitzkyGolayFilter, ExactForPolynomialsOfItsOrder)
{
    std::vector<double> x, quadratic, quartic;
    for (int i = 0; i < 12; ++i) {
        // A spacing of 0.5 rather than 1 makes the derivative checks depend on the filter's
        // scaling by the x step.
        const double t = -1.0 + 0.5 * i;
        x.push_back(t);
        quadratic.push_back(3.0 - t + 2.0 * t * t);
        quartic.push_back(t * t * t * t - 2.0 * t * t * t);
    }
    const auto smoothed = SavitzkyGolayFilter(x, quadratic, 7, 2, 0);
    const auto slope = SavitzkyGolayFilter(x, quartic, 7, 4, 1);
    const auto curvature = SavitzkyGolayFilter(x, quartic, 7, 4, 2);
    ASSERT_EQ(smoothed.size(), 12u);
    ASSERT_EQ(slope.size(), 12u);
    ASSERT_EQ(curvature.size(), 12u);
    // The ends are compared too, where a centred 7-point window would run off the data.
    // Derivatives are expected in full here, not divided by ld! as the raw weights give them.
    for (int i = 0; i < 12; ++i) {
        const double t = x[i];
        EXPECT_NEAR(smoothed[i], quadratic[i], 1e-9) << i;
        EXPECT_NEAR(slope[i], 4 * t * t * t - 6 * t * t, 1e-8) << i;
        EXPECT_NEAR(curvature[i], 12 * t * t - 12 * t, 1e-7) << i;
    }
}

TEST(SavitzkyGolayFilter, PointCountsAboveTheLargestChoice)
{
    // A point count that no document offers (say one read from a damaged file) still works.
    std::vector<double> x, y;
    for (int i = 0; i < 150; ++i) {
        x.push_back(i * 0.1);
        y.push_back(1.0 + 0.5 * x.back() * x.back());
    }
    const auto smoothed = SavitzkyGolayFilter(x, y, 121, 2, 0);
    ASSERT_EQ(smoothed.size(), 150u);
    for (int i = 0; i < 150; i += 7)
        EXPECT_NEAR(smoothed[i], y[i], 1e-6) << i;
    // The window is far wider than the 150 points; only the length of the result is checked.
    EXPECT_EQ(SavitzkyGolayFilter(x, y, 100000, 2, 0).size(), 150u);
}

TEST(SavitzkyGolayFilter, SkipsMissingValuesAndRefusesImpossibleWindows)
{
    const double nan = std::nan("");
    std::vector<double> x{0, 1, 2, 3, 4};
    std::vector<double> y{1, nan, 4, 2, 8};
    // Middle row 2 of a 5-point window: the later values move one weight to the left.
    const double w[5] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    const auto out = SavitzkyGolayFilter(x, y, 5, 2, 0);
    ASSERT_EQ(out.size(), 5u);
    // The nan takes no weight, and the other weights are not rescaled to sum to 1: (-3*1 + 12*4 +
    // 17*2 + 12*8) / 35 = 5.
    EXPECT_NEAR(out[2], w[0] * 1 + w[1] * 4 + w[2] * 2 + w[3] * 8, 1e-12);

    // An empty result is the refusal: here no x is finite, next four points cannot carry order 4,
    // and last a one-point window cannot carry order 2.
    EXPECT_TRUE(SavitzkyGolayFilter({nan, nan, nan}, {1, 2, 3}, 3, 2, 0).empty());
    EXPECT_TRUE(SavitzkyGolayFilter({0, 1, 2, 3}, {1, 2, 3, 4}, 5, 4, 1).empty());
    EXPECT_TRUE(SavitzkyGolayFilter(x, y, 1, 2, 0).empty());
    // Derivatives use the first finite spacing.
    const auto d = SavitzkyGolayFilter({nan, 2, 4, 6, 8, 10}, {0, 4, 8, 12, 16, 20}, 5, 4, 1);
    ASSERT_EQ(d.size(), 6u);
    // The usable spacing is 4 - 2 = 2 and y rises by 4 a step, so the slope is 2.
    EXPECT_NEAR(d[3], 2.0, 1e-9);
}
