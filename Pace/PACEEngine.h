#pragma once

#include "Pace/PACEErrors.h"
#include "Pace/PACEValueData.h"
#include "Pace/PACEVerbHandler.h"
#include "Pace/PACEWordRecords.h"

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace PACE {

class Dictionary;
class Engine;
class Function;
class FunctionTree;

// The current engine; null before the first one is made and after it is destroyed.
Engine* GetEngine();
// The current engine's dictionary; null when there is no engine.
Dictionary* GetDictionary();
// True when there is a current engine and it has error codes queued.
bool ErrorsPending();
// Queues the code on the current engine; without one it goes nowhere.
void QueueError(int code);
// Queues the code as concerning the named word (an unknown function or variable).
void QueueError(int code, const std::string& name);
// How many codes the current engine has queued; 0 without one.
std::size_t QueuedErrorCount();
// Lower-cases the letters A to Z in place.
void ToLowerCase(std::string& text);
// "PACE Version 0.87" followed by a short authorship notice.
std::string GetVersionText();

// The single front object of the calculation engine: it owns the dictionary of words,
// the queue of pending error codes and the output settings. Only one engine may exist
// at a time; constructing a second one throws error 19.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    virtual ~Engine();

    // --- Errors --------------------------------------------------------------------
    bool HasErrors() const { return !m_errors.empty(); }
    std::size_t CountErrors() const { return m_errors.size(); }
    // Queues a code; with an error stream set, writes its text there at once (after a
    // line end when other codes are already queued).
    void PushError(int code);
    // Queues a code that concerns the named word; its text names it (ErrorText).
    void PushError(int code, const std::string& name);
    // Removes and answers the oldest code (0 when the queue is empty).
    int PopError();
    // Empties the queue and forgets the last refusal.
    void ClearErrors()
    {
        m_errors.clear();
        m_refusal = {};
    }
    // The last error queued with a name since the queue was last cleared: what the engine
    // refused because it did not know the word (code 0 and no name when there was none). It
    // outlives the queue's reading, so a host can name what a refused definition called.
    const NamedError& GetRefusal() const { return m_refusal; }
    void SetErrorStream(std::ostream* stream) { m_errorStream = stream; }
    bool HasErrorStream() const { return m_errorStream != nullptr; }
    std::ostream* GetErrorStream() const { return m_errorStream; }

    // --- Lines and expressions ------------------------------------------------------
    // Runs one line of the expression language: an expression, an assignment, a function
    // definition or a command. The line is normalised in place (white space outside quotes
    // and any comment removed). The display text, which is appended to and never cleared,
    // gets the value's text form, the texts of the errors the line queued (each ending in
    // a line feed), a syntax message, or the output of a definition. `ans` takes the value
    // unless the line failed. An exception while building or evaluating ends the line with
    // 0, and the codes it queued show as the line's own errors like any other, so nothing is
    // left queued to fail the next line (with rethrowing on, the exception is thrown on).
    PACEValueData Execute(std::string& line, std::string& display);
    PACEValueData Execute(std::string& line);
    // Evaluates an expression without touching `ans` or the streams; NaN when the text
    // holds no expression. Exceptions go to the caller and queued codes stay queued.
    PACEValueData Evaluate(std::string& text);

    // --- User functions --------------------------------------------------------------
    // Executes a definition line name(parameters)=body and answers the ID of the function
    // it defined or redefined; 0 when the line reported an error or defined nothing.
    int DefineFunctionFromText(std::string text);
    // A new user function from its parts (parameters: names separated by commas); added
    // as a new verb even when one of that name exists. 0 on failure.
    int DefineFunction(std::string name, std::string parameters, std::string body);
    // Replaces the parameters and body of the user function with that ID, which keeps
    // its ID; true when that worked and no error is queued.
    bool RedefineFunction(int id, std::string parameters, std::string body);
    // The parsed form of a user function, owned by the caller; null for any other word.
    std::unique_ptr<FunctionTree> GetFunctionTree(int id);
    // A new user function from a parsed form; answers its ID (0 for null).
    int AddFunctionTree(const FunctionTree* tree);
    // Evaluates a user function: with the parameters as they are, with values bound to
    // the parameters in order, or with explicit bindings. Every parameter gets its
    // previous value back afterwards. A real NaN when the word is no user function.
    PACEValueData EvaluateFunction(int id);
    PACEValueData EvaluateFunction(int id, const ValueDataList& values);
    PACEValueData EvaluateFunction(int id, const std::vector<WordValue>& bindings);
    PACEValueData EvaluateFunction(std::string name);
    PACEValueData EvaluateFunction(std::string name, const ValueDataList& values);
    PACEValueData EvaluateFunction(std::string name, const std::vector<WordValue>& bindings);
    // Called when a line defines or redefines a function.
    void NoteFunctionDefined(int id) { m_lastDefinedID = id; }

    // --- Commands and built-ins ----------------------------------------------------
    // Calls the handler of the command of that name with the argument text; 4 when the
    // name is no command.
    int RunCommand(const std::string& name, const std::string& argument);
    // Adds a verb with a native handler called as the signature code says; answers its ID.
    int RegisterMathVerb(int signatureCode, std::string name, VerbHandler handler);

    // --- Verbs -----------------------------------------------------------------------
    // Deleting a word also deletes the user functions that use it.
    bool DeleteWord(int id);
    bool DeleteWordByName(std::string name);
    bool IsWordID(int id) const;
    bool IsWordName(std::string name) const;
    int GetWordID(std::string name) const;
    FunctionInfo GetFunctionInfo(int id) const;
    FunctionInfo GetFunctionInfoByName(std::string name) const;
    std::vector<FunctionInfo> GetFunctionInfoList() const;
    // The parameters of the user function with that ID; empty for any other word.
    std::vector<WordInfo> GetFunctionParameters(int id) const;
    // Each parameter's word ID with the value its variable holds now.
    std::vector<WordValue> GetParameterBindings(int id) const;
    std::vector<WordValue> GetDefaultBindings(int id) const;
    std::vector<int> GetVerbIDs() const;
    // The text form of every user function, name(parameters)=body.
    std::vector<std::string> GetFunctionDefinitions() const;

    // --- Nouns -----------------------------------------------------------------------
    // Sets (or makes) the variable; answers its ID, 0 for a null value or a value not set.
    int SetVariable(std::string name, const PACEValueData* value);
    // Evaluates the text and sets the variable to its value.
    int SetVariableFromText(std::string name, std::string text);
    PACEValueData GetValue(std::string name) const;
    PACEValueData GetValueByID(int id) const;
    bool DeleteNoun(std::string name);
    bool DeleteNounByID(int id);
    bool IsNounID(int id) const;
    int GetNounID(std::string name) const;
    std::vector<WordInfo> GetNounInfoList() const;
    std::vector<int> GetNounIDs() const;
    // Constants (nouns that are not user words).
    std::vector<std::string> GetNounNames() const;
    // Variables, `ans` among them.
    std::vector<std::string> GetUserNounNames() const;

    // --- Diagnostics, paths, streams and options -----------------------------------
    void DumpDictionary(std::ostream& stream) const;
    // "<Engine>", the dictionary's dump, "</Engine>" to the stream, or to the output
    // stream when none is given.
    void Dump(std::ostream* stream) const;
    void AddPath(const std::string& path, bool apply);
    void RemovePath(const std::string& path);
    bool HasPath(const std::string& path) const;
    // Paths are kept but never used to read anything.
    void ApplyPaths() const {}
    void SetOutputStream(std::ostream* stream) { m_outputStream = stream; }
    bool HasOutputStream() const { return m_outputStream != nullptr; }
    std::ostream* GetOutputStream() const { return m_outputStream; }
    void SetLowerCaseInput(bool on) { m_lowerCaseInput = on; }
    bool IsLowerCaseInput() const { return m_lowerCaseInput; }
    void SetRethrowErrors(bool on) { m_rethrowErrors = on; }
    bool IsRethrowErrors() const { return m_rethrowErrors; }
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    void SetOutputWritten() { m_outputWritten = true; }
    bool IsOutputWritten() const { return m_outputWritten; }
    void ClearOutputWritten() { m_outputWritten = false; }
    Dictionary* GetDictionary() const { return m_dictionary.get(); }

private:
    // The name as the dictionary must see it (lower-cased when that option is on).
    std::string Normalized(std::string name) const;
    // Execute; `failed` tells whether the line reported an error in any way.
    PACEValueData ExecuteLine(std::string& line, std::string& display, bool& failed);
    // The user function of that verb ID, or null.
    const Function* UserFunction(int id) const;
    PACEValueData EvaluateUserFunction(int id, const std::vector<WordValue>* bindings,
                                       const ValueDataList* values);
    // The call of a user function with real values through its compiled body, kept apart from
    // the general call so that it stays short; false where that does not apply.
    bool EvaluateScalarCall(int id, const ValueDataList& values, double& value) const;

    std::unique_ptr<Dictionary> m_dictionary;
    std::ostream* m_errorStream = nullptr;
    std::ostream* m_outputStream = nullptr;
    std::vector<std::string> m_paths;
    std::deque<NamedError> m_errors;
    NamedError m_refusal;
    bool m_quitRequested = false;
    bool m_outputWritten = false;
    bool m_rethrowErrors = false;
    bool m_lowerCaseInput = false;
    int m_lastDefinedID = 0;
};

}  // namespace PACE
