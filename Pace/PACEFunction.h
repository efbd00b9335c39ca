#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEVerbHandler.h"
#include "Pace/PACEWordRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace PACE {

class Expression;
class PACEValue_omni;
class ScalarProgram;
struct WordUses;

// A user function: a named body with parameters. Parameters are not local: each is a
// dictionary variable of the same name, which a call sets for its duration.
class Function {
public:
    Function();
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    virtual ~Function();

    // One parameter per name token (other tokens are skipped); a missing variable is
    // made (real 0). Any noun is accepted, a constant too. Always answers false.
    bool SetParametersFromTokens(const TokenList& tokens);
    void SetParameters(const std::vector<WordInfo>& parameters);
    const std::vector<WordInfo>& GetParameters() const { return m_parameters; }
    // Always empty.
    std::vector<WordValue> GetDefaultBindings() const { return {}; }

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetBodyText(const std::string& text) { m_bodyText = text; }
    const std::string& GetBodyText() const { return m_bodyText; }
    void SetWordID(int id) { m_wordID = id; }
    int GetWordID() const { return m_wordID; }

    // The parameter names joined by ", ".
    std::string GetParameterText() const;
    // name(p1, p2)=body
    std::string GetText() const;

    // Builds a new body from the tokens; false, keeping the old body, when the tokens hold
    // something the engine cannot compute (Expression::Build) or a name no word carries.
    bool SetBodyFromTokens(const TokenList& tokens);
    // Takes the body over; answers true.
    bool SetBody(std::shared_ptr<Expression> body);
    const Expression* GetBody() const { return m_body.get(); }

    // True when the ID is a parameter's word or the body uses it.
    bool UsesWord(int id) const;
    // Adds every word UsesWord would answer true for (see WordUses).
    void CollectUsedWords(WordUses& uses) const;

    // From now on every change of the parameters or the body is reported to the dictionaries'
    // usage indexes (WordUsageIndex), which then take the words' uses afresh.
    void Watch() { m_watched = true; }

    // Evaluates the body with the parameter variables as they are.
    void Evaluate(PACEValue_omni& result) const;
    // Sets each listed word to its value, evaluates the body and puts the previous values
    // back, also when the body fails. Code 18 without an engine, 12 without a dictionary,
    // 16 when calls nest deeper than any terminating recursion could.
    void Evaluate(PACEValue_omni& result, const std::vector<WordValue>& bindings) const;
    // Binds the values to the parameters in order, as many as both lists hold.
    void EvaluateWithValues(PACEValue_omni& result, const ValueDataList& values) const;
    // The same through the body's compiled form, for a value to every parameter, all reals:
    // nothing is bound and nothing allocated. False, with nothing done, where that form does
    // not apply (the body or a value is not covered by it, or the call would fail).
    bool EvaluateScalar(const ValueDataList& values, double& result) const;

private:
    // Binds count words (ID and value by position), evaluates, and restores them.
    template <class IdAt, class ValueAt>
    void EvaluateBound(PACEValue_omni& result, std::size_t count, IdAt idAt, ValueAt valueAt) const;

    // Compiles the body afresh and tells the usage indexes, when the function is watched.
    void ParametersOrBodyChanged();
    // Compiles the body for calls with real values, or drops the compiled form.
    void CompileScalarForm();
    // There is a compiled form, and a call could start.
    bool MayRunCompiledForm() const;
    // The call through the compiled form, element by element where vectors are bound; false,
    // with nothing done, where that form does not apply.
    template <class Bound>
    bool EvaluateElementwise(PACEValue_omni& result, const Bound& bound) const;

    std::shared_ptr<Expression> m_body;
    std::vector<WordInfo> m_parameters;
    std::unique_ptr<const ScalarProgram> m_scalarForm;
    std::string m_name;
    std::string m_bodyText;
    int m_wordID = 0;
    bool m_watched = false;
};

}  // namespace PACE
