#include "Pace/PACEArithmetic.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEValue_omni.h"

#include <cmath>

namespace PACE {

namespace {

PACEValue* CurrentPart(PACEValue* value)
{
    if (value && value->GetType() == kValue_Omni)
        return &static_cast<PACEValue_omni*>(value)->GetCurrentValue();
    return value;
}

// The left operand is a real a: the result has the right operand's shape and a stays
// on the left of every element operation.
void CombineRealLeft(ArithmeticOp op, double a, const PACEValue& right, PACEValue_omni& result)
{
    if (right.GetType() == kValue_Real) {
        PACEValue_real temporary(a);
        temporary.ApplyScalar(op, static_cast<const PACEValue_real&>(right).GetValue());
        result.Assign(temporary);
        return;
    }
    if (right.GetType() == kValue_Vector) {
        const auto& w = static_cast<const PACEValue_realvector&>(right);
        PACEValue_realvector temporary(w);
        switch (op) {
        case ArithmeticOp::kAdd:
            temporary.ApplyScalar(ArithmeticOp::kAdd, a); // e + a equals a + e exactly
            break;
        case ArithmeticOp::kSubtract:
            temporary.ApplyScalar(ArithmeticOp::kMultiply, -1.0);
            temporary.ApplyScalar(ArithmeticOp::kAdd, a);
            break;
        case ArithmeticOp::kMultiply:
            temporary.ApplyScalar(ArithmeticOp::kMultiply, a);
            break;
        case ArithmeticOp::kDivide:
        case ArithmeticOp::kPower:
            temporary.Fill(a);
            temporary.ApplyVector(op, w.GetData());
            break;
        }
        result.Assign(temporary);
        return;
    }
    if (right.GetType() == kValue_Matrix) {
        const auto& n = static_cast<const PACEValue_realmatrix&>(right);
        PACEValue_realmatrix temporary(n);
        switch (op) {
        case ArithmeticOp::kAdd:
            temporary.ApplyScalar(ArithmeticOp::kAdd, a);
            break;
        case ArithmeticOp::kSubtract:
            temporary.ApplyScalar(ArithmeticOp::kMultiply, -1.0);
            temporary.ApplyScalar(ArithmeticOp::kAdd, a);
            break;
        case ArithmeticOp::kMultiply:
            temporary.ApplyScalar(ArithmeticOp::kMultiply, a);
            break;
        case ArithmeticOp::kDivide:
        case ArithmeticOp::kPower:
            temporary.Fill(a);
            temporary.ApplyMatrix(op, n.GetRows());
            break;
        }
        result.Assign(temporary);
    }
}

void CombineVectorLeft(ArithmeticOp op, const PACEValue_realvector& v, const PACEValue& right, PACEValue_omni& result)
{
    if (right.GetType() == kValue_Real) {
        PACEValue_realvector temporary(v);
        temporary.ApplyScalar(op, static_cast<const PACEValue_real&>(right).GetValue());
        result.Assign(temporary);
        return;
    }
    if (right.GetType() == kValue_Vector) {
        PACEValue_realvector temporary(v);
        temporary.ApplyVector(op, static_cast<const PACEValue_realvector&>(right).GetData());
        result.Assign(temporary);
        return;
    }
    if (right.GetType() == kValue_Matrix) {
        const auto& n = static_cast<const PACEValue_realmatrix&>(right);
        PACEValue_realmatrix temporary(n);
        switch (op) {
        case ArithmeticOp::kAdd:
        case ArithmeticOp::kMultiply:
            temporary.ApplyVector(op, v.GetData());
            break;
        case ArithmeticOp::kSubtract:
            temporary.ApplyScalar(ArithmeticOp::kMultiply, -1.0);
            temporary.ApplyVector(ArithmeticOp::kAdd, v.GetData());
            break;
        case ArithmeticOp::kDivide:
        case ArithmeticOp::kPower:
            temporary.SetAllRows(v.GetData());
            temporary.ApplyMatrix(op, n.GetRows());
            break;
        }
        result.Assign(temporary);
    }
}

void CombineMatrixLeft(ArithmeticOp op, const PACEValue_realmatrix& m, const PACEValue& right, PACEValue_omni& result)
{
    PACEValue_realmatrix temporary(m);
    if (right.GetType() == kValue_Real)
        temporary.ApplyScalar(op, static_cast<const PACEValue_real&>(right).GetValue());
    else if (right.GetType() == kValue_Vector)
        temporary.ApplyVector(op, static_cast<const PACEValue_realvector&>(right).GetData());
    else if (right.GetType() == kValue_Matrix)
        temporary.ApplyMatrix(op, static_cast<const PACEValue_realmatrix&>(right).GetRows());
    else
        return;
    result.Assign(temporary);
}

} // namespace

void CombineValues(ArithmeticOp op, PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    right = CurrentPart(right);
    left = CurrentPart(left);
    if (!right || !left || !result)
        throw Exception(kError_BadAddress);
    switch (left->GetType()) {
    case kValue_Real:
        CombineRealLeft(op, static_cast<PACEValue_real*>(left)->GetValue(), *right, *result);
        break;
    case kValue_Vector:
        CombineVectorLeft(op, *static_cast<PACEValue_realvector*>(left), *right, *result);
        break;
    case kValue_Matrix:
        CombineMatrixLeft(op, *static_cast<PACEValue_realmatrix*>(left), *right, *result);
        break;
    default:
        break;
    }
}

void AddValues(PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    CombineValues(ArithmeticOp::kAdd, left, right, result);
}

void SubtractValues(PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    CombineValues(ArithmeticOp::kSubtract, left, right, result);
}

void MultiplyValues(PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    CombineValues(ArithmeticOp::kMultiply, left, right, result);
}

void DivideValues(PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    CombineValues(ArithmeticOp::kDivide, left, right, result);
}

void PowerValues(PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    CombineValues(ArithmeticOp::kPower, left, right, result);
}

void CompareValues(PACEValue* left, PACEValue* right, int code, PACEValue_omni* result)
{
    left = CurrentPart(left);
    if (!left)
        throw Exception(kError_BadAddress);
    if (left->GetType() != kValue_Real) {
        if ((left->GetType() == kValue_Vector || left->GetType() == kValue_Matrix) && (!right || !result))
            throw Exception(kError_BadAddress);
        return;
    }
    right = CurrentPart(right);
    if (!right || !result)
        throw Exception(kError_BadAddress);
    const double a = static_cast<PACEValue_real*>(left)->GetValue();
    if (right->GetType() == kValue_Real) {
        result->SetReal(CompareReals(a, static_cast<PACEValue_real*>(right)->GetValue(), code));
    } else if (right->GetType() == kValue_Vector) {
        RealVector compared;
        for (double element : static_cast<PACEValue_realvector*>(right)->GetData())
            compared.push_back(CompareReals(a, element, code));
        result->SetVector(compared);
    } else if (right->GetType() == kValue_Matrix) {
        RealMatrix compared;
        for (const auto& row : static_cast<PACEValue_realmatrix*>(right)->GetRows()) {
            RealVector comparedRow;
            for (double entry : row)
                comparedRow.push_back(CompareReals(a, entry, code));
            compared.push_back(std::move(comparedRow));
        }
        result->SetMatrix(compared);
    }
}

double CompareReals(double a, double b, int code)
{
    const double distance = std::fabs(a - b);
    bool holds = false;
    switch (code) {
    case kCompare_Equal:
        holds = distance < 1e-33;
        break;
    case kCompare_NotEqual:
        holds = !(distance < 1e-33);
        break;
    case kCompare_Less:
        holds = a < b;
        break;
    case kCompare_LessEqual:
        holds = a <= b;
        break;
    case kCompare_Greater:
        holds = a > b;
        break;
    case kCompare_GreaterEqual:
        holds = a >= b;
        break;
    default:
        break;
    }
    return holds ? 1.0 : 0.0;
}

} // namespace PACE
