/*
 * Supplies the default behaviour of values and the operations that must know the concrete class.
 * AssignElements, Create, Clone and Delete branch on the type code; the first two casting ones,
 * AssignElements and Clone, rely on it to match the real class. Whole values are read through the
 * virtual GetValueData, which ToData uses to fill a fresh record.
 */
#include "Pace/PACEValue.h"

#include "Pace/PACEValue_omni.h"

namespace PACE {

void PACEValue::GetValueData(PACEValueData& out, const IndexList&, const IndexList&) const
{
    GetValueData(out);
}

void PACEValue::GetValueData(PACEValueData& out) const
{
    // Only the real and the kind are written; a vector or matrix already in the record stays there
    // but no longer counts.
    out.real = 0.0;
    out.kind = kKind_Real;
}

void PACEValue::Assign(const PACEValue&) {}

PACEValueData PACEValue::ToData() const
{
    PACEValueData data;
    GetValueData(data);
    return data;
}

void PACEValue::AssignElements(const PACEValue& source, const IndexList& rows,
                               const IndexList& columns)
{
    PACEValue* target = nullptr;
    if (m_type == kValue_Vector || m_type == kValue_Matrix) {
        target = this;
    } else if (m_type == kValue_Omni) {
        auto* mixed = static_cast<PACEValue_omni*>(this);
        if (mixed->GetKind() == kKind_Vector)
            target = &mixed->GetVectorPart();
        else if (mixed->GetKind() == kKind_Matrix)
            target = &mixed->GetMatrixPart();
    }
    // A real, alone or inside a mixed value, has no elements, so the call ends without writing.
    if (!target)
        return;

    // The source is copied into a record first, so it may be the very value being written to.
    const PACEValueData data = source.ToData();
    if (target->GetType() == kValue_Vector) {
        // Columns mean nothing to a vector, and a matrix source writes nothing into it.
        auto* vector = static_cast<PACEValue_realvector*>(target);
        if (data.kind == kKind_Real)
            vector->SetElements(data.real, rows);
        else if (data.kind == kKind_Vector)
            vector->SetElements(data.vector, rows);
        return;
    }
    auto* matrix = static_cast<PACEValue_realmatrix*>(target);
    if (data.kind == kKind_Real)
        matrix->SetElements(data.real, rows, columns);
    else if (data.kind == kKind_Vector)
        matrix->SetElements(data.vector, rows, columns);
    else if (data.kind == kKind_Matrix)
        matrix->SetElements(data.matrix, rows, columns);
}

std::unique_ptr<PACEValue> PACEValue::Create(int type)
{
    switch (type) {
    case kValue_Real: return std::make_unique<PACEValue_real>();
    case kValue_Vector: return std::make_unique<PACEValue_realvector>();
    case kValue_Matrix: return std::make_unique<PACEValue_realmatrix>();
    case kValue_Omni: return std::make_unique<PACEValue_omni>();
    default: return nullptr;
    }
}

std::unique_ptr<PACEValue> PACEValue::Clone(const PACEValue* value)
{
    if (!value)
        return nullptr;
    // Unwrapped first, so the copy of a mixed value is a plain real, vector or matrix.
    if (value->GetType() == kValue_Omni)
        value = &static_cast<const PACEValue_omni*>(value)->GetCurrentValue();
    switch (value->GetType()) {
    case kValue_Real:
        return std::make_unique<PACEValue_real>(*static_cast<const PACEValue_real*>(value));
    case kValue_Vector:
        return std::make_unique<PACEValue_realvector>(
            *static_cast<const PACEValue_realvector*>(value));
    case kValue_Matrix:
        return std::make_unique<PACEValue_realmatrix>(
            *static_cast<const PACEValue_realmatrix*>(value));
    default: return nullptr;
    }
}

bool PACEValue::Delete(PACEValue* value)
{
    if (!value)
        return false;
    switch (value->GetType()) {
    case kValue_Real:
    case kValue_Vector:
    case kValue_Matrix:
    // After true the caller's pointer no longer points to a live value.
    case kValue_Omni: delete value; return true;
    default: return false;
    }
}

}  // namespace PACE
