/*
 * Builds small expression trees by hand, evaluates them and compares results, and checks that
 * trees can be copied, searched and described as text. Evaluation goes through one helper that
 * turns an exception into a negative number, so values and domain errors are compared in the same
 * way. That helper consumes the tree it is given, while tests that call the tree functions
 * directly must delete what they build.
 */
#include "GSource/Math/GModelTree.h"

#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "GSource/Math/GCurveFitException.h"
#include "GSource/Math/GTreeNode.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/GSource/Math/ModelTreeText.h"

namespace {

// abs: a calculator function that a model never holds, a leaf for every tree operation.
constexpr int kAbsLeafKind = 14;

class GModelTreeTest : public CurveFitFixture {
protected:
    // The tree's value at x with the coefficients, or the exception's code (as -1 - code).
    static double Value(GTreeNode* tree, double x = 0.0, std::vector<double> c = {})
    {
        // The preset comes back untouched when evaluation writes no result, which tells "no value
        // written" apart from NaN and from an error code.
        double result = -12345.0;
        try {
            EvaluateTree(tree, x, c, result);
        } catch (const GCurveFitException& e) {
            // Code 0 becomes -1 and code 3 becomes -4, so a tree checked through this helper
            // should not have one of those numbers as its true value.
            result = -1.0 - e.GetCode();
        }
        // Reached after a result and after a caught exception alike. The helper owns the tree, so
        // callers can pass nested Make calls directly but must not touch the nodes afterwards.
        DeleteTree(tree);
        return result;
    }
    static GTreeNode* Num(double v) { return MakeConstant(v); }
    static GTreeNode* X() { return new GTreeNode(kTreeVariableX, 0.0); }
    // The index counts from the first coefficient letter and is also the position in the vector c:
    // Coef(1) reads c[1].
    static GTreeNode* Coef(int i) { return new GTreeNode(kTreeCoefficientA + i, 0.0); }
};

// What Value returns for exception codes 0 to 3, by the rule -1 - code.
constexpr double kCode0 = -1.0, kCode1 = -2.0, kCode2 = -3.0, kCode3 = -4.0;

TEST_F(GModelTreeTest, EvaluatesOperatorsFunctionsAndDomainErrors)
{
    EXPECT_EQ(Value(MakePower(Num(2), Num(60))), 1125899906842624.0);  // exponent held at 50
    EXPECT_EQ(Value(MakePower(Num(2), Num(-60))), std::pow(2.0, -50));
    // A negative base needs a whole exponent: -8 to the power 1/3 is refused with code 3, while -2
    // to the power 3 on the next line gives -8.
    EXPECT_EQ(Value(MakePower(Num(-8), MakeQuotient(Num(1), Num(3)))), kCode3);
    EXPECT_EQ(Value(MakePower(Num(-2), Num(3))), -8.0);
    // Zero to a negative power is a division by zero and shares code 0 with the quotient below,
    // whereas zero to the power zero counts as 1.
    EXPECT_EQ(Value(MakePower(Num(0), Num(-1))), kCode0);
    EXPECT_EQ(Value(MakePower(Num(0), Num(0))), 1.0);
    EXPECT_EQ(Value(MakeFunction(kTreeExp, Num(100))), std::exp(50.0));
    EXPECT_EQ(Value(MakeFunction(kTreeLn, Num(0))), kCode1);
    EXPECT_EQ(Value(MakeFunction(kTreeLog, Num(-1))), kCode1);
    // NaN fails the domain check like a number out of range, so it raises the code instead of
    // passing through as a NaN result.
    EXPECT_EQ(Value(MakeFunction(kTreeLn, Num(std::nan("")))), kCode1);
    EXPECT_EQ(Value(MakeFunction(kTreeAsin, Num(1.5))), kCode2);
    EXPECT_EQ(Value(MakeFunction(kTreeAcos, Num(std::nan("")))), kCode2);
    EXPECT_EQ(Value(MakeQuotient(X(), Num(0)), 0.0), kCode0);
    // With a = 1, b = 2 and x = 3 this is b*x - a = 2*3 - 1 = 5.
    EXPECT_EQ(Value(MakeDifference(MakeProduct(Coef(1), X()), Coef(0)), 3.0, {1.0, 2.0}), 5.0);
    EXPECT_EQ(Value(MakeFunction(kTreeLog, Num(1000))), 3.0);
    EXPECT_EQ(Value(MakeFunction(kTreeAtan, Num(1))), std::numbers::pi / 4);
    EXPECT_EQ(Value(new GTreeNode(kTreeAngleFactor, 0.0)), 1.0);
    // Leaves the model never holds keep the caller's value; a missing operand gives NaN.
    EXPECT_EQ(Value(MakeFunction(kAbsLeafKind, Num(-3))), -12345.0);
    EXPECT_EQ(Value(new GTreeNode()), -12345.0);
    EXPECT_TRUE(std::isnan(Value(MakeProduct(Num(2), nullptr))));
    EXPECT_TRUE(std::isnan(Value(new GTreeNode(kTreeSin, 0.0))));
    // A coefficient beyond the vector has no value.
    EXPECT_TRUE(std::isnan(Value(Coef(5), 0.0, {1.0})));
}

TEST_F(GModelTreeTest, AngleUnitFunctionsFollowTheDocument)
{
    // No call passes the angle unit to EvaluateTree, yet this setting changes its results: sine
    // takes degrees, the inverse functions return them, and the angle factor goes from 1 to
    // pi/180.
    Brain()->GetDocument()->SetRadians(false);
    EXPECT_DOUBLE_EQ(Value(MakeFunction(kTreeAsin, Num(1))), 90.0);
    EXPECT_DOUBLE_EQ(Value(MakeFunction(kTreeSin, Num(30))), 0.5);
    EXPECT_DOUBLE_EQ(Value(MakeFunction(kTreeAtan, Num(1))), 45.0);
    EXPECT_DOUBLE_EQ(Value(new GTreeNode(kTreeAngleFactor, 0.0)), std::numbers::pi / 180);
}

TEST_F(GModelTreeTest, CopiesWholeTreesWithTheirParents)
{
    GTreeNode* tree = MakeSum(MakeProduct(Coef(0), MakeFunction(kTreeSin, X())), Num(2.5));
    GTreeNode* copy = CopyTree(nullptr, tree);
    EXPECT_EQ(ModelTreeText(copy), "((a*sin(x))+2.5)");
    EXPECT_EQ(copy->GetParent(), nullptr);
    const GTreeNode* product = copy->GetLeft();
    EXPECT_EQ(product->GetParent(), copy);
    EXPECT_EQ(product->GetRight()->GetParent(), product);
    EXPECT_EQ(product->GetRight()->GetLeft()->GetParent(), product->GetRight());
    // The original goes first, so the text check that follows would read freed nodes if the copy
    // still pointed into it.
    DeleteTree(tree);
    EXPECT_EQ(ModelTreeText(copy), "((a*sin(x))+2.5)");  // nothing shared
    DeleteTree(copy);
    DeleteTree(nullptr);
    EXPECT_EQ(CopyTree(nullptr, nullptr), nullptr);
}

TEST_F(GModelTreeTest, CollectsTheLastLeafOfEachLetterInLetterOrder)
{
    // a*x + b*a
    GTreeNode* secondA = Coef(0);
    GTreeNode* b = Coef(1);
    GTreeNode* tree = MakeSum(MakeProduct(Coef(0), X()), MakeProduct(b, secondA));
    // The vector starts with an unrelated entry to show that collecting discards earlier contents
    // instead of appending to them.
    std::vector<GTreeNode*> leaves{tree};
    CollectCoefficientLeaves(tree, leaves);
    // Pointers are compared, not letters: of the two a leaves, the one in the right-hand product
    // is kept, and it precedes b although b stands earlier in the tree.
    EXPECT_EQ(leaves, (std::vector<GTreeNode*>{secondA, b}));
    GTreeNode* found = tree;
    FindNodeOfKind(kTreeCoefficientF, tree, found);
    EXPECT_EQ(found, tree);  // unchanged when there is none
    DeleteTree(tree);
}

TEST_F(GModelTreeTest, NodesTellTheirKindAndText)
{
    const struct {
        GTreeNode node;
        std::string text;
    } cases[] = {
        {GTreeNode(kTreeCoefficientA + 1, 0.0), "B 0"},
        {GTreeNode(kTreeVariableX, 0.0), "X 0"},
        {GTreeNode(kTreeConstant, 2.5), "2.5"},
        {GTreeNode(kTreeSubtract, 0.0), "-"},
        {GTreeNode(kTreeAcos, 0.0), "acos"},
        {GTreeNode(kTreeLastNamedFunction, 0.0), "noise"},
        {GTreeNode(), "Invalid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.node.GetText(), c.text);
    EXPECT_TRUE(GTreeNode(kTreePower, 0).IsOperator());
    EXPECT_TRUE(GTreeNode(kTreeAtan, 0).IsFunction());
    EXPECT_FALSE(GTreeNode(kAbsLeafKind, 0).IsFunction());
    EXPECT_TRUE(GTreeNode(kTreeVariableX, 0).IsVariable());
    EXPECT_TRUE(GTreeNode(kTreeConstant, 0).IsConstant());

    GTreeNode* left = X();
    GTreeNode* right = Num(1);
    GTreeNode* sum = MakeSum(left, right);
    EXPECT_EQ(sum->GetOtherChild(left), right);
    EXPECT_EQ(sum->GetOtherChild(right), left);
    // Copying a node copies its child pointers only, and the children keep sum as their parent.
    // Since shallow is destroyed after DeleteTree(sum), a node's destructor must not delete its
    // children.
    const GTreeNode shallow(sum);
    EXPECT_EQ(shallow.GetLeft(), left);
    EXPECT_EQ(left->GetParent(), sum);
    DeleteTree(sum);
}

}  // namespace
