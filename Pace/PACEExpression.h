#pragma once

#include "Pace/PACEOperator.h"
#include "Pace/PACESimpleNode.h"
#include "Pace/PACETerm.h"
#include "Pace/PACEToken.h"
#include "Pace/PACEVerbHandler.h"

#include <string>
#include <vector>

namespace PACE {

class PACEValue_omni;

// An expression of the engine's language: a flat list of operand terms with a binary
// operator between each neighbouring pair. Parentheses, arguments and index lists are
// terms owning expressions of their own, so no operator tree is built.
class Expression {
public:
    Expression() = default;
    // Builds the expression the tokens describe.
    explicit Expression(const TokenList& tokens);
    // Takes the terms over, without operators (an argument list).
    explicit Expression(std::vector<Term> terms);
    // Rebuilds an expression from parse-tree nodes.
    explicit Expression(const NodeList& nodes);
    Expression(const Expression&) = default;
    Expression& operator=(const Expression&) = default;
    virtual ~Expression() = default;

    // Replaces the content by the expression the tokens describe. A line holding "=" is
    // built into a single assignment term. A build that meets something it cannot compute
    // (an operator out of place, an unmatched "(", a function or an indexed word the
    // dictionary does not know, two operands with no operator between them) queues why,
    // naming the unknown word, leaves the expression empty and answers false.
    bool Build(const TokenList& tokens);

    // Applies the operators level by level (^, then * /, then + -, then =, then the
    // comparisons), left to right within a level. An empty or ill-formed expression
    // leaves the result as it was.
    void Evaluate(PACEValue_omni& result) const;
    PACEValueData EvaluateToData() const;
    // The value of each term in order, computed into one value reused from term to term.
    ValueDataList EvaluateArguments() const;

    // Empties both lists when the operator count does not fit the term count.
    void BindOperators();
    // Nothing in the expression can change a word's value: no assignment, and no call but
    // of native functions and the array builders.
    bool LeavesWordsUnchanged() const;
    bool UsesWord(int id) const;
    void CollectUsedWords(WordUses& uses) const;
    bool HasOperators() const { return !m_operators.empty(); }
    bool IsSingleTerm() const { return m_terms.size() == 1 && m_operators.empty(); }
    bool IsSingleName() const
    {
        return m_terms.size() == 1 && m_terms.front().GetKind() == kTerm_Name;
    }
    std::string GetSingleName() const
    {
        return IsSingleName() ? m_terms.front().GetText() : std::string();
    }

    // Binds every name that no word carried when the expression was built to the variable
    // of that name made since; a name that still names no word is refused (code 5, naming
    // it) and makes nothing.
    void ResolveNames();

    // The parse-tree form: the nodes of term 1, operator 1, term 2, ...
    NodeList ToNodeList() const;

    const std::vector<Term>& GetTerms() const { return m_terms; }
    const std::vector<PACEOperator>& GetOperators() const { return m_operators; }
    void AppendTerm(Term term) { m_terms.push_back(std::move(term)); }
    void AppendOperator(PACEOperator op) { m_operators.push_back(std::move(op)); }
    void Clear();

private:
    std::vector<Term> m_terms;
    std::vector<PACEOperator> m_operators;
};

}  // namespace PACE
