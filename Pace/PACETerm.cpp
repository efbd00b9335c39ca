/*
 * Evaluates one operand of an expression and converts it to and from parse nodes. A term keeps an
 * untyped shared object beside a kind; the setters write both through Set, and the typed getters
 * cast the object back only when the kind matches. Evaluate chooses by term kind and passes calls
 * to EvaluateCall, which chooses again by the verb's kind. UsesWord and CollectUsedWords walk the
 * nested expressions to find the words a term depends on. Nodes carry word IDs instead of
 * pointers, so FromNode looks each word up again in the dictionary.
 */
#include "Pace/PACETerm.h"

#include "Pace/PACEAssignment.h"
#include "Pace/PACEBuiltinFunctions.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACEFunction.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEOperator.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVerbCalls.h"
#include "Pace/PACEWord.h"
#include "Pace/PACEWordUses.h"

namespace PACE {

namespace {

// Positions are evaluated afresh on each call and converted one by one, in order. An absent
// expression gives an empty list.
IndexList IndicesOf(const Expression* positions)
{
    IndexList indices;
    if (positions) {
        for (double position : MakeArray(positions->EvaluateArguments()))
            indices.push_back(IndexFromPosition(position));
    }
    return indices;
}

}  // namespace

Term::Term(std::shared_ptr<PACEValue> value) { SetValue(std::move(value)); }

Term::Term(Word* noun) { SetNoun(noun); }

Term::Term(std::shared_ptr<Expression> group) { SetGroup(std::move(group)); }

Term::Term(std::shared_ptr<Expression> arguments, Word* verb)
{
    SetCall(std::move(arguments), verb);
}

Term::Term(const Term& other)
    : m_object(other.m_object), m_word(other.m_word), m_kind(other.m_kind), m_text(other.m_text),
      m_negate(other.m_negate), m_active(true)
{}

Term& Term::operator=(const Term& other)
{
    m_object = other.m_object;
    m_word = other.m_word;
    m_kind = other.m_kind;
    m_text = other.m_text;
    m_negate = other.m_negate;
    // Not taken from the other term, so even assigning a term to itself makes it active again.
    m_active = true;
    return *this;
}

// Replaces object, word and kind together, because the getters' static casts rely on the kind
// matching the object's type. Text, sign and active flag are left as they were, so a term that is
// reused keeps its earlier sign. The pointer to void still destroys the object as its real type,
// since a shared pointer keeps the deleter it was first made with.
void Term::Set(std::shared_ptr<void> object, Word* word, int kind)
{
    m_object = std::move(object);
    m_word = word;
    m_kind = kind;
}

// The parameter type matters: a PACEValue_omni is converted to a PACEValue pointer before its type
// is dropped, so the cast in GetValue starts from the same pointer type that went in.
void Term::SetValue(std::shared_ptr<PACEValue> value)
{
    Set(std::move(value), nullptr, kTerm_Value);
}

void Term::SetNoun(Word* noun) { Set(nullptr, noun, kTerm_Noun); }

void Term::SetGroup(std::shared_ptr<Expression> group)
{
    Set(std::move(group), nullptr, kTerm_Group);
}

void Term::SetCall(std::shared_ptr<Expression> arguments, Word* verb)
{
    Set(std::move(arguments), verb, kTerm_Call);
}

void Term::SetIndexedNoun(Word* noun, std::shared_ptr<IndexPair> indices)
{
    Set(std::move(indices), noun, kTerm_IndexedNoun);
}

void Term::SetAssignment(std::shared_ptr<Assignment> assignment)
{
    Set(std::move(assignment), nullptr, kTerm_Assignment);
}

// No argument expression is kept for this kind: GetExpression answers null for it, and
// EvaluateCall hands the stored text to the command.
void Term::SetCommandCall(Word* command, const std::string& argument)
{
    Set(nullptr, command, kTerm_CommandCall);
    m_text = argument;
}

void Term::SetName(const std::string& name)
{
    Set(nullptr, nullptr, kTerm_Name);
    m_text = name;
}

PACEValue* Term::GetValue() const
{
    return m_kind == kTerm_Value ? static_cast<PACEValue*>(m_object.get()) : nullptr;
}

Expression* Term::GetExpression() const
{
    return (m_kind == kTerm_Group || m_kind == kTerm_Call)
               ? static_cast<Expression*>(m_object.get())
               : nullptr;
}

IndexPair* Term::GetIndexPair() const
{
    return m_kind == kTerm_IndexedNoun ? static_cast<IndexPair*>(m_object.get()) : nullptr;
}

Assignment* Term::GetAssignment() const
{
    return m_kind == kTerm_Assignment ? static_cast<Assignment*>(m_object.get()) : nullptr;
}

bool Term::Evaluate(PACEValue_omni& result) const
{
    // The object stays alive for the whole evaluation even if what holds this term lets
    // go of it meanwhile (a function redefined by its own body, for instance). A constant or
    // a variable runs nothing that could, and is read without the extra reference.
    const bool runsCode = m_kind != kTerm_Value && m_kind != kTerm_Noun;
    const std::shared_ptr<void> keepAlive = runsCode ? m_object : nullptr;
    // A name no word carried when the term was made has no value to give.
    if (m_kind == kTerm_Name)
        QueueError(kError_UnknownVariable, m_text);
    // A name or an empty term has neither object nor word, so the whole switch is passed over.
    if (m_object || m_word) {
        switch (m_kind) {
        case kTerm_Value:
            if (const PACEValue* value = GetValue())
                result.Assign(*value);
            break;
        case kTerm_Group:
            if (const Expression* group = GetExpression())
                group->Evaluate(result);
            break;
        case kTerm_Call:
        case kTerm_CommandCall: EvaluateCall(result); break;
        case kTerm_Noun:
            if (m_word && m_word->IsNoun()) {
                // A noun that has no value yet reads as NaN, while a word that is not a noun
                // leaves the result untouched.
                if (const PACEValue* value = m_word->GetValue())
                    result.Assign(*value);
                else
                    result.SetReal(GetNaN());
            }
            break;
        case kTerm_IndexedNoun: EvaluateIndexedNoun(result); break;
        case kTerm_Assignment:
            if (Assignment* assignment = GetAssignment()) {
                // Assigning a variable gives the term a value. Defining a function gives none, so
                // the result keeps what it held.
                if (assignment->IsVariable())
                    result.SetValueData(assignment->EvaluateVariable());
                else
                    assignment->DefineFunction();
            }
            break;
        default: break;
        }
    }
    // The sign is applied to the finished value, so -f(x) negates what the call gave and not its
    // argument.
    if (m_negate)
        result.Negate();
    return true;
}

bool Term::EvaluateIndexedNoun(PACEValue_omni& result) const
{
    if (!m_word) {
        QueueError(kError_BadAddress);
        return false;
    }
    const IndexPair* pair = GetIndexPair();
    // Rows are evaluated before columns, and both before the noun is read, so any effect the index
    // expressions have is in place when the value is fetched. Without a pair both lists are empty.
    const IndexList rows = pair ? IndicesOf(pair->rows.get()) : IndexList{};
    const IndexList columns = pair ? IndicesOf(pair->columns.get()) : IndexList{};
    result.SetValueData(m_word->GetValueData(rows, columns));
    return true;
}

namespace {

// The variable an argument list consists of, through any parentheses around it; null when it
// is anything else.
const Term* SingleVariable(const Expression* arguments)
{
    // Each turn steps through one pair of parentheses: for ((x)) it enters the outer group, then
    // the inner one, and stops at the noun term x.
    while (arguments && arguments->IsSingleTerm()) {
        const Term& term = arguments->GetTerms().front();
        // A sign at any level rules the variable out, because its value would be read in place
        // without being negated.
        if (term.IsNegated())
            return nullptr;
        if (term.GetKind() == kTerm_Group) {
            arguments = term.GetExpression();
            continue;
        }
        const Word* noun = term.GetWord();
        // Requiring a value here lets EvaluateCall pass the word's value on without testing it for
        // null.
        const bool variable =
            term.GetKind() == kTerm_Noun && noun && noun->IsNoun() && noun->GetValue();
        return variable ? &term : nullptr;
    }
    return nullptr;
}

}  // namespace

bool Term::EvaluateCall(PACEValue_omni& result) const
{
    if (!m_word || !m_word->IsVerb())
        return false;
    const Expression* arguments = GetExpression();
    // Calling this runs the arguments with any effects they have, so a branch must call it no more
    // than once. An absent argument expression gives an empty list.
    const auto argumentValues = [arguments]() {
        return arguments ? arguments->EvaluateArguments() : ValueDataList{};
    };
    switch (m_word->GetKind()) {
    case kWord_MathVerb:
        if (!arguments)
            return true;
        // A lone variable, as in f((x)), is tried first. When CallVerb answers false for it, the
        // call goes on to the evaluating routes below.
        if (const Term* single = SingleVariable(arguments);
            single && CallVerb(single->GetWord()->GetValue(), &result, m_word)) {
            // A single variable was read in place, not copied.
        } else if (arguments->HasOperators()) {
            // A call rebuilt from parse nodes may hold one argument's nodes directly.
            arguments->Evaluate(result);
            // Operand and target are the same object: the argument is computed into the result,
            // which the verb then overwrites.
            CallVerb(&result, &result, m_word);
        } else {
            ValueDataList values = arguments->EvaluateArguments();
            // Exactly one value is moved into the result and takes the one-operand call. An empty
            // list, or two or more values, goes to CallVerbWithArguments.
            if (values.size() == 1) {
                result.SetValueData(std::move(values.front()));
                CallVerb(&result, &result, m_word);
            } else {
                CallVerbWithArguments(&result, values, m_word);
            }
        }
        return true;
    case kWord_Command: {
        std::string text = m_text;
        // An ordinary call passes the argument's name, not its value. One enclosing group is
        // stepped into, and if what is left is not a single name the command gets an empty text.
        if (m_kind == kTerm_Call) {
            text.clear();
            const Expression* source = arguments;
            if (source && source->IsSingleTerm() &&
                source->GetTerms().front().GetKind() == kTerm_Group)
                source = source->GetTerms().front().GetExpression();
            if (source && source->IsSingleName())
                text = source->GetSingleName();
        }
        const CommandHandler* handler = std::get_if<CommandHandler>(&m_word->GetHandler());
        // A command with no handler does nothing and still counts as called. A code other than
        // kError_None is queued, not thrown.
        if (handler && *handler) {
            const int code = (*handler)(text);
            if (code != kError_None)
                QueueError(code);
        }
        return true;
    }
    case kWord_Function: {
        // The arguments run before the function is fetched, so the function called is the one the
        // word holds after they have finished.
        const ValueDataList values = argumentValues();
        // The function stays alive even if its word is deleted while it runs.
        if (const std::shared_ptr<Function> function = m_word->GetFunctionShared())
            function->EvaluateWithValues(result, values);
        return true;
    }
    case kWord_SpecialArray: result.SetVector(MakeArray(argumentValues())); return true;
    case kWord_SpecialMatrix: result.SetMatrix(MakeMatrix(argumentValues())); return true;
    case kWord_Step: result.SetVector(MakeStep(argumentValues())); return true;
    case kWord_ArrayStatReal: {
        const StatRealHandler* handler = std::get_if<StatRealHandler>(&m_word->GetHandler());
        // Unlike a command, a statistics verb must have a handler. The test comes before the
        // arguments are evaluated, so nothing has run when this throws.
        if (!handler || !*handler)
            throw Exception(kError_BadAddress);
        result.SetReal((*handler)(argumentValues()));
        return true;
    }
    case kWord_ArrayStatVector: {
        const StatVectorHandler* handler = std::get_if<StatVectorHandler>(&m_word->GetHandler());
        if (!handler || !*handler)
            throw Exception(kError_BadAddress);
        result.SetVector((*handler)(argumentValues()));
        return true;
    }
    case kWord_Script: return true;
    default: return false;
    }
}

bool Term::UsesWord(int id) const
{
    // Tested for every kind, so a call matches on its verb and an indexed noun on its noun before
    // anything nested is searched.
    if (m_word && m_word->GetID() == id)
        return true;
    switch (m_kind) {
    case kTerm_Group:
    case kTerm_Call: return GetExpression() && GetExpression()->UsesWord(id);
    case kTerm_IndexedNoun: {
        // Index expressions hold words too; a function using one must go when it goes.
        const IndexPair* pair = GetIndexPair();
        return pair && ((pair->rows && pair->rows->UsesWord(id)) ||
                        (pair->columns && pair->columns->UsesWord(id)));
    }
    case kTerm_Assignment: return GetAssignment() && GetAssignment()->UsesWord(id);
    default: return false;
    }
}

// Has to visit the same places as UsesWord: a new kind of term that holds words must be added to
// both, or their answers will differ. IDs are appended without a check for duplicates, so the list
// can hold the same word more than once.
void Term::CollectUsedWords(WordUses& uses) const
{
    if (m_word)
        uses.ids.push_back(m_word->GetID());
    switch (m_kind) {
    case kTerm_Group:
    case kTerm_Call:
        if (const Expression* expression = GetExpression())
            expression->CollectUsedWords(uses);
        break;
    case kTerm_IndexedNoun:
        if (const IndexPair* pair = GetIndexPair()) {
            if (pair->rows)
                pair->rows->CollectUsedWords(uses);
            if (pair->columns)
                pair->columns->CollectUsedWords(uses);
        }
        break;
    case kTerm_Assignment:
        // Set before the object is looked at, so an assignment term is reported even when it holds
        // no assignment.
        uses.holdsAssignment = true;
        if (const Assignment* assignment = GetAssignment())
            assignment->CollectUsedWords(uses);
        break;
    default: break;
    }
}

bool Term::IsSimple() const
{
    // A noun passes only with a word present, which is why ToSimpleNode reads m_word without
    // testing it.
    return m_kind == kTerm_Value || (m_kind == kTerm_Noun && m_word && m_word->IsNoun());
}

std::unique_ptr<SimpleNode> Term::ToSimpleNode() const
{
    if (!IsSimple())
        return nullptr;
    if (m_kind == kTerm_Value) {
        const PACEValue* value = GetValue();
        if (!value) {
            QueueError(kError_BadAddress);
            return nullptr;
        }
        return std::make_unique<SimpleNode>(kNode_Value, Token{}, 0, value->ToData());
    }
    // The node tells the noun's type but not its value: the kind is written over a NaN real, so
    // only the kind may be relied on.
    PACEValueData typeOnly = PACEValueData::Real(GetNaN());
    typeOnly.kind = m_word->GetValueType();
    return std::make_unique<SimpleNode>(kNode_Noun, Token{m_word->GetName(), kToken_AlphaWord},
                                        m_word->GetID(), typeOnly);
}

std::unique_ptr<SimpleNode> Term::ToExpressionNode() const
{
    // Null without a queued error means the term has another form, here the one ToSimpleNode
    // makes; null with kError_BadAddress means its parts are missing.
    if (IsSimple())
        return nullptr;
    if (m_kind == kTerm_Group) {
        const Expression* group = GetExpression();
        if (!group) {
            QueueError(kError_BadAddress);
            return nullptr;
        }
        auto node = std::make_unique<ExpressionNode>(kNode_Group, Token{}, 0,
                                                     PACEValueData::Real(GetNaN()));
        node->children = group->ToNodeList();
        return node;
    }
    if (m_kind == kTerm_Call) {
        const Expression* arguments = GetExpression();
        // Stricter than evaluation: EvaluateCall accepts a call with no argument expression, but
        // such a call cannot become a node.
        if (!arguments || !m_word) {
            QueueError(kError_BadAddress);
            return nullptr;
        }
        const int kind = m_word->IsUserWord() ? kNode_UserCall : kNode_BuiltinCall;
        auto node =
            std::make_unique<ExpressionNode>(kind, Token{m_word->GetName(), kToken_Verb},
                                             m_word->GetID(), PACEValueData::Real(GetNaN()));
        node->children = arguments->ToNodeList();
        return node;
    }
    // Indexed nouns, assignments, names and command calls end here; neither conversion has a node
    // for them.
    return nullptr;
}

// A null node throws at once. A word that cannot be found, or a node of the wrong class, queues an
// error and gives back an empty term of kind kTerm_None, so callers should check the kind.
Term Term::FromNode(const SimpleNode* node)
{
    if (!node)
        throw Exception(kError_BadAddress);
    const Dictionary* dictionary = GetDictionary();
    Term term;
    switch (node->kind) {
    case kNode_Value: term.SetValue(std::make_shared<PACEValue_omni>(node->value)); break;
    case kNode_Noun: {
        // Looking the word up by ID means that one gone from the dictionary since the node was
        // made is reported as unknown, not reached through an old pointer.
        Word* noun = dictionary ? dictionary->FindNounByID(node->wordID) : nullptr;
        if (noun)
            term.SetNoun(noun);
        else
            QueueError(kError_UnknownVariable);
        break;
    }
    case kNode_Group: {
        // The kind is a public field and does not prove the node's class, so the cast is checked
        // before the children are read.
        const auto* group = dynamic_cast<const ExpressionNode*>(node);
        if (group)
            term.SetGroup(std::make_shared<Expression>(group->children));
        else
            QueueError(kError_BadAddress);
        break;
    }
    case kNode_BuiltinCall:
    case kNode_UserCall: {
        Word* verb = dictionary ? dictionary->FindVerbByID(node->wordID) : nullptr;
        const auto* call = dynamic_cast<const ExpressionNode*>(node);
        if (!verb)
            QueueError(kError_UnknownVariable);
        else if (!call)
            QueueError(kError_BadAddress);
        else
            term.SetCall(std::make_shared<Expression>(call->children), verb);
        break;
    }
    // Operator nodes arrive here as well: an operator is not an operand, so the term stays empty.
    default: break;
    }
    return term;
}

}  // namespace PACE
