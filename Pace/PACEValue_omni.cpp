/*
 * Implements a value that can switch between real, vector and matrix. All three parts exist at
 * once and m_kind says which one counts; the setters reset the other two, and Clear and CopyFrom
 * rely on that. Copying from another mixed value goes through CopyFrom, while TakeFrom and
 * TakeData move vector and matrix storage out and leave real 0 behind. CopyFrom draws its vector
 * storage from VectorPool, and the destructor hands such storage back.
 */
#include "Pace/PACEValue_omni.h"

#include "Pace/PACEVectorPool.h"

#include <algorithm>

#include "Pace/PACENaN.h"

namespace PACE {

PACEValue_omni::PACEValue_omni(const PACEValue_omni& other) : PACEValue(other)
{
    SetType(kValue_Omni);
    CopyFrom(other);
}

PACEValue_omni& PACEValue_omni::operator=(const PACEValue_omni& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

PACEValue_omni::PACEValue_omni(const PACEValue& source)
{
    SetType(kValue_Omni);
    if (source.GetType() == kValue_Omni)
        CopyFrom(static_cast<const PACEValue_omni&>(source));
    else
        Assign(source);
}

PACEValue_omni::PACEValue_omni(const PACEValue_omni* other)
{
    SetType(kValue_Omni);
    // For null the value stays as built, a real 0.
    if (other)
        CopyFrom(*other);
}

PACEValue_omni::PACEValue_omni(const PACEValueData& data)
{
    SetType(kValue_Omni);
    SetValueData(data);
}

PACEValue_omni::PACEValue_omni(double x)
{
    SetType(kValue_Omni);
    SetReal(x);
}

PACEValue_omni::PACEValue_omni(const RealVector& v)
{
    SetType(kValue_Omni);
    SetVector(v);
}

PACEValue_omni::PACEValue_omni(const RealMatrix& rows)
{
    SetType(kValue_Omni);
    SetMatrix(rows);
}

PACEValue_omni::~PACEValue_omni()
{
    // A temporary's long vector is kept for the next evaluation that needs one.
    if (m_vectorValue.GetData().capacity() != 0)
        VectorPool::Give(m_vectorValue.TakeData());
}

void PACEValue_omni::Clear()
{
    // Must run before the kind is reset, because GetCurrentValue picks the part by m_kind.
    GetCurrentValue().Clear();
    m_kind = kKind_Real;
}

void PACEValue_omni::GetValueData(PACEValueData& out, const IndexList& rows,
                                  const IndexList& columns) const
{
    // Two empty lists mean no selection, so the whole value is given.
    if (rows.empty() && columns.empty())
        GetValueData(out);
    else
        GetCurrentValue().GetValueData(out, rows, columns);
}

void PACEValue_omni::GetValueData(PACEValueData& out) const
{
    GetCurrentValue().GetValueData(out);
    out.kind = m_kind;
}

std::string PACEValue_omni::GetText() const
{
    // SetKind accepts any number. GetCurrentValue falls back on the real for an odd kind, but here
    // such a value has no text.
    if (m_kind < kKind_Real || m_kind > kKind_Matrix)
        return {};
    return GetCurrentValue().GetText();
}

PACEValue& PACEValue_omni::GetCurrentValue()
{
    if (m_kind == kKind_Vector)
        return m_vectorValue;
    if (m_kind == kKind_Matrix)
        return m_matrixValue;
    return m_realValue;
}

const PACEValue& PACEValue_omni::GetCurrentValue() const
{
    // The cast lets both overloads share one choice; the non-const one only picks a member and
    // writes nothing.
    return const_cast<PACEValue_omni*>(this)->GetCurrentValue();
}

void PACEValue_omni::Assign(const PACEValue& source)
{
    if (source.GetType() == kValue_Omni) {
        // CopyFrom clears the part this value holds now, keeping the other parts empty.
        CopyFrom(static_cast<const PACEValue_omni&>(source));
        return;
    }
    const int oldKind = m_kind;
    // Works because the type codes 0 to 2 equal the kinds.
    m_kind = source.GetType();
    if (m_kind != oldKind) {
        const int newKind = m_kind;
        // The old kind is put back for a moment so that GetCurrentValue finds the part to empty. A
        // vector (1) receiving a real (0) clears the vector under kind 1 and then goes on as kind
        // 0.
        m_kind = oldKind;
        GetCurrentValue().Clear();
        m_kind = newKind;
    }
    switch (m_kind) {
    case kKind_Real: m_realValue.Assign(source); break;
    case kKind_Vector: m_vectorValue.Assign(source); break;
    case kKind_Matrix: m_matrixValue.Assign(source); break;
    default:
        // A source of any other type, such as the base code 5, turns into a real NaN.
        m_kind = kKind_Real;
        m_realValue.SetValue(GetNaN());
        break;
    }
}

void PACEValue_omni::SetReal(double x)
{
    m_realValue.SetValue(x);
    m_vectorValue.Clear();
    m_matrixValue.Clear();
    m_kind = kKind_Real;
}

void PACEValue_omni::SetVector(RealVector&& v)
{
    m_realValue.SetValue(0.0);
    m_vectorValue.SetData(std::move(v));
    m_matrixValue.Clear();
    m_kind = kKind_Vector;
}

void PACEValue_omni::SetMatrix(RealMatrix&& rows)
{
    m_realValue.SetValue(0.0);
    m_vectorValue.Clear();
    m_matrixValue.SetRows(std::move(rows));
    m_kind = kKind_Matrix;
}

void PACEValue_omni::SetValueData(const PACEValueData& data)
{
    if (data.kind == kKind_Vector)
        SetVector(data.vector);
    else if (data.kind == kKind_Matrix)
        SetMatrix(data.matrix);
    else
        SetReal(data.real);
}

// Vector or matrix storage is moved over, so the record's contents should not be relied on
// afterwards.
void PACEValue_omni::SetValueData(PACEValueData&& data)
{
    if (data.kind == kKind_Vector)
        SetVector(std::move(data.vector));
    else if (data.kind == kKind_Matrix)
        SetMatrix(std::move(data.matrix));
    else
        SetReal(data.real);
}

void PACEValue_omni::TakeFrom(PACEValue_omni& other)
{
    // Without this test the closing SetReal would wipe the value.
    if (this == &other)
        return;
    switch (other.m_kind) {
    case kKind_Vector: SetVector(other.m_vectorValue.TakeData()); break;
    case kKind_Matrix: SetMatrix(other.m_matrixValue.TakeRows()); break;
    default: CopyFrom(other); break;
    }
    // Moving the storage out does not change the other's kind, so it is reset here.
    other.SetReal(0.0);
}

PACEValueData PACEValue_omni::TakeData()
{
    PACEValueData data;
    data.kind = m_kind;
    if (m_kind == kKind_Vector)
        data.vector = m_vectorValue.TakeData();
    else if (m_kind == kKind_Matrix)
        data.matrix = m_matrixValue.TakeRows();
    else
        data.real = m_realValue.GetValue();
    // Comes last because it would overwrite the real read above.
    SetReal(0.0);
    return data;
}

void PACEValue_omni::CopyFrom(const PACEValue_omni& other)
{
    // Clear would otherwise empty the very value being copied.
    if (this == &other)
        return;
    Clear();
    switch (other.m_kind) {
    case kKind_Real:
        m_realValue.SetValue(other.m_realValue.GetValue());
        m_kind = kKind_Real;
        break;
    case kKind_Vector: {
        const RealVector& source = other.m_vectorValue.GetData();
        // The elements are appended, so the room taken from the pool has to arrive empty for the
        // copy to match.
        RealVector copy = VectorPool::TakeRoom(source.size());
        copy.insert(copy.end(), source.begin(), source.end());
        m_vectorValue.SetData(std::move(copy));
        m_kind = kKind_Vector;
        break;
    }
    case kKind_Matrix:
        m_matrixValue.SetRows(other.m_matrixValue.GetRows());
        m_kind = kKind_Matrix;
        break;
    default:
        m_realValue.SetValue(GetNaN());
        m_kind = kKind_Real;
        break;
    }
}

void PACEValue_omni::Negate()
{
    switch (m_kind) {
    case kKind_Vector: m_vectorValue.ApplyScalar(ArithmeticOp::kMultiply, -1.0); break;
    case kKind_Matrix: m_matrixValue.ApplyScalar(ArithmeticOp::kMultiply, -1.0); break;
    // An odd kind negates the real, in line with GetCurrentValue.
    default: m_realValue.ApplyScalar(ArithmeticOp::kMultiply, -1.0); break;
    }
}

}  // namespace PACE
