#pragma once

#include "Pace/PACEExpressionNode.h"
#include "Pace/PACEWordRecords.h"

#include <vector>

namespace PACE {

// The parsed form of a user function handed out by Engine::GetFunctionTree and taken
// back by Engine::AddFunctionTree: the body as a flat node list, the parameters and
// the verb's name and ID. The caller owns it.
class FunctionTree {
public:
    FunctionTree() { info.isUserWord = true; }
    virtual ~FunctionTree() = default;

    NodeList nodes;
    std::vector<WordInfo> parameters;
    FunctionInfo info;
};

}  // namespace PACE
