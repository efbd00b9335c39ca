/*
 * Checks the values and derivatives that a GFunctionModel gives, for the built-in types 0 to 16
 * and for models written as text. A first fixture builds a model and calls the fit's callback at
 * one point. Its tests compare the answers with tables of known values, with replies for points
 * where a formula has no value, and with central differences. A second fixture derives from it,
 * adds the call at many points, and compares NaN answers by their bits, since NaN never equals
 * itself. The angle unit is a setting of the document, so tests that depend on it set it before
 * they build their models.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Data/GFunctionModel.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/support/SpecialNumbers.h"

namespace {

class GFunctionModelEvaluateTest : public CurveFitFixture {
protected:
    // Each call adds a new model under "Fits", so cases in a loop share no coefficients, power or
    // error code. The caller gets a bare pointer that no test deletes. The degree matters for type
    // 3, whose four coefficients go with degree 3.
    GFunctionModel* BuiltIn(int type, std::vector<double> c, double power = 1.0, int degree = 1)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        std::vector<std::string> names;
        model->SetModelType(type, degree, power, names);
        model->SetCoefficients(std::move(c));
        return model;
    }

    // What the fit's callback gives back: result 1 lets the fit go on and 0 stops it, y is the
    // model value, and dyda holds one slope per coefficient, in the order of c.
    struct Answer {
        int result;
        double y;
        std::vector<double> dyda;
    };
    // Calls the callback the way a fit does, with the coefficients as an argument. They may differ
    // from those stored in the model, and the central differences below rely on this: they shift c
    // and leave the model alone.
    static Answer WithDerivatives(GFunctionModel* model, double x, std::vector<double> c)
    {
        // Outputs start as NaN, which equals nothing, so a slot that the callback leaves unwritten
        // fails a later comparison with a number.
        Answer answer{0, std::nan(""), std::vector<double>(c.size(), std::nan(""))};
        answer.result = model->EvaluateWithDerivatives(x, c.data(), &answer.y, answer.dyda.data(),
                                                       static_cast<int>(c.size()));
        return answer;
    }

    // Every analytic derivative against a central difference of the model value.
    static void ExpectDerivativesMatch(GFunctionModel* model, double x, std::vector<double> c,
                                       const std::string& label)
    {
        const Answer answer = WithDerivatives(model, x, c);
        // A fatal failure leaves only this helper, so the calling loop still goes on to its other
        // cases.
        ASSERT_EQ(answer.result, 1) << label;
        for (size_t i = 0; i < c.size(); ++i) {
            // The step grows with the coefficient but never falls below 1e-6, so a coefficient of
            // zero still moves. For 4 it is 4e-6, for 0.01 it is 1e-6.
            const double h = 1e-6 * std::max(std::abs(c[i]), 1.0);
            std::vector<double> up = c, down = c;
            up[i] += h;
            down[i] -= h;
            const double numeric =
                (WithDerivatives(model, x, up).y - WithDerivatives(model, x, down).y) / (2 * h);
            // The tolerance is relative with a floor: a slope of 5 may be off by 5e-6, while
            // slopes smaller than 0.01 in size all get 1e-8. Without the floor, rounding in the
            // difference would fail slopes near zero.
            EXPECT_NEAR(answer.dyda[i], numeric, 1e-6 * std::max(std::abs(numeric), 1e-2))
                << label << " coefficient " << i;
        }
    }
};

TEST_F(GFunctionModelEvaluateTest, BuiltInValuesAndTheirGuards)
{
    // Worked rows: type 2 takes the highest power first, 1*4 + 2*2 + 3 = 11. Type 4 raises a
    // negative x to a whole exponent, 1.5 * (-2)^3 = -12. Type 11 is 3 * 10^(1*2) = 300 and type
    // 12 is 2 * log10(10*10) = 4. In the second finite row of type 9 the exponent -100 is held at
    // -50, which leaves 2*exp(-50) + 1.
    const struct {
        int type;
        std::vector<double> c;
        double power, x, y;
    } cases[] = {
        {0, {2}, 1, 3, 6},
        {2, {1, 2, 3}, 1, 2, 11},
        {4, {1, -1}, 1, 0, kInf},
        {4, {1, 1.0 / 3}, 1, -8, kInf},
        {4, {1.5, 3}, 1, -2, -12},
        {4, {1, 50}, 1, 1, 1},
        {4, {1, 50.5}, 1, 1, kInf},
        {5, {2}, 60, 2, kInf},
        {5, {2}, 2.5, 4, 64},
        {6, {3}, 1, 0, kInf},
        {7, {8}, 1, 2, 2},
        {8, {1, 1}, 2, 0, kInf},
        {8, {1, 1}, -2, 0, 1},
        {9, {1, 0, -1}, 1, 60, kInf},  // -C*x = 60
        {9, {2, 1, 1}, 1, 100, 2 * std::exp(-50.0) + 1},
        {10, {1, -1}, 1, 1, kInf},
        {11, {1, 1}, 1, 51, kInf},
        {11, {3, 1}, 1, 2, 300},
        {12, {2, 10}, 1, 10, 4},
        {12, {1, 0}, 1, 10, kInf},
        {13, {2, 1, 1}, 1, 0, 1},
        {14, {2, 1, 0, 1}, 1, M_PI / 2, 3},
        {14, {1, 1, 2e30, 0}, 1, 0, kInf},
        {15, {0, 1}, 1, 1, kInf},
        {15, {1, 0}, 1, 0, 1 / std::sqrt(2 * M_PI)},
        {16, {1, 0, 0, 1}, 1, 1, kInf},
        {16, {2, 1, 1, 1}, 1, 1, 3},
    };
    for (const auto& c : cases) {
        GFunctionModel* model = BuiltIn(c.type, c.c, c.power);
        const double y = model->Evaluate(c.x);
        EXPECT_TRUE(y == c.y || std::abs(y - c.y) <= 1e-12 * std::abs(c.y))
            << "type " << c.type << " x " << c.x << ": " << y;
    }

    // In degrees x = 30 gives 2 * sin(30°) + 1 = 2. The rows above are in the unit the fixture
    // starts with, where a sine of M_PI / 2 gives 3.
    Brain()->GetDocument()->SetRadians(false);
    EXPECT_DOUBLE_EQ(BuiltIn(14, {2, 1, 0, 1})->Evaluate(30.0), 2.0);
}

TEST_F(GFunctionModelEvaluateTest, AFailedFitOrAnUnknownTypeHasNoValue)
{
    GFunctionModel* model = BuiltIn(1, {1, 1});
    model->SetFitErrorCode(GFunctionModel::kFitTooFewPoints);
    EXPECT_TRUE(std::isnan(model->Evaluate(1.0)));
    EXPECT_EQ(WithDerivatives(model, 1.0, {1, 1}).y, 2.0);  // the fit callback does not look
    // Clearing the code is enough to get the value back, 1*1 + 1 = 2, so the failed state does not
    // discard the coefficients.
    model->SetFitErrorCode(0);
    EXPECT_EQ(model->Evaluate(1.0), 2.0);

    // One past the highest type in the tables. Drawing gets NaN, yet the callback still answers 1
    // and so does not stop a fit.
    GFunctionModel* unknown = BuiltIn(17, {1});
    EXPECT_TRUE(std::isnan(unknown->Evaluate(1.0)));
    EXPECT_EQ(WithDerivatives(unknown, 1.0, {1}).result, 1);

    // A custom model answers infinity where its tree fails.
    GFunctionModel* custom = CustomModel("A*ln(x)");
    EXPECT_EQ(custom->Evaluate(-1.0), kInf);
    // ln(1) is 0, so the answer does not depend on A, which this test leaves unset.
    EXPECT_EQ(custom->Evaluate(1.0), 0.0);
}

TEST_F(GFunctionModelEvaluateTest, TheFitCallbackAnswersBadPointsAndStops)
{
    // At a point without a value the callback answers a huge y and goes on, so one bad point does
    // not end the fit. Types 4 to 8 scale it by the first coefficient, so 3 gives 3e30; types 10,
    // 12, 15 and 16 answer a plain 1e30, even where the first coefficient is 3.
    const struct {
        int type;
        std::vector<double> c;
        double power, x, y;
    } badPoints[] = {
        {4, {3, -1}, 1, 0, 3e30},       {4, {2, 0.5}, 1, -8, 2e30}, {5, {2}, -1, 0, 2e30},
        {6, {3}, 1, 0, 3e30},           {7, {3}, 1, 0, 3e30},       {8, {3, 1}, 2, 0, 3e30},
        {10, {3, 1}, 1, 0, 1e30},       {12, {3, -1}, 1, 2, 1e30},  {15, {0, 1}, 1, 0, 1e30},
        {16, {1, 0, 0, 1}, 1, 1, 1e30},
    };
    for (const auto& b : badPoints) {
        const Answer answer = WithDerivatives(BuiltIn(b.type, b.c, b.power), b.x, b.c);
        EXPECT_EQ(answer.result, 1);
        EXPECT_DOUBLE_EQ(answer.y, b.y) << "type " << b.type;
        // The slopes are exactly 1 for each coefficient, not a derivative of the huge y.
        EXPECT_EQ(answer.dyda, std::vector<double>(b.c.size(), 1.0)) << "type " << b.type;
    }

    // Exponents are clamped here instead of refused.
    EXPECT_DOUBLE_EQ(WithDerivatives(BuiltIn(9, {1, 0, -1}), 60, {1, 0, -1}).y, std::exp(50.0));
    // The power 60 is cut to 50 for the calculation alone, giving 2^50. The model must still hold
    // 60 afterwards, and Evaluate must still refuse it, so the limit may not be written back.
    GFunctionModel* variable = BuiltIn(5, {1}, 60);
    EXPECT_DOUBLE_EQ(WithDerivatives(variable, 2, {1}).y, std::pow(2.0, 50));
    EXPECT_EQ(variable->GetPower(), 60.0);
    EXPECT_EQ(variable->Evaluate(2), kInf);

    // A sine of a huge argument is not treated as a bad point: the callback returns 0 and leaves
    // the reason in the model's error code.
    GFunctionModel* sine = BuiltIn(14, {1, 1, 0, 0});
    EXPECT_EQ(WithDerivatives(sine, 2e30, {1, 1, 0, 0}).result, 0);
    EXPECT_EQ(sine->GetFitErrorCode(), GFunctionModel::kFitArgumentTooLarge);

    // More coefficients than derivative trees: the fit cannot go on.
    GFunctionModel* padded = CustomModel("A*x+B");
    // The text names two coefficients and three are passed in.
    padded->SetCoefficients({1, 2, 3});
    EXPECT_EQ(WithDerivatives(padded, 1, {1, 2, 3}).result, 0);
    EXPECT_EQ(padded->GetFitErrorCode(), GFunctionModel::kFitInvalidArgument);

    // A custom tree that fails gives a large value; a failing derivative a small slope.
    const Answer custom = WithDerivatives(CustomModel("A*ln(x)"), -1, {2});
    // Unlike the built-in types 4 to 8, the value is not scaled by the coefficient: A is 2 and y
    // is still 1e30.
    EXPECT_EQ(custom.y, 1e30);
    EXPECT_EQ(custom.dyda, std::vector<double>{0.001});
}

TEST_F(GFunctionModelEvaluateTest, EveryDerivativeMatchesACentralDifference)
{
    // Each point lies clear of the guards, because a clamped or replaced value has no slope that a
    // difference could confirm.
    const struct {
        int type;
        std::vector<double> c;
        double power, x;
    } builtIns[] = {
        {0, {2}, 1, 1.5},
        {1, {2, 3}, 1, 1.5},
        {2, {2, 3, -1}, 1, 1.5},
        {3, {1, 2, 3, 4}, 1, 0.7},
        {4, {1.5, 2.2}, 1, 1.7},
        {5, {2}, 2.5, 1.7},
        {6, {2}, 1, 1.7},
        {7, {2}, 1, 1.7},
        {8, {2, 3}, 1.5, 1.7},
        {9, {2, 1, 0.5}, 1, 1.7},
        {10, {2, 1.5}, 1, 1.7},
        {11, {2, 0.3}, 1, 1.7},
        {12, {2, 1.5}, 1, 1.7},
        {13, {2, 1, 0.5}, 1, 1.7},
        {14, {2, 1.3, 0.4, 1}, 1, 1.7},
        {15, {0.8, 1.1}, 1, 1.7},
        {16, {2, 1.1, 0.9, 1}, 1, 1.7},
    };
    // The coefficients keep each function inside its domain at x = 0.7, the point used below: asin
    // and acos get 0.3 * 0.7 = 0.21, and the logarithms get 1.5 * 0.7 = 1.05. A new row has to do
    // the same.
    const std::vector<std::pair<std::string, std::vector<double>>> customs = {
        {"A*sin(B*x)+C", {2, 1.3, 0.5}},
        {"A*cos(B*x)", {2, 1.3}},
        {"A*tan(B*x)", {2, 0.4}},
        {"A*exp(B*x)", {2, 0.3}},
        {"A*ln(B*x)", {2, 1.5}},
        {"A*log(B*x)", {2, 1.5}},
        {"A*asin(B*x)", {2, 0.3}},
        {"A*acos(B*x)", {2, 0.3}},
        {"A*atan(B*x)", {2, 0.6}},
        {"A*x^B", {2, 1.6}},
        {"(A+x)^B", {1.2, 2.5}},
        {"A/(B+x)-C", {2, 0.5, 1}},
        {"exp(-A*x)/(B+C*x)", {0.2, 0.01, 0.02}},
    };
    // In degrees the slope of a sine with respect to a factor inside it carries an extra pi/180,
    // and inverse functions scale their result, so each unit exercises different derivatives.
    for (const bool radians : {true, false}) {
        Brain()->GetDocument()->SetRadians(radians);
        const std::string unit = radians ? " radians" : " degrees";
        for (const auto& b : builtIns)
            ExpectDerivativesMatch(BuiltIn(b.type, b.c, b.power, 3), b.x, b.c,
                                   "type " + std::to_string(b.type) + unit);
        for (const auto& [text, c] : customs) {
            GFunctionModel* model = CustomModel(text);
            // The callback is told c.size() coefficients, and a count above the model's own makes
            // it return 0, as the padded model shows. Here a failure ends the whole test.
            ASSERT_EQ(model->GetNumCoefficients(), static_cast<int>(c.size())) << text;
            ExpectDerivativesMatch(model, 0.7, c, text + unit);
        }
    }
}

}  // namespace

// ---- NaN in, NaN out ----
// A NaN that goes into a model comes out with its own bits, as in the calculation engine: of
// two NaN operands the left one's, and negating keeps a NaN as it is. The fit's call at many
// points and its call at one point then answer the same bits wherever NaN goes in.

class GFunctionModelNaNTest : public GFunctionModelEvaluateTest {
protected:
    static constexpr int kPoints = 64;

    // NaN compares unequal even to itself, so the tests compare the 64 bits as an integer, which
    // also shows sign and payload.
    static std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }
    static double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

    // Quiet NaNs of both signs, with and without a payload.
    static std::vector<double> NaNs()
    {
        // All four have the quiet bit set. Arithmetic would set that bit in a signalling NaN, so
        // such a value could not come out with the bits it had.
        return {FromBits(0x7FF8000000000000ULL), FromBits(0xFFF8000000000000ULL),
                FromBits(0x7FF80000000ABCDEULL), FromBits(0xFFF8000000012345ULL)};
    }

    // Every built-in type with ordinary coefficients, the power of types 5 and 8 and a point
    // where every formula is defined.
    struct BuiltInCase {
        int type;
        std::vector<double> c;
        double power;
    };
    static std::vector<BuiltInCase> BuiltIns()
    {
        return {
            {0, {2}, 1},
            {1, {2, 3}, 1},
            {2, {2, 3, -1}, 1},
            {3, {1, 2, 3, 4}, 1},
            {4, {1.5, 2.2}, 1},
            {5, {2}, 2.5},
            {6, {2}, 1},
            {7, {2}, 1},
            {8, {2, 3}, 1.5},
            {9, {2, 1, 0.5}, 1},
            {10, {2, 1.5}, 1},
            {11, {2, 0.3}, 1},
            {12, {2, 1.5}, 1},
            {13, {2, 1, 0.5}, 1},
            {14, {2, 1.3, 0.4, 1}, 1},
            {15, {0.8, 1.1}, 1},
            {16, {2, 1.1, 0.9, 1}, 1},
        };
    }

    GFunctionModel* Model(const BuiltInCase& b)
    {
        GFunctionModel* model = BuiltIn(b.type, b.c, b.power, 3);
        // EXPECT is used since ASSERT needs a function that returns void. The count matters
        // because callers size their arrays from b.c.
        EXPECT_EQ(model->GetNumCoefficients(), static_cast<int>(b.c.size())) << b.type;
        return model;
    }

    // Point i of the answers of the call at many points (one row of derivatives per point).
    static Answer AtPoint(const std::vector<double>& xs, size_t i, const std::vector<double>& y,
                          const std::vector<double>& dyda)
    {
        // The row width follows from the sizes, so xs must not be empty. With 64 points and 192
        // slopes each row has 3, and point 2 takes slopes 6 to 8. The result is set to 1 because
        // the call at many points returns one count, not a result per point.
        const size_t count = dyda.size() / xs.size();
        return Answer{1, y[i],
                      std::vector<double>(dyda.begin() + static_cast<ptrdiff_t>(i * count),
                                          dyda.begin() + static_cast<ptrdiff_t>((i + 1) * count))};
    }
    // The fit's call at every point of xs.
    static std::pair<std::vector<double>, std::vector<double>>
    AtPoints(GFunctionModel* model, const std::vector<double>& xs, const std::vector<double>& c)
    {
        std::vector<double> y(xs.size());
        std::vector<double> dyda(xs.size() * c.size());
        const int done =
            model->EvaluateWithDerivativesAt(xs.data(), static_cast<int>(xs.size()), c.data(),
                                             y.data(), dyda.data(), static_cast<int>(c.size()));
        EXPECT_EQ(done, static_cast<int>(xs.size()));
        return {y, dyda};
    }

    // Every answer that is NaN has the bits of the one NaN that went in.
    static void ExpectNaNKept(double answer, double nan, const std::string& label)
    {
        // Ordinary answers pass, because a slope need not depend on the input that is NaN: for a
        // straight line the slope with respect to the constant is 1 whatever x is. Where NaN is
        // required, the test asks for it separately.
        if (std::isnan(answer))
            EXPECT_EQ(Bits(answer), Bits(nan))
                << label << std::hex << " in " << Bits(nan) << " out " << Bits(answer);
    }
};

TEST_F(GFunctionModelNaNTest, ANaNThatGoesInAloneComesOutAsItIs)
{
    constexpr double kX = 1.7;
    for (const bool radians : {true, false}) {
        SetRadians(radians);
        for (const BuiltInCase& b : BuiltIns()) {
            GFunctionModel* model = Model(b);
            // Each input in turn: x, each coefficient, and the power of the types that use it.
            const size_t inputs = b.c.size() + 2;
            // Input 0 is x, inputs 1 to n are the coefficients and n + 1 is the power. With two
            // coefficients that makes 0 to 3.
            for (size_t input = 0; input < inputs; ++input) {
                // The other types do not use the power, so a NaN there would not reach the value
                // and the isnan checks would fail.
                if (input == inputs - 1 && b.type != 5 && b.type != 8)
                    continue;
                for (const double nan : NaNs()) {
                    const std::string label = "type " + std::to_string(b.type) + " input " +
                                              std::to_string(input) +
                                              (radians ? " radians" : " degrees");
                    // Fresh copies on each pass keep exactly one input NaN; otherwise NaNs from
                    // earlier passes would pile up.
                    std::vector<double> c = b.c;
                    double x = kX;
                    double power = b.power;
                    if (input == 0)
                        x = nan;
                    else if (input <= c.size())
                        c[input - 1] = nan;
                    else
                        power = nan;
                    // Evaluate reads the stored coefficients, while the callback gets c as an
                    // argument and has no argument for the power. Both are set on every pass,
                    // since the model is shared by all inputs and would otherwise keep the
                    // previous NaN.
                    model->SetCoefficients(c);
                    model->SetPower(power);
                    const double drawn = model->Evaluate(x);
                    EXPECT_TRUE(std::isnan(drawn)) << label;
                    ExpectNaNKept(drawn, nan, label + " Evaluate");
                    const Answer one = WithDerivatives(model, x, c);
                    EXPECT_TRUE(std::isnan(one.y)) << label;
                    ExpectNaNKept(one.y, nan, label + " y");
                    for (size_t k = 0; k < one.dyda.size(); ++k)
                        ExpectNaNKept(one.dyda[k], nan, label + " dy/dc" + std::to_string(k));
                    // The same x at all 64 points, so a NaN has to keep its bits wherever it
                    // stands in the batch.
                    const std::vector<double> xs(kPoints, x);
                    const auto [y, dyda] = AtPoints(model, xs, c);
                    for (size_t i = 0; i < xs.size(); ++i) {
                        const Answer many = AtPoint(xs, i, y, dyda);
                        ExpectNaNKept(many.y, nan, label + " y at many points");
                        for (size_t k = 0; k < many.dyda.size(); ++k)
                            ExpectNaNKept(many.dyda[k], nan,
                                          label + " dy/dc" + std::to_string(k) + " at many points");
                    }
                }
            }
        }
    }
}

TEST_F(GFunctionModelNaNTest, ManyPointsAndOnePointGiveTheSameBitsWhereNaNGoesIn)
{
    const std::vector<double> nans = NaNs();
    for (const bool radians : {true, false}) {
        SetRadians(radians);
        for (const BuiltInCase& b : BuiltIns()) {
            // x: ordinary values with NaNs of every kind among them; the coefficients: all of
            // them ordinary, then each in turn a NaN of each kind, so that two NaNs meet.
            std::vector<double> xs(kPoints);
            // Every third point is NaN, 22 of the 64, cycling through the four kinds: i = 0 takes
            // the first, 3 the second, 12 the first again. Ordinary points run from 0.35 at i = 1
            // to 6.45 at i = 62.
            for (int i = 0; i < kPoints; ++i)
                xs[static_cast<size_t>(i)] =
                    i % 3 == 0 ? nans[static_cast<size_t>(i / 3) % nans.size()] : 0.25 + 0.1 * i;
            GFunctionModel* model = Model(b);
            for (size_t input = 0; input <= b.c.size(); ++input) {
                // Input 0 leaves the coefficients ordinary, so one pass is enough. With three
                // coefficients this makes 1 + 3 * 4 = 13 passes.
                for (size_t kind = 0; kind < (input == 0 ? 1 : nans.size()); ++kind) {
                    std::vector<double> c = b.c;
                    if (input > 0)
                        c[input - 1] = nans[kind];
                    // The NaN goes in through the argument only; the model keeps its ordinary
                    // coefficients, and both calls get the same c.
                    const auto [y, dyda] = AtPoints(model, xs, c);
                    for (size_t i = 0; i < xs.size(); ++i) {
                        const std::string label = "type " + std::to_string(b.type) +
                                                  " coefficient NaN " + std::to_string(input) +
                                                  " point " + std::to_string(i) +
                                                  (radians ? " radians" : " degrees");
                        const Answer one = WithDerivatives(model, xs[i], c);
                        const Answer many = AtPoint(xs, i, y, dyda);
                        // Bits are compared at ordinary points too, so both calls must round
                        // alike, not merely agree on NaN. Where x and a coefficient are both NaN,
                        // the order of operands decides which one survives, and a change of order
                        // in just one of the two calls shows up here.
                        EXPECT_EQ(Bits(many.y), Bits(one.y)) << label << " y";
                        for (size_t k = 0; k < c.size(); ++k)
                            EXPECT_EQ(Bits(many.dyda[k]), Bits(one.dyda[k]))
                                << label << " dy/dc" << k;
                    }
                }
            }
        }
    }
}
