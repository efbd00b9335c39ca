/*
 * Evaluates expression trees by recursion and provides the routines that build, copy, search and
 * free them. EvaluateTree works out the operands first, then hands their values to ApplyOperator
 * or ApplyFunction, whose domain errors leave the whole walk as exceptions. GModelProgram::Apply
 * repeats the same arithmetic with a flag in place of the throws, so a change to a formula, limit
 * or domain test here must be made there too. The builders all go through raw new, and DeleteTree
 * is the matching release.
 */
#include "GSource/Math/GModelTree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GCurveFitException.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEElementOp.h"
#include "Pace/PACENaN.h"

namespace {

double ApplyOperator(int kind, double a, double b)
{
    switch (kind) {
    // Of two NaN operands the left one's comes out, as in the engine.
    case kTreeAdd: return PACE::ElementOps::Add::Apply(a, b);
    case kTreeSubtract: return PACE::ElementOps::Subtract::Apply(a, b);
    case kTreeMultiply: return PACE::ElementOps::Multiply::Apply(a, b);
    case kTreeDivide:
        // True for -0.0 as well; a NaN divisor passes and gives a NaN quotient.
        if (b == 0.0)
            throw GCurveFitException(GCurveFitException::kDivideByZero);
        return a / b;
    default: break;
    }
    // Power.
    if (b < 0.0 && a == 0.0)
        throw GCurveFitException(GCurveFitException::kDivideByZero);
    // Clamping comes before the whole-number test below, so that test sees the limited exponent:
    // -2 to the 50.5 becomes -2 to the 50 and is accepted.
    b = std::clamp(b, -kModelTreeExponentLimit, kModelTreeExponentLimit);
    // The difference is negative just for a fractional exponent: 2.5 gives 2 - 2.5 = -0.5, while 3
    // gives 0, so a negative base may still be cubed.
    if (std::floor(b) - b < 0.0 && a < 0.0)
        throw GCurveFitException(GCurveFitException::kNegativeBaseRoot);
    return std::pow(a, b);
}

void RequireInverseTrigDomain(double a)
{
    // Written as a negated range so that NaN, which fails both comparisons, throws too.
    if (!(a >= -1.0 && a <= 1.0))
        throw GCurveFitException(GCurveFitException::kInverseTrigDomain);
}

void RequireLogarithmDomain(double a)
{
    if (!(a > 0.0))
        throw GCurveFitException(GCurveFitException::kLogarithmDomain);
}

double ApplyFunction(int kind, double a)
{
    switch (kind) {
    case kTreeSin: return CalcSin(a);
    case kTreeCos: return CalcCos(a);
    case kTreeTan: return CalcTan(a);
    // An argument of 60 gives exp(50), and NaN passes through the clamp unchanged.
    case kTreeExp: return std::exp(std::clamp(a, -kModelTreeExpLimit, kModelTreeExpLimit));
    case kTreeLn: RequireLogarithmDomain(a); return std::log(a);
    case kTreeLog: RequireLogarithmDomain(a); return std::log10(a);
    case kTreeAsin: RequireInverseTrigDomain(a); return CalcAsin(a);
    case kTreeAcos: RequireInverseTrigDomain(a); return CalcAcos(a);
    default: return CalcAtan(a);
    }
}

GTreeNode* MakeOperator(int kind, GTreeNode* p, GTreeNode* q)
{
    auto* node = new GTreeNode(kind, 0.0);
    node->AttachLeft(p);
    node->AttachRight(q);
    return node;
}

}  // namespace

void EvaluateTree(const GTreeNode* node, double x, const std::vector<double>& coefficients,
                  double& result)
{
    const int kind = node->GetKind();
    if (node->IsOperator() || node->IsFunction()) {
        const GTreeNode* left = node->GetLeft();
        const GTreeNode* right = node->GetRight();
        if (left == nullptr || (node->IsOperator() && right == nullptr)) {
            result = PACE::GetNaN();  // a damaged tree has no value here
            return;
        }
        // Starts as NaN because a child of an unsupported kind leaves its result untouched, and
        // the parent then computes with NaN.
        double a = PACE::GetNaN();
        EvaluateTree(left, x, coefficients, a);
        if (node->IsFunction()) {
            result = ApplyFunction(kind, a);
            return;
        }
        // The right operand is evaluated second, so when both sides have a domain error the left
        // one's is thrown.
        double b = PACE::GetNaN();
        EvaluateTree(right, x, coefficients, b);
        result = ApplyOperator(kind, a, b);
    } else if (kind >= kTreeCoefficientA && kind <= kTreeCoefficientF) {
        const size_t index = static_cast<size_t>(kind - kTreeCoefficientA);
        // With two coefficients, the third letter has index 2 and reads as NaN.
        result = index < coefficients.size() ? coefficients[index] : PACE::GetNaN();
    } else if (kind == kTreeVariableX) {
        result = x;
    } else if (kind == kTreeConstant) {
        result = node->GetValue();
    } else if (kind == kTreeAngleFactor) {
        result = DocumentRadians() ? 1.0 : std::numbers::pi / 180.0;
    }
}

GTreeNode* CopyTree(GTreeNode* parent, const GTreeNode* node)
{
    if (node == nullptr)
        return nullptr;
    auto* copy = new GTreeNode(node->GetKind(), node->GetValue());
    copy->SetParent(parent);
    copy->SetLeft(CopyTree(copy, node->GetLeft()));
    copy->SetRight(CopyTree(copy, node->GetRight()));
    return copy;
}

void DeleteTree(GTreeNode* node)
{
    if (node == nullptr)
        return;
    // A child whose parent link names another node is not owned here and is left alone.
    for (GTreeNode* child : node->GetChildren())
        if (child != nullptr && child->GetParent() == node)
            DeleteTree(child);
    // The list may now hold pointers to freed nodes, so it is emptied before the node is
    // destroyed.
    node->GetChildren().clear();
    delete node;
}

void FindNodeOfKind(int kind, GTreeNode* node, GTreeNode*& found)
{
    if (node->GetKind() == kind) {
        found = node;
        return;
    }
    for (GTreeNode* child : node->GetChildren())
        if (child != nullptr)
            FindNodeOfKind(kind, child, found);
}

void CollectCoefficientLeaves(GTreeNode* tree, std::vector<GTreeNode*>& leaves)
{
    leaves.clear();
    if (tree == nullptr)
        return;
    for (int kind = kTreeCoefficientA; kind <= kTreeCoefficientF; ++kind) {
        // Reset for each letter, since a search without a match would otherwise keep the previous
        // letter's leaf and list it twice.
        GTreeNode* found = nullptr;
        FindNodeOfKind(kind, tree, found);
        if (found != nullptr)
            leaves.push_back(found);
    }
}

GTreeNode* MakeProduct(GTreeNode* p, GTreeNode* q) { return MakeOperator(kTreeMultiply, p, q); }

GTreeNode* MakeQuotient(GTreeNode* p, GTreeNode* q) { return MakeOperator(kTreeDivide, p, q); }

GTreeNode* MakeDifference(GTreeNode* p, GTreeNode* q) { return MakeOperator(kTreeSubtract, p, q); }

GTreeNode* MakeSum(GTreeNode* p, GTreeNode* q) { return MakeOperator(kTreeAdd, p, q); }

GTreeNode* MakePower(GTreeNode* p, GTreeNode* q) { return MakeOperator(kTreePower, p, q); }

// GModelProgram::Operate recognises the constant -1 and turns this product into a negation.
GTreeNode* MakeNegation(GTreeNode* p) { return MakeProduct(MakeConstant(-1.0), p); }

// The constant exponent 2 is what lets GModelProgram::Operate choose its square operation.
GTreeNode* MakeSquare(GTreeNode* p) { return MakePower(p, MakeConstant(2.0)); }

GTreeNode* MakeConstant(double value) { return new GTreeNode(kTreeConstant, value); }

GTreeNode* MakeFunction(int kind, GTreeNode* argument)
{
    auto* node = new GTreeNode(kind, 0.0);
    // The argument goes on the left, the one side EvaluateTree reads for a function.
    node->AttachLeft(argument);
    return node;
}
