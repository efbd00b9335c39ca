#pragma once

#include "Pace/PACEToken.h"

#include <string>

namespace PACE {

// Cuts a line into tokens. The line is normalised in place first: white space outside
// double quotes is removed and everything from the first "#" on is cut. Answers false
// for a line that is then empty (tokens and message untouched) and for a character that
// may not stand where it stands; the message then reads "Syntax error near character N"
// and a line feed, N counting characters of the normalised line from 1.
bool Tokenize(std::string& text, TokenList& tokens, std::string& message);
// The same on a copy of the text, without the message.
bool Tokenize(std::string text, TokenList& tokens);

// Reads one token at the position and answers its kind, or -1 when no token may stand
// there; the position is moved past what was read.
int ReadToken(const std::string& text, Token& token, int& position);

// Puts a "*" between a number and a following name, "(" or call: 2x, 2(x+1), 2sin(x).
void InsertImplicitProducts(TokenList& tokens);

bool HasTokenKind(const TokenList& tokens, int kind);
bool HasAssignment(const TokenList& tokens);

// When the token at the position opens a group, copies the tokens up to (not including)
// the matching close into `out` (nesting counted) and answers whether the close was found.
bool CollectParenthesized(std::size_t position, const TokenList& tokens, TokenList& out);
bool CollectBracketed(std::size_t position, const TokenList& tokens, TokenList& out);

// Diagnostic texts.
std::string DumpTokens(const TokenList& tokens);
std::string TokensToText(const TokenList& tokens);
std::string TokenKindText(int kind);

}  // namespace PACE
