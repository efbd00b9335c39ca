/*
 * Runs a function body through the engine without leaving it defined. The constructor ends with
 * either a nonzero word ID and the engine's tree, or a zero ID and the refusal; without an engine
 * it has neither a word nor a tree. The free functions at the end supply the parameter list: x,
 * then the unknown words of a body.
 */
#include "GSource/Math/GTrialDefinition.h"

#include <set>

#include "Pace/PACEEngine.h"
#include "Pace/PACEFunctionTree.h"
#include "Pace/PACETokenizer.h"

namespace {

// Not a name a user can type (the engine's words start with a letter), and numbered on until
// no word holds it, so the trial never stands in for a word that exists.
std::string FreeTrialName(const PACE::Engine& engine)
{
    for (int number = 1;; ++number) {
        std::string name = "_trial_" + std::to_string(number);
        if (!engine.IsWordName(name) && engine.GetNounID(name) == 0)
            return name;
    }
}

std::string JoinedParameters(const std::vector<std::string>& parameters)
{
    std::string text;
    // The names "x", "a", "b" become "x,a,b"; an empty list gives an empty text.
    for (const std::string& parameter : parameters)
        text += (text.empty() ? "" : ",") + parameter;
    return text;
}

}  // namespace

// The noun snapshot is taken in the initializer list, before anything is defined, so that the
// nouns the definition adds count as new.
GTrialDefinition::GTrialDefinition(const std::string& body,
                                   const std::vector<std::string>& parameters)
    : m_pEngine(PACE::GetEngine()), m_NounsBefore(PACE::GetDictionary())
{
    if (m_pEngine == nullptr)
        return;
    // Errors left by earlier work would refuse this definition as well.
    m_pEngine->ClearErrors();
    m_nWordID =
        m_pEngine->DefineFunction(FreeTrialName(*m_pEngine), JoinedParameters(parameters), body);
    // A word can be made and still leave errors. It is deleted here and its ID zeroed, so the
    // destructor does not delete it again.
    if (m_nWordID != 0 && m_pEngine->HasErrors()) {
        m_pEngine->DeleteWord(m_nWordID);
        m_nWordID = 0;
    }
    if (m_nWordID != 0)
        m_pTree = m_pEngine->GetFunctionTree(m_nWordID);
    else
        m_Refusal = m_pEngine->GetRefusal();
}

GTrialDefinition::~GTrialDefinition()
{
    // The tree is released while its word still exists.
    m_pTree.reset();
    if (m_pEngine == nullptr)
        return;
    if (m_nWordID != 0)
        m_pEngine->DeleteWord(m_nWordID);
    // Runs for a refused definition too, where there is no word to delete.
    m_NounsBefore.DeleteNewNouns();
    m_pEngine->ClearErrors();
}

PACE::NodeList* GTrialDefinition::Nodes() const
{
    // A non-null list has at least one node, and it lives no longer than this object, which owns
    // the tree.
    return m_pTree && !m_pTree->nodes.empty() ? &m_pTree->nodes : nullptr;
}

std::vector<std::string> CurveFitTrialParameters(const std::vector<std::string>& further)
{
    std::vector<std::string> parameters{"x"};
    parameters.insert(parameters.end(), further.begin(), further.end());
    return parameters;
}

std::vector<std::string> UnknownCurveFitWords(const std::string& body)
{
    std::vector<std::string> words;
    const PACE::Engine* engine = PACE::GetEngine();
    PACE::TokenList tokens;
    // Text that does not tokenize gives an empty list, just like text without unknown words.
    if (engine == nullptr || !PACE::Tokenize(body, tokens))
        return words;
    // Seeding x keeps it out of the result: "b*x+a+b" gives b, a when the engine knows neither.
    std::set<std::string> seen{"x"};
    for (const PACE::Token& token : tokens)
        if (token.kind == PACE::kToken_AlphaWord && engine->GetNounID(token.text) == 0 &&
            seen.insert(token.text).second)
            words.push_back(token.text);
    return words;
}
