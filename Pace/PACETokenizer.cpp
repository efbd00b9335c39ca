/*
 * Turns one line of expression text into a list of typed tokens, refusing characters that may not
 * follow one another. Tokenize strips white space and the comment, calls ReadToken until the text
 * is used up, and lastly lets InsertImplicitProducts add the unwritten products. ReadToken looks
 * at the current character and its neighbour and hands over to one reader per token form. The
 * readers share the position, which on failure marks the spot to report. The group collectors and
 * text helpers work on a finished list and never see the line.
 */
#include "Pace/PACETokenizer.h"

#include "Pace/PACEDigit.h"
#include "Pace/PACELimits.h"

#include <array>
#include <string_view>

namespace PACE {

namespace {

constexpr int kEnd = -1;
constexpr int kNotEqualByte = 0xAD;  // the not-equal sign of the Mac Roman character set

// The character at i as an unsigned byte, or kEnd past the text.
int CharAt(const std::string& text, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= text.size())
        return kEnd;
    // The cast keeps bytes above 127 positive. As a signed char, AD would be -83 and miss
    // kNotEqualByte, and FF would be -1 and read as kEnd.
    return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
}

bool IsWhiteSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsOneOf(int c, std::string_view set)
{
    return c != kEnd && set.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsComparisonChar(int c)
{
    return c == '=' || c == '!' || c == kNotEqualByte || c == '<' || c == '>';
}

bool IsComparisonText(const std::string& candidate)
{
    return candidate == "==" || candidate == "!=" ||
           candidate == std::string(1, static_cast<char>(kNotEqualByte)) || candidate == "<" ||
           candidate == "<=" || candidate == ">" || candidate == ">=";
}

void RemoveWhiteSpaceOutsideQuotes(std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A quoted stretch is copied whole, blanks included: "my var" + 1 becomes "my var"+1.
            // Without a closing quote the rest of the text is kept as it is.
            const std::size_t close = text.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? text.size() : close + 1;
            kept.append(text, i, end - i);
            i = end - 1;
        } else if (!IsWhiteSpace(static_cast<unsigned char>(c))) {
            kept += c;
        }
    }
    text = std::move(kept);
}

// A one-character token whose only test is the character that follows it. The position
// stays on the character when it is refused.
int ReadSingle(const std::string& text, Token& token, int& position, int kind, bool refused)
{
    // Token and position are untouched on refusal, so the error names the refused character
    // itself: in "a+" the plus at index 1 is reported as character 2.
    if (refused)
        return kToken_BadToken;
    token.text = std::string(1, text[static_cast<std::size_t>(position)]);
    token.kind = kind;
    ++position;
    return kind;
}

// Scans digits, at most one point and at most one exponent, and stops at the first character that
// cannot belong. "2e-3" is one number; in "2ex" no digit follows the e, so the number is "2" and
// "ex" is left to be read as a name.
int ReadNumber(const std::string& text, Token& token, int& position)
{
    const int start = position;
    int i = position;
    bool hasPoint = false;
    bool hasExponent = false;
    while (CharAt(text, i) != kEnd) {
        const int c = CharAt(text, i);
        if (IsDigit(c)) {
            ++i;
        } else if (c == '.') {
            // A second point, or one after the exponent, ends the scan and is then refused below:
            // "1.2.3" stops at index 3 and is reported as character 4.
            if (hasPoint || hasExponent)
                break;
            hasPoint = true;
            ++i;
        } else if ((c == 'e' || c == 'E') && !hasExponent && i > start &&
                   IsDigit(CharAt(text, i - 1))) {
            if (IsDigit(CharAt(text, i + 1))) {
                i += 1;
            } else if ((CharAt(text, i + 1) == '+' || CharAt(text, i + 1) == '-') &&
                       IsDigit(CharAt(text, i + 2))) {
                i += 2;
            } else {
                break;
            }
            hasExponent = true;
        } else {
            break;
        }
    }
    position = i;
    const int next = CharAt(text, i);
    // A single "=" may not follow a number, but "==" may: "2=x" is refused and "2==x" passes.
    if (next == '.' || next == '[' || (next == '=' && CharAt(text, i + 1) != '='))
        return kToken_BadToken;
    token.text = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    token.kind = kToken_Number;
    return kToken_Number;
}

// The caller must have checked that a name starts at the position. The character after the name
// decides the kind: "sin(" gives a verb, "v[" a data name. That bracket is only looked at here and
// becomes the next token.
int ReadName(const std::string& text, Token& token, int& position)
{
    const std::size_t start = static_cast<std::size_t>(position);
    std::size_t end = start + 1;
    if (text[start] == '"') {
        const std::size_t close = text.find('"', start + 1);
        end = close == std::string::npos ? text.size() : close + 1;
    } else {
        while (end < text.size()) {
            const int c = static_cast<unsigned char>(text[end]);
            if (!IsLetter(c) && !IsDigit(c) && c != '_')
                break;
            ++end;
        }
    }
    position = static_cast<int>(end);
    const int next = CharAt(text, position);
    if (next == '.' || IsDigit(next))
        return kToken_BadToken;
    token.text = text.substr(start, end - start);
    token.kind = next == '(' ? kToken_Verb : next == '[' ? kToken_DataName : kToken_AlphaWord;
    return token.kind;
}

int ReadComparison(const std::string& text, Token& token, int& position,
                   const std::string& candidate)
{
    // Moves on before the test, so "a<*b" is reported at the star, character 3.
    position += static_cast<int>(candidate.size());
    const int next = CharAt(text, position);
    if (IsComparisonChar(next) || IsOneOf(next, "+*/^"))
        return kToken_BadToken;
    token.text = candidate;
    token.kind = kToken_Comparison;
    return kToken_Comparison;
}

// Reached for an "=" that starts no comparison. It needs something on its left and the start of a
// value on its right: "x=-1" passes, while "=1", "x=" and "x=+1" are refused.
int ReadAssignment(const std::string& text, Token& token, int& position)
{
    const int next = CharAt(text, position + 1);
    const bool allowed = next == '-' || IsLetter(next) || next == '_' || next == '"' ||
                         IsDigit(next) || next == '.' || next == '(';
    return ReadSingle(text, token, position, kToken_Assignment,
                      position == 0 || next == kEnd || !allowed);
}

}  // namespace

int ReadToken(const std::string& text, Token& token, int& position)
{
    token = Token{};
    const int c = CharAt(text, position);
    if (c == kEnd)
        return kToken_BadToken;
    const int next = CharAt(text, position + 1);
    const bool last = next == kEnd;

    if (IsOneOf(c, "+-*/^")) {
        // A minus may follow * / or ^ as a sign, but not + or -: "a*-b" passes, "a+-b" and "a--b"
        // do not. No operator may end the line.
        const bool refused = last || IsOneOf(next, "+*/^") ||
                             (next == '-' && (c == '+' || c == '-')) || IsOneOf(next, ",[])=");
        return ReadSingle(text, token, position, kToken_Operator, refused);
    }
    if (IsComparisonChar(c)) {
        if (!last) {
            std::string candidate(1, static_cast<char>(c));
            // The second character joins only when a third follows. In "a<=" the candidate
            // therefore stays "<", and ReadComparison refuses the "=" after it.
            if (IsComparisonChar(next) && CharAt(text, position + 2) != kEnd)
                candidate += static_cast<char>(next);
            if (IsComparisonText(candidate))
                return ReadComparison(text, token, position, candidate);
        }
        if (c == '=')
            return ReadAssignment(text, token, position);
        return kToken_BadToken;
    }
    switch (c) {
    case '(':
        return ReadSingle(text, token, position, kToken_ParOpen, last || IsOneOf(next, "+*/^,[]="));
    case ')':
        // A comparison may follow a group or a call as it follows a name: (a+1)<b, sin(a)>0.
        return ReadSingle(text, token, position, kToken_ParClose,
                          position <= 1 ||
                              (!last && !IsOneOf(next, "+-*/^)]=,") && !IsComparisonChar(next)));
    case '[':
        return ReadSingle(text, token, position, kToken_BracketOpen,
                          position == 0 || last || IsOneOf(next, "+*/^)[="));
    case ']':
        return ReadSingle(text, token, position, kToken_BracketClose,
                          position <= 1 || (!last && (next == '(' || next == '.' ||
                                                      IsLetter(next) || IsDigit(next))));
    case ',':
        // A comma may stand right after "[" or right before "]", so "m[,2]" and "m[1,]" pass,
        // while "f(1,)" is refused.
        return ReadSingle(text, token, position, kToken_Comma,
                          position <= 1 || last || IsOneOf(next, "+*/^[)="));
    default: break;
    }
    if (IsDigit(c) || c == '.')
        return ReadNumber(text, token, position);
    if (IsLetter(c) || c == '_' || c == '"')
        return ReadName(text, token, position);
    return kToken_BadToken;
}

bool Tokenize(std::string& text, TokenList& tokens, std::string& message)
{
    RemoveWhiteSpaceOutsideQuotes(text);
    const std::size_t comment = text.find('#');
    if (comment != std::string::npos)
        text.erase(comment);
    if (text.empty())
        return false;

    tokens.clear();
    int position = 0;
    int depth = 0;
    while (static_cast<std::size_t>(position) < text.size()) {
        Token token;
        const int start = position;
        int failedAt = -1;
        if (ReadToken(text, token, position) == kToken_BadToken) {
            failedAt = position;
        } else if (token.kind == kToken_ParOpen || token.kind == kToken_BracketOpen) {
            // Deeper nesting than any real expression needs would only exhaust the stack.
            if (++depth > kMaxNestingDepth)
                failedAt = start;
        } else if (token.kind == kToken_ParClose || token.kind == kToken_BracketClose) {
            // Both kinds of group share this count, which only limits nesting. Whether an opening
            // has its matching close is not decided here: "(a" gives tokens and true.
            depth = depth > 0 ? depth - 1 : 0;
        }
        if (failedAt >= 0) {
            message = "Syntax error near character " + std::to_string(failedAt + 1) + "\n";
            tokens.clear();
            return false;
        }
        tokens.push_back(std::move(token));
    }
    InsertImplicitProducts(tokens);
    return true;
}

bool Tokenize(std::string text, TokenList& tokens)
{
    std::string message;
    return Tokenize(text, tokens, message);
}

// Works on kinds rather than characters: "2x" becomes 2, *, x. A second run adds nothing, since
// the number is then followed by an operator.
void InsertImplicitProducts(TokenList& tokens)
{
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const int second = tokens[i + 1].kind;
        if (tokens[i].kind == kToken_Number &&
            (second == kToken_AlphaWord || second == kToken_ParOpen || second == kToken_Verb)) {
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          Token{"*", kToken_Operator});
            ++i;
        }
    }
}

bool HasTokenKind(const TokenList& tokens, int kind)
{
    for (const Token& token : tokens)
        if (token.kind == kind)
            return true;
    return false;
}

bool HasAssignment(const TokenList& tokens) { return HasTokenKind(tokens, kToken_Assignment); }

namespace {

// Counts only the kind of group asked for, so brackets inside parentheses are copied as ordinary
// tokens. For (a+(b)) the result is a+(b). When the close is missing, `out` still holds everything
// after the opening. It must not be the list being read, since it is emptied first.
bool CollectGroup(std::size_t position, const TokenList& tokens, TokenList& out, int openKind,
                  int closeKind)
{
    out.clear();
    if (position >= tokens.size() || tokens[position].kind != openKind)
        return false;
    int depth = 1;
    for (std::size_t i = position + 1; i < tokens.size(); ++i) {
        if (tokens[i].kind == openKind) {
            ++depth;
        } else if (tokens[i].kind == closeKind && --depth == 0) {
            return true;
        }
        out.push_back(tokens[i]);
    }
    return false;
}

// The table starts with kind -1, hence the shift by one. A new kind needs its name at the matching
// place and a higher upper bound. Codes outside the table give null, which callers have to handle.
const char* TokenKindName(int kind)
{
    static const std::array<const char*, 13> kNames = {
        "kToken_BadToken",     "kToken_Number",   "kToken_Operator",  "kToken_Comparison",
        "kToken_ParOpen",      "kToken_ParClose", "kToken_AlphaWord", "kToken_BracketOpen",
        "kToken_BracketClose", "kToken_DataName", "kToken_Comma",     "kToken_Verb",
        "kToken_Assignment"};
    if (kind < -1 || kind > kToken_Assignment)
        return nullptr;
    return kNames[static_cast<std::size_t>(kind + 1)];
}

}  // namespace

bool CollectParenthesized(std::size_t position, const TokenList& tokens, TokenList& out)
{
    return CollectGroup(position, tokens, out, kToken_ParOpen, kToken_ParClose);
}

bool CollectBracketed(std::size_t position, const TokenList& tokens, TokenList& out)
{
    return CollectGroup(position, tokens, out, kToken_BracketOpen, kToken_BracketClose);
}

std::string DumpTokens(const TokenList& tokens)
{
    std::string text;
    for (const Token& token : tokens) {
        text += "term kind: ";
        if (const char* name = TokenKindName(token.kind))
            text += std::string(name) + "\n     ";
        else
            text += std::to_string(token.kind) + "\n";
        text += "string: " + token.text + "\n";
    }
    return text;
}

// Nothing is put between the tokens, and implied products show up: "2x" comes back as "2*x".
std::string TokensToText(const TokenList& tokens)
{
    std::string text;
    for (const Token& token : tokens)
        text += token.text;
    return text;
}

std::string TokenKindText(int kind)
{
    const char* name = TokenKindName(kind);
    return std::string(name ? name : "Unknown") + " - " + std::to_string(kind) + "\n";
}

}  // namespace PACE
