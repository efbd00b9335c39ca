#pragma once

#include "Pace/PACEElementOp.h"
#include "Pace/PACEValue.h"

#include <utility>

namespace PACE {

// A vector of doubles.
class PACEValue_realvector : public PACEValue {
public:
    PACEValue_realvector() { SetType(kValue_Vector); }
    explicit PACEValue_realvector(RealVector values) : m_values(std::move(values))
    {
        SetType(kValue_Vector);
    }
    PACEValue_realvector(const PACEValue_realvector& other) = default;
    PACEValue_realvector(PACEValue_realvector&& other) = default;
    PACEValue_realvector& operator=(const PACEValue_realvector& other) = default;
    PACEValue_realvector& operator=(PACEValue_realvector&& other) = default;
    // Its elements when the source is a vector, else empty.
    explicit PACEValue_realvector(const PACEValue& source);

    void Clear() override { m_values.clear(); }
    using PACEValue::GetValueData;
    void GetValueData(PACEValueData& out, const IndexList& rows,
                      const IndexList& columns) const override;
    void GetValueData(PACEValueData& out) const override;
    std::string GetText() const override;
    void Assign(const PACEValue& source) override;

    const RealVector& GetData() const { return m_values; }
    int GetSize() const { return static_cast<int>(m_values.size()); }
    // Element i, or NaN outside 0..size-1.
    double GetElement(int i) const;
    void SetData(RealVector values) { m_values = std::move(values); }
    // Moves the elements out, leaving the vector empty.
    RealVector TakeData() { return std::exchange(m_values, {}); }
    // Every element becomes x; an empty vector becomes [x].
    void Fill(double x);
    // Element i becomes x, appending zeros first as needed; a negative index is skipped.
    void SetElement(int i, double x);
    void SetElements(double x, const IndexList& indices);
    // values[k] goes to indices[k] as far as both lists reach.
    void SetElements(const RealVector& values, const IndexList& indices);

    // Every element e becomes e op x.
    void ApplyScalar(ArithmeticOp op, double x);
    // The vector rule: pad this with zeros to w's length, then t_i op w_i for every i
    // of w; elements beyond w's length stay.
    void ApplyVector(ArithmeticOp op, const RealVector& w);

private:
    RealVector m_values;
};

// The vector rule on a plain vector (also used on matrix rows).
void ApplyVectorRule(RealVector& target, ArithmeticOp op, const RealVector& w);

}  // namespace PACE
