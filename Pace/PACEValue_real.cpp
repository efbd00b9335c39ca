/*
 * Reads, reports and replaces one stored double, testing a source's type tag before any downcast
 * to this class.
 */
#include "Pace/PACEValue_real.h"

#include "Pace/PACENumberText.h"

namespace PACE {

PACEValue_real::PACEValue_real(const PACEValue& source)
{
    SetType(kValue_Real);
    if (source.GetType() == kValue_Real)
        m_value = static_cast<const PACEValue_real&>(source).m_value;
}

// A single number has no rows or columns, so both index lists are ignored.
void PACEValue_real::GetValueData(PACEValueData& out, const IndexList&, const IndexList&) const
{
    GetValueData(out);
}

void PACEValue_real::GetValueData(PACEValueData& out) const
{
    out.real = m_value;
    out.kind = kKind_Real;
}

std::string PACEValue_real::GetText() const { return FormatNumber(m_value); }

void PACEValue_real::Assign(const PACEValue& source)
{
    // A source of any other type leaves the number unchanged.
    if (source.GetType() == kValue_Real)
        m_value = static_cast<const PACEValue_real&>(source).m_value;
}

void PACEValue_real::ApplyScalar(ArithmeticOp op, double x)
{
    m_value = ApplyElementOp(op, m_value, x);
}

}  // namespace PACE
