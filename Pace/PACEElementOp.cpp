#include "Pace/PACEElementOp.h"

#include "Pace/PACENaN.h"

#include <cmath>

namespace PACE {

double ApplyElementOp(ArithmeticOp op, double x, double y)
{
    switch (op) {
    case ArithmeticOp::kAdd: return x + y;
    case ArithmeticOp::kSubtract: return x - y;
    case ArithmeticOp::kMultiply: return x * y;
    case ArithmeticOp::kDivide: return (y == 0.0 || std::isnan(y)) ? GetNaN() : x / y;
    case ArithmeticOp::kPower: return std::pow(x, y);
    }
    return GetNaN();
}

}  // namespace PACE
