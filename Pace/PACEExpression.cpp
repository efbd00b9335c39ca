/*
 * Turns a list of tokens into a flat row of terms with the operators between them, and computes
 * values from that row. Build walks the tokens from left to right and makes nested expressions for
 * groups, arguments and indexes. ResolveNames is a later pass that binds the words Build left as
 * plain names. Evaluate gives the operators to ApplyOperatorsInOrder, which calls back to merge
 * two operands at a time. Failures in building and resolving go to the current engine's error
 * queue, so callers have to look there as well as at the result.
 */
#include "Pace/PACEExpression.h"

#include "Pace/PACEAssignment.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEElementOp.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpressionBuilding.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACENaN.h"
#include "Pace/PACENumberText.h"
#include "Pace/PACEOperatorOrder.h"
#include "Pace/PACETokenizer.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEWord.h"
#include "Pace/PACEWordUses.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

namespace PACE {

namespace {

// Tokens after which a "-" is a sign rather than a subtraction.
bool SignMayFollow(int kind)
{
    // In 2*-3 the "-" follows an operator and is a sign; in 2-3 it follows a number and subtracts.
    return kind == kToken_Operator || kind == kToken_Comparison || kind == kToken_ParOpen ||
           kind == kToken_Comma || kind == kToken_Assignment;
}

// Index groups from the "[" at `start`: `next` is the first token after the groups read,
// whether or not they were closed.
bool ReadIndexGroups(const TokenList& tokens, std::size_t start, TokenList& rows,
                     TokenList& columns, std::size_t& next)
{
    std::size_t position = start;
    const bool closed = CollectIndexGroups(tokens, position, rows, columns);
    if (!closed) {
        // With a bracket left open there is no sure place to go on from, so the caller's walk is
        // sent to the end of the tokens.
        next = tokens.size();
        return false;
    }
    // The 2 stands for the brackets around the rows. In x[1][2] the first "[" is token 1 and the
    // rows hold one token, so a second group would have to open at token 1 + 1 + 2 = 4.
    const std::size_t afterRows = start + rows.size() + 2;
    const bool hasColumns =
        afterRows < tokens.size() && tokens[afterRows].kind == kToken_BracketOpen;
    next = hasColumns ? position + 1 : position;
    return true;
}

std::shared_ptr<Expression> IndexExpression(const TokenList& tokens)
{
    // An index group that was not given, such as the columns of x[1], stays null instead of
    // becoming an empty expression.
    return tokens.empty() ? nullptr : BuildArgumentList(tokens);
}

void NegateData(PACEValueData& data)
{
    // The real, the vector and the matrix are all negated, so the kind of value held need not be
    // looked at.
    data.real = ElementOps::Negate::Apply(data.real);
    for (double& x : data.vector)
        x = ElementOps::Negate::Apply(x);
    for (auto& row : data.matrix)
        for (double& x : row)
            x = ElementOps::Negate::Apply(x);
}

// The node of one term; a term carrying a sign becomes the group (-1*term), so that the
// tree computes what the expression computes.
std::unique_ptr<SimpleNode> NodeOfTerm(const Term& term)
{
    std::unique_ptr<SimpleNode> node = term.ToSimpleNode();
    if (!node)
        node = term.ToExpressionNode();
    if (!node) {
        QueueError(kError_BadAddress);
        return nullptr;
    }
    if (!term.IsNegated())
        return node;
    // A constant takes the sign into its own value, so -3 becomes one value node holding -3. Other
    // terms need the group built below: -x becomes the three children -1, * and x.
    if (node->kind == kNode_Value) {
        NegateData(node->value);
        return node;
    }
    auto group =
        std::make_unique<ExpressionNode>(kNode_Group, Token{}, 0, PACEValueData::Real(GetNaN()));
    group->children.push_back(
        std::make_unique<SimpleNode>(kNode_Value, Token{}, 0, PACEValueData::Real(-1.0)));
    group->children.push_back(PACEOperator("*").ToNode());
    group->children.push_back(std::move(node));
    return group;
}

}  // namespace

// A refused token list leaves an empty expression and does not throw, so whoever constructs one
// this way must check the error queue.
Expression::Expression(const TokenList& tokens) { Build(tokens); }

Expression::Expression(std::vector<Term> terms) : m_terms(std::move(terms)) {}

Expression::Expression(const NodeList& nodes)
{
    // Operators and terms go into separate lists and their positions among the nodes are not kept.
    // Only the counts are checked afterwards, by BindOperators.
    for (const auto& node : nodes) {
        if (node && node->kind == kNode_Operator)
            m_operators.emplace_back(node->token.text);
        else
            m_terms.push_back(Term::FromNode(node.get()));
    }
    BindOperators();
}

void Expression::Clear()
{
    m_operators.clear();
    m_terms.clear();
}

bool Expression::Build(const TokenList& tokens)
{
    Clear();
    // An assignment or definition takes the whole token list and becomes the single term of this
    // expression. The first token decides which: a word or data name starts a variable assignment,
    // a verb starts a function definition.
    if (HasAssignment(tokens)) {
        std::unique_ptr<Assignment> assignment;
        const int first = tokens.front().kind;
        if (first == kToken_AlphaWord || first == kToken_DataName)
            assignment = BuildVariableAssignment(tokens);
        else if (first == kToken_Verb)
            assignment = BuildFunctionDefinition(tokens);
        // Any pending error refuses the assignment, even one queued before this call. If the
        // builder failed without queueing a code, an illegal token is reported so that the failure
        // is not silent.
        if (!assignment || ErrorsPending()) {
            if (!ErrorsPending())
                QueueError(kError_IllegalToken);
            return false;
        }
        Term term;
        term.SetAssignment(std::shared_ptr<Assignment>(std::move(assignment)));
        m_terms.push_back(std::move(term));
        return true;
    }

    Dictionary* dictionary = GetDictionary();
    // The count is taken here so that the check after the walk reacts to errors this build adds,
    // not to ones that were already waiting.
    const std::size_t errorsBefore = QueuedErrorCount();
    // A sign is held here until the next operand takes it, and a verb is held in pendingVerb until
    // its parentheses are read on the next turn.
    bool negate = false;
    Word* pendingVerb = nullptr;
    bool stopped = false;
    // Why the walk stopped, and the word it did not know.
    NamedError refusal;
    // The refusal is only noted here and queued once after the loop, so one stop of the walk gives
    // one error.
    const auto refuse = [&](int code, const std::string& name = std::string()) {
        refusal = NamedError{code, name};
        stopped = true;
    };
    std::size_t i = 0;
    const auto append = [&](Term term) {
        if (negate) {
            term.SetNegate(true);
            negate = false;
        }
        m_terms.push_back(std::move(term));
    };

    while (i < tokens.size() && !stopped) {
        const Token& token = tokens[i];
        const bool atStart = i == 0;
        std::size_t next = i + 1;
        switch (token.kind) {
        case kToken_Number: {
            double value = ParseNumber(token.text);
            // The sign goes straight into the number, so 2*-3 gives the terms 2 and -3 with the
            // single operator *, and no negated term.
            if (negate) {
                value = -value;
                negate = false;
            }
            m_terms.emplace_back(std::make_shared<PACEValue_real>(value));
            break;
        }
        case kToken_Operator:
        case kToken_Comparison:
            // There is no left operand at the start, so "-" can only be a sign and other operators
            // are refused. Each group is built as an expression of its own, so this also holds
            // just after its opening parenthesis.
            if (atStart) {
                if (token.text == "-")
                    negate = true;
                else
                    refuse(kError_IllegalToken);
            } else if (token.text == "-" && SignMayFollow(tokens[i - 1].kind)) {
                // This test comes before the one for the last token, because a sign adds no
                // operator to the list.
                negate = true;
            } else if (i + 1 == tokens.size()) {
                refuse(kError_IllegalToken);
            } else {
                m_operators.emplace_back(token.text);
            }
            break;
        case kToken_ParOpen: {
            TokenList group;
            if (!CollectParenthesized(i, tokens, group)) {
                refuse(kError_UnmatchedParentheses);
                break;
            }
            // Skips the group and its two parentheses: with "(" at token 1 and three tokens
            // inside, the walk goes on at 1 + 3 + 2 = 6.
            next = i + group.size() + 2;
            Term term;
            if (pendingVerb && pendingVerb->GetKind() == kWord_Command) {
                // A command inside an expression takes the text of its first argument
                // token; empty parentheses call it with an empty text.
                term.SetCommandCall(pendingVerb,
                                    group.empty() ? std::string() : group.front().text);
            } else if (pendingVerb) {
                term.SetCall(BuildArgumentList(group), pendingVerb);
            } else {
                term.SetGroup(std::make_shared<Expression>(group));
            }
            // The verb has been used up; if it stayed set, the next group in parentheses would be
            // taken for its arguments.
            pendingVerb = nullptr;
            append(std::move(term));
            break;
        }
        case kToken_AlphaWord: {
            Term term;
            // An unknown word is not an error yet. It is kept as a name, which ResolveNames later
            // binds to a noun or refuses, while an indexed name has to be known already.
            if (Word* noun = dictionary ? dictionary->FindNoun(token.text) : nullptr)
                term.SetNoun(noun);
            else
                term.SetName(token.text);
            append(std::move(term));
            break;
        }
        case kToken_DataName: {
            TokenList rows;
            TokenList columns;
            const bool closed = ReadIndexGroups(tokens, i + 1, rows, columns, next);
            Word* noun = dictionary ? dictionary->FindNoun(token.text) : nullptr;
            if (!noun) {
                refuse(kError_UnknownVariable, token.text);
            } else if (!closed) {
                if (!ErrorsPending())
                    QueueError(kError_IllegalToken);
            } else {
                auto pair = std::make_shared<IndexPair>();
                pair->rows = IndexExpression(rows);
                pair->columns = IndexExpression(columns);
                Term term;
                term.SetIndexedNoun(noun, pair);
                append(std::move(term));
            }
            break;
        }
        case kToken_Verb: {
            Word* verb = dictionary ? dictionary->FindVerb(token.text) : nullptr;
            if (!verb) {
                refuse(kError_UnknownFunction, token.text);
            } else if (i + 1 < tokens.size() && tokens[i + 1].kind == kToken_ParOpen) {
                pendingVerb = verb;
            } else {
                // A verb with no parentheses after it becomes a call term without arguments.
                append(Term(nullptr, verb));
            }
            break;
        }
        default: break;
        }
        i = next;
    }
    // Two operands side by side (pi"a") are neither a product nor a call.
    if (!stopped && m_terms.size() > m_operators.size() + 1)
        refuse(kError_IllegalToken);
    if (stopped)
        QueueError(refusal.code, refusal.name);
    // Whatever queued an error on the way, here or in a part built for a group, an argument or
    // an index, leaves nothing half-built to be computed.
    if (stopped || QueuedErrorCount() > errorsBefore) {
        Clear();
        return false;
    }
    BindOperators();
    return true;
}

void Expression::BindOperators()
{
    // Without operators any number of terms is kept, since EvaluateArguments reads such a row as
    // one value per term. With operators there must be exactly one more term than operators, or
    // the expression is emptied.
    if (m_operators.empty())
        return;
    if (m_terms.size() != m_operators.size() + 1)
        Clear();
}

bool Expression::LeavesWordsUnchanged() const
{
    // Evaluate uses this answer to decide whether variables may be read in place. It has to err on
    // the side of false: a wrong false costs a copy, while a wrong true could let a variable
    // change while its value is still in use as an operand.
    for (const PACEOperator& op : m_operators) {
        if (op.GetKind() == kOp_Assign)
            return false;
    }
    for (const Term& term : m_terms) {
        switch (term.GetKind()) {
        case kTerm_Value:
        case kTerm_Noun:
        case kTerm_Name:
        case kTerm_None: break;
        case kTerm_Group:
            if (const Expression* group = term.GetExpression();
                group && !group->LeavesWordsUnchanged())
                return false;
            break;
        case kTerm_Call: {
            // Native functions and the array builders compute; user functions, scripts and
            // commands may assign.
            const Word* verb = term.GetWord();
            const int kind = verb ? verb->GetKind() : kWord_NotFound;
            if (kind != kWord_MathVerb && kind != kWord_SpecialArray &&
                kind != kWord_SpecialMatrix && kind != kWord_Step && kind != kWord_ArrayStatReal &&
                kind != kWord_ArrayStatVector)
                return false;
            if (const Expression* arguments = term.GetExpression();
                arguments && !arguments->LeavesWordsUnchanged())
                return false;
            break;
        }
        // A term kind not listed above counts as able to change a word, so a new kind is handled
        // by copying until it is added here.
        default: return false;
        }
    }
    return true;
}

namespace {

// An operand of an expression evaluation: the evaluator's own temporary, or, where nothing in
// the expression can change a word meanwhile, a variable's value read in place instead of
// copied.
struct Operand {
    std::optional<PACEValue_omni> owned;
    std::shared_ptr<PACEValue> borrowed;
    // Until this is true the operand has not been computed, and Get must not be called, as it
    // would dereference an empty pointer.
    bool Ready() const { return owned.has_value() || borrowed; }
    PACEValue& Get() { return owned ? static_cast<PACEValue&>(*owned) : *borrowed; }
    void Reset()
    {
        owned.reset();
        borrowed.reset();
    }
};

// The working storage of one expression evaluation: an operand and a group link per term.
// Short expressions, the usual case, keep it on the stack, made only for the terms there are.
class OperandStore {
public:
    // Up to eight terms, which means seven operators, fit in the inline storage; a ninth moves
    // operands and links to the heap. The inline links start with no set value, so they must be
    // written before they are read.
    explicit OperandStore(std::size_t count) : m_count(count)
    {
        if (count <= kInlineTerms) {
            // The construct call answers the position after the last operand made, so the count is
            // subtracted to get back to the first.
            m_operands = std::uninitialized_default_construct_n(
                             reinterpret_cast<Operand*>(m_inlineOperands), count) -
                         static_cast<std::ptrdiff_t>(count);
            m_parents = m_inlineParents.data();
        } else {
            m_heapOperands.resize(count);
            m_heapParents.resize(count);
            m_operands = m_heapOperands.data();
            m_parents = m_heapParents.data();
        }
    }
    ~OperandStore()
    {
        // Operands in the inline bytes were constructed by hand and must be destroyed by hand,
        // with the same test on the count as in the constructor. The vectors clean up their own.
        if (m_count <= kInlineTerms)
            std::destroy_n(m_operands, m_count);
    }
    // A copy would keep pointers into the inline storage of the object it was copied from.
    OperandStore(const OperandStore&) = delete;
    OperandStore& operator=(const OperandStore&) = delete;

    Operand* Operands() { return m_operands; }
    std::size_t* Parents() { return m_parents; }

private:
    static constexpr std::size_t kInlineTerms = 8;
    std::size_t m_count;
    Operand* m_operands = nullptr;
    std::size_t* m_parents = nullptr;
    alignas(Operand) std::byte m_inlineOperands[kInlineTerms * sizeof(Operand)];
    std::array<std::size_t, kInlineTerms> m_inlineParents;
    std::vector<Operand> m_heapOperands;
    std::vector<std::size_t> m_heapParents;
};

}  // namespace

void Expression::Evaluate(PACEValue_omni& result) const
{
    Dictionary::UseGuard busy(GetDictionary());
    const std::size_t termCount = m_terms.size();
    // An empty expression leaves the result as the caller passed it in, and so does a mismatch of
    // terms and operators below.
    if (termCount == 0)
        return;
    if (termCount == 1) {
        // A single term writes directly into the result and needs no operand storage.
        m_terms.front().Evaluate(result);
        return;
    }
    if (termCount != m_operators.size() + 1)
        return;

    const bool mayBorrow = LeavesWordsUnchanged();
    OperandStore store(termCount);
    std::size_t* const parent = store.Parents();
    Operand* const values = store.Operands();

    // A group's value is computed when an operator first needs it, so terms are evaluated in
    // the order the operators reach them.
    const auto valueOf = [&](std::size_t group) -> Operand& {
        Operand& operand = values[group];
        if (operand.Ready())
            return operand;
        const Term& term = m_terms[group];
        const Word* noun = term.GetKind() == kTerm_Noun ? term.GetWord() : nullptr;
        // A negated noun is not borrowed, because its sign has to be applied to a copy and not to
        // the variable itself. The shared pointer keeps a borrowed value alive for as long as the
        // operand holds it.
        if (mayBorrow && noun && noun->IsNoun() && !term.IsNegated() && noun->GetValue()) {
            operand.borrowed = noun->GetValueShared();
        } else {
            term.Evaluate(operand.owned.emplace());
        }
        return operand;
    };
    const auto apply = [&](const PACEOperator& op, std::size_t left, std::size_t right) {
        PACEValue_omni merged;
        if (op.GetKind() == kOp_Assign) {
            // Only a parse tree can hold "=": a noun on its left takes the right value.
            Word* target = values[left].Ready() ? nullptr : m_terms[left].GetWord();
            // The left side must not have been evaluated yet, since the noun is wanted here and
            // not its value. If it is no noun, nothing is stored and the merged value stays as it
            // was made.
            if (target && target->IsNoun()) {
                const PACEValue& value = valueOf(right).Get();
                target->SetValue(value);
                if (Dictionary* dictionary = GetDictionary())
                    dictionary->DefineNoun(*target);
                merged.Assign(value);
            }
        } else {
            Operand& leftOperand = valueOf(left);
            Operand& rightOperand = valueOf(right);
            // The two flags tell the operator which operands are temporaries of this evaluation;
            // one that is not owned is the live value of a variable.
            op.Apply(leftOperand.Get(), leftOperand.owned.has_value(), rightOperand.Get(),
                     rightOperand.owned.has_value(), merged);
        }
        // The slots are cleared only after the operator has run, because its operands are
        // references into them. The result goes into the left slot: for 2+3*4 with the product
        // applied first, slot 1 takes 12, and then slot 0 takes 2+12 = 14.
        values[left].Reset();
        values[left].owned.emplace().TakeFrom(merged);
        values[right].Reset();
        return true;
    };
    // At least two terms are present here, so a successful run has merged at least once. The
    // answer is the slot of the last result, which apply has made an owned value, so taking it
    // below is valid.
    const std::optional<std::size_t> whole = ApplyOperatorsInOrder(m_operators, parent, apply);
    if (!whole)
        throw Exception(kError_Calculation, "", "Pace/PACEExpression", nullptr, __LINE__);
    result.TakeFrom(*values[*whole].owned);
}

PACEValueData Expression::EvaluateToData() const
{
    PACEValue_omni result;
    Evaluate(result);
    return result.TakeData();
}

ValueDataList Expression::EvaluateArguments() const
{
    Dictionary::UseGuard busy(GetDictionary());
    ValueDataList values;
    values.reserve(m_terms.size());
    PACEValue_omni value;
    // Each term gives one entry, in order, and operators play no part.
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        m_terms[i].Evaluate(value);
        values.push_back(value.TakeData());
        // The next term starts from this one's value (a term that sets nothing repeats it).
        if (i + 1 < m_terms.size())
            value.SetValueData(values.back());
    }
    return values;
}

bool Expression::UsesWord(int id) const
{
    for (const Term& term : m_terms)
        if (term.UsesWord(id))
            return true;
    return false;
}

void Expression::CollectUsedWords(WordUses& uses) const
{
    for (const Term& term : m_terms)
        term.CollectUsedWords(uses);
}

void Expression::ResolveNames()
{
    // Groups and call arguments are searched at every depth, and a failure is queued without
    // stopping the walk, so one pass can report several unknown names.
    Dictionary* dictionary = GetDictionary();
    for (Term& term : m_terms) {
        switch (term.GetKind()) {
        case kTerm_Group:
            if (Expression* group = term.GetExpression())
                group->ResolveNames();
            else
                QueueError(kError_BadAddress);
            break;
        case kTerm_Call:
            if (!term.GetWord())
                QueueError(kError_BadAddress);
            else if (term.GetWord()->GetKind() == kWord_Command)
                break;
            else if (Expression* arguments = term.GetExpression())
                arguments->ResolveNames();
            else
                QueueError(kError_BadAddress);
            break;
        case kTerm_Name: {
            // A name made since the term was built binds to that word. A name no word carries
            // is refused: making it a variable holding 0 would let a typing slip compute, and
            // leave a word behind that makes the same slip compute in every later line.
            Word* noun = dictionary ? dictionary->FindNoun(term.GetText()) : nullptr;
            if (noun) {
                // The sign is read before the noun is set and put back afterwards, so that -x
                // stays negative whatever SetNoun does to the flag.
                const bool negated = term.IsNegated();
                term.SetNoun(noun);
                term.SetNegate(negated);
            } else {
                QueueError(kError_UnknownVariable, term.GetText());
            }
            break;
        }
        default: break;
        }
    }
}

NodeList Expression::ToNodeList() const
{
    NodeList nodes;
    // Terms and operators are written alternately, which works only when the counts fit; otherwise
    // the list stays empty.
    if (!m_operators.empty() && m_terms.size() != m_operators.size() + 1)
        return nodes;
    for (std::size_t i = 0; i < m_terms.size(); ++i) {
        // A term that yields no node is left out of the list, and NodeOfTerm has then queued an
        // error, so a caller must check the queue before using the nodes.
        if (std::unique_ptr<SimpleNode> node = NodeOfTerm(m_terms[i]))
            nodes.push_back(std::move(node));
        if (i < m_operators.size())
            nodes.push_back(m_operators[i].ToNode());
    }
    return nodes;
}

}  // namespace PACE
