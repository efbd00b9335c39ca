#pragma once

#include "Pace/PACESimpleNode.h"

namespace PACE {

// A node with children: a parenthesised group, or a call whose children are its
// arguments (one group node each).
class ExpressionNode : public SimpleNode {
public:
    using SimpleNode::SimpleNode;

    NodeList children;
};

}  // namespace PACE
