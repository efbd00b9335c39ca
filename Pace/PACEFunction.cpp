#include "Pace/PACEFunction.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACELimits.h"
#include "Pace/PACEScalarProgram.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVectorPool.h"
#include "Pace/PACEWordUsageIndex.h"
#include "Pace/PACEWordUses.h"

#include <algorithm>
#include <array>

namespace PACE {

namespace {

// How deeply user-function calls are nested right now.
int s_callDepth = 0;

// Value objects that held a call's arguments and came back unshared, kept for the next
// call: in the steady state a call makes no new one. Never destroyed, like the vector pool.
std::vector<std::shared_ptr<PACEValue_omni>>& SpareBindings()
{
    static auto* spares = new std::vector<std::shared_ptr<PACEValue_omni>>();
    return *spares;
}

constexpr std::size_t kMostSpareBindings = 32;

std::shared_ptr<PACEValue_omni> NewBinding()
{
    auto& spares = SpareBindings();
    if (spares.empty())
        return std::make_shared<PACEValue_omni>();
    std::shared_ptr<PACEValue_omni> value = std::move(spares.back());
    spares.pop_back();
    return value;
}

// Keeps the value object for a later call when nothing else holds it, emptied as new.
void KeepBinding(std::shared_ptr<PACEValue_omni>&& value)
{
    auto& spares = SpareBindings();
    if (!value || value.use_count() != 1 || spares.size() >= kMostSpareBindings)
        return;
    if (value->GetVectorPart().GetData().capacity() != 0)
        VectorPool::Give(value->GetVectorPart().TakeData());
    value->SetReal(0.0);
    spares.push_back(std::move(value));
}

// One parameter set aside by a call: its word, its own value object, and the object the call
// bound to it.
struct SavedBinding {
    int id = 0;
    std::shared_ptr<PACEValue> own;
    std::shared_ptr<PACEValue_omni> bound;
};

// The set-aside bindings of every call in progress, innermost last; a call restores and
// drops its own from the end, so nested and recursive calls share the storage.
std::vector<SavedBinding>& SavedBindings()
{
    static auto* saved = new std::vector<SavedBinding>();
    return *saved;
}

// Puts the parameters' own value objects back on every way out of a call. The objects are
// set aside, not copied: a call binds and restores without copying any old value.
class BindingRestorer {
public:
    explicit BindingRestorer(Dictionary& dictionary)
        : m_dictionary(dictionary), m_first(SavedBindings().size())
    {}
    ~BindingRestorer()
    {
        auto& saved = SavedBindings();
        // Looked up again: the body may have deleted a word meanwhile.
        for (std::size_t i = m_first; i < saved.size(); ++i) {
            if (Word* noun = m_dictionary.FindNounByID(saved[i].id))
                noun->SetValueObject(std::move(saved[i].own));
            KeepBinding(std::move(saved[i].bound));
        }
        saved.resize(m_first);
    }
    BindingRestorer(const BindingRestorer&) = delete;
    BindingRestorer& operator=(const BindingRestorer&) = delete;

    // Binds the noun to a new value object holding the data, keeping its own aside.
    void Bind(int id, const PACEValueData& data)
    {
        Word* noun = m_dictionary.FindNounByID(id);
        if (!noun)
            return;
        std::shared_ptr<PACEValue_omni> value = NewBinding();
        if (data.kind == kKind_Vector) {
            RealVector copy = VectorPool::TakeRoom(data.vector.size());
            copy.insert(copy.end(), data.vector.begin(), data.vector.end());
            value->SetVector(std::move(copy));
        } else {
            value->SetValueData(data);
        }
        SavedBindings().push_back(SavedBinding{id, noun->GetValueShared(), value});
        noun->SetValueObject(std::move(value));
    }

private:
    Dictionary& m_dictionary;
    std::size_t m_first;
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
    // A new expression replaces the old one, which a running call may still hold; a body that
    // cannot be built leaves the old one.
    auto body = std::make_shared<Expression>();
    if (!body->Build(tokens))
        return false;
    // Every name of the body must name a word: a parameter, a constant or a variable.
    const std::size_t errorsBefore = QueuedErrorCount();
    body->ResolveNames();
    if (QueuedErrorCount() > errorsBefore)
        return false;
    m_body = std::move(body);
    ParametersOrBodyChanged();
    return true;
}

bool Function::SetBody(std::shared_ptr<Expression> body)
{
    m_body = std::move(body);
    ParametersOrBodyChanged();
    return true;
}

void Function::SetParameters(const std::vector<WordInfo>& parameters)
{
    m_parameters = parameters;
    ParametersOrBodyChanged();
}

void Function::ParametersOrBodyChanged()
{
    CompileScalarForm();
    if (m_watched)
        WordUsageIndex::NoteWatchedChange();
}

void Function::CompileScalarForm()
{
    m_scalarForm = m_body ? ScalarProgram::Compile(*m_body, m_parameters) : nullptr;
}

bool Function::MayRunCompiledForm() const
{
    // Without an engine or a dictionary, or nested too deeply, the call fails as usual.
    const Engine* engine = GetEngine();
    return m_scalarForm && s_callDepth < kMaxCallDepth && engine && engine->GetDictionary();
}

bool Function::EvaluateScalar(const ValueDataList& values, double& result) const
{
    return MayRunCompiledForm() && m_scalarForm->Run(values, result);
}

template <class Bound>
bool Function::EvaluateElementwise(PACEValue_omni& result, const Bound& bound) const
{
    PACEValueData value;
    if (!MayRunCompiledForm() || !m_scalarForm->RunElementwise(bound, value))
        return false;
    result.SetValueData(std::move(value));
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
    // binding in order would leave it; each word is bound once. Calls with few arguments, the
    // usual case, keep this list on the stack.
    constexpr std::size_t kInlineArguments = 8;
    std::array<std::pair<int, std::size_t>, kInlineArguments> inlineBindings;
    std::vector<std::pair<int, std::size_t>> heapBindings;
    if (count > kInlineArguments)
        heapBindings.resize(count);
    std::pair<int, std::size_t>* const lastBinding =
        count > kInlineArguments ? heapBindings.data() : inlineBindings.data();
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int id = idAt(i);
        const auto same = std::find_if(lastBinding, lastBinding + distinct,
                                       [id](const auto& entry) { return entry.first == id; });
        if (same != lastBinding + distinct)
            same->second = i;
        else
            lastBinding[distinct++] = {id, i};
    }
    BindingRestorer restorer(*dictionary);
    for (std::size_t i = 0; i < distinct; ++i)
        restorer.Bind(lastBinding[i].first, valueAt(lastBinding[i].second));
    Evaluate(result);
}

void Function::Evaluate(PACEValue_omni& result, const std::vector<WordValue>& bindings) const
{
    if (EvaluateElementwise(result, bindings))
        return;
    EvaluateBound(
        result, bindings.size(), [&](std::size_t i) { return bindings[i].wordID; },
        [&](std::size_t i) -> const PACEValueData& { return bindings[i].value; });
}

void Function::EvaluateWithValues(PACEValue_omni& result, const ValueDataList& values) const
{
    if (double value = 0.0; EvaluateScalar(values, value)) {
        result.SetReal(value);
        return;
    }
    if (EvaluateElementwise(result, values))
        return;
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
    // Reported now as well: a word that cannot be made ends the list early.
    if (m_watched)
        WordUsageIndex::NoteWatchedChange();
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
    ParametersOrBodyChanged();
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

void Function::CollectUsedWords(WordUses& uses) const
{
    for (const WordInfo& parameter : m_parameters)
        uses.ids.push_back(parameter.wordID);
    if (m_body)
        m_body->CollectUsedWords(uses);
}

}  // namespace PACE
