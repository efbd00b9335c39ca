// GTreeNode: one node of a custom curve-fit model held as a binary expression tree: an operator,
// a function of one argument, one of the six coefficients a to f, the variable x or a constant.
// A node owns the children whose parent pointer names it; the tree functions of GModelTree.h
// copy, walk, evaluate and free whole trees.
#pragma once

#include <string>
#include <vector>

namespace PACE {
class SimpleNode;
}

// Node kinds. The numbers are fixed. 5 to 35 are the calculator's functions, recognised by the
// name of their row in the column-function table; 14 to 35 are functions a model never holds and
// are leaves for every tree operation. kAngleFactor only appears in derivative trees.
enum GTreeNodeKind : int {
    kTreeUnset = -1,
    kTreeAdd = 0,
    kTreeSubtract = 1,
    kTreeMultiply = 2,
    kTreeDivide = 3,
    kTreePower = 4,
    kTreeSin = 5,
    kTreeCos = 6,
    kTreeTan = 7,
    kTreeExp = 8,
    kTreeLn = 9,
    kTreeLog = 10,
    kTreeAsin = 11,
    kTreeAcos = 12,
    kTreeAtan = 13,
    // 14 to 35: the calculator's other functions; each one's row of the column-function table
    // (GColumnFunctionTable.cpp) gives its number.
    kTreeLastNamedFunction = 35,
    kTreeCoefficientA = 36,
    kTreeCoefficientF = 41,
    kTreeVariableX = 42,
    kTreeConstant = 43,
    // The derivative of an angle-unit function by its argument carries this factor: pi/180
    // while the document works in degrees, 1 in radians. It is read at every evaluation.
    kTreeAngleFactor = 44,
};

class GTreeNode {
public:
    GTreeNode() { Init(); }
    GTreeNode(int kind, double value)
    {
        Init();
        m_nKind = kind;
        m_Value = value;
    }
    // Shallow copy: kind, value, the child pointers and the parent pointer.
    explicit GTreeNode(const GTreeNode* node) { *this = *node; }
    GTreeNode(const GTreeNode&) = default;
    GTreeNode& operator=(const GTreeNode&) = default;
    // Frees the node only; DeleteTree frees a whole tree.
    virtual ~GTreeNode() = default;

    void Init()
    {
        m_nKind = kTreeUnset;
        m_Value = 0.0;
        m_Children.assign(2, nullptr);
        m_pParent = nullptr;
    }

    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { m_nKind = kind; }
    double GetValue() const { return m_Value; }
    void SetValue(double value) { m_Value = value; }
    // The child slots; the setters leave the child's parent pointer alone.
    GTreeNode* GetLeft() const { return m_Children.size() > 0 ? m_Children[0] : nullptr; }
    GTreeNode* GetRight() const { return m_Children.size() > 1 ? m_Children[1] : nullptr; }
    void SetLeft(GTreeNode* node) { m_Children[0] = node; }
    void SetRight(GTreeNode* node) { m_Children[1] = node; }
    GTreeNode* GetParent() const { return m_pParent; }
    void SetParent(GTreeNode* node) { m_pParent = node; }
    std::vector<GTreeNode*>& GetChildren() { return m_Children; }

    // Sets the slot and makes this node the child's parent.
    void AttachLeft(GTreeNode* child);
    void AttachRight(GTreeNode* child);
    // The right child when the given node is the left one, else the left child.
    GTreeNode* GetOtherChild(const GTreeNode* child) const;

    bool IsOperator() const { return m_nKind >= kTreeAdd && m_nKind <= kTreePower; }
    bool IsFunction() const { return m_nKind >= kTreeSin && m_nKind <= kTreeAtan; }
    bool IsVariable() const { return m_nKind >= kTreeCoefficientA && m_nKind <= kTreeVariableX; }
    bool IsConstant() const { return m_nKind == kTreeConstant; }

    // The kind named by an engine parse node: the operators, the built-in function names, the
    // coefficient letters a to f and x; an engine number gives a constant with its value, and
    // anything else stays unset.
    void SetFromParseNode(const PACE::SimpleNode& node);
    // "+", "sin", "A 0", "X 0", the constant's value, "Invalid" for an unset node.
    std::string GetText() const;

private:
    int m_nKind = kTreeUnset;
    double m_Value = 0.0;
    std::vector<GTreeNode*> m_Children;
    GTreeNode* m_pParent = nullptr;
};
