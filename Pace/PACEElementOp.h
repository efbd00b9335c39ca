#pragma once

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
// than an infinity; power is the C library's pow with its results passed through.
double ApplyElementOp(ArithmeticOp op, double x, double y);

}  // namespace PACE
