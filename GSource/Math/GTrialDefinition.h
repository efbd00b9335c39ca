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

// A body defined on trial as the curve-fit function of x and the given further parameters,
// parsed, and taken back again: when it goes, the trial function and every word its definition
// made (its parameters) go with it, so that a check or a parse leaves the engine's words as it
// found them.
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
    PACE::NamedError Refusal() const;

private:
    PACE::Engine* m_pEngine;
    PACE::NounSnapshot m_NounsBefore;
    int m_nWordID = 0;
    std::unique_ptr<PACE::FunctionTree> m_pTree;
};

// The words of a custom fit that the engine does not know, each once, in order, without x: the
// coefficients that a trial definition of the fit takes as its further parameters.
std::vector<std::string> UnknownCurveFitWords(const std::string& body);
