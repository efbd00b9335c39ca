#include "Pace/PACESimpleNode.h"

namespace PACE {

void DeleteNodeTree(SimpleNode* node)
{
    // An expression node owns its children, so they go with it.
    delete node;
}

}  // namespace PACE
