// These loops run over whole columns; GCC vectorises them only from -O3 on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "Pace/PACEElementOp.h"

namespace PACE {

namespace {

using namespace ElementOps;

// One loop per operation and operand shape, so that the operation is not chosen again for
// every element.
template <class Op, class X, class Y>
void Loop(X x, Y y, double* out, std::size_t n)
{
    // Each element is read before it is written, at the same index: no iteration depends on
    // another even when out is an input, so the loop may be vectorised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC ivdep
#endif
    for (std::size_t i = 0; i < n; ++i)
        out[i] = Op::Apply(x(i), y(i));
}

template <class X, class Y>
void Dispatch(ArithmeticOp op, X x, Y y, double* out, std::size_t n)
{
    switch (op) {
    case ArithmeticOp::kAdd: Loop<Add>(x, y, out, n); break;
    case ArithmeticOp::kSubtract: Loop<Subtract>(x, y, out, n); break;
    case ArithmeticOp::kMultiply: Loop<Multiply>(x, y, out, n); break;
    case ArithmeticOp::kDivide: Loop<Divide>(x, y, out, n); break;
    case ArithmeticOp::kPower: Loop<Power>(x, y, out, n); break;
    }
}

}  // namespace

void ApplyElementOps(ArithmeticOp op, const double* x, const double* y, double* out, std::size_t n)
{
    Dispatch(
        op, [x](std::size_t i) { return x[i]; }, [y](std::size_t i) { return y[i]; }, out, n);
}

void ApplyElementOpsScalarRight(ArithmeticOp op, const double* x, double y, double* out,
                                std::size_t n)
{
    Dispatch(
        op, [x](std::size_t i) { return x[i]; }, [y](std::size_t) { return y; }, out, n);
}

void ApplyElementOpsScalarLeft(ArithmeticOp op, double x, const double* y, double* out,
                               std::size_t n)
{
    Dispatch(
        op, [x](std::size_t) { return x; }, [y](std::size_t i) { return y[i]; }, out, n);
}

}  // namespace PACE
