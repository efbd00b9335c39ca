/*
 * Classifies operator texts by kind and precedence level, then applies them to operand values or
 * turns them into nodes. SetText has to recognise a text first: Apply switches on the stored kind,
 * while comparisons are told apart again by the stored text. Arithmetic goes to the combining
 * helpers and comparisons to CompareValues, which takes a numeric code.
 */
#include "Pace/PACEOperator.h"

#include "Pace/PACEArithmetic.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_omni.h"

namespace PACE {

namespace {

const char kNotEqualSign[] = "\xAD";

}  // namespace

void PACEOperator::SetText(const std::string& text)
{
    // The text is stored before it is matched, so it changes even when kind and level do not.
    m_text = text;
    if (text == "^") {
        m_kind = kOp_Power;
        m_level = 0;
    } else if (text == "*" || text == "/") {
        m_kind = text == "*" ? kOp_Multiply : kOp_Divide;
        m_level = 1;
    } else if (text == "+" || text == "-") {
        m_kind = text == "+" ? kOp_Add : kOp_Subtract;
        m_level = 2;
    } else if (text == "=") {
        m_kind = kOp_Assign;
        m_level = 3;
    } else if (text == "==" || text == "!=" || text == "<=" || text == ">=" || text == "<" ||
               text == ">" || text == "~" || text == kNotEqualSign) {
        m_kind = kOp_Compare;
        m_level = 4;
    }
}

int PACEOperator::GetComparisonCode() const
{
    if (m_text == "!=" || m_text == kNotEqualSign)
        return kCompare_NotEqual;
    if (m_text == "<")
        return kCompare_Less;
    if (m_text == "<=")
        return kCompare_LessEqual;
    if (m_text == ">")
        return kCompare_Greater;
    if (m_text == ">=")
        return kCompare_GreaterEqual;
    // Reached by == and ~, and also by a text that is no comparison, so callers check the kind
    // first.
    return kCompare_Equal;
}

void PACEOperator::Apply(PACEValue_omni& left, PACEValue_omni& right, PACEValue_omni& result) const
{
    // The operands are the evaluator's temporaries, so their storage may become the result.
    switch (m_kind) {
    case kOp_Power: CombineTemporaries(ArithmeticOp::kPower, left, right, result); break;
    case kOp_Multiply: CombineTemporaries(ArithmeticOp::kMultiply, left, right, result); break;
    case kOp_Divide: CombineTemporaries(ArithmeticOp::kDivide, left, right, result); break;
    case kOp_Add: CombineTemporaries(ArithmeticOp::kAdd, left, right, result); break;
    case kOp_Subtract: CombineTemporaries(ArithmeticOp::kSubtract, left, right, result); break;
    case kOp_Compare: CompareValues(&left, &right, GetComparisonCode(), &result); break;
    // Assignment and an unset kind leave result as it was.
    default: break;
    }
}

void PACEOperator::Apply(PACEValue& left, bool consumeLeft, PACEValue& right, bool consumeRight,
                         PACEValue_omni& result) const
{
    const auto combine = [&](ArithmeticOp op) {
        CombineOperands(op, left, consumeLeft, right, consumeRight, result);
    };
    switch (m_kind) {
    case kOp_Power: combine(ArithmeticOp::kPower); break;
    case kOp_Multiply: combine(ArithmeticOp::kMultiply); break;
    case kOp_Divide: combine(ArithmeticOp::kDivide); break;
    case kOp_Add: combine(ArithmeticOp::kAdd); break;
    case kOp_Subtract: combine(ArithmeticOp::kSubtract); break;
    // The consume flags matter only to arithmetic; a comparison is not given them.
    case kOp_Compare: CompareValues(&left, &right, GetComparisonCode(), &result); break;
    default: break;
    }
}

std::unique_ptr<SimpleNode> PACEOperator::ToNode() const
{
    // Comparisons carry a token kind of their own; the other kinds, assignment included, share
    // kToken_Operator.
    const int tokenKind = m_kind == kOp_Compare ? kToken_Comparison : kToken_Operator;
    return std::make_unique<SimpleNode>(kNode_Operator, Token{m_text, tokenKind}, 0,
                                        PACEValueData::Real(GetNaN()));
}

}  // namespace PACE
