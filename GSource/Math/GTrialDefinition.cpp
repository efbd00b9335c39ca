#include "GSource/Math/GTrialDefinition.h"

#include <set>

#include "GSource/Core/GResourceStrings.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEFunctionTree.h"
#include "Pace/PACETokenizer.h"
#include "Resources/StringIDs.h"

namespace {

// "fCurveFit(x)=body", with the further parameters after x.
std::string DefinitionText(const std::string& body, const std::vector<std::string>& parameters)
{
    std::string head = LoadResourceString(GStringID::kCurveFitFunction);
    if (!parameters.empty() && !head.empty() && head.back() == ')') {
        head.pop_back();
        for (const std::string& parameter : parameters)
            head += "," + parameter;
        head += ")";
    }
    return head + "=" + body;
}

}  // namespace

GTrialDefinition::GTrialDefinition(const std::string& body,
                                   const std::vector<std::string>& parameters)
    : m_pEngine(PACE::GetEngine()), m_NounsBefore(PACE::GetDictionary())
{
    if (m_pEngine == nullptr)
        return;
    m_nWordID = m_pEngine->DefineFunctionFromText(DefinitionText(body, parameters));
    if (m_nWordID != 0)
        m_pTree = m_pEngine->GetFunctionTree(m_nWordID);
}

GTrialDefinition::~GTrialDefinition()
{
    m_pTree.reset();
    if (m_nWordID != 0)
        m_pEngine->DeleteWord(m_nWordID);
    m_NounsBefore.DeleteNewNouns();
}

PACE::NodeList* GTrialDefinition::Nodes() const
{
    return m_pTree && !m_pTree->nodes.empty() ? &m_pTree->nodes : nullptr;
}

PACE::NamedError GTrialDefinition::Refusal() const
{
    return m_pEngine != nullptr && m_nWordID == 0 ? m_pEngine->GetRefusal() : PACE::NamedError{};
}

std::vector<std::string> UnknownCurveFitWords(const std::string& body)
{
    std::vector<std::string> words;
    const PACE::Engine* engine = PACE::GetEngine();
    PACE::TokenList tokens;
    if (engine == nullptr || !PACE::Tokenize(body, tokens))
        return words;
    std::set<std::string> seen{"x"};
    for (const PACE::Token& token : tokens)
        if (token.kind == PACE::kToken_AlphaWord && engine->GetNounID(token.text) == 0 &&
            seen.insert(token.text).second)
            words.push_back(token.text);
    return words;
}
