#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEValueData.h"

#include <memory>
#include <vector>

namespace PACE {

// Kinds of parse-tree node.
enum NodeKind {
    kNode_Value = 0,        // a number or other constant value
    kNode_Operator = 1,     // text: the operator
    kNode_Noun = 2,         // text: the word's name; value kind: the word's value type
    kNode_Group = 3,        // children: the group's nodes
    kNode_BuiltinCall = 4,  // text: the verb's name; children: one group node per argument
    kNode_UserCall = 5      // as kNode_BuiltinCall, for a user function or script
};

class SimpleNode;
// Owned nodes, in the order operand, operator, operand, ...
using NodeList = std::vector<std::unique_ptr<SimpleNode>>;

// One node of the parsed form of a user function. Fields are public: readers of the
// parse (expression checks, the symbolic derivative) reshape node lists in place.
class SimpleNode {
public:
    SimpleNode() = default;
    SimpleNode(int nodeKind, Token nodeToken, int id, PACEValueData nodeValue)
        : kind(nodeKind), token(std::move(nodeToken)), wordID(id), value(std::move(nodeValue))
    {}
    virtual ~SimpleNode() = default;

    int kind = kNode_Value;
    Token token;
    int wordID = 0;
    PACEValueData value;
};

// Frees a node with all its children; null is ignored.
void DeleteNodeTree(SimpleNode* node);

}  // namespace PACE
