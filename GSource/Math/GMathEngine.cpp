/*
 * Wraps the calculation engine for the rest of the application: it creates the engine, loads it
 * with the column functions, and then defines, evaluates, lists and deletes words in it by id. Two
 * id lists carry the bookkeeping: m_ProtectedIDs decides what the visible lists leave out, and
 * m_DefinedIDs what DeleteAllFunctions removes. The engine's error queue is shared by all
 * operations, so most of them clear it at a chosen moment to keep one operation's errors from
 * failing the next. The evaluating methods all go through RunEvaluation, which turns exceptions
 * and queued errors into -1. If no engine could be created, the methods answer with 0, -1, NaN or
 * empty results.
 */
#include "GSource/Math/GMathEngine.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GHugePages.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GAngleUnitScope.h"
#include "GSource/Math/GColumnFunctionTable.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVectorPool.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>

namespace {

// Left out by GetFunctionSignatures and GetFunctionCallTexts only; the methods that return records
// or ids do not filter it.
const char* const kCurveFitFunctionName = "fCurveFit";

// {"a", "b"} becomes "a,b", with no spaces; an empty list gives an empty string.
std::string JoinParameters(const std::vector<std::string>& parameters)
{
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            text += ",";
        text += parameters[i];
    }
    return text;
}

// A linear search, so the answer does not depend on the order of the ids.
bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A word defined while errors were queued does not count: it is deleted again and the answer
// is 0.
int KeepIfNoErrors(PACE::Engine& engine, int wordID)
{
    // The callers remember an id only when this returns it, so a word deleted here leaves no trace
    // in the id lists.
    if (engine.HasErrors() && wordID != 0) {
        engine.DeleteWord(wordID);
        return 0;
    }
    return wordID;
}

// Empties the engine's error queue when it goes: what an evaluation queued (an exception
// queues its code) is answered by the evaluation's -1 and its message. Left queued, it would
// fail the next definition, which takes pending errors as its own: a column defined or a
// document opened later, with nothing wrong in it.
class EvaluationErrorsAnswered {
public:
    explicit EvaluationErrorsAnswered(PACE::Engine& engine) : m_Engine(engine) {}
    ~EvaluationErrorsAnswered() { m_Engine.ClearErrors(); }
    EvaluationErrorsAnswered(const EvaluationErrorsAnswered&) = delete;
    EvaluationErrorsAnswered& operator=(const EvaluationErrorsAnswered&) = delete;

private:
    PACE::Engine& m_Engine;
};

// Runs one evaluation with the error queue emptied first and last: 0 when it finished with no
// error queued, -1 otherwise. An engine exception is shown to the user where asked, or its
// message put in `messageToShow` when that is given; any exception answers -1.
template <class Evaluate>
int RunEvaluation(PACE::Engine* engine, int wordID, PACE::PACEValueData* result,
                  bool showEngineExceptions, Evaluate evaluate, bool* outOfMemory = nullptr,
                  std::string* messageToShow = nullptr)
{
    // Refused before anything is touched: the result keeps its value and pending errors stay
    // queued.
    if (wordID == 0 || result == nullptr || engine == nullptr)
        return -1;
    // Declared outside the try block so that it outlives the handlers. The return value is worked
    // out before the destructor runs, so the HasErrors test below still sees the queue.
    const EvaluationErrorsAnswered answered(*engine);
    try {
        // Errors left by earlier work would otherwise make HasErrors report this evaluation as
        // failed.
        engine->ClearErrors();
        // The storage of the value the result held is kept for the evaluation's vectors.
        PACE::VectorPool::Give(std::move(result->vector));
        // Lives until the try block is left, so it covers the evaluation but has ended before a
        // handler shows a message. If the evaluation throws, *result is not assigned although its
        // vector was already offered to the pool, so callers must not rely on the old value after
        // -1.
        const GAngleUnitScope angleUnit;
        *result = evaluate(*engine);
        return engine->HasErrors() ? -1 : 0;
    } catch (const PACE::Exception& exception) {
        // A value too large for memory is a lack of memory, which the caller reports; it is no
        // fault of the function's text.
        if (exception.code == PACE::kError_MemoryFailure && outOfMemory != nullptr) {
            *outOfMemory = true;
            return -1;
        }
        // Without this flag messageToShow is not filled either; the caller learns of the exception
        // only through -1.
        if (!showEngineExceptions)
            return -1;
        std::string message = exception.message.empty()
                                  ? LoadResourceString(GStringID::kMsgCannotInterpretFunction)
                                  : exception.message;
        if (messageToShow != nullptr)
            *messageToShow = std::move(message);
        else
            MessageBoxOK(message);
        return -1;
    } catch (const std::bad_alloc&) {
        // Memory can also run out in a standard container, outside the engine's own exception
        // type; both cases raise the same flag and show no message.
        if (outOfMemory != nullptr)
            *outOfMemory = true;
        return -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace

// The comparison is exact, including case: "list" is reserved, "List" is not.
bool IsReservedWord(const std::string& name)
{
    static const std::array<const char*, 15> kReserved = {
        "quit",   "list",   "help",  "save", "open",    "load", "path",     "echo",
        "delete", "matrix", "array", "step", "zscores", "ceil", "transpose"};
    return std::find(kReserved.begin(), kReserved.end(), name) != kReserved.end();
}

GMathEngine::GMathEngine() : GStdObject(GObjectTypeCode::kMathEngine, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    // The engine's long vectors become the cells of calculated columns: fresh ones get the
    // same huge-page advice as a column's own storage.
    PACE::VectorPool::SetFreshStorageAdvice(&AdviseHugePages);
    Initialize();
}

// Defined here because the header only forward-declares PACE::Engine, and unique_ptr needs the
// complete type to delete it.
GMathEngine::~GMathEngine() = default;

// Leaves m_pEngine null when the engine's constructor throws its own exception, which is why the
// other methods test the pointer. Reserved words are protected before the column functions are
// registered: a column function that takes over a reserved name is then hidden or shown by its own
// flag, not by its name.
void GMathEngine::Initialize()
{
    try {
        m_pEngine = std::make_unique<PACE::Engine>();
    } catch (const PACE::Exception&) {
        // Another engine owns the process: this object works as one without an engine.
        return;
    }
    m_pEngine->SetErrorStream(&m_Output);
    ProtectReservedWords();
    RegisterColumnFunctions();
}

void GMathEngine::ProtectReservedWords()
{
    // A copied list, so protecting ids during the loop does not disturb the walk.
    std::vector<PACE::FunctionInfo> infos;
    GetVisibleFunctionInfos(infos);
    for (const PACE::FunctionInfo& info : infos)
        if (IsReservedWord(info.name))
            ProtectFunction(info.wordID);
}

void GMathEngine::RegisterColumnFunctions()
{
    for (const GColumnFunctionRow& function : GetColumnFunctionRows())
        if (function.HasRoutine())
            RegisterFunction(LoadResourceString(function.nameID), function.signatureCode,
                             function.routine, function.hidden);
}

int32_t GMathEngine::Message(int32_t message, void* data)
{
    // Handled completely here: the line is not passed on to children, and 0 comes back even when
    // nothing ran. Unlike the evaluating methods this does not clear the queue afterwards, so
    // errors from the line stay readable through HasErrors and can fail a following
    // DefineFunction.
    if (message == GTempMsg::kParseCommand) {  // data: std::string* with an engine line
        if (data != nullptr && m_pEngine)
            m_pEngine->Execute(*static_cast<std::string*>(data));
        return 0;
    }
    // Anything else is the base object's; the math engine holds no children of its own, but
    // whatever is placed under it hears the message as under the other managers.
    const int32_t answer = GStdObject::Message(message, data);
    // A nonzero answer from the base object ends the search; children are asked only after a 0.
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}

// ---- Engine state ----

bool GMathEngine::HasErrors() const { return m_pEngine && m_pEngine->HasErrors(); }

void GMathEngine::ClearErrorsAndOutput()
{
    if (!m_pEngine)
        return;
    m_pEngine->ClearErrors();
    // str("") drops the collected text, while clear() only resets the stream's state flags;
    // without it a stream that had failed would refuse further error texts.
    m_Output.str("");
    m_Output.clear();
}

// ---- Words ----

int GMathEngine::GetWordID(const std::string& name) const
{
    return m_pEngine ? m_pEngine->GetWordID(name) : 0;
}

// "rate = 2" and "rate=2" both look up "rate". A text that starts with white space or "=" gives an
// empty name. The cast is needed because isspace is undefined for negative char values.
int GMathEngine::GetDefinedWordID(const std::string& definition) const
{
    const auto end = std::find_if(definition.begin(), definition.end(), [](char c) {
        return c == '=' || std::isspace(static_cast<unsigned char>(c));
    });
    return GetWordID(std::string(definition.begin(), end));
}

bool GMathEngine::FindWord(const std::string& name) const
{
    return m_pEngine && m_pEngine->IsWordName(name);
}

bool GMathEngine::IsNameDefined(int wordID) const
{
    return m_pEngine && m_pEngine->IsWordID(wordID);
}

// ---- Defining and deleting functions ----

void GMathEngine::RememberDefinition(int wordID, bool protect)
{
    // Called only with the nonzero id of a successful definition. m_DefinedIDs stays in order of
    // definition, while the protected ids are sorted.
    if (protect) {
        m_ProtectedIDs.push_back(wordID);
        std::sort(m_ProtectedIDs.begin(), m_ProtectedIDs.end());
    }
    m_DefinedIDs.push_back(wordID);
}

int GMathEngine::DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                                const std::string& body, bool protect)
{
    if (!m_pEngine)
        return 0;
    // Errors still pending from earlier work make the definition fail as well.
    const int id = KeepIfNoErrors(
        *m_pEngine, m_pEngine->DefineFunction(name, JoinParameters(parameters), body));
    if (id != 0)
        RememberDefinition(id, protect);
    return id;
}

int GMathEngine::DefineFunctionFromText(const std::string& definition, bool protect)
{
    if (!m_pEngine)
        return 0;
    // This is the difference from DefineFunction: older errors are dropped, so only those of this
    // definition can undo it.
    m_pEngine->ClearErrors();
    const int id = KeepIfNoErrors(*m_pEngine, m_pEngine->DefineFunctionFromText(definition));
    if (id != 0)
        RememberDefinition(id, protect);
    return id;
}

int GMathEngine::RedefineFunction(int wordID, const std::vector<std::string>& parameters,
                                  const std::string& body, bool protect)
{
    if (!m_pEngine)
        return -1;
    m_pEngine->ClearErrors();
    const bool redefined = m_pEngine->RedefineFunction(wordID, JoinParameters(parameters), body);
    // Passing protect as false does not lift an existing protection; that takes UnprotectFunction.
    if (wordID != 0 && protect)
        ProtectFunction(wordID);
    return redefined ? 0 : -1;
}

int GMathEngine::DeleteFunction(int wordID)
{
    if (!m_pEngine || !m_pEngine->DeleteWord(wordID))
        return -1;
    // Without this DeleteAllFunctions would later try to delete the id again. Ids of registered
    // functions are not in the list, and for them nothing is erased.
    m_DefinedIDs.erase(std::remove(m_DefinedIDs.begin(), m_DefinedIDs.end(), wordID),
                       m_DefinedIDs.end());
    return 1;
}

int GMathEngine::DeleteFunctionByName(const std::string& name)
{
    return m_pEngine && m_pEngine->DeleteWordByName(name) ? 1 : -1;
}

// Registered functions survive because RegisterFunction does not enter its ids in m_DefinedIDs.
void GMathEngine::DeleteAllFunctions()
{
    if (m_pEngine)
        for (int id : m_DefinedIDs)
            m_pEngine->DeleteWord(id);  // a function that went with an earlier one is simply absent
    m_DefinedIDs.clear();
}

int GMathEngine::RegisterFunction(const std::string& name, int signatureCode,
                                  PACE::VerbHandler routine, bool protect)
{
    // Tested before the deletion below, so an unusable request does not cost the engine an
    // existing word of that name.
    if (name.empty() || std::holds_alternative<std::monostate>(routine) || !m_pEngine)
        return 0;
    DeleteFunctionByName(name);  // the column function replaces an engine word of that name
    // Cleared after the deletion, so that no error from it or from earlier work makes
    // KeepIfNoErrors throw the new word away. If the registration itself fails, the replaced word
    // is already gone.
    m_pEngine->ClearErrors();
    const int id =
        KeepIfNoErrors(*m_pEngine, m_pEngine->RegisterMathVerb(signatureCode, name, routine));
    if (protect && id != 0)
        m_ProtectedIDs.push_back(id);
    return id;
}

// ---- Evaluating functions ----

int GMathEngine::EvaluateFunction(int wordID, const std::vector<PACE::WordValue>& arguments,
                                  PACE::PACEValueData* result)
{
    return EvaluateFunction(wordID, arguments, result, nullptr);
}

int GMathEngine::EvaluateFunction(int wordID, const std::vector<PACE::WordValue>& arguments,
                                  PACE::PACEValueData* result, std::string* messageToShow)
{
    // Reset on each call, so the flag describes this evaluation alone. The two evaluators below
    // neither set nor reset it: running out of memory there is a plain -1, and the flag still
    // speaks of the last EvaluateFunction.
    m_bLastEvaluationOutOfMemory = false;
    return RunEvaluation(
        m_pEngine.get(), wordID, result, true,
        [&](PACE::Engine& engine) { return engine.EvaluateFunction(wordID, arguments); },
        &m_bLastEvaluationOutOfMemory, messageToShow);
}

int GMathEngine::EvaluateFunctionWithValues(int wordID,
                                            const std::vector<PACE::PACEValueData>& values,
                                            PACE::PACEValueData* result)
{
    return RunEvaluation(m_pEngine.get(), wordID, result, false, [&](PACE::Engine& engine) {
        return engine.EvaluateFunction(wordID, values);
    });
}

int GMathEngine::EvaluateFunctionWithoutArguments(int wordID, PACE::PACEValueData* result)
{
    return RunEvaluation(m_pEngine.get(), wordID, result, false,
                         [&](PACE::Engine& engine) { return engine.EvaluateFunction(wordID); });
}

// ---- Lists ----

bool GMathEngine::FindFunctionInfo(int wordID, PACE::FunctionInfo& info) const
{
    // Asks the engine for its list and walks it on each call, so a lookup costs time in proportion
    // to the number of functions. When nothing matches, info is left as it was.
    if (!m_pEngine || wordID == 0)
        return false;
    for (const PACE::FunctionInfo& candidate : m_pEngine->GetFunctionInfoList()) {
        if (candidate.wordID == wordID) {
            info = candidate;
            return true;
        }
    }
    return false;
}

std::vector<PACE::WordInfo> GMathEngine::GetFunctionParameterNames(int wordID) const
{
    return m_pEngine ? m_pEngine->GetFunctionParameters(wordID) : std::vector<PACE::WordInfo>{};
}

std::string GMathEngine::GetFunctionName(int wordID) const
{
    PACE::FunctionInfo info;
    // The && binds before the ?:, so info is read only after a successful lookup. A native or
    // built-in function gives an empty name here, though GetFunctionDefinitionText does answer for
    // it.
    return FindFunctionInfo(wordID, info) && info.isUserWord ? info.name : std::string();
}

std::string GMathEngine::GetFunctionDefinitionText(int wordID) const
{
    PACE::FunctionInfo info;
    if (!FindFunctionInfo(wordID, info))
        return {};
    // For example "f(a,b) = a+b", given the parameter text "a,b" and the body "a+b".
    return info.name + "(" + info.parameterText + ")" + " = " + info.bodyText;
}

std::vector<std::string> GMathEngine::GetFunctionSignatures() const
{
    std::vector<std::string> signatures;
    std::vector<PACE::FunctionInfo> infos;
    // Starts from the full list, so protected user functions are included; GetFunctionCallTexts
    // starts from the visible ones and also takes functions the user did not define.
    GetAllFunctionInfos(infos);
    for (const PACE::FunctionInfo& info : infos)
        if (info.isUserWord && info.name != kCurveFitFunctionName)
            signatures.push_back(info.name + "(" + info.parameterText + ")");
    return signatures;
}

std::vector<std::string> GMathEngine::GetFunctionCallTexts() const
{
    std::vector<std::string> texts;
    std::vector<PACE::FunctionInfo> infos;
    GetVisibleFunctionInfos(infos);
    for (const PACE::FunctionInfo& info : infos)
        if (info.name != kCurveFitFunctionName)
            texts.push_back(info.name + "()");
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<std::string> GMathEngine::GetVariableNames() const
{
    std::vector<std::string> names;
    if (!m_pEngine)
        return names;
    for (const std::string& name : m_pEngine->GetNounNames())
        if (name != "ans" && name != "nan")
            names.push_back(name);
    return names;
}

int GMathEngine::GetVisibleFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const
{
    infos.clear();
    // Protection is looked up anew on each call, so a change through ProtectFunction or
    // UnprotectFunction shows in the next list.
    if (m_pEngine)
        for (const PACE::FunctionInfo& info : m_pEngine->GetFunctionInfoList())
            if (!IsProtectedFunction(info.wordID))
                infos.push_back(info);
    return static_cast<int>(infos.size());
}

int GMathEngine::GetVisibleFunctionIDs(std::vector<int>& ids) const
{
    std::vector<PACE::FunctionInfo> infos;
    GetVisibleFunctionInfos(infos);
    ids.clear();
    for (const PACE::FunctionInfo& info : infos)
        ids.push_back(info.wordID);
    return static_cast<int>(ids.size());
}

int GMathEngine::GetAllFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const
{
    infos.clear();
    if (m_pEngine)
        infos = m_pEngine->GetFunctionInfoList();
    return static_cast<int>(infos.size());
}

int GMathEngine::GetProtectedFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const
{
    infos.clear();
    // Protected ids can outlast their words; those the engine no longer lists are passed over.
    for (int id : m_ProtectedIDs) {
        PACE::FunctionInfo info;
        if (FindFunctionInfo(id, info))
            infos.push_back(info);
    }
    return 0;
}

// ---- Protection ----

int GMathEngine::ProtectFunction(int wordID)
{
    // This test keeps a second copy of the id out, so that one UnprotectFunction can undo the
    // protection. The id is not checked against the engine.
    if (Contains(m_ProtectedIDs, wordID))
        return 0;
    m_ProtectedIDs.push_back(wordID);
    std::sort(m_ProtectedIDs.begin(), m_ProtectedIDs.end());
    return 1;
}

int GMathEngine::UnprotectFunction(int wordID)
{
    const auto found = std::find(m_ProtectedIDs.begin(), m_ProtectedIDs.end(), wordID);
    if (found == m_ProtectedIDs.end())
        return 0;
    m_ProtectedIDs.erase(found);
    return 1;
}

bool GMathEngine::IsProtectedFunction(int wordID) const { return Contains(m_ProtectedIDs, wordID); }

// ---- Variables ----

void GMathEngine::GetVariableValue(const std::string& name, PACE::PACEValueData& value) const
{
    value = m_pEngine ? m_pEngine->GetValue(name) : PACE::PACEValueData::Real(PACE::GetNaN());
}

void GMathEngine::GetVariableValue(int wordID, PACE::PACEValueData& value) const
{
    value = m_pEngine ? m_pEngine->GetValueByID(wordID) : PACE::PACEValueData::Real(PACE::GetNaN());
}

void GMathEngine::GetRealValue(const std::string& name, double& value) const
{
    PACE::PACEValueData data;
    GetVariableValue(name, data);
    // Takes the real member whatever kind of value the variable holds; without an engine it is
    // NaN.
    value = data.real;
}

void GMathEngine::GetRealValue(int wordID, double& value) const
{
    PACE::PACEValueData data;
    GetVariableValue(wordID, data);
    value = data.real;
}
