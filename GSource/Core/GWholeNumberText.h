// The rule that tells a number from a text wherever a person or a file gives a value as text:
// all of it, blanks and tabs around it aside, must read as one decimal number. A text with
// anything more ("6.1.5", "7,5", "12abc", "1e") is a text, never the number its start reads as.
#pragma once

#include <string_view>

// The blanks that may stand around a number.
inline constexpr std::string_view kNumberBlanks = " \t";

// The text without the blanks and tabs around it.
std::string_view WithoutNumberBlanks(std::string_view text);

// Whether the text is one decimal number and nothing else: a sign or none, digits with at most
// one point among or before them (at least one digit), and a complete exponent or none.
bool IsWholeDecimalNumber(std::string_view text);

// Whether the text, blanks and tabs around it aside, is one decimal number that a cell cannot
// hold as written (a magnitude above 1e25, or one below 1e-26 that is not 0), so that storing
// it as a number would change it into another.
bool IsWholeNumberBeyondStoredMagnitudes(std::string_view text);

// True, with its value, when the text, blanks and tabs around it aside, is one decimal number
// that a cell holds as written; false, with the value untouched, for any other text (one
// beyond what a cell holds included), which a cell then keeps as the text it is. The one rule
// by which a typed or pasted text becomes a number cell.
bool ParseCellNumber(std::string_view text, double* value);
