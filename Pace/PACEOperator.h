#pragma once

#include "Pace/PACESimpleNode.h"

#include <memory>
#include <string>

namespace PACE {

class PACEValue;
class PACEValue_omni;

enum OperatorKind {
    kOp_None = -1,
    kOp_Power = 0,
    kOp_Multiply = 1,
    kOp_Divide = 2,
    kOp_Add = 3,
    kOp_Subtract = 4,
    kOp_Assign = 6,
    kOp_Compare = 7
};

// A binary operator of an expression, standing between two terms. Its text gives its
// kind and precedence level (0 binds tightest): ^ 0; * / 1; + - 2; = 3; comparisons 4.
class PACEOperator {
public:
    PACEOperator() = default;
    explicit PACEOperator(const std::string& text) { SetText(text); }
    virtual ~PACEOperator() = default;

    // A text outside the table leaves kind and level unchanged.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }
    int GetKind() const { return m_kind; }
    int GetLevel() const { return m_level; }
    // The comparison code of a comparison operator (see ComparisonCode).
    int GetComparisonCode() const;

    // left op right into result, for every kind but kOp_Assign. The operands are
    // consumed: their content afterwards is unspecified.
    void Apply(PACEValue_omni& left, PACEValue_omni& right, PACEValue_omni& result) const;
    // The same where only the operands whose flag is set are consumed; the others (a
    // variable read in place) stay as they were.
    void Apply(PACEValue& left, bool consumeLeft, PACEValue& right, bool consumeRight,
               PACEValue_omni& result) const;

    std::unique_ptr<SimpleNode> ToNode() const;

private:
    std::string m_text;
    int m_kind = kOp_None;
    int m_level = -1;
};

}  // namespace PACE
