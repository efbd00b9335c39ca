#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEValueData.h"
#include "Pace/PACEWordRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace PACE {

struct WordUses;

class Expression;
class Word;

// One assignment line, made by the expression builder and executed once: a variable or
// element assignment, or a function definition.
class Assignment {
public:
    Assignment();
    // A function definition name(parameters)=right side. A built-in of that name is
    // refused with code 7.
    Assignment(const std::string& name, const TokenList& parameterTokens,
               const TokenList& rightTokens);
    // A variable or element assignment name[rows][columns]=right side. A constant of that
    // name is refused with code 6.
    Assignment(const std::string& name, const TokenList& rowTokens, const TokenList& columnTokens,
               const TokenList& rightTokens);
    Assignment(const Assignment&) = delete;
    Assignment& operator=(const Assignment&) = delete;
    virtual ~Assignment();

    bool IsVariable() const { return m_isVariable; }
    // Performs a variable or element assignment and answers the variable's new value
    // (the right side's value when the right side failed or the write was refused).
    PACEValueData EvaluateVariable();
    // Defines (or redefines) the user function; true on success.
    bool DefineFunction();
    // True when the right side or an index refers to the word with that ID.
    bool UsesWord(int id) const;
    void CollectUsedWords(WordUses& uses) const;

private:
    std::unique_ptr<Word> m_target;
    std::shared_ptr<Expression> m_right;
    std::string m_rightText;
    std::unique_ptr<std::vector<WordInfo>> m_parameters;
    std::shared_ptr<Expression> m_rowIndex;
    std::shared_ptr<Expression> m_columnIndex;
    bool m_isVariable = false;
    bool m_exists = false;
};

}  // namespace PACE
