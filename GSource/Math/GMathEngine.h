// GMathEngine: the math-engine manager (type 7, fixed identifier 4), the application's one
// adapter to the calculation engine. It creates and owns the process's PACE::Engine, collects
// the error texts the engine writes, registers the application's column functions as engine
// words, and defines, redefines, evaluates and deletes the user functions behind calculated
// columns, hiding them (and the engine's own service commands) from the lists shown to users.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GStdObject.h"
#include "Pace/PACEValueData.h"
#include "Pace/PACEVerbHandler.h"
#include "Pace/PACEWordRecords.h"

namespace PACE {
class Engine;
}

// True for the engine's service words that users never see in a function list: its commands,
// the special constructors and a few others.
bool IsReservedWord(const std::string& name);

class GMathEngine : public GStdObject {
public:
    // Creates the calculation engine and registers the column functions. When another engine
    // already exists in the process none is made, and every operation answers as without one.
    GMathEngine();
    ~GMathEngine() override;

    // GTempMsg::kParseCommand (data: std::string* holding an engine line, may be null): runs
    // the line; its value and display text are dropped, error texts are collected. Answers 0.
    // Every other message goes to the base object, then to any children.
    int32_t Message(int32_t message, void* data) override;

    // ---- Engine state ----
    PACE::Engine* GetEngine() const { return m_pEngine.get(); }
    // The engine exists and has reported errors since they were last cleared.
    bool HasErrors() const;
    // Empties the engine's error queue and the collected error texts.
    void ClearErrorsAndOutput();
    // The error texts the engine has written since they were last cleared.
    std::string GetErrorOutput() const { return m_Output.str(); }

    // ---- Words ----
    // Identifier of the function word with that name; 0 when none.
    int GetWordID(const std::string& name) const;
    // GetWordID of the text's leading characters up to the first white space or "=".
    int GetDefinedWordID(const std::string& definition) const;
    // The engine knows a function word of that name.
    bool FindWord(const std::string& name) const;
    // The engine knows a function word with that identifier.
    bool IsNameDefined(int wordID) const;

    // ---- Defining and deleting functions ----
    // Defines the user function name(parameters joined by ",") = body; answers its word id, or
    // 0 when the engine reports errors (pending ones included), leaving no word behind. The id
    // is remembered for DeleteAllFunctions; with protect it is hidden from the user's lists.
    int DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                       const std::string& body, bool protect);
    // The same from a text "name(parameters) = body", after clearing pending errors.
    int DefineFunctionFromText(const std::string& definition, bool protect);
    // Replaces parameters and body of the user function with that id (keeping the id);
    // 0 on success, -1 when the engine reports errors.
    int RedefineFunction(int wordID, const std::vector<std::string>& parameters,
                         const std::string& body, bool protect);
    // 1 when the word was deleted (its id is forgotten); -1 without an engine or such a word.
    int DeleteFunction(int wordID);
    int DeleteFunctionByName(const std::string& name);
    // Deletes every function defined through this object and forgets them; registered column
    // functions and the engine's own words stay.
    void DeleteAllFunctions();
    // Adds a native function under the name, replacing any engine word of that name; answers
    // its word id, 0 when it could not be added.
    int RegisterFunction(const std::string& name, int signatureCode, PACE::VerbHandler routine,
                         bool protect);

    // ---- Evaluating functions ----
    // Evaluates the user function with the arguments bound by parameter word id. 0 on success;
    // -1 without an engine, for id 0 or a null result, or when the engine reports errors. An
    // id that is no user function gives a real NaN. An engine exception is shown to the user.
    // Whether the last EvaluateFunction answered -1 because memory ran out, which it does not
    // report itself: its caller says so at the edge of its command.
    bool LastEvaluationRanOutOfMemory() const { return m_bLastEvaluationOutOfMemory; }
    int EvaluateFunction(int wordID, const std::vector<PACE::WordValue>& arguments,
                         PACE::PACEValueData* result);
    // The same, except that an engine exception's message is not shown but put in
    // `messageToShow` (left as it is otherwise), for a caller that must first finish what the
    // evaluation interrupted before a modal box lets the user act.
    int EvaluateFunction(int wordID, const std::vector<PACE::WordValue>& arguments,
                         PACE::PACEValueData* result, std::string* messageToShow);
    // The values are bound to the parameters in order; exceptions give -1 without a message.
    int EvaluateFunctionWithValues(int wordID, const std::vector<PACE::PACEValueData>& values,
                                   PACE::PACEValueData* result);
    int EvaluateFunctionWithoutArguments(int wordID, PACE::PACEValueData* result);

    // ---- Lists ----
    // The parameters of the user function with that id, in order; empty for any other id.
    std::vector<PACE::WordInfo> GetFunctionParameterNames(int wordID) const;
    // Name of the user function with that id; empty when none.
    std::string GetFunctionName(int wordID) const;
    // name(parameters) = body of the function with that id; empty when none.
    std::string GetFunctionDefinitionText(int wordID) const;
    // name(parameters) of every user function except the curve-fit function.
    std::vector<std::string> GetFunctionSignatures() const;
    // name() of every function the user may call (not protected, not the curve-fit function),
    // sorted.
    std::vector<std::string> GetFunctionCallTexts() const;
    // The engine's constants without "ans" and "nan".
    std::vector<std::string> GetVariableNames() const;
    // The records (or ids) of every function word that is not protected; answer the count.
    int GetVisibleFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const;
    int GetVisibleFunctionIDs(std::vector<int>& ids) const;
    // Every function word, protected or not; answers the count.
    int GetAllFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const;
    // The record of each protected id that still names a function; answers 0.
    int GetProtectedFunctionInfos(std::vector<PACE::FunctionInfo>& infos) const;

    // ---- Protection ----
    // 1 when added (the list is kept sorted), 0 when already protected.
    int ProtectFunction(int wordID);
    // 1 when removed, 0 when it was not protected.
    int UnprotectFunction(int wordID);
    bool IsProtectedFunction(int wordID) const;

    // ---- Variables ----
    // The current value of the engine variable (a real NaN when there is none).
    void GetVariableValue(const std::string& name, PACE::PACEValueData& value) const;
    void GetVariableValue(int wordID, PACE::PACEValueData& value) const;
    void GetRealValue(const std::string& name, double& value) const;
    void GetRealValue(int wordID, double& value) const;

private:
    void Initialize();
    void ProtectReservedWords();
    void RegisterColumnFunctions();
    // Records a new definition: protection when asked, and the list of defined functions.
    void RememberDefinition(int wordID, bool protect);
    // The record of the function word with that id in the engine's list; null result when none.
    bool FindFunctionInfo(int wordID, PACE::FunctionInfo& info) const;

    std::unique_ptr<PACE::Engine> m_pEngine;
    std::stringstream m_Output;
    std::vector<int> m_ProtectedIDs;
    std::vector<int> m_DefinedIDs;
    // Whether the last EvaluateFunction failed for want of memory.
    bool m_bLastEvaluationOutOfMemory = false;
};
