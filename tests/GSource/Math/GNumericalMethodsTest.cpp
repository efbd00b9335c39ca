/*
 * Checks the Levenberg-Marquardt step and the routines beneath it: the curvature and gradient
 * sums, the linear solver and the spreading of the covariance. Step tests drive a fit object call
 * by call and read its lambda, chi-square, parameters and covariance after each call, so the order
 * of calls matters. The first step only prepares the fit, later ones try a change, and a step with
 * lambda 0 yields the covariance. The lower routines are called directly on small matrices or
 * random data, with results worked out by hand or by a plain reference loop.
 */
#include "GSource/Math/GNumericalMethods.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Math/GFitModel.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/GSource/Math/LevenbergMarquardtFit.h"

namespace {

class GNumericalMethodsTest : public CurveFitFixture {
protected:
    GFunctionModel* Model(int type)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        std::vector<std::string> names;
        model->SetModelType(type, 1, 1.0, names);
        return model;
    }

    // y = 2x + 1 at x = 0..4.
    static LevenbergMarquardtFit LineFit(std::vector<double> start, std::vector<int> flags)
    {
        // The points lie exactly on the line, so the best fit is {2, 1} with a chi-square of 0,
        // slope first and intercept second.
        return LevenbergMarquardtFit({0, 1, 2, 3, 4}, {1, 3, 5, 7, 9}, std::move(start),
                                     std::move(flags));
    }
};

TEST_F(GNumericalMethodsTest, LambdaFallsOnAcceptedStepsAndRisesOnRejectedOnes)
{
    GFunctionModel* line = Model(1);
    LevenbergMarquardtFit fit = LineFit({1, 1}, {1, 1});
    // The first step sets lambda to 0.001 and computes the chi-square of the start values without
    // moving them. At {1, 1} the residuals are 0, 1, 2, 3 and 4, which gives 30.
    ASSERT_EQ(fit.Step(*line), 1);
    EXPECT_EQ(fit.m_Lambda, 0.001);
    const double start = fit.m_Chisq;
    EXPECT_DOUBLE_EQ(start, 1 * 1 + 2 * 2 + 3 * 3 + 4 * 4);
    // This is the first call that tries new parameters. The gain is accepted and lambda drops to a
    // tenth; the slope is only close to 2 because lambda still damps the step.
    ASSERT_EQ(fit.Step(*line), 1);
    EXPECT_DOUBLE_EQ(fit.m_Lambda, 0.0001);
    EXPECT_LT(fit.m_Chisq, start);
    EXPECT_NEAR(fit.m_A[0], 2.0, 1e-2);

    // At the exact solution no step gains: each is rejected and chisq stays.
    LevenbergMarquardtFit exact = LineFit({2, 1}, {1, 1});
    exact.Step(*line);
    // A rejected step also returns 1, so the return value does not tell whether the fit improved.
    // Lambda does: it grows tenfold, from 0.001 to 0.01.
    ASSERT_EQ(exact.Step(*line), 1);
    EXPECT_DOUBLE_EQ(exact.m_Lambda, 0.01);
    EXPECT_EQ(exact.m_Chisq, 0.0);
    EXPECT_EQ(exact.m_A, (std::vector<double>{2, 1}));
}

TEST_F(GNumericalMethodsTest, HeldParametersKeepTheirValueAndGetNoCovariance)
{
    GFunctionModel* line = Model(1);
    // Flag 1 fits a parameter and flag 0 holds it, so only the slope moves while the intercept
    // stays at 5.
    LevenbergMarquardtFit fit = LineFit({1, 5}, {1, 0});
    ASSERT_TRUE(fit.Run(*line));
    EXPECT_EQ(fit.m_A[1], 5.0);
    // The best slope with intercept 5: sum x(y - 5) / sum x^2 = 20 / 30.
    EXPECT_NEAR(fit.m_A[0], 2.0 / 3.0, 1e-12);
    // With unit errors the variance of a lone slope is 1 / sum x^2, and 0 + 1 + 4 + 9 + 16 = 30.
    EXPECT_NEAR(fit.m_Covar[0][0], 1.0 / 30.0, 1e-12);
    EXPECT_EQ(fit.m_Covar[0][1], 0.0);
    EXPECT_EQ(fit.m_Covar[1][0], 0.0);

    // With nothing to fit the system is empty; the run must still complete and hand back its start
    // values.
    LevenbergMarquardtFit none = LineFit({1, 5}, {0, 0});
    EXPECT_TRUE(none.Run(*line));
    EXPECT_EQ(none.m_A, (std::vector<double>{1, 5}));
}

TEST_F(GNumericalMethodsTest, ASingularSystemIsARejectedStep)
{
    // Every point at x = 0: the slope has no curvature.
    GFunctionModel* proportional = Model(0);
    LevenbergMarquardtFit fit({0, 0, 0}, {1, 2, 3}, {1}, {1});
    ASSERT_EQ(fit.Step(*proportional), 1);
    const double chisq = fit.m_Chisq;
    // The solver fails here, yet the step reports 1: a singular system is handled like a step
    // without gain, raising lambda and keeping parameters and chi-square.
    ASSERT_EQ(fit.Step(*proportional), 1);
    EXPECT_DOUBLE_EQ(fit.m_Lambda, 0.01);
    EXPECT_EQ(fit.m_A, std::vector<double>{1});
    EXPECT_EQ(fit.m_Chisq, chisq);
    // The covariance call leaves NaN where the fitted parameters stand.
    fit.m_Lambda = 0.0;
    // Lambda 0 asks for the covariance. Even there a singular system does not make the step return
    // 0, so a caller learns of it only from the NaN entries.
    ASSERT_EQ(fit.Step(*proportional), 1);
    EXPECT_TRUE(std::isnan(fit.m_Covar[0][0]));
}

TEST_F(GNumericalMethodsTest, ANonFiniteChiSquareIsNeverAccepted)
{
    // The seventh name has no value, so the model is NaN everywhere.
    GFunctionModel* model = CustomModel("a*x+b+c+d+e+f+g");
    // Six coefficients are passed for a to f, and only the first is fitted.
    LevenbergMarquardtFit fit({1, 2, 3}, {1, 2, 3}, {1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0});
    ASSERT_EQ(fit.Step(*model), 1);
    // Every ordered comparison with NaN is false, so the acceptance test has to demand a lower
    // chi-square; rejecting only a higher one would let NaN through.
    ASSERT_EQ(fit.Step(*model), 1);
    EXPECT_EQ(fit.m_A[0], 1.0);
    EXPECT_DOUBLE_EQ(fit.m_Lambda, 0.01);
}

TEST_F(GNumericalMethodsTest, AModelFailureStopsTheStep)
{
    GFunctionModel* sine = Model(14);
    LevenbergMarquardtFit fit({1, 2e30}, {1, 2}, {1, 1, 0, 0}, {1, 1, 1, 1});
    // Return value 0 is kept for a model that cannot be evaluated, and the reason is then read
    // from the model itself.
    EXPECT_EQ(fit.Step(*sine), 0);
    EXPECT_EQ(sine->GetFitErrorCode(), GFunctionModel::kFitArgumentTooLarge);
}

// The sums as the plain definition writes them: one derivative array reused point after point,
// each fitted pair's product added in point order.
struct PlainSums {
    // Rows and columns count the fitted parameters only: with parameters 0 and 2 fitted,
    // alpha[1][0] belongs to the pair (2, 0).
    std::vector<std::vector<double>> alpha;
    std::vector<double> beta;
    double chisq = 0.0;
};

PlainSums SumPointByPoint(GFunctionModel& model, const std::vector<double>& x,
                          const std::vector<double>& y, const std::vector<double>& sig,
                          const std::vector<double>& a, const std::vector<int>& ia)
{
    std::vector<int> fitted;
    for (size_t l = 0; l < ia.size(); ++l)
        if (ia[l] != 0)
            fitted.push_back(static_cast<int>(l));
    PlainSums sums;
    sums.alpha.assign(fitted.size(), std::vector<double>(fitted.size(), 0.0));
    sums.beta.assign(fitted.size(), 0.0);
    std::vector<double> dyda(a.size(), 0.0);
    for (size_t i = 0; i < x.size(); ++i) {
        double ymod = 0.0;
        model.EvaluateWithDerivatives(x[i], a.data(), &ymod, dyda.data(),
                                      static_cast<int>(a.size()));
        const double sig2i = 1.0 / (sig[i] * sig[i]);
        const double dy = y[i] - ymod;
        for (size_t j = 0; j < fitted.size(); ++j) {
            // The order of the multiplications is part of the reference. Floating-point products
            // round differently when regrouped, so weighting the derivative first must stay as it
            // is for the exact comparison to hold.
            const double wt = dyda[static_cast<size_t>(fitted[j])] * sig2i;
            for (size_t k = 0; k <= j; ++k)
                sums.alpha[j][k] += wt * dyda[static_cast<size_t>(fitted[k])];
            sums.beta[j] += dy * wt;
        }
        sums.chisq += dy * dy * sig2i;
    }
    // Only the lower triangle was summed; the matrix is symmetric, so the upper one is copied from
    // it.
    for (size_t j = 1; j < fitted.size(); ++j)
        for (size_t k = 0; k < j; ++k)
            sums.alpha[k][j] = sums.alpha[j][k];
    return sums;
}

// The curvature, gradient and chi-square of the step equal the plain sums bit for bit, for
// every count of fitted parameters, held ones among them, over several chunks of points.
TEST_F(GNumericalMethodsTest, TheSumsAreThePlainPointByPointSumsBitForBit)
{
    // The fixed seed repeats the same draws from run to run, so a mismatch can be reproduced.
    std::mt19937_64 random(6111);
    std::uniform_real_distribution<double> uniform(0.5, 2.0);
    struct Case {
        std::string what;
        GFunctionModel* model;
    };
    std::vector<Case> cases;
    for (int type : {GFunctionModel::kLinear, GFunctionModel::kQuadratic, GFunctionModel::kSine,
                     GFunctionModel::kGaussian})
        cases.push_back({"type " + std::to_string(type), Model(type)});
    for (const char* text : {"a*exp(-b*x)+c*x+d*x^2+e", "a*x+b*x^2+c*x^3+d*x^4+e*x^5+f"}) {
        GFunctionModel* custom = m_Build.Set("Fits")->NewFunctionModel("Custom");
        custom->SetCustomModel(text);
        cases.push_back({text, custom});
    }
    for (const Case& c : cases) {
        const size_t ma = static_cast<size_t>(c.model->GetNumCoefficients());
        for (int ndata : {7, 64, 150}) {
            std::vector<double> x, y, sig, a(ma);
            for (int i = 0; i < ndata; ++i) {
                // Maps 0.5..2 to -0.5..4, so x takes both signs. The errors drawn below stay at
                // 0.5 or more, which keeps 1 / sig^2 finite.
                x.push_back(uniform(random) * 3.0 - 2.0);
                y.push_back(uniform(random));
                sig.push_back(uniform(random));
            }
            for (double& value : a)
                value = uniform(random);
            // All fitted, then every second one held.
            for (int held : {0, 1}) {
                std::vector<int> ia(ma, 1);
                // Starting at 1 keeps parameter 0 fitted. Six coefficients give the flags 1 0 1 0
                // 1 0, hence three fitted ones scattered among held ones.
                for (size_t l = 1; held != 0 && l < ma; l += 2)
                    ia[l] = 0;
                const PlainSums plain = SumPointByPoint(*c.model, x, y, sig, a, ia);
                const size_t mfit = plain.beta.size();
                // Full size for all parameters, though only the leading mfit by mfit block is
                // compared. The -1 filling makes an entry that was never written stand out.
                std::vector<std::vector<double>> alpha(ma, std::vector<double>(ma, -1.0));
                std::vector<double*> rows;
                for (std::vector<double>& row : alpha)
                    rows.push_back(row.data());
                std::vector<double> beta(ma, -1.0);
                double chisq = -1.0;
                ASSERT_EQ(MarquardtCoefficients(x.data(), y.data(), sig.data(), ndata, a.data(),
                                                ia.data(), static_cast<int>(ma), rows.data(),
                                                beta.data(), &chisq, c.model),
                          1);
                const std::string what = c.what + ", " + std::to_string(ndata) + " points, " +
                                         std::to_string(mfit) + " fitted";
                // Exact equality is intended here and below: a tolerance would hide a changed
                // order of summation.
                EXPECT_EQ(chisq, plain.chisq) << what;
                for (size_t j = 0; j < mfit; ++j) {
                    EXPECT_EQ(beta[j], plain.beta[j]) << what << " beta " << j;
                    for (size_t k = 0; k < mfit; ++k)
                        EXPECT_EQ(alpha[j][k], plain.alpha[j][k])
                            << what << " alpha " << j << ", " << k;
                }
            }
        }
    }
}

TEST(GaussJordanSolveTest, SolvesAndInvertsWithFullPivoting)
{
    std::vector<std::vector<double>> a{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
    std::vector<std::vector<double>> b{{3}, {5}, {5}};
    std::vector<double*> aRows{a[0].data(), a[1].data(), a[2].data()};
    std::vector<double*> bRows{b[0].data(), b[1].data(), b[2].data()};
    // The matrix times (1, 1, 1) is (3, 5, 5), so the solution is all ones and replaces b. The
    // last argument is 0 although one column is solved, so it is not a column count.
    ASSERT_TRUE(GaussJordanSolve(aRows.data(), 3, bRows.data(), 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(b[i][0], 1.0, 1e-14);
    // a now holds the inverse: (2 1 0; 1 3 1; 0 1 4) * a = I.
    const double m[3][3] = {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += m[i][k] * a[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-14);
        }
}

TEST(GaussJordanSolveTest, TakesTheLastOfEqualPivotsAndReportsASingularMatrix)
{
    // Four equal candidates: the last, a[1][1], is the first pivot, as the right-hand sides
    // left by the failing second pass show.
    std::vector<std::vector<double>> a{{2, 2}, {2, 2}};
    std::vector<std::vector<double>> b{{1}, {3}};
    std::vector<double*> aRows{a[0].data(), a[1].data()};
    std::vector<double*> bRows{b[0].data(), b[1].data()};
    EXPECT_FALSE(GaussJordanSolve(aRows.data(), 2, bRows.data(), 0));
    // Pivoting on a[1][1] halves the second right-hand side to 1.5 and leaves 1 - 2*1.5 = -2 in
    // the first. Starting from a[0][0] would have left 0.5 and 2 instead.
    EXPECT_EQ(b[0][0], -2.0);
    EXPECT_EQ(b[1][0], 1.5);

    std::vector<std::vector<double>> nan{{std::nan("")}};
    std::vector<double*> nanRows{nan[0].data()};
    std::vector<std::vector<double>> one{{1}};
    std::vector<double*> oneRows{one[0].data()};
    // A NaN matrix entry cannot serve as a pivot, so the solver reports failure instead of
    // spreading NaN as a solution.
    EXPECT_FALSE(GaussJordanSolve(nanRows.data(), 1, oneRows.data(), 0));
    EXPECT_TRUE(GaussJordanSolve(nullptr, 0, nullptr, 0));  // an empty system
}

TEST(SpreadCovarianceTest, MovesTheFittedBlockToItsParameters)
{
    // Parameters 0 and 2 fitted: their 2 x 2 block stands first.
    std::vector<std::vector<double>> c{{1, 2, 9}, {2, 4, 9}, {9, 9, 7}};
    std::vector<double*> rows{c[0].data(), c[1].data(), c[2].data()};
    const int flags[3] = {1, 0, 1};
    // The entry 2 moves from (0, 1) to (0, 2) and the entry 4 from (1, 1) to (2, 2). The 9s
    // outside the block become 0, while the diagonal 7 ends up at the held parameter 1.
    SpreadCovariance(rows.data(), 3, flags, 2);
    EXPECT_EQ(c, (std::vector<std::vector<double>>{{1, 0, 2}, {0, 7, 0}, {2, 0, 4}}));
}

// y = c0 x + c1, a model that is no data object: the fit needs nothing of a model but its
// values and derivatives. Points beyond x = limit fail.
class FitTestLine : public GFitModel {
public:
    // The default limit is infinite, so no finite x fails unless a test asks for it.
    explicit FitTestLine(double limit = std::numeric_limits<double>::infinity()) : m_Limit(limit) {}

    // Returns how many points were computed: n on success, otherwise the index of the first point
    // that failed. Derivatives of point i start at dyda[i * stride], one per coefficient.
    int EvaluateWithDerivativesAt(const double* x, int n, const double* c, double* y, double* dyda,
                                  int stride) override
    {
        for (int i = 0; i < n; ++i) {
            if (x[i] > m_Limit)
                return i;
            y[i] = c[0] * x[i] + c[1];
            dyda[i * stride] = x[i];
            dyda[i * stride + 1] = 1.0;
        }
        return n;
    }

private:
    double m_Limit;
};

TEST(GNumericalMethodsFitModel, AnyModelOfTheFitsInterfaceIsFittedOverSeveralChunks)
{
    // 150 scattered points (three chunks); the least-squares line in closed form.
    std::mt19937_64 random(4113);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    std::vector<double> x, y;
    for (int i = 0; i < 150; ++i) {
        x.push_back(0.1 * i);
        y.push_back(3.0 * x.back() - 2.0 + noise(random));
    }
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double n = static_cast<double>(x.size());
    // The usual normal equations for a straight line, which give a result independent of the
    // iteration under test.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;

    FitTestLine line;
    LevenbergMarquardtFit fit(x, y, {1, 1}, {1, 1});
    ASSERT_TRUE(fit.Run(line));
    EXPECT_NEAR(fit.m_A[0], slope, 1e-9);
    EXPECT_NEAR(fit.m_A[1], intercept, 1e-9);
    // The slope's variance for unit errors: n / (n sxx - sx^2).
    EXPECT_NEAR(fit.m_Covar[0][0], n / (n * sxx - sx * sx), 1e-12);

    // A point the model cannot take, in the third chunk, stops the step.
    FitTestLine failing(14.0);
    // x runs in steps of 0.1, so the limit of 14 is first passed at point 141. The very first step
    // already evaluates the model at the data and therefore returns 0.
    LevenbergMarquardtFit stopped(x, y, {1, 1}, {1, 1});
    EXPECT_EQ(stopped.Step(failing), 0);
}

}  // namespace
