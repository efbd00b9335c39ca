#include "Pace/PACEFunction.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACELimits.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVectorPool.h"

#include <algorithm>

namespace PACE {

namespace {

// How deeply user-function calls are nested right now.
int s_callDepth = 0;

// Puts the parameters' own value objects back on every way out of a call. The objects are
// set aside, not copied: a call binds and restores without copying any old value.
class BindingRestorer {
public:
    explicit BindingRestorer(Dictionary& dictionary) : m_dictionary(dictionary) {}
    ~BindingRestorer()
    {
        // Looked up again: the body may have deleted a word meanwhile.
        for (auto& [id, value] : m_saved) {
            if (Word* noun = m_dictionary.FindNounByID(id))
                noun->SetValueObject(std::move(value));
        }
    }
    BindingRestorer(const BindingRestorer&) = delete;
    BindingRestorer& operator=(const BindingRestorer&) = delete;

    // Binds the noun to a new value object holding the data, keeping its own aside.
    void Bind(int id, const PACEValueData& data)
    {
        Word* noun = m_dictionary.FindNounByID(id);
        if (!noun)
            return;
        m_saved.emplace_back(id, noun->GetValueShared());
        auto value = std::make_shared<PACEValue_omni>();
        if (data.kind == kKind_Vector) {
            RealVector copy = VectorPool::Take(data.vector.size());
            std::copy(data.vector.begin(), data.vector.end(), copy.begin());
            value->SetVector(std::move(copy));
        } else {
            value->SetValueData(data);
        }
        noun->SetValueObject(std::move(value));
    }

private:
    Dictionary& m_dictionary;
    std::vector<std::pair<int, std::shared_ptr<PACEValue>>> m_saved;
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
    // A word bound more than once (a column used twice) takes its last binding's value, as
    // binding in order would leave it; each word is bound once.
    std::vector<std::pair<int, std::size_t>> lastBinding;
    for (std::size_t i = 0; i < count; ++i) {
        const int id = idAt(i);
        const auto same = std::find_if(lastBinding.begin(), lastBinding.end(),
                                       [id](const auto& entry) { return entry.first == id; });
        if (same != lastBinding.end())
            same->second = i;
        else
            lastBinding.emplace_back(id, i);
    }
    BindingRestorer restorer(*dictionary);
    for (const auto& [id, index] : lastBinding)
        restorer.Bind(id, valueAt(index));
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
