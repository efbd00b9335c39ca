#include "GSource/Math/GExpressionChecks.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Math/GColumnFunctionTable.h"
#include "GSource/Math/GColumnNameIndex.h"
#include "GSource/Math/GQuotedSpan.h"
#include "GSource/Math/GTrialDefinition.h"
#include "Pace/PACEBuiltinNames.h"
#include "Pace/PACEDigit.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEExpressionNode.h"
#include "Pace/PACEFunctionTree.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string IDReference(int id) { return "\";" + std::to_string(id) + "\""; }

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct NamedFunction {
    std::string name;
    const GColumnFunctionRow* row;
};

// The calculator names with their rows, longest first, ordered by the exchanges that the
// placeholders' indices depend on.
std::vector<NamedFunction> NamesLongestFirst()
{
    std::vector<NamedFunction> names;
    for (const GColumnFunctionRow* row : GetColumnFunctionRowsByName())
        names.push_back({LoadResourceString(row->nameID), row});
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (names[i].name.size() < names[j].name.size())
                std::swap(names[i], names[j]);
    return names;
}

std::string Placeholder(size_t index) { return "\"?" + std::to_string(index) + "\""; }

// Arguments of the call whose "(" is at open: commas at the call's own depth separate them;
// empty parentheses hold none, a trailing comma opens one more, doubled commas count once. Sets close to the position of the matching ")" or npos.
int CountCallArguments(const std::string& text, size_t open, size_t& close)
{
    int depth = 1;
    int count = 0;
    bool begun = false;
    close = std::string::npos;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) {
                close = i;
                break;
            }
        } else if (c == ',') {
            // A comma ends a begun argument; the next one begins at its first character, so
            // an empty place between two commas is no argument of its own.
            if (depth == 1 && begun) {
                ++count;
                begun = false;
            }
        } else {
            count = std::max(count, 1);
            begun = true;
        }
    }
    return count;
}

// True when a calculator name longer than `name` starts at position at.
bool StartsLongerName(const std::string& text, size_t at, const std::string& name,
                      const std::vector<NamedFunction>& names)
{
    for (const NamedFunction& other : names)
        if (other.name.size() > name.size() && text.compare(at, other.name.size(), other.name) == 0)
            return true;
    return false;
}

// Appends the default x argument to every call of name that has fewer than two arguments.
void AddDefaultXArgument(std::string& expression, const std::string& name,
                         const std::string& defaultX)
{
    const std::string call = name + "(";
    size_t at = 0;
    while ((at = expression.find(call, at)) != std::string::npos) {
        size_t close = std::string::npos;
        int depth = 1;
        int arguments = 1;
        for (size_t i = at + call.size(); i < expression.size(); ++i) {
            const char c = expression[i];
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) {
                    close = i;
                    break;
                }
            } else if (c == ',' && depth == 1) {
                ++arguments;
            }
        }
        if (arguments < 2 && close != std::string::npos)
            expression.insert(close, defaultX);
        at += call.size();
    }
}

// The last character of a comparison sign (==, !=, <, <=, >, >= and the engine's one-byte
// not-equal sign): what follows it is an operand, never a factor of a product.
bool EndsComparison(char c)
{
    constexpr char kNotEqualByte = static_cast<char>(0xAD);
    return c == '=' || c == '<' || c == '>' || c == kNotEqualByte;
}

// Whether an operand that follows the character needs no "*" before it.
bool TakesOperandAfter(char c) { return IsOperatorChar(c) || EndsComparison(c); }

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool IsWordChar(char c) { return IsWordStart(c) || PACE::IsDigit(c); }

// The word that begins at position at with the first `length` characters and goes on past
// them, when it is written right before "(" (a call); otherwise an empty text.
std::string CalledWordStartingAt(const std::string& text, size_t at, size_t length)
{
    size_t end = at + length;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    if (end == at + length || end >= text.size() || text[end] != '(')
        return {};
    return text.substr(at, end - at);
}

bool IsEngineConstant(const std::string& word)
{
    return std::find(PACE::kConstantNames.begin(), PACE::kConstantNames.end(), word) !=
           PACE::kConstantNames.end();
}

// The word that ends just before position end, or an empty text when a number or no word ends
// there.
std::string WordBefore(const std::string& text, size_t end)
{
    size_t start = end;
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;
    if (start == end || !IsWordStart(text[start]))
        return {};
    return text.substr(start, end - start);
}

// A word of two or more characters written right before "(" is a call of a function, known or
// not, so that an unknown one is named as a function; in a column a single letter (x or e) and a
// constant such as pi stay factors of a product. A fit's single letters are its coefficients and
// x: written before "(" they are called, and refused as no function, as any other name; only a
// constant it reads as a number, or x, multiplies.
bool CallsWordBefore(const std::string& text, size_t open, GImplicitProducts where)
{
    const std::string word = WordBefore(text, open);
    if (where != GImplicitProducts::kBeforeXAndParentheses)
        return !word.empty() && word != "x" && word != "X" && !IsCurveFitConstant(word);
    return word.size() >= 2 && !IsEngineConstant(word);
}

// Whether the "(" at position open (not the first) multiplies what is written before it: it
// follows neither an operator, nor a quote (a masked function name ends in one), nor the name of
// a function.
bool MultipliesWhatStandsBefore(const std::string& text, size_t open, GImplicitProducts where)
{
    const char before = text[open - 1];
    return before != '"' && !TakesOperandAfter(before) && !CallsWordBefore(text, open, where);
}

// Overwrites every case-insensitive occurrence of each calculator name with its spelling in the
// string table; where names overlap the later one wins.
void CanonicaliseFunctionNames(std::string& expression)
{
    const std::string lower = LowerCase(expression);
    for (const GColumnFunctionRow* row : GetColumnFunctionRowsByName()) {
        const std::string name = LoadResourceString(row->nameID);
        const std::string lowerName = LowerCase(name);
        if (lowerName.empty())
            continue;
        for (size_t at = lower.find(lowerName); at != std::string::npos;
             at = lower.find(lowerName, at + 1))
            expression.replace(at, name.size(), name);
    }
}

// The message for a body the engine would not define: the function or the word it did not know,
// as the user wrote it, or else that the text cannot be interpreted.
std::string RefusalMessage(const PACE::NamedError& refusal, const GColumnNameIndex* columns)
{
    if (refusal.name.empty())
        return LoadResourceString(GStringID::kMsgCannotInterpretFunction);
    const std::string name =
        columns != nullptr ? ReplaceIDsWithColumnNames(refusal.name, *columns) : refusal.name;
    if (refusal.code == PACE::kError_UnknownFunction)
        return name + LoadResourceString(GStringID::kMsgNotAFunction);
    return name + LoadResourceString(GStringID::kMsgNotAConstant);
}

const PACE::NodeList* ChildrenOf(const PACE::SimpleNode& node)
{
    const auto* expression = dynamic_cast<const PACE::ExpressionNode*>(&node);
    return expression != nullptr ? &expression->children : nullptr;
}

bool IsCall(const PACE::SimpleNode& node)
{
    return node.kind == PACE::kNode_BuiltinCall || node.kind == PACE::kNode_UserCall;
}

// Walks the parsed nodes in order, into groups and calls: each plain name goes to checkName and
// each call's name to checkCall before the call's arguments are walked. The walk stops at the
// first message either gives.
template <class CheckName, class CheckCall>
std::string WalkExpressionNodes(const PACE::NodeList& nodes, CheckName& checkName,
                                CheckCall& checkCall)
{
    for (const auto& node : nodes) {
        if (!node)
            continue;
        std::string message;
        const std::string& text = node->token.text;
        if (node->kind == PACE::kNode_Noun) {
            message = checkName(text);
        } else if (node->kind == PACE::kNode_Group || IsCall(*node)) {
            if (IsCall(*node))
                message = checkCall(text);
            const PACE::NodeList* children = ChildrenOf(*node);
            if (message.empty() && children != nullptr)
                message = WalkExpressionNodes(*children, checkName, checkCall);
        }
        if (!message.empty())
            return message;
    }
    return {};
}

// Every plain name must be an allowed constant (quoted names are columns), every call a
// calculator function; the walk stops at the first message.
std::string CheckExpressionNodes(const PACE::NodeList& nodes,
                                 const std::vector<std::string>& allowed)
{
    auto checkName = [&](const std::string& text) -> std::string {
        if (text.find('"') == std::string::npos &&
            std::find(allowed.begin(), allowed.end(), text) == allowed.end())
            return text + LoadResourceString(GStringID::kMsgNotAConstant);
        return {};
    };
    auto checkCall = [](const std::string& text) { return CheckFunctionName(text); };
    return WalkExpressionNodes(nodes, checkName, checkCall);
}

struct CurveFitWords {
    bool usesX = false;
    std::vector<std::string> coefficients;  // every occurrence, in order
};

// Notes the use of x and every other name as a coefficient; calls must be allowed in fits.
std::string CollectCurveFitWords(const PACE::NodeList& nodes, CurveFitWords& words)
{
    auto noteName = [&](const std::string& text) -> std::string {
        if (text == "x" || text == "X")
            words.usesX = true;
        else if (!IsCurveFitConstant(text))
            words.coefficients.push_back(text);
        return {};
    };
    auto checkCall = [](const std::string& text) { return CheckCurveFitFunction(text); };
    return WalkExpressionNodes(nodes, noteName, checkCall);
}

// Defines the body on trial, with the given further parameters, and hands its parsed nodes to
// check. Without an engine there is nothing to check; a body the engine will not define is
// refused as the engine refused it, naming a function or word it did not know (column
// references written back as names). The check leaves no word behind.
template <class Check>
std::string CheckTrialDefinition(const std::string& body,
                                 const std::vector<std::string>& parameters, Check check,
                                 const GColumnNameIndex* columns = nullptr)
{
    const GTrialDefinition trial(body, parameters);
    if (!trial.HasEngine())
        return {};
    const PACE::NodeList* nodes = trial.Nodes();
    if (nodes == nullptr)
        return RefusalMessage(trial.Refusal(), columns);
    return check(*nodes);
}

// Replaces each column's name in quotes by its identifier reference, or the other way round,
// pair by pair in table order.
std::string ExchangeColumnReferences(const std::string& expression, const GColumnNameIndex& index,
                                     bool namesToIDs)
{
    const GColumnNameTable& columns = index.Table();
    const size_t pairs = std::min(columns.names.size(), columns.ids.size());
    AssertCheck(columns.names.size() == columns.ids.size(), __FILE__, __LINE__);
    if (namesToIDs)
        return index.Names().ReplaceInOrder(
            expression, [&columns](size_t i) { return IDReference(columns.ids[i]); }, pairs);
    return index.IDReferences().ReplaceInOrder(
        expression, [&columns](size_t i) { return Quoted(columns.names[i]); }, pairs);
}

// Exchanges each calculator name with its placeholder, or the other way round.
std::string ExchangeFunctionNames(const std::string& text, bool namesToPlaceholders)
{
    const auto names = NamesLongestFirst();
    std::string exchanged = text;
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string placeholder = Placeholder(k);
        exchanged = namesToPlaceholders ? ReplaceAll(exchanged, names[k].name, placeholder)
                                        : ReplaceAll(exchanged, placeholder, names[k].name);
    }
    return exchanged;
}

}  // namespace

std::vector<std::string> ExtractQuotedNames(const std::string& text)
{
    std::vector<std::string> parts;
    for (const GQuotedSpan& span : FindQuotedSpans(text))
        parts.push_back(text.substr(span.offset, span.length) + (span.closed ? "" : "\""));
    return parts;
}

std::string ReplaceColumnNamesWithIDs(const std::string& expression,
                                      const GColumnNameTable& columns)
{
    return ReplaceColumnNamesWithIDs(expression, GColumnNameIndex(columns));
}

std::string ReplaceColumnNamesWithIDs(const std::string& expression,
                                      const GColumnNameIndex& columns)
{
    return ExchangeColumnReferences(expression, columns, true);
}

std::string ReplaceIDsWithColumnNames(const std::string& expression,
                                      const GColumnNameTable& columns)
{
    return ReplaceIDsWithColumnNames(expression, GColumnNameIndex(columns));
}

std::string ReplaceIDsWithColumnNames(const std::string& expression,
                                      const GColumnNameIndex& columns)
{
    return ExchangeColumnReferences(expression, columns, false);
}

std::vector<std::string> CalculatorFunctionNames()
{
    std::vector<std::string> names;
    for (const GColumnFunctionRow* row : GetColumnFunctionRowsByName())
        names.push_back(LoadResourceString(row->nameID));
    return names;
}

std::string MaskFunctionNames(const std::string& text) { return ExchangeFunctionNames(text, true); }

std::string UnmaskFunctionNames(const std::string& text)
{
    return ExchangeFunctionNames(text, false);
}

std::string InsertImplicitProducts(const std::string& text, GImplicitProducts where)
{
    const std::string masked = MaskFunctionNames(text);
    const bool beforeX = where != GImplicitProducts::kBeforeParentheses;
    // Built anew in one pass, as inserting into the text would move its tail at each star.
    std::string written;
    written.reserve(masked.size() + masked.size() / 4);
    for (const char c : masked) {
        if (!written.empty()) {
            const bool xFactor =
                beforeX && (c == 'x' || c == 'X') && !TakesOperandAfter(written.back());
            if (xFactor || (c == '(' && MultipliesWhatStandsBefore(written, written.size(), where)))
                written += '*';
        }
        written += c;
    }
    return UnmaskFunctionNames(written);
}

void NormalizeColumnExpression(std::string& expression, const GColumnNameTable& columns)
{
    NormalizeColumnExpression(expression, GColumnNameIndex(columns));
}

void NormalizeColumnExpression(std::string& expression, const GColumnNameIndex& index)
{
    const GColumnNameTable& columns = index.Table();
    std::string text = ReplaceAll(expression, "\"\"", "\",\"");
    text = ReplaceColumnNamesWithIDs(text, index);
    text = ReplaceAll(text, " ", "");
    text = ReplaceAll(text, "...", "");
    CanonicaliseFunctionNames(text);
    text = InsertImplicitProducts(text, GImplicitProducts::kBeforeXAndParentheses);

    if (AssertCheck(!columns.ids.empty(), __FILE__, __LINE__)) {
        const std::string defaultX = "," + IDReference(columns.ids.front());
        for (const GColumnFunctionRow* row : GetColumnFunctionRowsByName())
            if (row->takesDefaultX)
                AddDefaultXArgument(text, LoadResourceString(row->nameID), defaultX);
    }

    text = ReplaceAll(text, ",,", ",");
    expression = ReplaceIDsWithColumnNames(text, index);
}

void NormalizeCustomCurveFit(std::string& expression)
{
    std::string text = ReplaceAll(expression, " ", "");
    text = ReplaceAll(text, "...", "");
    CanonicaliseFunctionNames(text);
    text = InsertImplicitProducts(text, GImplicitProducts::kBeforeXAndParenthesesInAFit);
    expression = ReplaceAll(text, ",,", ",");
}

std::string NormalizeUnaryMinus(const std::string& text)
{
    std::string result = ReplaceAll(text, " ", "");
    for (size_t i = 0; i < result.size(); ++i) {
        if (result[i] == '-' && (i == 0 || result[i - 1] == '(')) {
            result.insert(i, "0");
            ++i;
        }
    }
    return result;
}

bool IsOperatorChar(char c)
{
    switch (c) {
    case '(':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '^': return true;
    default: return false;
    }
}

std::string CheckQuotes(const std::string& text)
{
    if (std::count(text.begin(), text.end(), '"') % 2 == 0)
        return {};
    return LoadResourceString(GStringID::kMsgUnmatchedQuote) + text.substr(0, text.find('"') + 1);
}

std::string CheckParentheses(const std::string& text)
{
    int opening = 0;
    int closing = 0;
    bool inside = false;
    for (char c : text) {
        if (c == '"')
            inside = !inside;
        else if (!inside && c == '(')
            ++opening;
        else if (!inside && c == ')')
            ++closing;
    }
    if (opening == closing)
        return {};
    return LoadResourceString(GStringID::kMsgMismatchedParentheses) +
           text.substr(0, text.find('('));
}

std::string CheckColumnNames(const std::string& text, const GColumnNameTable& columns)
{
    return CheckColumnNames(text, GColumnNameIndex(columns));
}

std::string CheckColumnNames(const std::string& text, const GColumnNameIndex& columns)
{
    // Each name in quotes taken out, name by name in table order.
    const std::string rest = columns.Names().ReplaceInOrder(text, [](size_t) { return ""; });
    const size_t open = rest.find('"');
    if (open == std::string::npos)
        return {};
    const size_t close = rest.find('"', open + 1);
    const std::string name =
        close == std::string::npos ? rest.substr(open) : rest.substr(open, close - open + 1);
    return name + LoadResourceString(GStringID::kMsgNotAColumnName);
}

std::string CheckFunctionCalls(const std::string& text, const GColumnNameTable& columns)
{
    return CheckFunctionCalls(text, GColumnNameIndex(columns));
}

std::string CheckFunctionCalls(const std::string& text, const GColumnNameIndex& columns)
{
    // Each name in quotes stands for a value, name by name in table order.
    std::string calls = columns.Names().ReplaceInOrder(text, [](size_t) { return "X"; });
    calls = ReplaceAll(calls, " ", "");

    const auto names = NamesLongestFirst();
    for (const NamedFunction& function : names) {
        const std::string& name = function.name;
        if (name.empty())
            continue;
        for (size_t at = calls.find(name); at != std::string::npos; at = calls.find(name, at + 1)) {
            if (StartsLongerName(calls, at, name, names))
                continue;
            // A longer word called is another function, named as such when it is none
            // (expp in A*expp(-k*x)), never the name it begins with missing its parentheses.
            const std::string called = CalledWordStartingAt(calls, at, name.size());
            if (!called.empty()) {
                const std::string message = CheckFunctionName(called);
                if (!message.empty())
                    return message;
                continue;
            }
            const size_t open = at + name.size();
            if (open >= calls.size() || calls[open] != '(')
                return "\"" + name + LoadResourceString(GStringID::kMsgMissingParentheses);
            size_t close = std::string::npos;
            if (CountCallArguments(calls, open, close) != function.row->arguments) {
                const std::string message =
                    ReplaceAll(LoadResourceString(GStringID::kMsgArgumentCount),
                               LoadResourceString(GStringID::kMsgArgumentCountPlaceholder), name);
                return message + "\n\n" + LoadResourceString(function.row->helpID);
            }
        }
    }
    return {};
}

std::string CheckCurveFitHasX(const std::string& text)
{
    const std::string masked = MaskFunctionNames(text);
    if (masked.find_first_of("xX") != std::string::npos)
        return {};
    return LoadResourceString(GStringID::kMsgCurveFitNeedsX);
}

std::string CheckCurveFitFunction(const std::string& functionName)
{
    static const char* const kAllowed[] = {"sin",  "cos", "tan", "asin", "acos",
                                           "atan", "ln",  "exp", "log"};
    for (const char* allowed : kAllowed)
        if (functionName == allowed)
            return {};
    return LoadResourceString(GStringID::kMsgCurveFitFunction) + functionName;
}

std::string CheckFunctionName(const std::string& functionName)
{
    const auto names = CalculatorFunctionNames();
    if (std::find(names.begin(), names.end(), functionName) != names.end())
        return {};
    return functionName + LoadResourceString(GStringID::kMsgNotAFunction);
}

std::string CheckColumnExpressionWords(const std::string& text, const GColumnNameTable& columns)
{
    return CheckColumnExpressionWords(text, GColumnNameIndex(columns));
}

std::string CheckColumnExpressionWords(const std::string& text, const GColumnNameIndex& columns)
{
    // The columns it reads are the function's parameters, as in the column's own definition.
    const std::string idForm = ReplaceColumnNamesWithIDs(text, columns);
    std::vector<std::string> references;
    for (const std::string& reference : ExtractQuotedNames(idForm))
        if (std::find(references.begin(), references.end(), reference) == references.end())
            references.push_back(reference);
    return CheckTrialDefinition(
        idForm, references,
        [](const PACE::NodeList& nodes) {
            std::vector<std::string> allowed;
            for (const std::string& name : PACE::GetEngine()->GetNounNames())
                if (name != "ans" && name != "nan")
                    allowed.push_back(name);
            return CheckExpressionNodes(nodes, allowed);
        },
        &columns);
}

bool IsCurveFitConstant(const std::string& name) { return name == "pi"; }

std::string NormalizeCurveFitText(const std::string& text)
{
    return InsertImplicitProducts(NormalizeUnaryMinus(text), GImplicitProducts::kBeforeParentheses);
}

std::string CheckCurveFitDefinition(const std::string& text)
{
    // The words the engine does not know are the fit's coefficients: its further parameters.
    const std::string body = NormalizeCurveFitText(text);
    const auto parameters = CurveFitTrialParameters(UnknownCurveFitWords(body));
    return CheckTrialDefinition(body, parameters, [](const PACE::NodeList& nodes) {
        CurveFitWords words;
        std::string message = CollectCurveFitWords(nodes, words);
        const auto& coefficients = words.coefficients;
        if (message.empty() && !words.usesX)
            message = LoadResourceString(GStringID::kMsgCurveFitNeedsX);
        if (message.empty() && coefficients.empty())
            message = LoadResourceString(GStringID::kMsgNeedsCoefficient);
        if (message.empty() && coefficients.size() > static_cast<size_t>(kMaxCurveFitCoefficients))
            message = LoadResourceString(GStringID::kMsgTooManyCoefficients) +
                      std::to_string(kMaxCurveFitCoefficients) + ".";
        if (message.empty()) {
            // Every equal pair is looked at; the last one found is reported.
            for (size_t i = 0; i < coefficients.size(); ++i)
                for (size_t j = i + 1; j < coefficients.size(); ++j)
                    if (coefficients[i] == coefficients[j])
                        message = "\"" + coefficients[i] +
                                  LoadResourceString(GStringID::kMsgDuplicatedCoefficient);
        }
        return message;
    });
}

std::string ValidateColumnExpression(const std::string& text, const GColumnNameTable& columns)
{
    return ValidateColumnExpression(text, GColumnNameIndex(columns));
}

std::string ValidateColumnExpression(const std::string& text, const GColumnNameIndex& columns)
{
    if (text.empty())
        return LoadResourceString(GStringID::kMsgEmptyExpression);
    if (text.find('"') == std::string::npos)
        return LoadResourceString(GStringID::kMsgNeedsColumnName);
    std::string message = CheckQuotes(text);
    if (message.empty())
        message = CheckParentheses(text);
    if (message.empty())
        message = CheckColumnNames(text, columns);
    if (message.empty())
        message = CheckFunctionCalls(text, columns);
    if (message.empty())
        message = CheckColumnExpressionWords(text, columns);
    return message;
}

namespace {

// The first characters of a long text in quotes, followed by "..."; never a part of a
// character.
std::string QuotedBeginning(const std::string& text)
{
    constexpr std::size_t kShownBytes = 40;
    std::size_t end = std::min(text.size(), kShownBytes);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return "\"" + text.substr(0, end) + (end < text.size() ? "...\"" : "\"");
}

}  // namespace

std::string ValidateCustomCurveFit(const std::string& text)
{
    if (text.size() > kMaxCurveFitLength)
        return ReplaceAll(LoadResourceString(GStringID::kMsgCurveFitTooLong), "%s",
                          QuotedBeginning(text));
    if (text.empty())
        return LoadResourceString(GStringID::kMsgEmptyExpression);
    if (text.find('"') != std::string::npos)
        return LoadResourceString(GStringID::kMsgQuotesInCurveFit);
    std::string message = CheckCurveFitHasX(text);
    if (message.empty())
        message = CheckParentheses(text);
    if (message.empty())
        message = CheckFunctionCalls(text, GColumnNameTable{});
    if (message.empty())
        message = CheckCurveFitDefinition(text);
    return message;
}
