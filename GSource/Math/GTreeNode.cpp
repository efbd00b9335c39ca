#include "GSource/Math/GTreeNode.h"

#include <array>
#include <sstream>

#include "GSource/Core/GResourceStrings.h"
#include "Pace/PACESimpleNode.h"

namespace {

// String ids of the function names, in kind order from kTreeSin to kTreeLastNamedFunction.
constexpr std::array<int, kTreeLastNamedFunction - kTreeSin + 1> kFunctionNameIDs = {
    20743, 20744, 20745, 20752, 20751, 20753, 20746, 20747, 20748, 20750, 20749,
    20754, 20755, 20756, 20757, 20758, 20759, 20760, 20761, 20762, 20763, 20764,
    20765, 20766, 20767, 20768, 20769, 20770, 20771, 20772, 20773};

constexpr std::array<const char*, 5> kOperatorTexts = {"+", "-", "*", "/", "^"};
constexpr std::array<const char*, 6> kCoefficientLetters = {"a", "b", "c", "d", "e", "f"};
constexpr std::array<const char*, 6> kCoefficientLabels = {"A ", "B ", "C ", "D ", "E ", "F "};

int KindOfText(const std::string& text)
{
    for (size_t i = 0; i < kOperatorTexts.size(); ++i)
        if (text == kOperatorTexts[i])
            return kTreeAdd + static_cast<int>(i);
    for (size_t i = 0; i < kFunctionNameIDs.size(); ++i)
        if (text == LoadResourceString(kFunctionNameIDs[i]))
            return kTreeSin + static_cast<int>(i);
    for (size_t i = 0; i < kCoefficientLetters.size(); ++i)
        if (text == kCoefficientLetters[i])
            return kTreeCoefficientA + static_cast<int>(i);
    if (text == "x" || text == "X")
        return kTreeVariableX;
    return kTreeUnset;
}

}  // namespace

void GTreeNode::AttachLeft(GTreeNode* child)
{
    m_Children[0] = child;
    if (child != nullptr)
        child->m_pParent = this;
}

void GTreeNode::AttachRight(GTreeNode* child)
{
    m_Children[1] = child;
    if (child != nullptr)
        child->m_pParent = this;
}

GTreeNode* GTreeNode::GetOtherChild(const GTreeNode* child) const
{
    return child == GetLeft() ? GetRight() : GetLeft();
}

void GTreeNode::SetFromParseNode(const PACE::SimpleNode& node)
{
    m_nKind = KindOfText(node.token.text);
    if (m_nKind != kTreeUnset)
        return;
    if (node.kind == PACE::kNode_Value && node.value.kind == PACE::kKind_Real) {
        m_nKind = kTreeConstant;
        m_Value = node.value.real;
    }
}

std::string GTreeNode::GetText() const
{
    std::ostringstream text;
    if (m_nKind >= kTreeAdd && m_nKind <= kTreePower)
        text << kOperatorTexts[m_nKind - kTreeAdd];
    else if (m_nKind >= kTreeSin && m_nKind <= kTreeLastNamedFunction)
        text << LoadResourceString(kFunctionNameIDs[m_nKind - kTreeSin]);
    else if (m_nKind >= kTreeCoefficientA && m_nKind <= kTreeCoefficientF)
        text << kCoefficientLabels[m_nKind - kTreeCoefficientA] << m_Value;
    else if (m_nKind == kTreeVariableX)
        text << "X " << m_Value;
    else if (m_nKind == kTreeConstant)
        text << m_Value;
    else if (m_nKind == kTreeAngleFactor)
        text << "AngleFactor";
    else
        text << "Invalid";
    return text.str();
}
