// Calculated columns that read themselves through other columns can never be calculated and stay
// empty. The definition checks refuse such a column, so only a document or a pasted fragment
// written elsewhere or damaged holds one; whatever brought it in names it to the user.
#pragma once

#include <string>

// The qualified names of the calculated columns that read themselves, joined by commas; empty
// when there are none.
std::string CalculatedColumnsReadingThemselves();

// Shows the names in a message when there are any.
void ReportCalculatedColumnCycles();
