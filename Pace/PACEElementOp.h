#pragma once

#include "Pace/PACENaN.h"

#include <cmath>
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

// The operations one by one, inline, for the loops over whole columns and for compiled
// scalar code alike.
namespace ElementOps {

// Where the left operand is NaN, it is the answer. A NaN operand comes out as it is, sign and
// payload, but of two NaNs the processor gives the one the compiler happened to put first, and
// a compiler may swap the operands of + and * (a vector loop does) or turn x * -1 into a flip
// of the sign bit: written out, every path gives the same NaN, the left operand's.
[[gnu::always_inline]] inline double LeftNaNOr(double x, double result)
{
    return x != x ? x : result;
}

struct Add {
    static double Apply(double x, double y) { return LeftNaNOr(x, x + y); }
};
struct Subtract {
    static double Apply(double x, double y) { return LeftNaNOr(x, x - y); }
};
struct Multiply {
    static double Apply(double x, double y) { return LeftNaNOr(x, x * y); }
};
// x * -1: a NaN stays as it is, the no-value NaN too.
struct Negate {
    static double Apply(double x) { return LeftNaNOr(x, -x); }
};
struct Divide {
    // Written without a branch, so that the loops over it can be vectorised: the quotient is
    // computed for every divisor, and a zero or NaN one then gives NaN (GetNaN).
    static double Apply(double x, double y)
    {
        const double quotient = x / y;
        return (y == 0.0 || y != y) ? kNoValue : quotient;
    }
    static constexpr double kNoValue = GetNaN();
};
struct Power {
    static double Apply(double x, double y) { return y == 2.0 ? x * x : std::pow(x, y); }
};

}  // namespace ElementOps

// x op y for one pair of elements. A zero or NaN divisor gives NaN (GetNaN) rather
// than an infinity; power is the C library's pow with its results passed through, except
// that a square is the product x * x, pow's exact result.
inline double ApplyElementOp(ArithmeticOp op, double x, double y)
{
    switch (op) {
    case ArithmeticOp::kAdd: return ElementOps::Add::Apply(x, y);
    case ArithmeticOp::kSubtract: return ElementOps::Subtract::Apply(x, y);
    case ArithmeticOp::kMultiply: return ElementOps::Multiply::Apply(x, y);
    case ArithmeticOp::kDivide: return ElementOps::Divide::Apply(x, y);
    case ArithmeticOp::kPower: return ElementOps::Power::Apply(x, y);
    }
    return ElementOps::Divide::kNoValue;
}

// The same over n elements, the operation chosen once for the whole range; out may be
// either input. x[i] op y[i], x[i] op y and x op y[i].
void ApplyElementOps(ArithmeticOp op, const double* x, const double* y, double* out, std::size_t n);
void ApplyElementOpsScalarRight(ArithmeticOp op, const double* x, double y, double* out,
                                std::size_t n);
void ApplyElementOpsScalarLeft(ArithmeticOp op, double x, const double* y, double* out,
                               std::size_t n);

}  // namespace PACE
