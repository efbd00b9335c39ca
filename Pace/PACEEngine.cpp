/*
 * Holds the one engine a process may have at a time and lets a host run text lines, define
 * functions and reach words by name or ID. A line passes through ExecuteLine, which tokenizes it,
 * hands it to a command handler or evaluates it as an expression, and turns queued errors into
 * display text. The free functions find the engine through a file-wide pointer, so code without an
 * engine at hand can still queue an error. Calls with a value list try the scalar route first and
 * fall back to EvaluateUserFunction, which handles the other calls directly.
 */
#include "Pace/PACEEngine.h"

#include "Pace/PACEVectorPool.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACEFunctionTree.h"
#include "Pace/PACENaN.h"
#include "Pace/PACENounSnapshot.h"
#include "Pace/PACETokenizer.h"
#include "Pace/PACEValue_omni.h"

#include <algorithm>
#include <new>
#include <sstream>

namespace PACE {

namespace {

// Null before an engine is complete and after it is gone; the free functions below then return
// null, false or 0, or do nothing.
Engine* s_currentEngine = nullptr;

}  // namespace

Engine* GetEngine() { return s_currentEngine; }

Dictionary* GetDictionary() { return s_currentEngine ? s_currentEngine->GetDictionary() : nullptr; }

bool ErrorsPending() { return s_currentEngine && s_currentEngine->HasErrors(); }

// With no engine there is no queue, and the code is dropped without notice.
void QueueError(int code)
{
    if (s_currentEngine)
        s_currentEngine->PushError(code);
}

void QueueError(int code, const std::string& name)
{
    if (s_currentEngine)
        s_currentEngine->PushError(code, name);
}

std::size_t QueuedErrorCount() { return s_currentEngine ? s_currentEngine->CountErrors() : 0; }

// Changes the 26 ASCII letters only, whatever the locale; bytes of multi-byte characters stay as
// they are, so the text keeps its length.
void ToLowerCase(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

std::string GetVersionText() { return "PACE Version 0.87 - the calculation engine of Tabulix"; }

Engine::Engine()
{
    // The check comes first, so a refused engine takes no word IDs.
    if (s_currentEngine)
        throw Exception(kError_SecondEngine);
    // The global pointer is set last: if filling the dictionary throws, no pointer to a half-built
    // engine stays behind. The other side of this order is that GetDictionary() is still null and
    // QueueError does nothing while the built-in words are added.
    m_dictionary = std::make_unique<Dictionary>();
    m_dictionary->SetEngine(this);
    s_currentEngine = this;
}

Engine::~Engine()
{
    // The words go before the vector pool is released, and the global pointer is cleared last, so
    // an error queued while words are destroyed still finds this engine and its queue.
    m_dictionary.reset();
    VectorPool::Release();
    if (s_currentEngine == this)
        s_currentEngine = nullptr;
}

void Engine::PushError(int code) { PushError(code, std::string()); }

// Appends to the queue that PopError empties from the front. The latest error that carries a name
// is also kept in m_refusal, which popping the queue does not touch. On the error stream the texts
// are separated, not ended, by a newline: two queued errors give the first text, a newline, the
// second text.
void Engine::PushError(int code, const std::string& name)
{
    m_errors.push_back(NamedError{code, name});
    if (!name.empty())
        m_refusal = m_errors.back();
    if (m_errorStream) {
        if (m_errors.size() > 1)
            *m_errorStream << '\n';
        *m_errorStream << ErrorText(m_errors.back());
    }
}

// Gives the errors oldest first and loses the name that came with the code; an empty queue gives
// kError_None.
int Engine::PopError()
{
    if (m_errors.empty())
        return kError_None;
    const int code = m_errors.front().code;
    m_errors.pop_front();
    return code;
}

// Names handed in by the host get the same case folding as an executed line. The dictionary
// compares byte for byte, so without it "Rate" would miss a word that a line had stored as "rate".
std::string Engine::Normalized(std::string name) const
{
    if (m_lowerCaseInput)
        ToLowerCase(name);
    return name;
}

namespace {

// Installs a private capture stream as the output stream for one line when the host has
// set none, and takes it away again on every way out.
class CaptureOutput {
public:
    // Binds to the engine's own stream pointer, not to a copy, so that the change is seen by
    // whatever writes output during the line. If a stream is already set, nothing is installed and
    // IsInstalled() stays false.
    CaptureOutput(std::ostream*& output) : m_output(output)
    {
        if (!m_output)
            m_output = &m_capture;
    }
    ~CaptureOutput()
    {
        // The pointer is cleared only if it still points at this capture; a stream set by the
        // host, or one put in place during the line, is left alone.
        if (m_output == &m_capture)
            m_output = nullptr;
    }
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    bool IsInstalled() const { return m_output == &m_capture; }
    std::string Text() const { return m_capture.str(); }
    // Called once the captured text has been taken as the display: with the stream pointer null,
    // ExecuteLine's closing echo has nowhere to write.
    void Drop()
    {
        m_output = nullptr;
        m_capture.str("");
    }

private:
    std::ostream*& m_output;
    std::ostringstream m_capture;
};

}  // namespace

PACEValueData Engine::Execute(std::string& line)
{
    std::string display;
    return Execute(line, display);
}

PACEValueData Engine::Execute(std::string& line, std::string& display)
{
    bool failed = false;
    return ExecuteLine(line, display, failed);
}

// Runs one line and reports it three ways: the returned value, the display text and the failed
// flag. The caller's line is changed in place by lower-casing and by the "quit" rule. A leading
// operator gets ans put before it, except "-", so "*2" continues the last result while "-2" stays
// a negative number. The returned value is real 0 unless an evaluation succeeds without writing
// output of its own.
PACEValueData Engine::ExecuteLine(std::string& line, std::string& display, bool& failed)
{
    PACEValueData result = PACEValueData::Real(0.0);
    CaptureOutput capture(m_outputStream);
    if (!m_dictionary) {
        PushError(kError_BadAddress);
        failed = true;
        return result;
    }
    // The flag belongs to this line only, however the line ends.
    struct ClearFlag {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearOutputWritten{m_outputWritten};

    if (m_lowerCaseInput)
        ToLowerCase(line);
    // IsCommand accepts call tokens only, so the bare word is given its parentheses. This comes
    // after lower-casing, so that "QUIT" works too when case folding is on.
    if (line == "quit")
        line += "()";

    TokenList tokens;
    std::string syntax;
    bool evaluationFailed = false;
    // Tokenize may refuse a line with an empty message; such a line shows nothing and does not
    // count as failed. When it succeeds it must leave at least one token, as the branches below
    // read tokens.front() at once.
    if (!Tokenize(line, tokens, syntax)) {
        display = syntax;
        failed = !syntax.empty();
        if (m_errorStream)
            *m_errorStream << syntax << std::endl;
    } else if (m_dictionary->IsCommand(tokens.front())) {
        // The handler gets the raw text between the first "(" and the last character of the line,
        // which is dropped as the closing parenthesis. From "run(f(2))" it gets "f(2)", inner
        // parentheses intact.
        std::string argument = line;
        argument.erase(0, argument.find('(') + 1);
        if (!argument.empty())
            argument.pop_back();
        // kError_Silent is not a failure, though its text is still looked up for the display like
        // that of the other codes.
        const int code = RunCommand(tokens.front().text, argument);
        display = ErrorText(code);
        failed = code != kError_None && code != kError_Silent;
    } else {
        // A line that starts with an operator continues the previous result: "*2" is ans*2.
        if (tokens.front().kind == kToken_Operator && tokens.front().text != "-")
            tokens.insert(tokens.begin(), Token{"ans", kToken_AlphaWord});
        // Must be declared before value: locals are destroyed in reverse order, so the value and
        // the expression are gone before the guard lets deleted words be freed.
        Dictionary::UseGuard busy(m_dictionary.get());
        // A refused line leaves no word behind, not even the parameters of a refused definition.
        const NounSnapshot nounsBefore(m_dictionary.get());
        PACEValue_omni value;
        bool thrown = false;
        try {
            try {
                const Expression expression(tokens);
                expression.Evaluate(value);
            } catch (const std::bad_alloc&) {
                // Running out of memory is turned into the engine's own exception inside the inner
                // try, so the outer handler treats it like any other evaluation error.
                throw Exception(kError_MemoryFailure);
            }
        } catch (const Exception&) {
            if (m_rethrowErrors)
                throw;
            // The exception queued its code; it is this line's error and shows with it below,
            // rather than staying queued to fail whatever line comes next.
            thrown = true;
        }
        // Errors can be queued without a throw, so both signs are checked. An error that was
        // already waiting before the line fails it as well. The loop empties the queue, which is
        // why callers must look at the failed flag and not at HasErrors() alone.
        if (thrown || HasErrors()) {
            for (; HasErrors(); m_errors.pop_front())
                display += ErrorText(m_errors.front()) + "\n";
            failed = true;
            evaluationFailed = true;
            nounsBefore.DeleteNewNouns();
        } else if (m_outputWritten) {
            // The line's own output replaces the value text. Only captured text can be shown here;
            // output that went to the host's stream is already there, and display stays empty.
            if (capture.IsInstalled() && !capture.Text().empty()) {
                display = capture.Text();
                capture.Drop();
            }
        } else {
            display = value.GetText();
            result = value.ToData();
        }
    }

    // A syntax message that has already gone to the error stream is not written a second time to
    // the output stream.
    if (!display.empty() && m_outputStream && (display != syntax || !m_errorStream))
        *m_outputStream << display << std::endl;
    // A failed evaluation or a line that wrote its own output keeps the previous ans. A command
    // without output stores real 0, because result still has its starting value. The store comes
    // after the noun snapshot's scope, so ans is not among the nouns a refused line removes.
    if (!evaluationFailed && !m_outputWritten)
        m_dictionary->SetNounValue("ans", result);
    return result;
}

// Returns the handler's own code, or kError_UnknownFunction when the name is missing, is not a
// command, or has no command handler set. Lower-casing again what ExecuteLine has already
// lower-cased changes nothing.
int Engine::RunCommand(const std::string& name, const std::string& argument)
{
    const std::string command = Normalized(name);
    const std::string text = Normalized(argument);
    const Word* verb = m_dictionary ? m_dictionary->FindVerb(command) : nullptr;
    if (!verb || verb->GetKind() != kWord_Command)
        return kError_UnknownFunction;
    const CommandHandler* handler = std::get_if<CommandHandler>(&verb->GetHandler());
    if (!handler || !*handler)
        return kError_UnknownFunction;
    return (*handler)(text);
}

// Appends through AddVerb and does not replace a verb of the same name, so each successful
// registration gives a new ID; 0 means nothing was added.
int Engine::RegisterMathVerb(int signatureCode, std::string name, VerbHandler handler)
{
    if (!m_dictionary)
        return 0;
    Word word(Normalized(std::move(name)), kWord_MathVerb, signatureCode);
    word.SetHandler(handler);
    return m_dictionary->AddVerb(word);
}

bool Engine::DeleteWord(int id) { return m_dictionary && m_dictionary->DeleteVerbByID(id); }

bool Engine::DeleteWordByName(std::string name)
{
    return m_dictionary && m_dictionary->DeleteVerb(Normalized(std::move(name)));
}

bool Engine::IsWordID(int id) const { return m_dictionary && m_dictionary->FindVerbByID(id); }

bool Engine::IsWordName(std::string name) const
{
    return m_dictionary && m_dictionary->FindVerb(Normalized(std::move(name)));
}

// Word IDs start above 0, so 0 can stand for "no such verb", and a lookup with it finds nothing.
int Engine::GetWordID(std::string name) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerb(Normalized(std::move(name))) : nullptr;
    return verb ? verb->GetID() : 0;
}

FunctionInfo Engine::GetFunctionInfo(int id) const
{
    return m_dictionary ? m_dictionary->GetVerbInfoByID(id) : FunctionInfo{};
}

FunctionInfo Engine::GetFunctionInfoByName(std::string name) const
{
    return m_dictionary ? m_dictionary->GetVerbInfo(Normalized(std::move(name))) : FunctionInfo{};
}

std::vector<FunctionInfo> Engine::GetFunctionInfoList() const
{
    return m_dictionary ? m_dictionary->GetFunctionInfoList() : std::vector<FunctionInfo>{};
}

// Empty for an unknown ID and for a verb that is not of kind function, so a caller cannot tell
// these from a function without parameters.
std::vector<WordInfo> Engine::GetFunctionParameters(int id) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    if (!verb || verb->GetKind() != kWord_Function || !verb->GetFunction())
        return {};
    return verb->GetFunction()->GetParameters();
}

// Parameters are nouns with IDs of their own; each is paired with the value its noun holds now.
// The dictionary needs no check in the loop, since without one the parameter list is empty.
std::vector<WordValue> Engine::GetParameterBindings(int id) const
{
    std::vector<WordValue> bindings;
    for (const WordInfo& parameter : GetFunctionParameters(id))
        bindings.push_back({parameter.wordID, m_dictionary->GetNounValueByID(parameter.wordID)});
    return bindings;
}

std::vector<WordValue> Engine::GetDefaultBindings(int) const { return {}; }

std::vector<int> Engine::GetVerbIDs() const
{
    return m_dictionary ? m_dictionary->GetVerbIDs() : std::vector<int>{};
}

std::vector<std::string> Engine::GetFunctionDefinitions() const
{
    return m_dictionary ? m_dictionary->GetFunctionTexts() : std::vector<std::string>{};
}

// Creates the variable if the name is new. SetNounValue reports only success, so the ID takes a
// second lookup; 0 means a null value, no dictionary or a refused store.
int Engine::SetVariable(std::string name, const PACEValueData* value)
{
    if (!value || !m_dictionary)
        return 0;
    name = Normalized(std::move(name));
    if (!m_dictionary->SetNounValue(name, *value))
        return 0;
    const Word* noun = m_dictionary->FindNoun(name);
    return noun ? noun->GetID() : 0;
}

// A missing noun gives real NaN from the dictionary; real 0 is returned only when there is no
// dictionary at all.
PACEValueData Engine::GetValue(std::string name) const
{
    return m_dictionary ? m_dictionary->GetNounValue(Normalized(std::move(name)))
                        : PACEValueData::Real(0.0);
}

PACEValueData Engine::GetValueByID(int id) const
{
    return m_dictionary ? m_dictionary->GetNounValueByID(id) : PACEValueData::Real(0.0);
}

bool Engine::DeleteNoun(std::string name)
{
    return m_dictionary && m_dictionary->DeleteNoun(Normalized(std::move(name)));
}

bool Engine::DeleteNounByID(int id) { return m_dictionary && m_dictionary->DeleteNounByID(id); }

bool Engine::IsNounID(int id) const { return m_dictionary && m_dictionary->FindNounByID(id); }

int Engine::GetNounID(std::string name) const
{
    const Word* noun = m_dictionary ? m_dictionary->FindNoun(Normalized(std::move(name))) : nullptr;
    return noun ? noun->GetID() : 0;
}

std::vector<WordInfo> Engine::GetNounInfoList() const
{
    return m_dictionary ? m_dictionary->GetNounInfoList() : std::vector<WordInfo>{};
}

std::vector<int> Engine::GetNounIDs() const
{
    return m_dictionary ? m_dictionary->GetNounIDs() : std::vector<int>{};
}

// Lists the constants only; the variables come from GetUserNounNames.
std::vector<std::string> Engine::GetNounNames() const
{
    return m_dictionary ? m_dictionary->GetConstantNames() : std::vector<std::string>{};
}

std::vector<std::string> Engine::GetUserNounNames() const
{
    return m_dictionary ? m_dictionary->GetVariableNames() : std::vector<std::string>{};
}

void Engine::DumpDictionary(std::ostream& stream) const
{
    if (m_dictionary)
        m_dictionary->Dump(stream);
}

// A null stream means the engine's output stream; with neither, nothing is written.
void Engine::Dump(std::ostream* stream) const
{
    std::ostream* out = stream ? stream : m_outputStream;
    if (!out)
        return;
    *out << "<Engine>" << std::endl;
    DumpDictionary(*out);
    *out << "</Engine>" << std::endl;
}

// The flag is ignored. Paths are compared as plain text, so "a" and "a/" are two entries, and a
// repeated path keeps its first place in the list.
void Engine::AddPath(const std::string& path, bool)
{
    if (!HasPath(path))
        m_paths.push_back(path);
}

void Engine::RemovePath(const std::string& path)
{
    const auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found != m_paths.end())
        m_paths.erase(found);
}

bool Engine::HasPath(const std::string& path) const
{
    return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
}

// The bare evaluation: no display, no ans and no removal of new nouns. Text that does not tokenize
// gives real NaN. Errors stay in the queue and exceptions pass to the caller, unlike in
// ExecuteLine. The text is lower-cased in place when case folding is on.
PACEValueData Engine::Evaluate(std::string& text)
{
    PACEValueData result = PACEValueData::Real(GetNaN());
    if (m_lowerCaseInput)
        ToLowerCase(text);
    TokenList tokens;
    std::string syntax;
    if (!Tokenize(text, tokens, syntax))
        return result;
    Dictionary::UseGuard busy(m_dictionary.get());
    PACEValue_omni value(GetNaN());
    const Expression expression(tokens);
    expression.Evaluate(value);
    return value.TakeData();
}

// Runs the text as an ordinary line, then decides whether that line defined the function it names.
// The queue is cleared first because ExecuteLine would blame old errors on this line, and
// m_lastDefinedID is zeroed so that the ID of an earlier definition cannot be taken for this one.
int Engine::DefineFunctionFromText(std::string text)
{
    ClearErrors();
    m_lastDefinedID = 0;
    std::string display;
    bool failed = false;
    ExecuteLine(text, display, failed);
    const int defined = m_lastDefinedID;
    m_lastDefinedID = 0;
    // The flag is needed beside HasErrors(), since ExecuteLine empties the queue when an
    // evaluation fails.
    if (failed || HasErrors() || defined == 0)
        return 0;
    // Only the function the line itself defined, under the name the line gives.
    const std::string name = text.substr(0, text.find('('));
    // ExecuteLine has lower-cased text in place where needed, so the part before "(" compares
    // directly with the stored name: "F(x)=x+1" gives "f" with case folding on.
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(defined) : nullptr;
    return verb && verb->GetName() == name ? defined : 0;
}

namespace {

// A parameter text tokenized inside parentheses, so that a one-letter first name
// followed by a comma reads as it does in a definition line.
bool TokenizeParameters(const std::string& parameters, TokenList& tokens)
{
    return Tokenize("(" + parameters + ")", tokens);
}

}  // namespace

// Both texts are tokenized before anything is stored, so a text that cannot be read returns 0 and
// leaves no trace. The noun snapshot comes before the parameters are set, because that step can
// create nouns which a refused body must take away again.
int Engine::DefineFunction(std::string name, std::string parameters, std::string body)
{
    if (!m_dictionary)
        return 0;
    name = Normalized(std::move(name));
    parameters = Normalized(std::move(parameters));
    body = Normalized(std::move(body));
    TokenList bodyTokens;
    if (!Tokenize(body, bodyTokens))
        return 0;
    auto function = std::make_shared<Function>();
    function->SetName(name);
    TokenList parameterTokens;
    if (!TokenizeParameters(parameters, parameterTokens))
        return 0;
    const NounSnapshot nounsBefore(m_dictionary.get());
    function->SetParametersFromTokens(parameterTokens);
    if (!function->SetBodyFromTokens(bodyTokens)) {
        // Its parameters go with the refused function.
        function->SetParameters({});
        nounsBefore.DeleteNewNouns();
        return 0;
    }
    function->SetBodyText(body);
    Word word(name, kWord_Function);
    word.SetFunction(function);
    const int id = m_dictionary->AddVerb(word);
    // The ID exists only after AddVerb, so the function learns it last.
    function->SetWordID(id);
    return id;
}

// Changes the existing Function object rather than adding a word, so the ID, the name and the
// place in the dictionary stay the same. Both texts are tokenized before the object is touched.
bool Engine::RedefineFunction(int id, std::string parameters, std::string body)
{
    Function* function = const_cast<Function*>(UserFunction(id));
    if (!function)
        return false;
    parameters = Normalized(std::move(parameters));
    body = Normalized(std::move(body));
    TokenList bodyTokens;
    TokenList parameterTokens;
    if (!Tokenize(body, bodyTokens) || !TokenizeParameters(parameters, parameterTokens))
        return false;
    // A body that cannot be computed changes nothing.
    const std::vector<WordInfo> previousParameters = function->GetParameters();
    const NounSnapshot nounsBefore(m_dictionary.get());
    function->SetParametersFromTokens(parameterTokens);
    if (!function->SetBodyFromTokens(bodyTokens)) {
        // The old parameters go back before the new nouns are deleted, so the function does not
        // refer to nouns that are about to go.
        function->SetParameters(previousParameters);
        nounsBefore.DeleteNewNouns();
        return false;
    }
    function->SetBodyText(body);
    return !HasErrors();
}

// Stricter than the other lookups here: the verb must also be a user word, so a built-in function
// cannot be redefined through its ID.
const Function* Engine::UserFunction(int id) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    if (!verb || verb->GetKind() != kWord_Function || !verb->IsUserWord())
        return nullptr;
    return verb->GetFunction();
}

// An ID that is not a function gives null quietly; a function without a body gives null and queues
// kError_BadAddress. Of the info record only the name and the word ID are filled in.
std::unique_ptr<FunctionTree> Engine::GetFunctionTree(int id)
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    if (!verb || verb->GetKind() != kWord_Function)
        return nullptr;
    const Function* function = verb->GetFunction();
    if (!function || !function->GetBody()) {
        PushError(kError_BadAddress);
        return nullptr;
    }
    auto tree = std::make_unique<FunctionTree>();
    tree->nodes = function->GetBody()->ToNodeList();
    tree->parameters = function->GetParameters();
    const FunctionInfo info = m_dictionary->GetVerbInfoByID(id);
    tree->info.name = info.name;
    tree->info.wordID = info.wordID;
    return tree;
}

// Takes the form GetFunctionTree gives out, but the word ID in the tree is not used: the function
// is added as a new verb with a fresh ID. The name is stored exactly as the tree has it, without
// case folding.
int Engine::AddFunctionTree(const FunctionTree* tree)
{
    if (!tree || !m_dictionary)
        return 0;
    auto function = std::make_shared<Function>();
    function->SetName(tree->info.name);
    function->SetParameters(tree->parameters);
    function->SetBody(std::make_shared<Expression>(tree->nodes));
    Word word(tree->info.name, kWord_Function);
    word.SetFunction(function);
    const int id = m_dictionary->AddVerb(word);
    function->SetWordID(id);
    return id;
}

// The common route for calls that may bind parameters. A value list wins over bindings, and with
// neither the function runs with an empty binding list. An ID that is not a function gives real
// NaN without queuing an error.
PACEValueData Engine::EvaluateUserFunction(int id, const std::vector<WordValue>* bindings,
                                           const ValueDataList* values)
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    // The function stays alive even if its own body deletes its word.
    const std::shared_ptr<Function> function =
        verb && verb->GetKind() == kWord_Function ? verb->GetFunctionShared() : nullptr;
    if (!function)
        return PACEValueData::Real(GetNaN());
    Dictionary::UseGuard busy(m_dictionary.get());
    PACEValue_omni result(GetNaN());
    // The bindings are passed on by reference: a conditional expression would copy them.
    static const std::vector<WordValue> kNoBindings;
    if (values)
        function->EvaluateWithValues(result, *values);
    else if (bindings)
        function->Evaluate(result, *bindings);
    else
        function->Evaluate(result, kNoBindings);
    return result.TakeData();
}

PACEValueData Engine::EvaluateFunction(int id)
{
    return EvaluateUserFunction(id, nullptr, nullptr);
}

// Returns false for an unknown ID or when the function does not take these values as a scalar
// call; value counts only when the result is true.
bool Engine::EvaluateScalarCall(int id, const ValueDataList& values, double& value) const
{
    const Word* verb = m_dictionary ? m_dictionary->FindVerbByID(id) : nullptr;
    const Function* function =
        verb && verb->GetKind() == kWord_Function ? verb->GetFunction() : nullptr;
    return function && function->EvaluateScalar(values, value);
}

PACEValueData Engine::EvaluateFunction(int id, const ValueDataList& values)
{
    // Real values through the compiled body: nothing is bound, nothing can be deleted. The
    // record is cleared before the call and the result written into it: a record filled after
    // the call, which the caller reads and destroys at once, cost a tenth of a scalar call.
    PACEValueData result;
    // On a refusal the whole record is replaced, so nothing the scalar attempt may have written to
    // result.real remains.
    if (!EvaluateScalarCall(id, values, result.real))
        result = EvaluateUserFunction(id, nullptr, &values);
    return result;
}

PACEValueData Engine::EvaluateFunction(int id, const std::vector<WordValue>& bindings)
{
    return EvaluateUserFunction(id, &bindings, nullptr);
}

// An unknown name becomes ID 0, which no verb has, so the answer is real NaN.
PACEValueData Engine::EvaluateFunction(std::string name)
{
    return EvaluateFunction(GetWordID(std::move(name)));
}

PACEValueData Engine::EvaluateFunction(std::string name, const ValueDataList& values)
{
    return EvaluateFunction(GetWordID(std::move(name)), values);
}

PACEValueData Engine::EvaluateFunction(std::string name, const std::vector<WordValue>& bindings)
{
    return EvaluateFunction(GetWordID(std::move(name)), bindings);
}

// Text that does not tokenize stores real NaN in the variable. If the evaluation throws,
// SetVariable is not reached and the old value stays. The name is case-folded by SetVariable.
int Engine::SetVariableFromText(std::string name, std::string text)
{
    text = Normalized(std::move(text));
    const PACEValueData value = Evaluate(text);
    return SetVariable(std::move(name), &value);
}

}  // namespace PACE
