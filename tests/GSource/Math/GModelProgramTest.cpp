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
#include <iostream>
#include <numbers>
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
#include "tests/GSource/Math/LevenbergMarquardtFit.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/FunctionModelTreeWalk.h"
#include "tests/support/TestFolders.h"

namespace {

// abs: a calculator function that a model never holds, a leaf for every tree operation.
constexpr int kAbsKind = 14;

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

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

// Units in the last place between two values of the same sign; 0 for two NaNs of the same
// bits (the no-value NaN must stay itself, sign and payload).
uint64_t UlpsApart(double a, double b)
{
    if (std::isnan(a) && std::isnan(b))
        return Bits(a) == Bits(b) ? 0 : UINT64_MAX;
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
        SetRadians(radians);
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
    const NistDataset mgh09 = NistDataset::Read(TestDataFolder() + "/nist-strd/MGH09.dat");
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
            else
                EXPECT_EQ(Bits(dyda[i]), Bits(tree.dyda[i])) << c.text << " dy/dc" << i;
        }
    }
}

// Bit for bit, NaNs included.
bool SameValue(double a, double b) { return Bits(a) == Bits(b); }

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
    const int done = model.EvaluateWithDerivativesAt(x.data(), n, c.data(), y.data(), rows.data(),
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
        SetRadians(radians);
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
        MakeProduct(new GTreeNode(kTreeCoefficientA, 0.0), new GTreeNode(kAbsKind, 0.0));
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

// ---- Every model, in both angle units, bit for bit ----

const double kQuietNaN = std::bit_cast<double>(uint64_t{0x7ff8000000000000});

// A random custom model text: operators, constants, x, and the functions a model may use,
// nested, with coefficients (each named once) inside and outside their arguments.
class RandomModelText {
public:
    explicit RandomModelText(std::mt19937_64& random) : m_Random(random) {}

    std::string Make()
    {
        m_Coefficients = 0;
        std::string text = Expression(4);
        if (m_Coefficients == 0)
            text = Pick(2) == 0 ? text + "*" + NextCoefficient() : NextCoefficient() + "+" + text;
        return text;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }

    std::string NextCoefficient()
    {
        return std::string(1, static_cast<char>('A' + m_Coefficients++));
    }

    std::string Leaf()
    {
        static const char* const kConstants[] = {"2", "0.5", "3", "1000", "1.5", "10", "180"};
        const int kind = Pick(10);
        if (kind < 4 || (kind < 7 && m_Coefficients >= 6))
            return "x";
        if (kind < 7)
            return NextCoefficient();
        return kConstants[Pick(7)];
    }

    std::string Expression(int depth)
    {
        if (depth == 0 || Pick(10) < 2)
            return Leaf();
        static const char* const kFunctions[] = {"sin",  "cos", "tan", "asin", "acos",
                                                 "atan", "ln",  "exp", "log"};
        static const char kOperators[] = {'+', '-', '*', '/', '^'};
        const int kind = Pick(10);
        if (kind < 5)
            return "(" + Expression(depth - 1) + kOperators[Pick(5)] + Expression(depth - 1) + ")";
        if (kind < 9)
            return std::string(kFunctions[Pick(9)]) + "(" + Expression(depth - 1) + ")";
        return "(-" + Expression(depth - 1) + ")";
    }

    std::mt19937_64& m_Random;
    int m_Coefficients = 0;
};

// The formula text of every built-in model, as the model stores it.
std::vector<std::string> BuiltInModelTexts(GFunctionModel& model)
{
    std::vector<std::string> texts;
    for (int type = 0; type <= 16; ++type) {
        for (int degree = 1; degree <= (type == GFunctionModel::kPolynomial ? 5 : 1); ++degree) {
            std::vector<std::string> names;
            model.SetModelType(type, degree, 2.5, names);
            texts.push_back(model.GetModelString());
        }
    }
    return texts;
}

// What one comparison of the program with the tree walk found.
struct Comparison {
    int models = 0;
    int64_t points = 0;       // points at which no tree threw, every answer compared
    int64_t values = 0;       // y and dy/dc values compared
    int64_t differences = 0;  // values whose bits differ, and points whose throws differ
};

// The program's y and dy/dc against the tree walk's at random points and coefficients, NaNs
// among them: the same points must throw, and elsewhere every answer has the tree's bits.
void CompareWithTreeWalk(GFunctionModel& model, std::mt19937_64& random, int points,
                         Comparison& found, const std::string& what)
{
    GModelProgram program;
    ASSERT_TRUE(program.Compile(model.GetModelTree(), model.GetDerivativeTrees())) << what;
    ++found.models;
    const int count = model.GetNumCoefficients();
    std::uniform_real_distribution<double> wide(-400.0, 400.0);
    std::uniform_real_distribution<double> unit(-1.5, 1.5);
    std::uniform_real_distribution<double> cs(-2.5, 2.5);
    for (int point = 0; point < points; ++point) {
        const double specials[] = {0.0, PACE::GetNaN(), kQuietNaN, -kQuietNaN, 90.0, 1.0};
        const double x = point % 13 == 0  ? specials[(point / 13) % 6]
                         : point % 2 == 0 ? wide(random)
                                          : unit(random);
        std::vector<double> c(static_cast<size_t>(count));
        for (double& value : c)
            value = point % 17 == 5 ? kQuietNaN : cs(random);
        const TreeAnswer tree = WalkTrees(model, x, c);
        double y = 0.0;
        std::vector<double> dyda(c.size());
        const bool evaluated = program.Evaluate(x, c.data(), count, &y, dyda.data());
        if (evaluated == tree.AnyThrew()) {
            ++found.differences;
            ADD_FAILURE() << what << ": the program " << (evaluated ? "passed" : "stopped")
                          << " at x = " << x;
            continue;
        }
        if (!evaluated)
            continue;
        ++found.points;
        found.values += 1 + count;
        if (Bits(y) != Bits(tree.y)) {
            ++found.differences;
            ADD_FAILURE() << what << " y at x = " << std::hexfloat << x << ": " << y << " against "
                          << tree.y;
        }
        for (size_t i = 0; i < c.size(); ++i) {
            if (Bits(dyda[i]) == Bits(tree.dyda[i]))
                continue;
            ++found.differences;
            ADD_FAILURE() << what << " dy/dc" << i << " at x = " << std::hexfloat << x << ": "
                          << dyda[i] << " against " << tree.dyda[i];
        }
    }
}

TEST_F(GModelProgramTest, EveryModelGivesTheTreeWalksBitsInBothAngleUnits)
{
    std::mt19937_64 random(69);
    for (bool radians : {true, false}) {
        SetRadians(radians);
        const std::string unit = radians ? "radians" : "degrees";
        Comparison found;
        int refused = 0;
        RandomModelText texts(random);
        for (int i = 0; i < 400; ++i) {
            const std::string text = texts.Make();
            if (!ValidateCustomCurveFit(text).empty()) {
                ++refused;  // a text the curve-fit dialog refuses never becomes a model
                continue;
            }
            CompareWithTreeWalk(*CustomModel(text), random, 60, found, text + " in " + unit);
            if (HasFatalFailure())
                return;
        }
        GFunctionModel* builtIn = m_Build.Set("Fits")->NewFunctionModel("Built-in");
        for (const std::string& text : BuiltInModelTexts(*builtIn)) {
            // The normalized Gaussian's text names sqrt and PI, which custom models may not.
            if (!ValidateCustomCurveFit(text).empty())
                continue;
            CompareWithTreeWalk(*CustomModel(text), random, 300, found, text + " in " + unit);
        }
        for (const std::string& text : kModelTexts)
            CompareWithTreeWalk(*CustomModel(text), random, 300, found, text + " in " + unit);
        std::cout << "In " << unit << ": " << found.models << " models, " << found.points
                  << " points, " << found.values << " values compared, " << found.differences
                  << " differences (" << refused << " random texts refused)\n";
        EXPECT_EQ(found.differences, 0) << unit;
        EXPECT_GT(found.models, 250) << unit;
        EXPECT_GT(found.points, 10000) << unit;
    }
}

// Models whose coefficients never stand inside a trig argument still take the argument in the
// document's angle unit.
TEST_F(GModelProgramTest, TrigCallsWithoutCoefficientsTakeTheDocumentsAngleUnit)
{
    SetRadians(false);
    GFunctionModel* model = CustomModel("a*sin(x)");
    GModelProgram program;
    ASSERT_TRUE(program.Compile(model->GetModelTree(), model->GetDerivativeTrees()));
    const double a = 1.5;
    double y = 0.0;
    double slope = 0.0;
    ASSERT_TRUE(program.Evaluate(199.85573512534808, &a, 1, &y, &slope));
    EXPECT_EQ(Bits(y), Bits(-0.50947951855605811));
    EXPECT_EQ(Bits(slope), Bits(std::sin(199.85573512534808 * std::numbers::pi / 180.0)));

    std::mt19937_64 random(1999);
    for (const char* text :
         {"a*sin(x)", "a+cos(x)", "a*x+sin(2)", "a*atan(x)", "asin(x/1000)*a", "a*tan(x)"}) {
        for (bool radians : {false, true}) {
            SetRadians(radians);
            Comparison found;
            CompareWithTreeWalk(*CustomModel(text), random, 500, found, text);
            EXPECT_EQ(found.differences, 0) << text << (radians ? " in radians" : " in degrees");
        }
    }
}

// Fitted through the program and through the tree walk, a model in degrees reaches the same
// coefficients, bit for bit, and they are the ones the data were made with.
TEST_F(GModelProgramTest, FitsInDegreesReachTheSameCoefficientsByBothPaths)
{
    SetRadians(false);
    constexpr double kDegree = std::numbers::pi / 180.0;
    struct Case {
        std::string text;
        std::vector<double> truth;
        double (*model)(double x, const std::vector<double>& c);
        double xScale;
    };
    const std::vector<Case> cases = {
        {"a*sin(x)",
         {2.5},
         [](double x, const std::vector<double>& c) { return c[0] * std::sin(x * kDegree); },
         1},
        {"A*sin(x)+B",
         {2.5, -0.75},
         [](double x, const std::vector<double>& c) { return c[0] * std::sin(x * kDegree) + c[1]; },
         1},
        {"a+cos(x)",
         {0.3},
         [](double x, const std::vector<double>& c) { return c[0] + std::cos(x * kDegree); },
         1},
        {"a*x+sin(2)",
         {0.01},
         [](double x, const std::vector<double>& c) { return c[0] * x + std::sin(2 * kDegree); },
         1},
        {"a*atan(x)",
         {0.2},
         [](double x, const std::vector<double>& c) { return c[0] * std::atan(x) / kDegree; },
         1},
        {"asin(x/1000)*a",
         {1.7},
         [](double x, const std::vector<double>& c) {
             return std::asin(x / 1000) / kDegree * c[0];
         },
         2.5},
    };
    for (const Case& c : cases) {
        std::vector<double> x;
        std::vector<double> y;
        for (int i = 0; i < 73; ++i) {
            x.push_back((i * 5.0 - 180.0) * c.xScale + 0.37);
            y.push_back(c.model(x.back(), c.truth) + 1e-3 * std::sin(i * 1.3));
        }
        const std::vector<double> start(c.truth.size(), 1.0);
        const std::vector<int> flags(c.truth.size(), 1);
        LevenbergMarquardtFit compiled(x, y, start, flags);
        LevenbergMarquardtFit walked(x, y, start, flags);
        GFunctionModel* byProgram = CustomModel(c.text);
        GFunctionModel* byTrees = CustomModel(c.text);
        ASSERT_TRUE(FunctionModelTreeWalk::HasCompiledProgram(*byProgram)) << c.text;
        FunctionModelTreeWalk::DropCompiledProgram(*byTrees);
        ASSERT_TRUE(compiled.Run(*byProgram)) << c.text;
        ASSERT_TRUE(walked.Run(*byTrees)) << c.text;
        // Nothing in the fit compiled the trees again: the second fit walked them throughout.
        ASSERT_FALSE(FunctionModelTreeWalk::HasCompiledProgram(*byTrees)) << c.text;
        for (size_t i = 0; i < c.truth.size(); ++i) {
            EXPECT_EQ(Bits(compiled.m_A[i]), Bits(walked.m_A[i]))
                << c.text << " coefficient " << i << ": " << compiled.m_A[i] << " against "
                << walked.m_A[i];
            EXPECT_NEAR(compiled.m_A[i], c.truth[i], 1e-3 * (1 + std::abs(c.truth[i])))
                << c.text << " coefficient " << i;
        }
        EXPECT_EQ(Bits(compiled.m_Chisq), Bits(walked.m_Chisq)) << c.text;
    }
}

}  // namespace
