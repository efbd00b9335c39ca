// The compiled model program against the tree walk it replaces: on random points and
// coefficients, for custom models with every operator and function a model may use, in radians
// and degrees, the program gives the tree's y and dy/dc to a few ulps and reports exactly the
// points where some tree throws; the fit callback keeps the tree's bad-point answers there.
// Asked for many points at once, a model answers bit for bit as it does point by point.
// Squares give pow's bits, and every model's answers are the tree's bit for bit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Math/GCurveFitException.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GModelProgram.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACENaN.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/GSource/Math/NistDataset.h"

namespace {

const std::vector<std::string> kModelTexts = {
    // The built-in formulas written as custom texts.
    "A*x",
    "m*x+b",
    "a*x^2 + b*x + c",
    "A + B*x + C*x^2 + D*x^3 + E*x^4 + F*x^5",
    "A*x^B",
    "A/x",
    "A/x^2",
    "A/x^3 + B",
    "A*exp(-C*x)+B",
    "A*ln(B*x)",
    "A*10^(B*x)",
    "A*log(B*x)",
    "A*(1 - exp(-C*x)) + B",
    "A*sin(B*x+C) + D",
    "A*exp(-(x-B)^2/(C^2)) +D",
    // Models of the reference fits.
    "exp(-b1*x)/(b2+b3*x)",
    "b1*(1-(1+b2*x/2)^(-2))",
    "b1*(1-(1+2*b2*x)^(-0.5))",
    "b1*(x^2+x*b2)/(x^2+x*b3+b4)",
    "b1*exp(b2/(x+b3))",
    "b1/((1+exp(b2-b3*x))^(1/b4))",
    "b1-b2*x-atan(b3/(x-b4))/3.141592653589793",
    "(b1+b2*x+b3*x^2)/(1+b4*x+b5*x^2)",
    "b1*exp(-b2*x)+b3*exp(-b4*x)+b5*exp(-b6*x)",
    "b1*(b2+x)^(-1/b3)",
    // The remaining functions, and shared subexpressions.
    "a*cos(b*x)+c*tan(x/d)",
    "a*asin(b*x)+acos(c*x)",
    "a*atan(b*x^2)*ln(c+x)",
    "(a*x+b)^2*log(c*x)-x^3/d",
    "a^x+x^b",
};

// The tree walk's answer at a point, as the fit callback gave it before the program: y and each
// derivative, or whether each threw.
struct TreeAnswer {
    double y = 0.0;
    bool yThrew = false;
    std::vector<double> dyda;
    std::vector<bool> threw;

    bool AnyThrew() const
    {
        return yThrew || std::find(threw.begin(), threw.end(), true) != threw.end();
    }
};

// Random coefficients for a model.
std::vector<double> RandomCoefficients(const GFunctionModel& model, std::mt19937_64& random)
{
    std::uniform_real_distribution<double> cs(-2.5, 2.5);
    std::vector<double> c(static_cast<size_t>(model.GetNumCoefficients()));
    for (double& value : c)
        value = cs(random);
    return c;
}

TreeAnswer WalkTrees(const GFunctionModel& model, double x, const std::vector<double>& c)
{
    TreeAnswer answer;
    try {
        answer.y = PACE::GetNaN();
        EvaluateTree(model.GetModelTree(), x, c, answer.y);
    } catch (const GCurveFitException&) {
        answer.yThrew = true;
    }
    for (const GTreeNode* tree : model.GetDerivativeTrees()) {
        double slope = PACE::GetNaN();
        bool threw = false;
        try {
            EvaluateTree(tree, x, c, slope);
        } catch (const GCurveFitException&) {
            threw = true;
        }
        answer.dyda.push_back(slope);
        answer.threw.push_back(threw);
    }
    return answer;
}

// Units in the last place between two values of the same sign; 0 for two NaNs.
uint64_t UlpsApart(double a, double b)
{
    if (std::isnan(a) && std::isnan(b))
        return 0;
    if (std::isnan(a) || std::isnan(b) || std::signbit(a) != std::signbit(b))
        return a == b ? 0 : UINT64_MAX;  // +0 and -0 are equal
    const auto ia = std::bit_cast<int64_t>(std::abs(a));
    const auto ib = std::bit_cast<int64_t>(std::abs(b));
    return static_cast<uint64_t>(ia > ib ? ia - ib : ib - ia);
}

constexpr uint64_t kFewUlps = 4;

class GModelProgramTest : public CurveFitFixture {};

TEST_F(GModelProgramTest, MatchesTheTreeWalkOnRandomPoints)
{
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> xs(-4.0, 4.0);
    for (bool radians : {true, false}) {
        m_bRadians = radians;
        for (const std::string& text : kModelTexts) {
            ASSERT_EQ(ValidateCustomCurveFit(text), "") << text;
            GFunctionModel* model = CustomModel(text);
            GModelProgram program;
            ASSERT_TRUE(program.Compile(model->GetModelTree(), model->GetDerivativeTrees()))
                << text;
            const int count = model->GetNumCoefficients();
            ASSERT_EQ(program.GetDerivativeCount(), count) << text;
            int pointsWithoutThrow = 0;
            for (int point = 0; point < 300; ++point) {
                const double x = point % 10 == 0 ? 0.0 : xs(random);
                const std::vector<double> c = RandomCoefficients(*model, random);
                const TreeAnswer tree = WalkTrees(*model, x, c);
                const bool anyThrew = tree.AnyThrew();
                double y = 0.0;
                std::vector<double> dyda(c.size());
                const bool evaluated = program.Evaluate(x, c.data(), count, &y, dyda.data());
                ASSERT_EQ(evaluated, !anyThrew) << text << " at x = " << x;
                if (!evaluated)
                    continue;
                ++pointsWithoutThrow;
                EXPECT_LE(UlpsApart(y, tree.y), kFewUlps)
                    << text << " at x = " << x << ": " << y << " against " << tree.y;
                for (size_t i = 0; i < c.size(); ++i)
                    EXPECT_LE(UlpsApart(dyda[i], tree.dyda[i]), kFewUlps)
                        << text << " dy/dc" << i << " at x = " << x << ": " << dyda[i]
                        << " against " << tree.dyda[i];
            }
            EXPECT_GT(pointsWithoutThrow, 30) << text;
        }
    }
}

// The program's y and dy/dc at x against the tree walk's, bit for bit, where no tree throws.
void ExpectTreeBits(GModelProgram& program, const GFunctionModel& model, double x,
                    const std::vector<double>& c, const std::string& what)
{
    const TreeAnswer tree = WalkTrees(model, x, c);
    double y = 0.0;
    std::vector<double> dyda(c.size());
    ASSERT_TRUE(program.Evaluate(x, c.data(), static_cast<int>(c.size()), &y, dyda.data()))
        << what << " at x = " << x;
    EXPECT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(tree.y))
        << what << " y at x = " << std::hexfloat << x << ": " << y << " against " << tree.y;
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint64_t>(dyda[i]), std::bit_cast<uint64_t>(tree.dyda[i]))
            << what << " dy/dc" << i << " at x = " << std::hexfloat << x << ": " << dyda[i]
            << " against " << tree.dyda[i];
}

// The tree walk squares with pow, which is not correctly rounded: about one square in a
// thousand differs from the product by an ulp. Such an ulp in MGH09's derivatives, at its data
// point x = 0.1 in the middle of a fit, sent the fit another way to fewer certified digits.
TEST_F(GModelProgramTest, SquaresGiveTheTreeWalksBitsExactly)
{
    const NistDataset mgh09 =
        NistDataset::Read(std::string(TABULIX_TEST_DATA_DIR) + "/nist-strd/MGH09.dat");
    ASSERT_FALSE(mgh09.x.empty());
    GFunctionModel* model = CustomModel("b1*(x^2+x*b2)/(x^2+x*b3+b4)");
    GModelProgram program;
    ASSERT_TRUE(program.Compile(model->GetModelTree(), model->GetDerivativeTrees()));
    // The fit from the first start, after 189 steps.
    const std::vector<double> parted = {0x1.00d680ed94634p-4, 0x1.90780d60d4cbbp+4,
                                        0x1.3059ca1ad85acp+2, 0x1.a75966db3c298p+1};
    for (const std::vector<double>& c : {mgh09.start1, mgh09.start2, mgh09.certified, parted})
        for (double x : mgh09.x)
            ExpectTreeBits(program, *model, x, c, "MGH09");

    // Random squares, and every model text on random points.
    std::mt19937_64 random(6109);
    std::uniform_real_distribution<double> xs(-4.0, 4.0);
    GFunctionModel* square = CustomModel("(a*x+b)^2");
    ASSERT_TRUE(program.Compile(square->GetModelTree(), square->GetDerivativeTrees()));
    for (int point = 0; point < 20000; ++point) {
        const double x = xs(random);
        ExpectTreeBits(program, *square, x, RandomCoefficients(*square, random), "(a*x+b)^2");
    }
    for (const std::string& text : kModelTexts) {
        GFunctionModel* other = CustomModel(text);
        ASSERT_TRUE(program.Compile(other->GetModelTree(), other->GetDerivativeTrees()));
        for (int point = 0; point < 300; ++point) {
            const double x = xs(random);
            const std::vector<double> c = RandomCoefficients(*other, random);
            if (!WalkTrees(*other, x, c).AnyThrew())
                ExpectTreeBits(program, *other, x, c, text);
        }
    }
}

TEST_F(GModelProgramTest, TheFitCallbackKeepsTheTreeAnswersAtBadPoints)
{
    struct Case {
        std::string text;
        double x;
        std::vector<double> c;
    };
    const std::vector<Case> cases = {
        {"a*ln(b*x)+c", -2.0, {1.5, 2.0, 3.0}},  // y throws, so does dy/da; not dy/db
        {"a/(x-b)", 1.0, {2.0, 1.0}},            // every tree divides by zero
        {"a*(x+b)^c", -3.0, {1.0, 1.0, 0.5}},    // negative base, broken exponent
        {"a*asin(b*x)", 2.0, {1.0, 1.0}},        // outside -1..1
        {"a*log(b*x)+exp(c*x)", 0.0, {1.0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        GFunctionModel* model = CustomModel(c.text);
        const TreeAnswer tree = WalkTrees(*model, c.x, c.c);
        double y = 0.0;
        std::vector<double> dyda(c.c.size(), 0.0);
        ASSERT_EQ(model->EvaluateWithDerivatives(c.x, c.c.data(), &y, dyda.data(),
                                                 static_cast<int>(c.c.size())),
                  1)
            << c.text;
        EXPECT_EQ(y, tree.yThrew ? 1e30 : tree.y) << c.text;
        for (size_t i = 0; i < dyda.size(); ++i) {
            if (tree.threw[i])
                EXPECT_EQ(dyda[i], 0.001) << c.text << " dy/dc" << i;
            else if (std::isnan(tree.dyda[i]))
                EXPECT_TRUE(std::isnan(dyda[i])) << c.text << " dy/dc" << i;
            else
                EXPECT_EQ(dyda[i], tree.dyda[i]) << c.text << " dy/dc" << i;
        }
    }
}

// Bit for bit, with NaNs of any payload equal to each other.
bool SameValue(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// The model at n points at once against the same model asked point after point with one
// derivative array, on random points with zeros among them (bad points of many models).
void ExpectPointsAnswerAsOneByOne(GFunctionModel& model, std::mt19937_64& random, int n,
                                  const std::string& what)
{
    std::uniform_real_distribution<double> xs(-4.0, 4.0);
    const int count = model.GetNumCoefficients();
    const auto stride = static_cast<size_t>(count) + 1;  // a spare entry nothing writes
    const std::vector<double> c = RandomCoefficients(model, random);
    std::vector<double> x(static_cast<size_t>(n));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = i % 7 == 3 ? 0.0 : xs(random);

    std::vector<double> y(x.size(), -1.0);
    std::vector<double> rows(x.size() * stride, 0.0);
    const int done =
        model.EvaluateWithDerivativesAt(x.data(), n, c.data(), y.data(), rows.data(),
                                        static_cast<int>(stride));
    std::vector<double> dyda(stride, 0.0);
    for (int i = 0; i < n; ++i) {
        const auto point = static_cast<size_t>(i);
        double one = -1.0;
        if (model.EvaluateWithDerivatives(x[point], c.data(), &one, dyda.data(),
                                          static_cast<int>(stride)) == 0) {
            EXPECT_EQ(done, i) << what << ": the stop at point " << i;
            return;
        }
        ASSERT_LT(i, done) << what;
        EXPECT_TRUE(SameValue(y[point], one)) << what << " y at x = " << x[point];
        for (size_t k = 0; k < stride; ++k)
            EXPECT_TRUE(SameValue(rows[point * stride + k], dyda[k]))
                << what << " dy/dc" << k << " at x = " << x[point] << ": "
                << rows[point * stride + k] << " against " << dyda[k];
    }
    EXPECT_EQ(done, n) << what;
}

TEST_F(GModelProgramTest, ManyPointsAtOnceAnswerAsOneByOne)
{
    std::mt19937_64 random(61);
    for (bool radians : {true, false}) {
        m_bRadians = radians;
        for (const std::string& text : kModelTexts) {
            GFunctionModel* model = CustomModel(text);
            for (int n : {1, 63, 64, 65, 150})
                ExpectPointsAnswerAsOneByOne(*model, random, n, text + " at " + std::to_string(n));
        }
    }
    // The built-in types, including the sine whose huge argument stops the fit.
    for (int type = 0; type <= 16; ++type) {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Built-in");
        std::vector<std::string> names;
        model->SetModelType(type, 3, 2.0, names);
        ExpectPointsAnswerAsOneByOne(*model, random, 100, "type " + std::to_string(type));
    }
    GFunctionModel* sine = m_Build.Set("Fits")->NewFunctionModel("Sine");
    std::vector<std::string> names;
    sine->SetModelType(GFunctionModel::kSine, 1, 1.0, names);
    const std::vector<double> x = {1.0, 2.0, 1e31, 3.0};
    const std::vector<double> c = {1.0, 1.0, 0.0, 0.0};
    std::vector<double> y(x.size());
    std::vector<double> rows(x.size() * 4);
    EXPECT_EQ(sine->EvaluateWithDerivativesAt(x.data(), 4, c.data(), y.data(), rows.data(), 4), 2);
}

TEST_F(GModelProgramTest, ATreeWithANodeItCannotEvaluateIsLeftToTheWalk)
{
    GTreeNode* tree =
        MakeProduct(new GTreeNode(kTreeCoefficientA, 0.0), new GTreeNode(kTreeAbs, 0.0));
    GModelProgram program;
    EXPECT_FALSE(program.Compile(tree, {}));
    EXPECT_TRUE(program.IsEmpty());
    GTreeNode* lonely = new GTreeNode(kTreeAdd, 0.0);
    lonely->AttachLeft(new GTreeNode(kTreeVariableX, 0.0));
    EXPECT_FALSE(program.Compile(lonely, {}));
    DeleteTree(tree);
    DeleteTree(lonely);
}

TEST_F(GModelProgramTest, SharedSubexpressionsAreComputedOnce)
{
    // exp(-b1*x) and the denominator appear in the model and in all three derivatives.
    GFunctionModel* model = CustomModel("exp(-b1*x)/(b2+b3*x)");
    GModelProgram program;
    ASSERT_TRUE(program.Compile(model->GetModelTree(), model->GetDerivativeTrees()));
    size_t treeOperations = 0;
    std::vector<const GTreeNode*> pending{model->GetModelTree()};
    for (const GTreeNode* tree : model->GetDerivativeTrees())
        pending.push_back(tree);
    while (!pending.empty()) {
        const GTreeNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        if (node->IsOperator() || node->IsFunction())
            ++treeOperations;
        pending.push_back(node->GetLeft());
        pending.push_back(node->GetRight());
    }
    EXPECT_LT(program.GetOperationCount() * 2, treeOperations);
}

}  // namespace
