#pragma once

#include <memory>
#include <string>

namespace PACE {

class Assignment;
class Expression;
class PACEValue;
class PACEValue_omni;
class SimpleNode;
class Word;
struct WordUses;

enum TermKind {
    kTerm_None = 0,
    kTerm_Value = 1,        // object: the value
    kTerm_Group = 2,        // object: the group's expression
    kTerm_Call = 3,         // object: the argument expression or none; word: the verb
    kTerm_Noun = 4,         // word: the constant or variable
    kTerm_IndexedNoun = 5,  // object: the index pair; word: the noun
    kTerm_Assignment = 6,   // object: the assignment
    kTerm_Name = 10,        // text: a name no word carried when the term was made
    kTerm_CommandCall = 11  // word: the command; text: its argument text
};

// The row and column index expressions of an indexed noun, each null when absent.
struct IndexPair {
    std::shared_ptr<Expression> rows;
    std::shared_ptr<Expression> columns;
};

// One operand of an expression. Copies share the object the term points to; the word is
// the dictionary's and is never owned.
class Term {
public:
    Term() = default;
    explicit Term(std::shared_ptr<PACEValue> value);
    explicit Term(Word* noun);
    explicit Term(std::shared_ptr<Expression> group);
    Term(std::shared_ptr<Expression> arguments, Word* verb);
    // Copies share the object and start active.
    Term(const Term& other);
    Term& operator=(const Term& other);
    virtual ~Term() = default;

    void SetValue(std::shared_ptr<PACEValue> value);
    void SetNoun(Word* noun);
    void SetGroup(std::shared_ptr<Expression> group);
    void SetCall(std::shared_ptr<Expression> arguments, Word* verb);
    void SetIndexedNoun(Word* noun, std::shared_ptr<IndexPair> indices);
    void SetAssignment(std::shared_ptr<Assignment> assignment);
    void SetCommandCall(Word* command, const std::string& argument);
    // A name that no word carries: evaluates to nothing.
    void SetName(const std::string& name);
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    void SetNegate(bool negate) { m_negate = negate; }
    bool IsNegated() const { return m_negate; }
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    int GetKind() const { return m_kind; }
    Word* GetWord() const { return m_word; }
    PACEValue* GetValue() const;
    Expression* GetExpression() const;
    IndexPair* GetIndexPair() const;
    Assignment* GetAssignment() const;

    // Computes the term's value into the result, negated when the term carries a sign.
    // A name or empty term leaves the result as it was. Answers true.
    bool Evaluate(PACEValue_omni& result) const;
    // Calls the verb; false when the term has no verb or one of no callable kind.
    bool EvaluateCall(PACEValue_omni& result) const;
    // True when the term, or anything it holds, refers to the word with that ID.
    bool UsesWord(int id) const;
    // Adds every word UsesWord would answer true for (see WordUses).
    void CollectUsedWords(WordUses& uses) const;
    // A value, or a noun term whose word is a noun.
    bool IsSimple() const;

    std::unique_ptr<SimpleNode> ToSimpleNode() const;
    std::unique_ptr<SimpleNode> ToExpressionNode() const;
    static Term FromNode(const SimpleNode* node);

private:
    void Set(std::shared_ptr<void> object, Word* word, int kind);
    bool EvaluateIndexedNoun(PACEValue_omni& result) const;

    std::shared_ptr<void> m_object;
    Word* m_word = nullptr;
    int m_kind = kTerm_None;
    std::string m_text;
    bool m_negate = false;
    bool m_active = true;
};

}  // namespace PACE
