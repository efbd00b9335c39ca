/*
 * Keeps a list of doubles that reads as NaN outside its range and grows with zeros when written
 * past its end. The list setters pass each write through SetElement, which holds the index and
 * size checks. ApplyVectorRule is a free function so that matrix rows follow the same arithmetic
 * as this class.
 */
#include "Pace/PACEValue_realvector.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACELimits.h"
#include "Pace/PACENaN.h"
#include "Pace/PACENumberText.h"

namespace PACE {

void ApplyVectorRule(RealVector& target, ArithmeticOp op, const RealVector& w)
{
    // The target must reach w's length first, since the call below reads and writes w.size()
    // elements of it in place. With addition, [1,2,3] and [10,20] give [11,22,3].
    if (target.size() < w.size())
        target.resize(w.size(), 0.0);
    ApplyElementOps(op, target.data(), w.data(), target.data(), w.size());
}

PACEValue_realvector::PACEValue_realvector(const PACEValue& source)
{
    SetType(kValue_Vector);
    if (source.GetType() == kValue_Vector)
        m_values = static_cast<const PACEValue_realvector&>(source).m_values;
}

void PACEValue_realvector::GetValueData(PACEValueData& out, const IndexList& rows,
                                        const IndexList&) const
{
    // No row indices means the whole vector; the column list plays no part.
    if (rows.empty()) {
        GetValueData(out);
        return;
    }
    out.vector.clear();
    out.vector.reserve(rows.size());
    // Order and duplicates are kept, and an index outside the vector yields NaN, so the result is
    // as long as the list.
    for (int index : rows)
        out.vector.push_back(GetElement(index));
    out.real = 0.0;
    out.kind = kKind_Vector;
}

void PACEValue_realvector::GetValueData(PACEValueData& out) const
{
    out.vector = m_values;
    out.real = 0.0;
    out.kind = kKind_Vector;
}

std::string PACEValue_realvector::GetText() const
{
    std::string text;
    for (double element : m_values) {
        text += FormatNumber(element);
        text += ' ';
    }
    return text;
}

void PACEValue_realvector::Assign(const PACEValue& source)
{
    if (source.GetType() == kValue_Vector)
        m_values = static_cast<const PACEValue_realvector&>(source).m_values;
}

double PACEValue_realvector::GetElement(int i) const
{
    if (i < 0 || i >= GetSize())
        return GetNaN();
    return m_values[static_cast<std::size_t>(i)];
}

void PACEValue_realvector::Fill(double x)
{
    if (m_values.empty())
        m_values.push_back(x);
    else
        m_values.assign(m_values.size(), x);
}

void PACEValue_realvector::SetElement(int i, double x)
{
    if (i < 0)
        return;
    // Tested before the resize, so a refused index leaves the vector unchanged.
    if (i >= kMaxValueElements)
        throw Exception(kError_MemoryFailure);
    if (static_cast<std::size_t>(i) >= m_values.size())
        m_values.resize(static_cast<std::size_t>(i) + 1, 0.0);
    m_values[static_cast<std::size_t>(i)] = x;
}

void PACEValue_realvector::SetElements(double x, const IndexList& indices)
{
    // Indices are handled in turn, so elements written before a refused index stay written.
    for (int index : indices)
        SetElement(index, x);
}

void PACEValue_realvector::SetElements(const RealVector& values, const IndexList& indices)
{
    const std::size_t count = std::min(values.size(), indices.size());
    for (std::size_t k = 0; k < count; ++k)
        SetElement(indices[k], values[k]);
}

void PACEValue_realvector::ApplyScalar(ArithmeticOp op, double x)
{
    ApplyElementOpsScalarRight(op, m_values.data(), x, m_values.data(), m_values.size());
}

void PACEValue_realvector::ApplyVector(ArithmeticOp op, const RealVector& w)
{
    ApplyVectorRule(m_values, op, w);
}

}  // namespace PACE
