#include "Pace/PACEFunction.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACELimits.h"
#include "Pace/PACEValue_omni.h"

#include <algorithm>

namespace PACE {

namespace {

// How deeply user-function calls are nested right now.
int s_callDepth = 0;

// Puts the saved parameter values back on every way out of a call.
class BindingRestorer {
public:
    BindingRestorer(Dictionary& dictionary, std::vector<WordValue> saved)
        : m_dictionary(dictionary), m_saved(std::move(saved))
    {}
    ~BindingRestorer()
    {
        try {
            m_dictionary.SetNounValuesByIDs(m_saved);
        } catch (...) {
            // Restoring copies values that existed before; nothing useful is left to do.
        }
    }
    BindingRestorer(const BindingRestorer&) = delete;
    BindingRestorer& operator=(const BindingRestorer&) = delete;

private:
    Dictionary& m_dictionary;
    std::vector<WordValue> m_saved;
};

class CallDepth {
public:
    CallDepth()
    {
        if (s_callDepth >= kMaxCallDepth)
            throw Exception(kError_NonTerminatingLoop);
        ++s_callDepth;
    }
    ~CallDepth() { --s_callDepth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;
};

}  // namespace

Function::Function() : m_body(std::make_shared<Expression>()) {}

Function::~Function() = default;

bool Function::SetBodyFromTokens(const TokenList& tokens)
{
    // A new expression replaces the old one, which a running call may still hold.
    auto body = std::make_shared<Expression>();
    body->Build(tokens);
    m_body = std::move(body);
    return true;
}

bool Function::SetBody(std::shared_ptr<Expression> body)
{
    m_body = std::move(body);
    return true;
}

void Function::Evaluate(PACEValue_omni& result) const
{
    // The body stays alive while it runs, even if the function is redefined meanwhile.
    if (const std::shared_ptr<Expression> body = m_body)
        body->Evaluate(result);
}

template <class IdAt, class ValueAt>
void Function::EvaluateBound(PACEValue_omni& result, std::size_t count, IdAt idAt,
                             ValueAt valueAt) const
{
    Engine* engine = GetEngine();
    if (!engine)
        throw Exception(kError_NoEngine);
    Dictionary* dictionary = engine->GetDictionary();
    if (!dictionary)
        throw Exception(kError_BadAddress);
    const CallDepth depth;
    std::vector<WordValue> bound(count);
    for (std::size_t i = 0; i < count; ++i)
        bound[i].wordID = idAt(i);
    const BindingRestorer restorer(*dictionary, dictionary->GetNounValuesByIDs(bound));
    for (std::size_t i = 0; i < count; ++i)
        dictionary->SetNounValueByID(idAt(i), valueAt(i));
    Evaluate(result);
}

void Function::Evaluate(PACEValue_omni& result, const std::vector<WordValue>& bindings) const
{
    EvaluateBound(
        result, bindings.size(), [&](std::size_t i) { return bindings[i].wordID; },
        [&](std::size_t i) -> const PACEValueData& { return bindings[i].value; });
}

void Function::EvaluateWithValues(PACEValue_omni& result, const ValueDataList& values) const
{
    EvaluateBound(
        result, std::min(values.size(), m_parameters.size()),
        [&](std::size_t i) { return m_parameters[i].wordID; },
        [&](std::size_t i) -> const PACEValueData& { return values[i]; });
}

bool Function::SetParametersFromTokens(const TokenList& tokens)
{
    Dictionary* dictionary = GetDictionary();
    if (!dictionary)
        return false;
    m_parameters.clear();
    for (const Token& token : tokens) {
        if (token.kind != kToken_AlphaWord)
            continue;
        const Word* noun = dictionary->FindNoun(token.text);
        if (!noun) {
            if (dictionary->AddVariable(token.text) == 0)
                break;
            noun = dictionary->FindNoun(token.text);
            if (!noun)
                break;
        }
        m_parameters.push_back(dictionary->GetNounInfoByID(noun->GetID()));
    }
    return false;
}

std::string Function::GetParameterText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += m_parameters[i].name;
    }
    return text;
}

std::string Function::GetText() const
{
    return m_name + "(" + GetParameterText() + ")=" + m_bodyText;
}

bool Function::UsesWord(int id) const
{
    for (const WordInfo& parameter : m_parameters)
        if (parameter.wordID == id)
            return true;
    return m_body && m_body->UsesWord(id);
}

}  // namespace PACE
