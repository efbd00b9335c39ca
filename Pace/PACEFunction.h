#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEWordRecords.h"

#include <string>
#include <vector>

namespace PACE {

// A user function: a named body with parameters. Parameters are not local: each is a
// dictionary variable of the same name, which a call sets for its duration.
class Function {
public:
    Function() = default;
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    virtual ~Function() = default;

    // One parameter per name token (other tokens are skipped); a missing variable is
    // made (real 0). Any noun is accepted, a constant too. Always answers false.
    bool SetParametersFromTokens(const TokenList& tokens);
    void SetParameters(const std::vector<WordInfo>& parameters) { m_parameters = parameters; }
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

    // True when the ID is a parameter's word.
    bool UsesWord(int id) const;

private:
    std::vector<WordInfo> m_parameters;
    std::string m_name;
    std::string m_bodyText;
    int m_wordID = 0;
};

} // namespace PACE
