#pragma once

#include <string>
#include <vector>

namespace PACE {

// Kinds of token the tokenizer reads; the names are what the diagnostic texts print.
enum TokenKind {
    kToken_BadToken = -1,
    kToken_Number = 0,
    kToken_Operator = 1,    // + - * / ^
    kToken_Comparison = 2,  // == != < <= > >= and the byte AD
    kToken_ParOpen = 3,
    kToken_ParClose = 4,
    kToken_AlphaWord = 5,  // a name not followed by "(" or "["
    kToken_BracketOpen = 6,
    kToken_BracketClose = 7,
    kToken_DataName = 8,  // a name followed by "["
    kToken_Comma = 9,
    kToken_Verb = 10,       // a name followed by "("
    kToken_Assignment = 11  // a single "="
};

// One token: its characters as they stand in the normalised line (a quoted name keeps
// its quotes) and its kind.
struct Token {
    std::string text;
    int kind = kToken_BadToken;

    bool operator==(const Token& other) const = default;
};

using TokenList = std::vector<Token>;

}  // namespace PACE
