/*
 * Wraps one double in the general value interface; the constructors written out here set the type
 * tag that must be right before other code may downcast to this class.
 */
#pragma once

#include "Pace/PACEElementOp.h"
#include "Pace/PACEValue.h"

namespace PACE {

// A single double.
class PACEValue_real : public PACEValue {
public:
    PACEValue_real() { SetType(kValue_Real); }
    explicit PACEValue_real(double x) : m_value(x) { SetType(kValue_Real); }
    PACEValue_real(const PACEValue_real& other) = default;
    PACEValue_real(PACEValue_real&& other) = default;
    PACEValue_real& operator=(const PACEValue_real& other) = default;
    PACEValue_real& operator=(PACEValue_real&& other) = default;
    // Its number when the source is a real, else 0.
    explicit PACEValue_real(const PACEValue& source);
    // Takes the real field without looking at data.kind, so the caller must know that the data
    // describes a real.
    explicit PACEValue_real(const PACEValueData& data) : m_value(data.real)
    {
        SetType(kValue_Real);
    }

    // Only the number goes back to 0; the type tag stays real.
    void Clear() override { m_value = 0.0; }
    using PACEValue::GetValueData;
    void GetValueData(PACEValueData& out, const IndexList& rows,
                      const IndexList& columns) const override;
    void GetValueData(PACEValueData& out) const override;
    std::string GetText() const override;
    void Assign(const PACEValue& source) override;

    double GetValue() const { return m_value; }
    void SetValue(double x) { m_value = x; }
    // The number becomes number op x.
    void ApplyScalar(ArithmeticOp op, double x);

private:
    double m_value = 0.0;
};

}  // namespace PACE
