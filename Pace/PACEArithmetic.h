#pragma once

#include "Pace/PACEElementOp.h"

namespace PACE {

class PACEValue;
class PACEValue_omni;

// Comparison codes of CompareValues and CompareReals.
enum ComparisonCode {
    kCompare_Equal = 0,        // "==" (and "~"): |a - b| < 1e-33
    kCompare_NotEqual = 1,     // "!=" (and the byte AD): |a - b| >= 1e-33
    kCompare_Less = 2,         // "<"
    kCompare_LessEqual = 3,    // "<="
    kCompare_Greater = 4,      // ">"
    kCompare_GreaterEqual = 5  // ">="
};

// The arithmetic operators on engine values, element by element: left op right into
// result. A mixed operand stands for the part it holds; a shorter operand is padded as
// the vector and matrix rules say, never an error. A null operand raises error 12.
void AddValues(PACEValue* left, PACEValue* right, PACEValue_omni* result);
void SubtractValues(PACEValue* left, PACEValue* right, PACEValue_omni* result);
void MultiplyValues(PACEValue* left, PACEValue* right, PACEValue_omni* result);
void DivideValues(PACEValue* left, PACEValue* right, PACEValue_omni* result);
void PowerValues(PACEValue* left, PACEValue* right, PACEValue_omni* result);
// The operation of one ArithmeticOp.
void CombineValues(ArithmeticOp op, PACEValue* left, PACEValue* right, PACEValue_omni* result);
// The same for operands that are not needed afterwards: their storage may be taken
// over for the result, leaving them with unspecified content.
void CombineTemporaries(ArithmeticOp op, PACEValue_omni& left, PACEValue_omni& right,
                        PACEValue_omni& result);
// The same where only some operands are temporaries: an operand whose flag is false (a
// variable read in place) is left as it was.
void CombineOperands(ArithmeticOp op, PACEValue& left, bool takeLeft, PACEValue& right,
                     bool takeRight, PACEValue_omni& result);

// Compares left with right element by element, giving 1.0 or 0.0 for each pair, whichever
// side holds the real, the vector or the matrix: a real is compared with every element of
// the other operand, a vector with every row of a matrix, and where two vectors or rows
// differ in length the shorter one is extended with zeros, as the arithmetic operators extend
// it, so the result has as many elements as the longer. The rows of two matrices are paired
// in order and the result is as wide as the wider matrix. A null operand raises error 12.
void CompareValues(PACEValue* left, PACEValue* right, int code, PACEValue_omni* result);
// 1.0 when a and b stand in the relation of the code, else 0.0. A NaN operand (a missing
// value, such as an empty cell) gives NaN, no answer, as it does in arithmetic: a false 0
// would be plotted and summed as if the row had been compared.
double CompareReals(double a, double b, int code);

}  // namespace PACE
