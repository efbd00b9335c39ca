/*
 * Tests least-squares line fitting: the answer code, the line, its correlation and the standard
 * errors. An answer of 0 means that a line was found, while a refusal returns the string ID of a
 * message. The inputs range from too few points and vertical lines, through exact and scattered
 * data, to a missing y. Some tests call the routines directly to cover left-out outputs and
 * columns of unequal length.
 */
#include "GSource/Math/GLinearRegression.h"
#include "Resources/StringIDs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The starting values are ones that no test expects, so an output the routine fails to write shows
// up as a mismatch.
struct Fit {
    int answer = -1;
    double slope = 99;
    double intercept = 99;
    double correlation = 99;
    double slopeError = 99;
    double interceptError = 99;
};

Fit FitAll(const std::vector<GDoublePoint>& points)
{
    Fit fit;
    fit.answer = LinearRegression(points, &fit.slope, &fit.intercept, &fit.correlation,
                                  &fit.slopeError, &fit.interceptError);
    return fit;
}

TEST(LinearRegression, TooFewPointsOrAVerticalLineAreRefused)
{
    Fit none = FitAll({});
    EXPECT_EQ(none.answer, GStringID::kNotEnoughPointsMessage);
    Fit one = FitAll({{1, 2}});
    EXPECT_EQ(one.answer, GStringID::kNotEnoughPointsMessage);
    // Even a refusal writes the outputs: the 99 set beforehand has to become 0.
    EXPECT_EQ(one.slope, 0);
    EXPECT_EQ(one.intercept, 0);
    EXPECT_EQ(one.correlation, 0);
    EXPECT_EQ(FitAll({{1, 2}, {1, 5}}).answer, GStringID::kVerticalLineMessage);
    EXPECT_EQ(FitAll({{1, 2}, {1, 5}, {1, 7}}).answer, GStringID::kVerticalLineMessage);
    // Equal fractional x values leave a rounding residue in the determinant.
    EXPECT_EQ(FitAll({{0.3, 2}, {0.3, 5}, {0.3, 7}}).answer, GStringID::kVerticalLineMessage);
    EXPECT_EQ(FitAll({{0.1, 1}, {0.1, 2}, {0.1, 3}, {0.1, 4}, {0.1, 5}}).answer,
              GStringID::kVerticalLineMessage);
}

TEST(LinearRegression, TwoPointsGiveTheirLineExactly)
{
    Fit fit = FitAll({{0, 1}, {2, 5}});
    EXPECT_EQ(fit.answer, 0);
    EXPECT_EQ(fit.slope, 2);
    EXPECT_EQ(fit.intercept, 1);
    EXPECT_EQ(fit.correlation, 1);
    // Two points leave n - 2 = 0 degrees of freedom, so the errors are reported as 0 instead of
    // coming from a division by zero.
    EXPECT_EQ(fit.slopeError, 0);
    EXPECT_EQ(fit.interceptError, 0);
}

TEST(LinearRegression, SeveralPointsGiveTheLeastSquaresLineAndItsStatistics)
{
    // Expected values from an independent least-squares computation.
    Fit fit = FitAll({{1, 2}, {2, 4.1}, {3, 5.9}, {4, 8.2}, {5, 9.9}});
    EXPECT_EQ(fit.answer, 0);
    // The means are 3 and 6.02 and the centred sums 19.9 and 10, so the slope is 1.99 and the
    // intercept 6.02 - 5.97 = 0.05.
    EXPECT_NEAR(fit.slope, 1.99, 1e-12);
    EXPECT_NEAR(fit.intercept, 0.05, 1e-12);
    EXPECT_NEAR(fit.correlation, 0.9991551336721894, 1e-12);
    EXPECT_NEAR(fit.slopeError, 0.047258156262526094, 1e-12);
    EXPECT_NEAR(fit.interceptError, 0.15673757260678334, 1e-12);

    Fit falling = FitAll({{0, 5}, {1, 3}, {2, 1}, {3, -1}});
    EXPECT_NEAR(falling.slope, -2, 1e-12);
    EXPECT_NEAR(falling.intercept, 5, 1e-12);
    EXPECT_NEAR(falling.correlation, -1, 1e-12);
    // The error is a square root, which turns a rounding residue near 1e-16 into about 1e-8, so
    // the tolerance is wider here.
    EXPECT_NEAR(falling.slopeError, 0, 1e-7);
}

TEST(LinearRegression, OptionalOutputsMayBeLeftOut)
{
    double slope = 9;
    double intercept = 9;
    EXPECT_EQ(
        LinearRegression({{0, 1}, {1, 3}, {2, 5}}, &slope, &intercept, nullptr, nullptr, nullptr),
        0);
    EXPECT_NEAR(slope, 2, 1e-12);
    EXPECT_NEAR(intercept, 1, 1e-12);

    double interceptError = 9;
    // The slope error stays null while the intercept error is asked for, so one must be computed
    // without the other.
    EXPECT_EQ(LinearRegression({{0, 1}, {1, 3}, {2, 5}}, &slope, &intercept, nullptr, nullptr,
                               &interceptError),
              0);
    EXPECT_NEAR(interceptError, 0, 1e-7);
}

TEST(LinearRegression, ErrorsLeaveOutNonFiniteValues)
{
    // A missing y spoils the line itself but not the finite sums behind the errors.
    Fit fit = FitAll({{0, 1}, {1, 3}, {2, std::nan("")}, {3, 7}});
    EXPECT_EQ(fit.answer, 0);
    EXPECT_TRUE(std::isnan(fit.slope));
    // Worked by hand: n = 4, Sx = 6, Sxx = 14, Sy = 11, Sxy = 24, so D = 20, the finite line is
    // y = 1.5 x + 0.5 and its squared residuals sum to 5.25.
    EXPECT_NEAR(fit.slopeError, std::sqrt(4 * (5.25 / 2) / 20), 1e-12);
    // The x of the incomplete point still counts in n, Sx and Sxx; only its y and product drop
    // out. The two errors are about 0.725 and 1.356.
    EXPECT_NEAR(fit.interceptError, std::sqrt(14 * (5.25 / 2) / 20), 1e-12);
}

TEST(LinearFitXY, PairsValuesUpToTheShorterLength)
{
    double slope = 0;
    double intercept = 0;
    double correlation = 0;
    // The x value 100 has no partner and is ignored, which leaves (0, 1) and (2, 5).
    EXPECT_EQ(LinearFitXY({0, 2, 100}, {1, 5}, &slope, &intercept, &correlation), 0);
    EXPECT_EQ(slope, 2);
    EXPECT_EQ(intercept, 1);
    EXPECT_EQ(correlation, 1);
    EXPECT_EQ(LinearFitXY({0}, {1, 5}, &slope, &intercept), GStringID::kNotEnoughPointsMessage);
    // The slope was 2 after the first call, so the refusal has reset it.
    EXPECT_EQ(slope, 0);
}

}  // namespace
