/*
 * Translates between parsed text, node kinds and display text, and links nodes to their parents.
 * SetFromParseNode tries the token's text through KindOfText and then falls back to a numeric
 * value. GetText goes the other way, using the same operator array and function-name map.
 */
#include "GSource/Math/GTreeNode.h"

#include <array>
#include <map>
#include <sstream>

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GColumnFunctionTable.h"
#include "Pace/PACESimpleNode.h"

namespace {

// The name of each function kind of the tree, from the calculator's rows.
const std::map<int, std::string>& FunctionNamesByKind()
{
    // Filled on the first call and kept, so names loaded later have no effect. If two rows share a
    // kind, emplace keeps the first.
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> made;
        for (const GColumnFunctionRow& row : GetColumnFunctionRows())
            if (row.treeKind != kTreeUnset)
                made.emplace(row.treeKind, LoadResourceString(row.nameID));
        return made;
    }();
    return names;
}

// The index is the offset from kTreeAdd, so the order must match the enum: "/" at 3 is
// kTreeDivide.
constexpr std::array<const char*, 5> kOperatorTexts = {"+", "-", "*", "/", "^"};
constexpr std::array<const char*, 6> kCoefficientLetters = {"a", "b", "c", "d", "e", "f"};
constexpr std::array<const char*, 6> kCoefficientLabels = {"A ", "B ", "C ", "D ", "E ", "F "};

int KindOfText(const std::string& text)
{
    for (size_t i = 0; i < kOperatorTexts.size(); ++i)
        if (text == kOperatorTexts[i])
            return kTreeAdd + static_cast<int>(i);
    // The map runs by ascending kind, so a name shared by two kinds gives the lower one.
    for (const auto& [kind, name] : FunctionNamesByKind())
        if (text == name)
            return kind;
    for (size_t i = 0; i < kCoefficientLetters.size(); ++i)
        if (text == kCoefficientLetters[i])
            return kTreeCoefficientA + static_cast<int>(i);
    if (text == "x" || text == "X")
        return kTreeVariableX;
    return kTreeUnset;
}

}  // namespace

// A child replaced here is not freed and keeps its old parent pointer.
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
    // A recognised text leaves m_Value as it was.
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
    // Numbers print with the stream's default six significant digits: 0.12345678 becomes 0.123457.
    // A function kind without a name in the map makes at() throw.
    std::ostringstream text;
    if (m_nKind >= kTreeAdd && m_nKind <= kTreePower)
        text << kOperatorTexts[m_nKind - kTreeAdd];
    else if (m_nKind >= kTreeSin && m_nKind <= kTreeLastNamedFunction)
        text << FunctionNamesByKind().at(m_nKind);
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
