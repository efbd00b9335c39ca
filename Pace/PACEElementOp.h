#pragma once

#include <cstddef>

namespace PACE {

// The five element operations of the arithmetic operators.
enum class ArithmeticOp {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kPower
};

// x op y for one pair of elements. A zero or NaN divisor gives NaN (GetNaN) rather
// than an infinity; power is the C library's pow with its results passed through, except
// that a square is the product x * x, pow's exact result.
double ApplyElementOp(ArithmeticOp op, double x, double y);

// The same over n elements, the operation chosen once for the whole range; out may be
// either input. x[i] op y[i], x[i] op y and x op y[i].
void ApplyElementOps(ArithmeticOp op, const double* x, const double* y, double* out, std::size_t n);
void ApplyElementOpsScalarRight(ArithmeticOp op, const double* x, double y, double* out,
                                std::size_t n);
void ApplyElementOpsScalarLeft(ArithmeticOp op, double x, const double* y, double* out,
                               std::size_t n);

}  // namespace PACE
