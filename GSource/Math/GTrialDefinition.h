#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Pace/PACEErrors.h"
#include "Pace/PACENounSnapshot.h"
#include "Pace/PACESimpleNode.h"

namespace PACE {
class Engine;
class FunctionTree;
}  // namespace PACE

// A body defined on trial as a function of the given parameters, parsed, and taken back again:
// the column check, the fit check and a fit's parse each define what they check this way.
//
// The trial function takes a name that no word holds when it is made, so a user's function
// is never redefined in place nor deleted with it. When the trial goes, it deletes the one word
// it made and the words its definition made (its parameters), and empties the engine's error
// queue: it empties it first too, so what the queue then holds is the trial's own, and a
// refusal never fails the next sound definition.
class GTrialDefinition {
public:
    GTrialDefinition(const std::string& body, const std::vector<std::string>& parameters);
    ~GTrialDefinition();
    GTrialDefinition(const GTrialDefinition&) = delete;
    GTrialDefinition& operator=(const GTrialDefinition&) = delete;

    bool HasEngine() const { return m_pEngine != nullptr; }
    bool IsDefined() const { return m_nWordID != 0; }
    // The engine's parse of the defined function; null when it was not defined or not parsed.
    PACE::FunctionTree* Tree() const { return m_pTree.get(); }
    // The parsed body; null when the engine could not define or parse it.
    PACE::NodeList* Nodes() const;
    // What the engine did not know when it refused the definition (no name when it knew
    // everything, or defined the body).
    PACE::NamedError Refusal() const { return m_Refusal; }

private:
    PACE::Engine* m_pEngine;
    PACE::NounSnapshot m_NounsBefore;
    int m_nWordID = 0;
    PACE::NamedError m_Refusal;
    std::unique_ptr<PACE::FunctionTree> m_pTree;
};

// The parameters of a custom fit's trial definition: x, then the further ones (its
// coefficients).
std::vector<std::string> CurveFitTrialParameters(const std::vector<std::string>& further);

// The words of a custom fit that the engine does not know, each once, in order, without x: the
// coefficients that a trial definition of the fit takes as its further parameters.
std::vector<std::string> UnknownCurveFitWords(const std::string& body);
