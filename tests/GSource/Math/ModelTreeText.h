// A model tree written out in full brackets, for comparing tree shapes in tests:
// ((a*exp((0-(b*x))))+c).
#pragma once

#include <sstream>
#include <string>

#include "GSource/Math/GTreeNode.h"

inline std::string ModelTreeText(const GTreeNode* node)
{
    // A missing child stays visible, as in (a+?), instead of ending the walk.
    if (node == nullptr)
        return "?";
    const int kind = node->GetKind();
    if (node->IsOperator())
        return "(" + ModelTreeText(node->GetLeft()) + node->GetText() +
               ModelTreeText(node->GetRight()) + ")";
    if (node->IsFunction())
        return node->GetText() + "(" + ModelTreeText(node->GetLeft()) + ")";
    // Relies on the coefficient kinds being consecutive: kTreeCoefficientA + 2 gives c.
    if (kind >= kTreeCoefficientA && kind <= kTreeCoefficientF)
        return std::string(1, static_cast<char>('a' + kind - kTreeCoefficientA));
    if (kind == kTreeVariableX)
        return "x";
    if (kind == kTreeAngleFactor)
        return "k";
    std::ostringstream text;
    // Default stream precision keeps six significant digits, so 0.1234567 is written 0.123457 and
    // constants differing only beyond that compare equal.
    text << node->GetValue();
    return node->IsConstant() ? text.str() : node->GetText();
}
