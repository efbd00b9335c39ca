#include "Pace/PACEArithmetic.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVectorPool.h"

#include <algorithm>
#include <cmath>

namespace PACE {

namespace {

// The temporaries hand their storage to the result instead of being copied.
void Store(PACEValue_omni& result, PACEValue_real& temporary)
{
    result.SetReal(temporary.GetValue());
}

void Store(PACEValue_omni& result, PACEValue_realvector& temporary)
{
    result.SetVector(temporary.TakeData());
}

void Store(PACEValue_omni& result, PACEValue_realmatrix& temporary)
{
    result.SetMatrix(temporary.TakeRows());
}

// A working copy of an operand, or the operand's own storage when it may be taken.
template <class Value>
Value Working(const Value& operand, bool take)
{
    return take ? std::move(const_cast<Value&>(operand)) : operand;
}

PACEValue* CurrentPart(PACEValue* value)
{
    if (value && value->GetType() == kValue_Omni)
        return &static_cast<PACEValue_omni*>(value)->GetCurrentValue();
    return value;
}

// Element operations of a vector or matrix with an operand of any shape it can take.
template <class Target>
void ApplyOperand(Target& target, ArithmeticOp op, double x)
{
    target.ApplyScalar(op, x);
}

template <class Target>
void ApplyOperand(Target& target, ArithmeticOp op, const PACEValue_realvector& w)
{
    target.ApplyVector(op, w.GetData());
}

void ApplyOperand(PACEValue_realmatrix& target, ArithmeticOp op, const PACEValue_realmatrix& n)
{
    target.ApplyMatrix(op, n.GetRows());
}

// Every element of the target set to the left operand's value, or every row to its vector.
template <class Target>
void FillWith(Target& target, double a)
{
    target.Fill(a);
}

void FillWith(PACEValue_realmatrix& target, const PACEValue_realvector& v)
{
    target.SetAllRows(v.GetData());
}

// The left operand has fewer dimensions than the right one: the result has the right
// operand's shape and the left operand stays on the left of every element operation.
// The vector rule into new storage: t is pad(v) to w's length, t_i op w_i for every i of w,
// elements of v beyond w's length kept.
RealVector CombinedVectors(ArithmeticOp op, const RealVector& v, const RealVector& w)
{
    RealVector out = VectorPool::TakeRoom(std::max(v.size(), w.size()));
    const std::size_t common = std::min(v.size(), w.size());
    AppendInBlocks(out, common, [&](std::size_t first, std::size_t count, double* block) {
        ApplyElementOps(op, v.data() + first, w.data() + first, block, count);
    });
    for (std::size_t i = common; i < w.size(); ++i)
        out.push_back(ApplyElementOp(op, 0.0, w[i]));
    out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(common), v.end());
    return out;
}

// A real and a vector: a op e for every element, in one pass, in the vector's own storage when
// it may be taken, else straight into new storage (e + a and e * a are the same numbers, and
// a - e is a + -e).
void CombineIntoRightShape(ArithmeticOp op, double a, const PACEValue_realvector& right,
                           PACEValue_omni& result, bool take)
{
    if (right.GetData().empty() && (op == ArithmeticOp::kDivide || op == ArithmeticOp::kPower)) {
        // Filling an empty vector with a gives [a], which nothing then divides or raises.
        result.SetVector(RealVector{a});
        return;
    }
    if (take) {
        RealVector out = const_cast<PACEValue_realvector&>(right).TakeData();
        ApplyElementOpsScalarLeft(op, a, out.data(), out.data(), out.size());
        result.SetVector(std::move(out));
        return;
    }
    const RealVector& source = right.GetData();
    RealVector out = VectorPool::TakeRoom(source.size());
    AppendInBlocks(out, source.size(), [&](std::size_t first, std::size_t count, double* block) {
        ApplyElementOpsScalarLeft(op, a, source.data() + first, block, count);
    });
    result.SetVector(std::move(out));
}

template <class Left, class Right>
void CombineIntoRightShape(ArithmeticOp op, const Left& left, const Right& right,
                           PACEValue_omni& result, bool take)
{
    // Divide and power still read the right operand after filling the working copy, so they keep it.
    const bool takeRight = take && op != ArithmeticOp::kDivide && op != ArithmeticOp::kPower;
    Right temporary = Working(right, takeRight);
    switch (op) {
    case ArithmeticOp::kAdd:
    case ArithmeticOp::kMultiply:
        ApplyOperand(temporary, op, left);  // e + a equals a + e exactly, and so does e * a
        break;
    case ArithmeticOp::kSubtract:
        temporary.ApplyScalar(ArithmeticOp::kMultiply, -1.0);
        ApplyOperand(temporary, ArithmeticOp::kAdd, left);
        break;
    case ArithmeticOp::kDivide:
    case ArithmeticOp::kPower:
        FillWith(temporary, left);
        ApplyOperand(temporary, op, right);
        break;
    }
    Store(result, temporary);
}

void CombineRealLeft(ArithmeticOp op, double a, const PACEValue& right, PACEValue_omni& result,
                     bool take)
{
    if (right.GetType() == kValue_Real) {
        PACEValue_real temporary(a);
        temporary.ApplyScalar(op, static_cast<const PACEValue_real&>(right).GetValue());
        Store(result, temporary);
    } else if (right.GetType() == kValue_Vector) {
        CombineIntoRightShape(op, a, static_cast<const PACEValue_realvector&>(right), result, take);
    } else if (right.GetType() == kValue_Matrix) {
        CombineIntoRightShape(op, a, static_cast<const PACEValue_realmatrix&>(right), result, take);
    }
}

void CombineVectorLeft(ArithmeticOp op, const PACEValue_realvector& v, const PACEValue& right,
                       PACEValue_omni& result, bool take)
{
    if (right.GetType() == kValue_Real) {
        const double x = static_cast<const PACEValue_real&>(right).GetValue();
        if (take) {
            RealVector out = const_cast<PACEValue_realvector&>(v).TakeData();
            ApplyElementOpsScalarRight(op, out.data(), x, out.data(), out.size());
            result.SetVector(std::move(out));
            return;
        }
        const RealVector& source = v.GetData();
        RealVector out = VectorPool::TakeRoom(source.size());
        AppendInBlocks(out, source.size(),
                       [&](std::size_t first, std::size_t count, double* block) {
                           ApplyElementOpsScalarRight(op, source.data() + first, x, block, count);
                       });
        result.SetVector(std::move(out));
    } else if (right.GetType() == kValue_Vector) {
        const RealVector& w = static_cast<const PACEValue_realvector&>(right).GetData();
        if (take) {
            PACEValue_realvector temporary = Working(v, true);
            temporary.ApplyVector(op, w);
            Store(result, temporary);
        } else {
            result.SetVector(CombinedVectors(op, v.GetData(), w));
        }
    } else if (right.GetType() == kValue_Matrix) {
        CombineIntoRightShape(op, v, static_cast<const PACEValue_realmatrix&>(right), result, take);
    }
}

void CombineMatrixLeft(ArithmeticOp op, const PACEValue_realmatrix& m, const PACEValue& right,
                       PACEValue_omni& result, bool take)
{
    PACEValue_realmatrix temporary = Working(m, take);
    if (right.GetType() == kValue_Real)
        ApplyOperand(temporary, op, static_cast<const PACEValue_real&>(right).GetValue());
    else if (right.GetType() == kValue_Vector)
        ApplyOperand(temporary, op, static_cast<const PACEValue_realvector&>(right));
    else if (right.GetType() == kValue_Matrix)
        ApplyOperand(temporary, op, static_cast<const PACEValue_realmatrix&>(right));
    else
        return;
    Store(result, temporary);
}

void Combine(ArithmeticOp op, PACEValue* left, PACEValue* right, PACEValue_omni* result,
             bool takeLeft, bool takeRight)
{
    right = CurrentPart(right);
    left = CurrentPart(left);
    if (!right || !left || !result)
        throw Exception(kError_BadAddress);
    switch (left->GetType()) {
    case kValue_Real:
        // Only the right operand's storage can become the result.
        CombineRealLeft(op, static_cast<PACEValue_real*>(left)->GetValue(), *right, *result,
                        takeRight);
        break;
    case kValue_Vector:
        // A vector on the left keeps a matrix on the right intact; it becomes the result
        // only when the right one is taken too.
        CombineVectorLeft(op, *static_cast<PACEValue_realvector*>(left), *right, *result,
                          right->GetType() == kValue_Matrix ? takeRight : takeLeft);
        break;
    case kValue_Matrix:
        CombineMatrixLeft(op, *static_cast<PACEValue_realmatrix*>(left), *right, *result, takeLeft);
        break;
    default: break;
    }
}

// One operand of a comparison: a real, the elements of a vector or the rows of a matrix.
struct ComparisonOperand {
    int kind = kKind_Real;
    double real = 0.0;
    const RealVector* vector = nullptr;
    const RealMatrix* rows = nullptr;

    // False for a value of no kind, which compares with nothing.
    static bool Of(const PACEValue& value, ComparisonOperand& operand)
    {
        switch (value.GetType()) {
        case kValue_Real:
            operand.real = static_cast<const PACEValue_real&>(value).GetValue();
            return true;
        case kValue_Vector:
            operand.kind = kKind_Vector;
            operand.vector = &static_cast<const PACEValue_realvector&>(value).GetData();
            return true;
        case kValue_Matrix:
            operand.kind = kKind_Matrix;
            operand.rows = &static_cast<const PACEValue_realmatrix&>(value).GetRows();
            return true;
        default: return false;
        }
    }

    // A real or a vector stands for every row; only a matrix has rows of its own.
    std::size_t RowCount() const { return kind == kKind_Matrix ? rows->size() : 0; }

    // The elements of a row: a vector stands for every row of a matrix, a matrix's missing
    // row has none; a real has none (it stands for every element instead).
    const RealVector* Row(std::size_t i) const
    {
        if (kind == kKind_Vector)
            return vector;
        if (kind == kKind_Matrix && i < rows->size())
            return &(*rows)[i];
        return nullptr;
    }

    // Element j of row i: the real itself, or 0.0 beyond the row's end (the shorter operand
    // is extended with zeros, as the arithmetic operators extend it).
    double At(std::size_t i, std::size_t j) const
    {
        if (kind == kKind_Real)
            return real;
        const RealVector* row = Row(i);
        return row != nullptr && j < row->size() ? (*row)[j] : 0.0;
    }

    std::size_t Length(std::size_t i) const
    {
        const RealVector* row = Row(i);
        return row != nullptr ? row->size() : 0;
    }
};

// Row i of both operands compared element by element, as long as the longer row (or `width`
// when that is longer): 1.0 or 0.0 for each pair.
RealVector ComparedElements(const ComparisonOperand& a, std::size_t rowOfA,
                            const ComparisonOperand& b, std::size_t rowOfB, int code,
                            std::size_t width)
{
    const std::size_t n = std::max({a.Length(rowOfA), b.Length(rowOfB), width});
    RealVector out = VectorPool::TakeRoom(n);
    for (std::size_t j = 0; j < n; ++j)
        out.push_back(CompareReals(a.At(rowOfA, j), b.At(rowOfB, j), code));
    return out;
}

// A comparison with a matrix on either side: a row for every row of the matrices, the rows of
// two matrices paired in order and all made as wide as the widest; with a vector, each row of
// the matrix compared with the vector; with a real, each entry with the real.
RealMatrix ComparedRows(const ComparisonOperand& a, const ComparisonOperand& b, int code)
{
    const bool bothMatrices = a.kind == kKind_Matrix && b.kind == kKind_Matrix;
    std::size_t width = 0;
    if (bothMatrices) {
        for (const RealVector& row : *a.rows)
            width = std::max(width, row.size());
        for (const RealVector& row : *b.rows)
            width = std::max(width, row.size());
    }
    const std::size_t count = std::max(a.RowCount(), b.RowCount());
    RealMatrix compared;
    compared.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        compared.push_back(ComparedElements(a, i, b, i, code, width));
    return compared;
}

}  // namespace

void CombineValues(ArithmeticOp op, PACEValue* left, PACEValue* right, PACEValue_omni* result)
{
    Combine(op, left, right, result, false, false);
}

void CombineTemporaries(ArithmeticOp op, PACEValue_omni& left, PACEValue_omni& right,
                        PACEValue_omni& result)
{
    // Taking storage from an operand that is also the result would lose it.
    const bool take = &left != &result && &right != &result && &left != &right;
    Combine(op, &left, &right, &result, take, take);
}

void CombineOperands(ArithmeticOp op, PACEValue& left, bool takeLeft, PACEValue& right,
                     bool takeRight, PACEValue_omni& result)
{
    const bool distinct = &left != &result && &right != &result && &left != &right;
    Combine(op, &left, &right, &result, takeLeft && distinct, takeRight && distinct);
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
    right = CurrentPart(right);
    if (!left || !right || !result)
        throw Exception(kError_BadAddress);
    ComparisonOperand a;
    ComparisonOperand b;
    if (!ComparisonOperand::Of(*left, a) || !ComparisonOperand::Of(*right, b))
        return;
    if (a.kind == kKind_Real && b.kind == kKind_Real) {
        result->SetReal(CompareReals(a.real, b.real, code));
        return;
    }
    if (a.kind != kKind_Matrix && b.kind != kKind_Matrix) {
        result->SetVector(ComparedElements(a, 0, b, 0, code, 0));
        return;
    }
    result->SetMatrix(ComparedRows(a, b, code));
}

double CompareReals(double a, double b, int code)
{
    if (std::isnan(a) || std::isnan(b))
        return GetNaN();
    const double distance = std::fabs(a - b);
    bool holds = false;
    switch (code) {
    case kCompare_Equal: holds = distance < 1e-33; break;
    case kCompare_NotEqual: holds = !(distance < 1e-33); break;
    case kCompare_Less: holds = a < b; break;
    case kCompare_LessEqual: holds = a <= b; break;
    case kCompare_Greater: holds = a > b; break;
    case kCompare_GreaterEqual: holds = a >= b; break;
    default: break;
    }
    return holds ? 1.0 : 0.0;
}

}  // namespace PACE
