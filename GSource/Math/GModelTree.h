// Whole-tree operations on custom curve-fit model trees (GTreeNode): evaluation, copying,
// freeing, searching, and the node builders the symbolic derivative uses.
#pragma once

#include <vector>

class GTreeNode;

// Exponents of a power node beyond this magnitude are clamped to it.
constexpr double kModelTreeExponentLimit = 50.0;
// Arguments of exp are clamped to -50..50.
constexpr double kModelTreeExpLimit = 50.0;

// Evaluates the tree at x with the coefficients (kind a is coefficients[0]). Throws
// GCurveFitException on a domain error. An unset or unsupported node leaves the result as the
// caller set it; an operator or function without its operand gives NaN.
void EvaluateTree(const GTreeNode* node, double x, const std::vector<double>& coefficients,
                  double& result);

// A new tree with the same kinds, values and shape, hanging under the given parent; null for
// a null node.
GTreeNode* CopyTree(GTreeNode* parent, const GTreeNode* node);
// Frees the node and every child it owns; null is ignored.
void DeleteTree(GTreeNode* node);

// Pre-order walk from the (non-null) start node: every node of the kind is stored in found
// and its subtree skipped, so found ends as the last one; unchanged when there is none.
void FindNodeOfKind(int kind, GTreeNode* node, GTreeNode*& found);
// One leaf per coefficient letter present in the tree, in letter order (for a repeated letter
// the last occurrence in pre-order).
void CollectCoefficientLeaves(GTreeNode* tree, std::vector<GTreeNode*>& leaves);

// Builders: a new operator node over the operands, which it takes over.
GTreeNode* MakeProduct(GTreeNode* p, GTreeNode* q);
GTreeNode* MakeQuotient(GTreeNode* p, GTreeNode* q);
GTreeNode* MakeDifference(GTreeNode* p, GTreeNode* q);
GTreeNode* MakeSum(GTreeNode* p, GTreeNode* q);
GTreeNode* MakePower(GTreeNode* p, GTreeNode* q);
// -1 * p, the constant on the left.
GTreeNode* MakeNegation(GTreeNode* p);
// p ^ 2.
GTreeNode* MakeSquare(GTreeNode* p);
// A new constant node.
GTreeNode* MakeConstant(double value);
// A new function node of the kind over its argument.
GTreeNode* MakeFunction(int kind, GTreeNode* argument);
