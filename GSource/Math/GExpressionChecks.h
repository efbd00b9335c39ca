// Tidying and checking of calculated-column expressions and custom curve-fit texts before they
// reach the calculation engine. Every check answers the user-visible message of the first
// fault it finds, or an empty text when the text is acceptable; the caller shows it.
//
// Columns are written as their names in double quotes. In the id form of an expression each
// such reference is written as a double quote, a semicolon, the column's object id and a
// double quote, so that renaming a column does not break a formula.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The data world's column names and the ids of the data objects that carry them, parallel
// lists: ids[i] belongs to names[i], and ids[0] is the default x column.
struct GColumnNameTable {
    std::vector<std::string> names;
    std::vector<int> ids;
};

// A table with its look-ups made once (GColumnNameIndex.h): each form below that takes a table
// has one taking the indexed table, which gives the same result.
class GColumnNameIndex;

// The most coefficients a custom curve fit may have.
constexpr int kMaxCurveFitCoefficients = 6;
// The longest custom curve fit that is parsed, as long as a calculated column's expression may
// be: the engine's time and memory grow faster than a text's length.
constexpr std::size_t kMaxCurveFitLength = 100000;

// Every double-quoted part of the text, quotes kept, in order, repeats included. Two adjacent
// quotes give a part of two quotes; a quote still open at the end with at least one character
// after it gives a last part closed with a quote.
std::vector<std::string> ExtractQuotedNames(const std::string& text);

// Id form and back: every quoted name of the table becomes its quoted id reference, and the
// reverse.
std::string ReplaceColumnNamesWithIDs(const std::string& expression,
                                      const GColumnNameTable& columns);
std::string ReplaceColumnNamesWithIDs(const std::string& expression,
                                      const GColumnNameIndex& columns);
std::string ReplaceIDsWithColumnNames(const std::string& expression,
                                      const GColumnNameTable& columns);
std::string ReplaceIDsWithColumnNames(const std::string& expression,
                                      const GColumnNameIndex& columns);

// The calculator function names, one for each row of the function table, in string-table order.
std::vector<std::string> CalculatorFunctionNames();
// Replaces each calculator function name by a placeholder (quote, "?", index, quote), longest
// names first so that no name is cut up by a shorter one; UnmaskFunctionNames undoes it.
std::string MaskFunctionNames(const std::string& text);
std::string UnmaskFunctionNames(const std::string& text);

// Where a product is written without "*", puts one: before a "(" that multiplies what stands
// before it (a number, a ")", a single letter or a constant; not an operator, a comparison or a
// function's name) and, with kBeforeXAndParentheses, before an x or X that follows no operator
// ("2x", "ax"). The calculator's function names are masked meanwhile, so that none is cut.
enum class GImplicitProducts {
    kBeforeParentheses,           // a custom fit's: only x and pi of all names multiply a "("
    kBeforeXAndParentheses,       // a column's
    kBeforeXAndParenthesesInAFit  // a fit as its dialog tidies it: before x, and as a fit's "("
};
std::string InsertImplicitProducts(const std::string& text, GImplicitProducts where);

// Tidies an expression the user typed: adjacent column names get a comma between them, spaces
// and "..." go, function names get their canonical spelling, implicit multiplications get a
// star (2x, ")(" and a number before "("), derivative and smoothing calls with only a y column
// get the table's first column as x, and ",," becomes ",".
void NormalizeColumnExpression(std::string& expression, const GColumnNameTable& columns);
void NormalizeColumnExpression(std::string& expression, const GColumnNameIndex& columns);

// Tidies a custom curve fit the user typed as a column's expression is tidied, but read as a fit:
// spaces and "..." go, function names get their canonical spelling, and a star goes before an x
// that follows no operator and before a "(" that multiplies in a fit; a coefficient's name before
// "(" calls a function of that name, which the fit's check refuses.
void NormalizeCustomCurveFit(std::string& expression);

// Removes spaces and puts "0" before a minus that starts the text or follows "(".
std::string NormalizeUnaryMinus(const std::string& text);
// A custom curve fit as the engine is to read it: NormalizeUnaryMinus, and a "(" after a number,
// a ")", x or a constant of fits multiplies the parenthesis; any other name before "(" calls a
// function of that name, which the engine refuses, naming it, when there is none (a coefficient
// is no function).
std::string NormalizeCurveFitText(const std::string& text);
// Whether a name in a custom fit is a constant (pi) and not one of its coefficients. Single
// letters, e among them, are coefficients: a fit's coefficients are commonly a to f.
bool IsCurveFitConstant(const std::string& name);

// ( * + , - / ^
bool IsOperatorChar(char c);

// The single checks.
std::string CheckQuotes(const std::string& text);
std::string CheckParentheses(const std::string& text);
std::string CheckColumnNames(const std::string& text, const GColumnNameTable& columns);
std::string CheckColumnNames(const std::string& text, const GColumnNameIndex& columns);
std::string CheckFunctionCalls(const std::string& text, const GColumnNameTable& columns);
std::string CheckFunctionCalls(const std::string& text, const GColumnNameIndex& columns);
std::string CheckCurveFitHasX(const std::string& text);
std::string CheckCurveFitFunction(const std::string& functionName);
std::string CheckFunctionName(const std::string& functionName);
// The checks that parse the text through the calculation engine (a trial definition of the
// curve-fit function that is deleted again); without an engine they answer no message. A text
// the engine will not define gets the function or word the engine did not know named (as no
// valid function, or as no valid constant), or else the cannot-interpret message.
// Every word must be a known constant or a quoted column, every call a calculator function.
std::string CheckColumnExpressionWords(const std::string& text, const GColumnNameTable& columns);
std::string CheckColumnExpressionWords(const std::string& text, const GColumnNameIndex& columns);
// The fit, read as NormalizeCurveFitText reads it, must use x, have 1 to 6 coefficients, none
// of them twice, and call only the functions allowed in fits.
std::string CheckCurveFitDefinition(const std::string& text);

// The chains of checks: the first message that applies, empty when the text is acceptable.
std::string ValidateColumnExpression(const std::string& text, const GColumnNameTable& columns);
std::string ValidateColumnExpression(const std::string& text, const GColumnNameIndex& columns);
// A fit longer than kMaxCurveFitLength is refused before it is parsed, named by its beginning.
std::string ValidateCustomCurveFit(const std::string& text);
