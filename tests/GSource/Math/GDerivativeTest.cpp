/*
 * Checks how a curve-fit model text turns into an expression tree and one derivative tree per
 * coefficient. Trees are compared as printed text, and their values with figures worked out by
 * hand. In the printed form a coefficient is a letter given by its position, so "B*sin(A*x)"
 * prints as (a*sin((b*x))) while the names list keeps B, A. The fixture tests use the engine that
 * PACE::GetEngine() returns, and some check that parsing leaves no words in it. The last test does
 * without the fixture.
 */
#include "GSource/Math/GDerivative.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACEFunctionTree.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/GSource/Math/ModelTreeText.h"

namespace {

// The model tree and derivative trees of a text, freed at the end.
struct ParsedModel {
    // The order matters: the leaves come from the parsed tree, and the derivatives are built from
    // both. For a refused text the tree is still null when the last two calls run, so both have to
    // accept that.
    explicit ParsedModel(const std::string& text)
    {
        ParseModelExpression(text, tree, names);
        std::vector<GTreeNode*> leaves;
        CollectCoefficientLeaves(tree, leaves);
        BuildCoefficientDerivatives(tree, leaves, derivatives);
    }
    // Deletes the tree and each derivative separately, so no derivative may share nodes with the
    // model tree. A refused text passes null to DeleteTree.
    ~ParsedModel()
    {
        DeleteTree(tree);
        for (GTreeNode* d : derivatives)
            DeleteTree(d);
    }
    // A copy would hold the same raw pointers, and the trees would be deleted twice.
    ParsedModel(const ParsedModel&) = delete;
    ParsedModel& operator=(const ParsedModel&) = delete;

    static double At(const GTreeNode* t, double x, const std::vector<double>& c)
    {
        // Starts as NaN, so an evaluation that stores nothing cannot pass for a number.
        double result = std::nan("");
        EvaluateTree(t, x, c, result);
        return result;
    }

    GTreeNode* tree = nullptr;
    std::vector<std::string> names;
    // Same order as names: derivatives[i] belongs to names[i] and to c[i] in At.
    std::vector<GTreeNode*> derivatives;
};

class GDerivativeTest : public CurveFitFixture {};

// A text, the tree it parses into, and its coefficient names.
struct TreeCase {
    std::string text;
    std::string tree;
    std::vector<std::string> names;
};

// Taking the array by reference lets N be deduced, so the loop follows the table's length.
template <std::size_t N>
void CheckTrees(const TreeCase (&cases)[N])
{
    for (const TreeCase& c : cases) {
        const ParsedModel model(c.text);
        EXPECT_EQ(ModelTreeText(model.tree), c.tree) << c.text;
        EXPECT_EQ(model.names, c.names) << c.text;
    }
}

TEST_F(GDerivativeTest, ParsesAModelIntoLettersAndATree)
{
    const std::size_t wordsBefore = PACE::GetEngine()->GetFunctionInfoList().size();
    const ParsedModel model("A*exp(-B*x)+C");
    EXPECT_EQ(model.names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ModelTreeText(model.tree), "((a*exp((0-(b*x))))+c)");
    // Stops the test here on a wrong count, because the lines below index the vector.
    ASSERT_EQ(model.derivatives.size(), 3u);
    const std::vector<double> c{2.0, 0.5, 7.0};
    const double x = 1.5;
    const double e = std::exp(-0.5 * x);
    EXPECT_DOUBLE_EQ(ParsedModel::At(model.tree, x, c), 2.0 * e + 7.0);
    EXPECT_DOUBLE_EQ(ParsedModel::At(model.derivatives[0], x, c), e);
    // The derivative by B is -A*x*exp(-B*x), here -3 * exp(-0.75).
    EXPECT_DOUBLE_EQ(ParsedModel::At(model.derivatives[1], x, c), -2.0 * x * e);
    EXPECT_DOUBLE_EQ(ParsedModel::At(model.derivatives[2], x, c), 1.0);
    // The engine's trial function is gone again.
    EXPECT_EQ(PACE::GetEngine()->GetFunctionInfoList().size(), wordsBefore);
}

TEST_F(GDerivativeTest, NamesFollowFirstAppearanceAndKeepTheirCase)
{
    const ParsedModel sine("B*sin(A*x)");
    EXPECT_EQ(sine.names, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(ModelTreeText(sine.tree), "(a*sin((b*x)))");
    ASSERT_EQ(sine.derivatives.size(), 2u);
    // dy/dA at B = 2, A = 3, x = 0.5 is B*x*cos(A*x).
    EXPECT_NEAR(ParsedModel::At(sine.derivatives[1], 0.5, {2.0, 3.0}), 0.0707372016677, 1e-13);

    const ParsedModel twoCases("a*x+A");
    EXPECT_EQ(twoCases.names, (std::vector<std::string>{"a", "A"}));
    EXPECT_EQ(ModelTreeText(twoCases.tree), "((a*x)+b)");
}

TEST_F(GDerivativeTest, ReshapesTheParse)
{
    // Powers group from the left as well: at x = 2, x^2^3 is (2^2)^3 = 64, not 2^8 = 256.
    const TreeCase cases[] = {
        {"Bx+C", "((a*x)+b)", {"B", "C"}},              // a trailing x at the top level splits
        {"(Bx)+C*x", "(a+(b*x))", {"Bx", "C"}},         // but not inside brackets
        {"a-b+c*x", "((a-b)+(c*x))", {"a", "b", "c"}},  // one level groups left to right
        {"a/b*c*x", "(((a/b)*c)*x)", {"a", "b", "c"}},
        {"a*x^2^3", "(a*((x^2)^3))", {"a"}},
        {"k*2x", "((a*2)*x)", {"k"}},
    };
    CheckTrees(cases);
}

// A number, a ")", x or pi before "(" multiplies it; pi is the number, not a coefficient. A
// name that calls no function, a coefficient's among them, gives no tree.
TEST_F(GDerivativeTest, ANameBeforeAParenthesisCallsAFunction)
{
    const TreeCase cases[] = {
        {"a*(x+1)", "(a*(x+1))", {"a"}},
        {"A*pi(x)", "((a*3.14159)*x)", {"A"}},
        {"a*sin(b*(x+c))", "(a*sin((b*(x+c))))", {"a", "b", "c"}},
        {"2(x+A)", "(2*(x+a))", {"A"}},
        {"(x+A)(x-B)", "((x+a)*(x-b))", {"A", "B"}},
        {"x(A+x)", "(x*(a+x))", {"A"}},
        {"A*sin(2*pi*x)", "(a*sin(((2*3.14159)*x)))", {"A"}},
    };
    CheckTrees(cases);
    const ParsedModel sine("a*sin(b*(x+c))");
    ASSERT_EQ(sine.derivatives.size(), 3u);
    SetRadians(true);
    // The angle is 3 * (0.5 + 0.25) = 2.25 radians.
    EXPECT_DOUBLE_EQ(ParsedModel::At(sine.tree, 0.5, {2.0, 3.0, 0.25}), 2.0 * std::sin(2.25));
    const ParsedModel wave("A*sin(2*pi*x)");
    ASSERT_EQ(wave.derivatives.size(), 1u) << "pi is no coefficient";
    // The angle is 2 * pi / 8. The printed 3.14159 is shortened; the tree must hold pi to full
    // precision for this to match.
    EXPECT_DOUBLE_EQ(ParsedModel::At(wave.tree, 0.125, {3.0}),
                     3.0 * std::sin(std::numbers::pi / 4));

    for (const char* text : {"Amp(x+1)", "A*nothing(x)", "A*x*fCurveFit(x-1)", "A*r(x)", "a(x+1)",
                             "a*sin(b(x+c))", "A*x*r(x-1)"}) {
        const ParsedModel refused(text);
        EXPECT_EQ(refused.tree, nullptr) << text;
        EXPECT_TRUE(refused.names.empty()) << text;
    }
    // The parse leaves no word behind: neither x nor a coefficient is a variable afterwards.
    for (const char* word : {"x", "A", "a", "b", "c", "r"})
        EXPECT_EQ(PACE::GetEngine()->GetNounID(word), 0) << word;
}

TEST_F(GDerivativeTest, InsertsProductsBetweenOperandsOnly)
{
    auto name = [](const char* text) {
        auto node = std::make_unique<PACE::SimpleNode>();
        node->kind = PACE::kNode_Noun;
        node->token.text = text;
        return node;
    };
    auto group = [&](const char* inner) {
        auto node = std::make_unique<PACE::ExpressionNode>();
        node->kind = PACE::kNode_Group;
        node->children.push_back(name(inner));
        return node;
    };
    PACE::NodeList list;
    list.push_back(name("A"));
    list.push_back(group("x"));
    list.push_back(group("x"));
    list.push_back(name("B"));
    InsertImplicitProducts(list);
    std::vector<std::string> texts;
    for (const auto& node : list)
        texts.push_back(node->kind == PACE::kNode_Group ? "()" : node->token.text);
    // A star goes between a name and a group on either side, but not between the two neighbouring
    // groups, so four nodes become six.
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "*", "()", "()", "*", "B"}));
}

TEST_F(GDerivativeTest, TextsWithoutATreeLeaveEverythingAlone)
{
    const ParsedModel broken("A*x+(");
    EXPECT_EQ(broken.tree, nullptr);
    EXPECT_TRUE(broken.names.empty());

    // A seventh coefficient keeps its name and has no value.
    const ParsedModel seven("a+b+c+d+e+f+g*x");
    EXPECT_EQ(seven.names.size(), 6u);
    EXPECT_EQ(seven.derivatives.size(), 6u);
    // The tree still contains g, and with only six values the whole sum becomes NaN.
    EXPECT_TRUE(std::isnan(ParsedModel::At(seven.tree, 1.0, {1, 1, 1, 1, 1, 1})));

    // Texts far beyond any real model get no tree.
    std::string huge = "A*x";
    // Each pass adds an operator and an operand, so the text outgrows the limit whatever its
    // value.
    for (int i = 0; i < kMaxModelParseNodes; ++i)
        huge += "+x";
    const ParsedModel tooLong(huge);
    EXPECT_EQ(tooLong.tree, nullptr);
}

TEST(GDerivativeWithoutEngine, GivesNoTree)
{
    GTreeNode* tree = nullptr;
    // Filled beforehand to show that the call leaves the list as it was, rather than clearing it.
    std::vector<std::string> names{"kept"};
    ParseModelExpression("A*x", tree, names);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

}  // namespace
