/*
 * Carries out assignment lines, which either give a variable a value or define a user function. A
 * constructor looks the name up in the dictionary and builds expressions from the tokens;
 * EvaluateVariable or DefineFunction then does the work and changes the dictionary. Trouble is
 * reported mainly through the shared error queue, and a constructor that meets an error stops
 * early, leaving members unset that the later call tests for. A target ID of 0 marks a word the
 * dictionary has not yet given an ID.
 */
#include "Pace/PACEAssignment.h"

#include "Pace/PACEBuiltinFunctions.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACEExpressionBuilding.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENaN.h"
#include "Pace/PACETokenizer.h"
#include "Pace/PACEWord.h"
#include "Pace/PACEWordUses.h"

#include <ostream>

namespace PACE {

namespace {

// Keeps the first error as the one reported: a follow-on failure adds nothing while another is
// pending.
void QueueUnlessPending(int code)
{
    if (!ErrorsPending())
        QueueError(code);
}

// The 1-based positions an index expression gives: its values flattened in order.
std::vector<double> PositionsOf(const Expression* index)
{
    return index ? MakeArray(index->EvaluateArguments()) : std::vector<double>{};
}

}  // namespace

Assignment::Assignment() = default;

Assignment::~Assignment() = default;

// The function form. A built-in verb of this name queues an error and returns before m_target is
// made, so a later DefineFunction answers false.
Assignment::Assignment(const std::string& name, const TokenList& parameterTokens,
                       const TokenList& rightTokens)
{
    m_isVariable = false;
    const Dictionary* dictionary = GetDictionary();
    const Word* verb = dictionary ? dictionary->FindVerb(name) : nullptr;
    if (verb && !verb->IsUserWord())
        QueueError(kError_RedefineBuiltinFunction);
    if (verb && ErrorsPending())
        return;
    m_target = std::make_unique<Word>(name, kWord_Function);
    // Taking over the ID makes DefineFunction change the existing function instead of adding a
    // second verb.
    if (verb)
        m_target->SetID(verb->GetID());
    if (!parameterTokens.empty()) {
        m_parameters = BuildParameterList(parameterTokens);
        if (ErrorsPending())
            return;
    }
    // The text is kept beside the expression because the function stores both, its body to run and
    // its body text.
    m_rightText = TokensToText(rightTokens);
    m_right = std::make_shared<Expression>(rightTokens);
}

// The variable form, with optional row and column indexes. If an index fails to build, m_right
// stays null, and EvaluateVariable then gives NaN without queueing a second error.
Assignment::Assignment(const std::string& name, const TokenList& rowTokens,
                       const TokenList& columnTokens, const TokenList& rightTokens)
{
    m_isVariable = true;
    const Dictionary* dictionary = GetDictionary();
    const Word* noun = dictionary ? dictionary->FindNoun(name) : nullptr;
    if (noun && !noun->IsUserWord())
        QueueError(kError_RedefineConstant);
    if (noun && ErrorsPending())
        return;
    m_exists = noun != nullptr;
    m_target = std::make_unique<Word>(name, kWord_Variable);
    if (noun)
        m_target->SetID(noun->GetID());
    if (!rowTokens.empty()) {
        m_rowIndex = BuildArgumentList(rowTokens);
        if (ErrorsPending())
            return;
    }
    if (!columnTokens.empty()) {
        m_columnIndex = BuildArgumentList(columnTokens);
        if (ErrorsPending())
            return;
    }
    m_rightText = TokensToText(rightTokens);
    m_right = std::make_shared<Expression>(rightTokens);
}

PACEValueData Assignment::EvaluateVariable()
{
    Dictionary* dictionary = GetDictionary();
    if (!dictionary || !m_target || !m_right) {
        QueueUnlessPending(kError_BadAddress);
        return PACEValueData::Real(GetNaN());
    }
    // An ID may have been set by an earlier run of this same line, after the constructor found no
    // such variable.
    if (m_target->GetID() != 0)
        m_exists = true;
    // This extra share keeps the expression alive until its evaluation ends, even if m_right is
    // released meanwhile.
    const std::shared_ptr<Expression> right = m_right;
    const PACEValueData value = right->EvaluateToData();
    // Returns before anything is stored, so a failed right side leaves the variable as it was.
    if (ErrorsPending())
        return value;

    // Without indexes the whole value is replaced. A new variable is stored by name and m_target
    // keeps ID 0, so running the line again goes by name again.
    if (!m_rowIndex && !m_columnIndex) {
        if (!m_exists)
            dictionary->SetNounValue(m_target->GetName(), value);
        else
            dictionary->SetNounValueByID(m_target->GetID(), value);
        return value;
    }

    // The indexes are evaluated after the right side and before a new variable is added, so
    // neither can see a variable that this line is about to make. An absent index gives an empty
    // list.
    const std::vector<double> rows = PositionsOf(m_rowIndex.get());
    const std::vector<double> columns = PositionsOf(m_columnIndex.get());
    if (!m_exists) {
        // A variable of that name may have been made since this line was built.
        const Word* noun = dictionary->FindNoun(m_target->GetName());
        m_target->SetID(noun ? noun->GetID() : dictionary->AddVariable(m_target->GetName()));
    }
    if (!dictionary->SetNounElementsByID(m_target->GetID(), value, rows, columns)) {
        QueueUnlessPending(kError_UnknownVariable);
        return value;
    }
    // The result is the whole variable after the change, not just the elements assigned.
    return dictionary->GetNounValueByID(m_target->GetID());
}

// Checks everything that can be refused before touching an existing function. It works once per
// object: success gives up m_right, so a second call answers false.
bool Assignment::DefineFunction()
{
    Dictionary* dictionary = GetDictionary();
    if (!dictionary || !m_target || !m_right || !m_parameters) {
        QueueUnlessPending(kError_BadAddress);
        return false;
    }
    if (m_target->GetID() != 0)
        m_exists = true;

    std::shared_ptr<Function> function;
    if (!m_exists) {
        // A new name gets a fresh function. For a known one the function object already in the
        // dictionary is changed in place, so whoever shares it sees the new body.
        function = std::make_shared<Function>();
    } else if (const Word* verb = dictionary->FindVerbByID(m_target->GetID())) {
        if (verb->GetKind() != kWord_Function) {
            QueueUnlessPending(kError_RedefineBuiltinFunction);
            return false;
        }
        function = verb->GetFunctionShared();
    }

    // A body naming a word that does not exist defines nothing and leaves a function of that
    // name as it was.
    const std::size_t errorsBefore = QueuedErrorCount();
    m_right->ResolveNames();
    // Compares counts instead of asking ErrorsPending, so an error queued earlier does not block
    // this definition.
    if (QueuedErrorCount() > errorsBefore)
        return false;
    if (function) {
        function->SetName(m_target->GetName());
        function->SetParameters(*m_parameters);
        function->SetBody(m_right);
        function->SetBodyText(m_rightText);
    } else if (m_exists) {
        // Reached when the target has an ID but no verb, or no function, was found for it.
        throw Exception(kError_BadAddress);
    }

    if (!m_exists) {
        // The word must carry its function and kind before AddVerb receives it; the ID exists only
        // afterwards and is then written to both the word and the function.
        m_target->SetFunction(function);
        m_target->SetKind(kWord_Function);
        const int id = dictionary->AddVerb(*m_target);
        if (id == 0) {
            QueueUnlessPending(kError_MemoryFailure);
            return false;
        }
        m_target->SetID(id);
        function->SetWordID(id);
    }
    // Comes after the ID is settled, since the engine is told of the definition by ID.
    if (Engine* engine = GetEngine()) {
        engine->NoteFunctionDefined(m_target->GetID());
        if (engine->HasOutputStream()) {
            *engine->GetOutputStream() << function->GetText() << std::endl;
            engine->SetOutputWritten();
        }
    }
    // The function now holds the body. From here UsesWord and CollectUsedWords no longer find the
    // body's words through this object.
    m_right.reset();
    return true;
}

// Looks at the right side and both indexes, not at the assigned word itself; parts that were not
// built count as not using the word.
bool Assignment::UsesWord(int id) const
{
    return (m_right && m_right->UsesWord(id)) || (m_rowIndex && m_rowIndex->UsesWord(id)) ||
           (m_columnIndex && m_columnIndex->UsesWord(id));
}

void Assignment::CollectUsedWords(WordUses& uses) const
{
    for (const Expression* expression : {m_right.get(), m_rowIndex.get(), m_columnIndex.get()})
        if (expression)
            expression->CollectUsedWords(uses);
}

}  // namespace PACE
