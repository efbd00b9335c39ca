// The symbolic derivative of custom curve-fit models. A model text such as A*exp(-B*x)+C is
// parsed by the calculation engine (as the user function fCurveFit), the parse is reshaped in
// place (implicit products, the user's coefficient names to the letters a to f, operators
// grouped by precedence) and turned into a model tree; then one tree per coefficient computes
// the partial derivative of the model by that coefficient.
#pragma once

#include <string>
#include <vector>

#include "Pace/PACESimpleNode.h"

class GTreeNode;

// The most parse nodes a model text may have; a longer text gets no tree, which keeps the
// recursive tree walks within the stack.
constexpr int kMaxModelParseNodes = 2000;

// Builds the model tree of a custom text, read as NormalizeCurveFitText reads it. names
// receives the user's coefficient names in order of first appearance; name i stands for
// coefficient i. Without an engine, or when the engine cannot define the text, tree stays as it
// was (null) and names are unchanged.
void ParseModelExpression(const std::string& text, GTreeNode*& tree,
                          std::vector<std::string>& names);

// The steps of the conversion, each on a parse-node list (groups and calls are entered where
// the step says so).
GTreeNode* BuildModelTree(PACE::NodeList& list, std::vector<std::string>& names);
// Every node except a name gets its text in lower case; groups and calls recursively.
void LowercaseParseNames(PACE::NodeList& list);
// In this list only: a name of two or more characters ending in x or X becomes two names, the
// rest and x.
void SplitTrailingX(PACE::NodeList& list);
// A "*" between neighbours where a number or name meets anything but an operator; recursively.
void InsertImplicitProducts(PACE::NodeList& list);
// Each name other than x becomes the letter of its place in names (new names are appended,
// at most six); depth first.
void MapCoefficientNames(PACE::NodeList& list, std::vector<std::string>& names);
// Groups every operator of the level with its two neighbours, left to right, recursively.
void GroupOperators(PACE::NodeList& list, const std::vector<std::string>& level);
// Fills the node (and new children) from a grouped list of one or three elements.
void ConvertParseToTree(GTreeNode* node, const PACE::NodeList& list);

// Appends, for each coefficient leaf of the model tree, the tree of dy/dc for that coefficient.
void BuildCoefficientDerivatives(GTreeNode* tree, const std::vector<GTreeNode*>& leaves,
                                 std::vector<GTreeNode*>& derivatives);
// Multiplies the running derivative by the factor that N's parent contributes.
void ApplyChainRuleStep(GTreeNode*& derivative, const GTreeNode* node);

// Diagnostics: the parse list and the tree to the debug trace.
void TraceParseList(const PACE::NodeList& list, int depth);
void TraceModelTree(const GTreeNode* node, int depth);
