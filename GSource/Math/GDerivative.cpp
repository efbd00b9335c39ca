/*
 * Turns a model text into a tree and derives that tree by its coefficients. ParseModelExpression
 * gets the engine's parse through a trial definition, and BuildModelTree reshapes that parse in
 * place, step by step, until each list holds one element or an operand, operator, operand triple,
 * which ConvertParseToTree can read. BuildCoefficientDerivatives then climbs from each coefficient
 * leaf to the root, and ApplyChainRuleStep multiplies in one factor per level. The names list ties
 * the two halves together: a name's place in it decides the letter its leaf carries.
 */
#include "GSource/Math/GDerivative.h"

#include <array>
#include <cctype>
#include <memory>
#include <numbers>
#include <sstream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "GSource/Math/GTrialDefinition.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACEFunctionTree.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDerivative";
// The position is the link to names: names[0] is written as a and names[5] as f. The array's size
// is also the limit on how many names MapCoefficientNames accepts.
constexpr std::array<const char*, 6> kCoefficientLetters = {"a", "b", "c", "d", "e", "f"};

bool IsCall(const PACE::SimpleNode& node)
{
    return node.kind == PACE::kNode_BuiltinCall || node.kind == PACE::kNode_UserCall;
}

bool HasSubList(const PACE::SimpleNode& node)
{
    return node.kind == PACE::kNode_Group || IsCall(node);
}

// The kind alone does not give access to the children: the cast yields null for a node that is not
// an ExpressionNode, so callers test the result before entering.
PACE::NodeList* SubListOf(PACE::SimpleNode& node)
{
    auto* expression = dynamic_cast<PACE::ExpressionNode*>(&node);
    return expression != nullptr ? &expression->children : nullptr;
}

const PACE::NodeList* SubListOf(const PACE::SimpleNode& node)
{
    const auto* expression = dynamic_cast<const PACE::ExpressionNode*>(&node);
    return expression != nullptr ? &expression->children : nullptr;
}

bool IsOperatorNode(const PACE::SimpleNode* node)
{
    return node != nullptr && node->kind == PACE::kNode_Operator;
}

bool IsNumberOrName(const PACE::SimpleNode& node)
{
    return node.kind == PACE::kNode_Value || node.kind == PACE::kNode_Noun;
}

bool IsX(const std::string& text) { return text == "x" || text == "X"; }

std::unique_ptr<PACE::SimpleNode> MakeNameNode(std::string text)
{
    auto node = std::make_unique<PACE::SimpleNode>();
    node->kind = PACE::kNode_Noun;
    node->token = {std::move(text), PACE::kToken_AlphaWord};
    return node;
}

std::unique_ptr<PACE::SimpleNode> MakeOperatorNode(std::string text)
{
    auto node = std::make_unique<PACE::SimpleNode>();
    node->kind = PACE::kNode_Operator;
    node->token = {std::move(text), PACE::kToken_Operator};
    return node;
}

// A node counts itself and everything below it, so a group of three leaves counts 4. An empty slot
// counts too.
int CountParseNodes(const PACE::NodeList& list)
{
    int count = 0;
    for (const auto& node : list) {
        ++count;
        if (const PACE::NodeList* sub = node ? SubListOf(*node) : nullptr)
            count += CountParseNodes(*sub);
    }
    return count;
}

bool InLevel(const std::string& text, const std::vector<std::string>& level)
{
    for (const std::string& symbol : level)
        if (text == symbol)
            return true;
    return false;
}

// A new, unset child in the slot; a child already there is freed first.
GTreeNode* AttachNewChild(GTreeNode* node, int slot)
{
    auto* child = new GTreeNode();
    GTreeNode* old = slot == 0 ? node->GetLeft() : node->GetRight();
    // Only a child that names this node as its parent is freed; one that belongs under another
    // node is left to it.
    if (old != nullptr && old->GetParent() == node)
        DeleteTree(old);
    if (slot == 0)
        node->AttachLeft(child);
    else
        node->AttachRight(child);
    return child;
}

// Fills a child of an operator from one operand of a grouped triple.
void FillOperand(GTreeNode* node, int slot, const PACE::SimpleNode& operand)
{
    AssertCheck(operand.kind != PACE::kNode_Operator, kSourceName, __LINE__);
    GTreeNode* child = AttachNewChild(node, slot);
    // The child takes its kind before its list is converted, because ConvertParseToTree treats a
    // child that is already a function differently from an unset one.
    child->SetFromParseNode(operand);
    if (HasSubList(operand))
        if (const PACE::NodeList* sub = SubListOf(operand))
            ConvertParseToTree(child, *sub);
}

// The factors are built from copies because a node has one parent, and u and v still hang in the
// model tree.
GTreeNode* Copy(const GTreeNode* node) { return CopyTree(nullptr, node); }

GTreeNode* AngleFactor() { return new GTreeNode(kTreeAngleFactor, 0.0); }

// sqrt(1 - u^2) as a power, the only root the tree knows.
GTreeNode* RootOfOneMinusSquare(const GTreeNode* u)
{
    // The root is zero when u is 1 or -1, and the arcsine and arccosine factors divide by it.
    return MakePower(MakeDifference(MakeConstant(1.0), MakeSquare(Copy(u))), MakeConstant(0.5));
}

// The factor d(parent)/d(node) for a parent that is a function of node.
GTreeNode* FunctionFactor(int kind, const GTreeNode* u)
{
    // The angle factor multiplies the slopes of sine, cosine and tangent and divides those of
    // their inverses, since the slope of an inverse function is the reciprocal. The other
    // functions take no angle and have no such factor.
    switch (kind) {
    case kTreeSin: return MakeProduct(AngleFactor(), MakeFunction(kTreeCos, Copy(u)));
    case kTreeCos: return MakeNegation(MakeProduct(AngleFactor(), MakeFunction(kTreeSin, Copy(u))));
    case kTreeTan: return MakeQuotient(AngleFactor(), MakeSquare(MakeFunction(kTreeCos, Copy(u))));
    case kTreeExp: return MakeFunction(kTreeExp, Copy(u));
    case kTreeLn: return MakeQuotient(MakeConstant(1.0), Copy(u));
    // The logarithm to base ten is ln(u)/ln(10), so its slope is that of ln divided by ln(10).
    case kTreeLog:
        return MakeQuotient(MakeConstant(1.0),
                            MakeProduct(Copy(u), MakeConstant(std::numbers::ln10)));
    case kTreeAsin:
        return MakeQuotient(MakeConstant(1.0), MakeProduct(AngleFactor(), RootOfOneMinusSquare(u)));
    case kTreeAcos:
        return MakeQuotient(MakeConstant(-1.0),
                            MakeProduct(AngleFactor(), RootOfOneMinusSquare(u)));
    default:  // atan
        return MakeQuotient(
            MakeConstant(1.0),
            MakeProduct(AngleFactor(), MakeSum(MakeConstant(1.0), MakeSquare(Copy(u)))));
    }
}

// A constant of fits (pi) becomes the number it holds, as the engine holds it.
void MakeConstantNode(PACE::SimpleNode& node)
{
    // The value is looked up by the token's text, so this has to come before the token is cleared.
    // Without an engine the library's pi is used.
    const PACE::Engine* engine = PACE::GetEngine();
    const double value =
        engine != nullptr ? engine->GetValue(node.token.text).real : std::numbers::pi;
    node.kind = PACE::kNode_Value;
    node.token = PACE::Token{};
    node.wordID = 0;
    node.value = PACE::PACEValueData::Real(value);
}

std::string Tabs(int depth) { return std::string(static_cast<size_t>(std::max(depth, 0)), '\t'); }

}  // namespace

void ParseModelExpression(const std::string& text, GTreeNode*& tree,
                          std::vector<std::string>& names)
{
    PACE::Engine* engine = PACE::GetEngine();
    if (engine == nullptr)
        return;
    // The words the engine does not know are the coefficients: the trial function's further
    // parameters, taken back with it.
    const std::string body = NormalizeCurveFitText(text);
    const GTrialDefinition trial(body, CurveFitTrialParameters(UnknownCurveFitWords(body)));
    if (!trial.IsDefined())
        return;
    // BuildModelTree rewrites the nodes reached through trial, so the model tree has to be
    // finished while trial is alive.
    PACE::FunctionTree* function = trial.Tree();
    // The size is checked before the reshaping and its recursive walks begin. When either check
    // fails, tree and names stay as they were.
    if (AssertCheck(function != nullptr, kSourceName, __LINE__) &&
        AssertCheck(CountParseNodes(function->nodes) <= kMaxModelParseNodes, kSourceName, __LINE__))
        tree = BuildModelTree(function->nodes, names);
}

GTreeNode* BuildModelTree(PACE::NodeList& list, std::vector<std::string>& names)
{
    TraceParseList(list, 0);
    LowercaseParseNames(list);
    // The split has to precede the stars and the letters: Bx becomes B x, then B * x, then a * x.
    // Mapped first, Bx would count as one coefficient.
    SplitTrailingX(list);
    InsertImplicitProducts(list);
    MapCoefficientNames(list, names);
    // The tightest operators are grouped first, and each later level sees those groups as single
    // operands: a*x^2+b becomes a*(x^2)+b, then (a*(x^2))+b, then one group for the whole.
    GroupOperators(list, {"^"});
    GroupOperators(list, {"*", "/"});
    GroupOperators(list, {"+", "-"});
    TraceParseList(list, 0);
    auto* root = new GTreeNode();
    ConvertParseToTree(root, list);
    TraceModelTree(root, 0);
    for (size_t i = 0; i < names.size() && i < kCoefficientLetters.size(); ++i)
        WriteDebugTrace(std::string(kCoefficientLetters[i]) + " <== " + names[i] + "\n");
    return root;
}

void LowercaseParseNames(PACE::NodeList& list)
{
    for (auto& node : list) {
        if (!node)
            continue;
        // Names keep their case because MapCoefficientNames compares them exactly, so A and a stay
        // two coefficients.
        if (node->kind != PACE::kNode_Noun)
            for (char& c : node->token.text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (PACE::NodeList* sub = HasSubList(*node) ? SubListOf(*node) : nullptr)
            LowercaseParseNames(*sub);
    }
}

void SplitTrailingX(PACE::NodeList& list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        PACE::SimpleNode* node = list[i].get();
        if (node == nullptr || node->kind != PACE::kNode_Noun)
            continue;
        std::string& text = node->token.text;
        if (text.size() < 2 || (text.back() != 'x' && text.back() != 'X'))
            continue;
        std::string rest = text.substr(0, text.size() - 1);
        // The existing node becomes the x and the rest goes in before it, so Bx reads B, x. One x
        // is taken off per name: the step below passes over both parts, and Bxx gives Bx and x.
        text = "x";
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), MakeNameNode(std::move(rest)));
        ++i;
    }
}

void InsertImplicitProducts(PACE::NodeList& list)
{
    for (auto& node : list)
        if (node && HasSubList(*node))
            if (PACE::NodeList* sub = SubListOf(*node))
                InsertImplicitProducts(*sub);
    for (size_t i = 1; i < list.size(); ++i) {
        const PACE::SimpleNode* previous = list[i - 1].get();
        const PACE::SimpleNode* next = list[i].get();
        if (previous == nullptr || next == nullptr)
            continue;
        // Two groups side by side get no star here, as neither is a number or name;
        // NormalizeCurveFitText has already written the star between ")" and "(".
        const bool needed = (IsNumberOrName(*next) && !IsOperatorNode(previous)) ||
                            (IsNumberOrName(*previous) && !IsOperatorNode(next));
        if (needed) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), MakeOperatorNode("*"));
            // The star now stands at i and the right neighbour after it. Stepping over the star
            // makes the next pair start with that neighbour, so 2 x becomes 2 * x and is not
            // looked at again.
            ++i;
        }
    }
}

// In B*exp(A*x), B comes first and becomes a, and A becomes b. Run this once per list: a second
// pass would take the letters for the user's own names and append them.
void MapCoefficientNames(PACE::NodeList& list, std::vector<std::string>& names)
{
    for (auto& node : list) {
        if (!node)
            continue;
        // Constants are tested first, so pi turns into a number and uses up none of the six
        // letters.
        if (node->kind == PACE::kNode_Noun && IsCurveFitConstant(node->token.text)) {
            MakeConstantNode(*node);
        } else if (node->kind == PACE::kNode_Noun && !IsX(node->token.text)) {
            std::string& text = node->token.text;
            size_t index = 0;
            while (index < names.size() && names[index] != text)
                ++index;
            if (index == names.size()) {
                // A seventh different name fails the check and keeps its own text, and names does
                // not grow.
                if (!AssertCheck(names.size() < kCoefficientLetters.size(), kSourceName, __LINE__))
                    continue;
                names.push_back(text);
            }
            if (index < kCoefficientLetters.size())
                text = kCoefficientLetters[index];
        } else if (HasSubList(*node)) {
            if (PACE::NodeList* sub = SubListOf(*node))
                MapCoefficientNames(*sub, names);
        }
    }
}

// Working left to right makes every level left-associative: a-b-c becomes (a-b)-c, and a^b^c
// becomes (a^b)^c.
void GroupOperators(PACE::NodeList& list, const std::vector<std::string>& level)
{
    for (size_t i = 0; i < list.size(); ++i) {
        PACE::SimpleNode* node = list[i].get();
        if (node == nullptr)
            continue;
        if (HasSubList(*node)) {
            if (PACE::NodeList* sub = SubListOf(*node))
                GroupOperators(*sub, level);
            continue;
        }
        if (node->kind != PACE::kNode_Operator || !InLevel(node->token.text, level))
            continue;
        const bool hasLeft =
            AssertCheck(i > 0 && !IsOperatorNode(list[i - 1].get()), kSourceName, __LINE__);
        const bool hasRight = AssertCheck(i + 1 < list.size() && !IsOperatorNode(list[i + 1].get()),
                                          kSourceName, __LINE__);
        if (!hasLeft || !hasRight)
            continue;  // left ungrouped: the conversion gives the node no value
        // The right neighbour is about to move into the new group, which the walk does not enter
        // again, so operators of this level inside it have to be grouped now. The left neighbour
        // was visited earlier.
        if (PACE::SimpleNode* after = list[i + 1].get(); after != nullptr && HasSubList(*after))
            if (PACE::NodeList* sub = SubListOf(*after))
                GroupOperators(*sub, level);
        auto group = std::make_unique<PACE::ExpressionNode>();
        group->kind = PACE::kNode_Group;
        group->token = {"(", PACE::kToken_ParOpen};
        for (size_t k = i - 1; k <= i + 1; ++k)
            group->children.push_back(std::move(list[k]));
        // Moving the three nodes out leaves empty slots, which are erased before the group takes
        // the left operand's place. The checks above guarantee that i - 1 and i + 1 exist.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1),
                   list.begin() + static_cast<std::ptrdiff_t>(i + 2));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i - 1), std::move(group));
        --i;  // the walk goes on with the node after the new group
    }
}

// Expects a list that GroupOperators has finished with at every level. A list of any other length
// than one or three fails the check at the end and leaves the node as it is.
void ConvertParseToTree(GTreeNode* node, const PACE::NodeList& list)
{
    if (list.size() == 1 && list[0]) {
        const PACE::SimpleNode& element = *list[0];
        // A function node handed down by FillOperand already has its kind and must keep it; an
        // unset node takes the element's.
        if (node->GetKind() == kTreeUnset)
            node->SetFromParseNode(element);
        if (HasSubList(element)) {
            const PACE::NodeList* sub = SubListOf(element);
            if (sub == nullptr)
                return;
            // In a*exp(b*x) the exp node arrives with a list of one group, and b*x goes into a new
            // left child, the place of a function's argument. Where the node is no function, the
            // group's content fills the node itself, so extra parentheses add no level.
            if (node->IsFunction())
                ConvertParseToTree(AttachNewChild(node, 0), *sub);
            else
                ConvertParseToTree(node, *sub);
        } else if (IsNumberOrName(element) && node->IsFunction()) {
            AttachNewChild(node, 0)->SetFromParseNode(element);
        }
        return;
    }
    if (list.size() == 3 && list[0] && list[1] && list[2]) {
        FillOperand(node, 0, *list[0]);
        // The operator becomes the node's own kind, so three bare elements must not reach a
        // function node: they would replace the function. Grouping prevents this by folding an
        // argument such as b*x into one element.
        node->SetFromParseNode(*list[1]);
        FillOperand(node, 1, *list[2]);
        return;
    }
    AssertCheck(false, kSourceName, __LINE__);
}

void BuildCoefficientDerivatives(GTreeNode* /*tree: the leaves lead up to it*/,
                                 const std::vector<GTreeNode*>& leaves,
                                 std::vector<GTreeNode*>& derivatives)
{
    // The results follow the order of leaves, one for each. CheckCurveFitDefinition refuses a
    // coefficient written twice, so the path from a single leaf gives the whole derivative.
    for (GTreeNode* leaf : leaves) {
        GTreeNode* derivative = MakeConstant(1.0);
        // For b in a*exp(b*x) the product starts at 1, takes x from b*x, then exp(b*x) from the
        // function, then a from the outer product. A leaf that is itself the root keeps 1.
        for (const GTreeNode* node = leaf; node->GetParent() != nullptr; node = node->GetParent())
            ApplyChainRuleStep(derivative, node);
        derivatives.push_back(derivative);
    }
}

// The node's side matters for subtraction, division and powers, and is found by comparing
// pointers, so node has to be the actual child in the tree and not a copy. It must also have a
// parent.
void ApplyChainRuleStep(GTreeNode*& derivative, const GTreeNode* node)
{
    const GTreeNode* parent = node->GetParent();
    const GTreeNode* u = parent->GetLeft();
    const GTreeNode* v = parent->GetRight();
    const bool isLeft = node == u;
    GTreeNode*& D = derivative;  // named as in the chain rule: D becomes D times the factor
    switch (parent->GetKind()) {
    case kTreeAdd: break;
    case kTreeSubtract:
        if (!isLeft)
            D = MakeNegation(D);
        break;
    case kTreeMultiply: D = MakeProduct(D, Copy(parent->GetOtherChild(node))); break;
    case kTreeDivide:
        if (isLeft)
            D = MakeQuotient(D, Copy(v));
        else
            D = MakeProduct(MakeNegation(D), MakeQuotient(Copy(u), MakeSquare(Copy(v))));
        break;
    case kTreePower:
        if (isLeft) {
            // The slope of u^v by u is v*u^(v-1); for a^2 this gives 2*a^(2-1). The exponent stays
            // a difference in the tree and is not worked out here.
            D = MakeProduct(
                D, MakeProduct(Copy(v),
                               MakePower(Copy(u), MakeDifference(Copy(v), MakeConstant(1.0)))));
        } else {
            // The slope of u^v by v is ln(u)*u^v, with the power written as exp(v*ln(u)). The
            // logarithm node itself goes into the product and a copy into the exponent, as one
            // node cannot hang in two places. This form needs a base above 0.
            GTreeNode* logOfBase = MakeFunction(kTreeLn, Copy(u));
            D = MakeProduct(
                D, MakeProduct(logOfBase,
                               MakeFunction(kTreeExp, MakeProduct(Copy(v), Copy(logOfBase)))));
        }
        break;
    default:
        // A parent that is neither an operator handled above nor a function leaves the derivative
        // unchanged.
        if (parent->IsFunction() && isLeft)
            D = MakeProduct(D, FunctionFactor(parent->GetKind(), u));
        break;
    }
}

void TraceParseList(const PACE::NodeList& list, int depth)
{
    if (depth == 0)
        WriteDebugTrace("Tracing Tree:");
    for (const auto& node : list) {
        if (!node)
            continue;
        std::ostringstream line;
        line << Tabs(depth);
        switch (node->kind) {
        case PACE::kNode_Operator: line << "Operator " << node->token.text; break;
        case PACE::kNode_Noun: line << "Variable " << node->token.text; break;
        case PACE::kNode_Value: line << "Value " << node->value.real; break;
        case PACE::kNode_Group: line << "nested"; break;
        case PACE::kNode_BuiltinCall: line << "built in " << node->token.text; break;
        default: line << "function " << node->token.text; break;
        }
        WriteDebugTrace(line.str());
        // Depth 0 prints the heading, so nested lists are traced from depth 1 on and appear
        // indented under their group or call.
        if (const PACE::NodeList* sub = HasSubList(*node) ? SubListOf(*node) : nullptr)
            TraceParseList(*sub, depth + 1);
    }
}

void TraceModelTree(const GTreeNode* node, int depth)
{
    if (depth == 0)
        WriteDebugTrace("Tracing Tree:");
    // A null root still leaves the heading in the trace, with nothing below it.
    if (node == nullptr)
        return;
    const char* label = node->IsOperator()   ? "Operator "
                        : node->IsFunction() ? "function "
                                             : "Variable/Constant ";
    WriteDebugTrace(Tabs(depth) + label + node->GetText());
    if (node->GetLeft() != nullptr) {
        WriteDebugTrace(Tabs(depth) + "left:");
        TraceModelTree(node->GetLeft(), depth + 1);
    }
    if (node->GetRight() != nullptr) {
        WriteDebugTrace(Tabs(depth) + "right:");
        TraceModelTree(node->GetRight(), depth + 1);
    }
}
