// Calculated-column functions defined and evaluated through the math engine as calculated
// columns do it, for the tests of the engine and of the calculator's function table.
#pragma once

#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "Pace/PACEValueData.h"

#include <string>
#include <vector>

// Defines a function whose parameters are the quoted id references of the expression; its
// word id, 0 when the engine refused it.
inline int DefineColumnFunction(GMathEngine& math, const std::string& name,
                                const std::string& idForm)
{
    return math.DefineFunction(name, ExtractQuotedNames(idForm), idForm, true);
}

// Evaluates the function with one vector per parameter, in parameter order; the engine's answer
// (0 for a value).
inline int EvaluateWithColumns(GMathEngine& math, int id,
                               const std::vector<PACE::RealVector>& columns,
                               PACE::PACEValueData& result)
{
    const auto parameters = math.GetFunctionParameterNames(id);
    std::vector<PACE::WordValue> bindings;
    for (size_t i = 0; i < parameters.size() && i < columns.size(); ++i)
        bindings.push_back({parameters[i].wordID, PACE::PACEValueData::Vector(columns[i])});
    return math.EvaluateFunction(id, bindings, &result);
}
