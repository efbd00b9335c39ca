#pragma once

#include "Pace/PACEValue_real.h"
#include "Pace/PACEValue_realmatrix.h"
#include "Pace/PACEValue_realvector.h"

namespace PACE {

// The mixed value: holds a real, a vector or a matrix and changes kind as results
// arrive. Only the part named by the kind carries the value; the others stay empty.
class PACEValue_omni : public PACEValue {
public:
    PACEValue_omni() { SetType(kValue_Omni); }
    PACEValue_omni(const PACEValue_omni& other);
    PACEValue_omni& operator=(const PACEValue_omni& other);
    explicit PACEValue_omni(const PACEValue& source);
    explicit PACEValue_omni(const PACEValue_omni* other);
    explicit PACEValue_omni(const PACEValueData& data);
    explicit PACEValue_omni(double x);
    explicit PACEValue_omni(const RealVector& v);
    explicit PACEValue_omni(const RealMatrix& rows);
    ~PACEValue_omni() override;

    // Clears the part of the current kind and goes back to kind 0.
    void Clear() override;
    using PACEValue::GetValueData;
    void GetValueData(PACEValueData& out, const IndexList& rows,
                      const IndexList& columns) const override;
    void GetValueData(PACEValueData& out) const override;
    std::string GetText() const override;
    void Assign(const PACEValue& source) override;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // The embedded part of the current kind (the real for any kind but 1 and 2).
    PACEValue& GetCurrentValue();
    const PACEValue& GetCurrentValue() const;
    const PACEValue_real& GetRealPart() const { return m_realValue; }
    const PACEValue_realvector& GetVectorPart() const { return m_vectorValue; }
    const PACEValue_realmatrix& GetMatrixPart() const { return m_matrixValue; }
    PACEValue_realvector& GetVectorPart() { return m_vectorValue; }
    PACEValue_realmatrix& GetMatrixPart() { return m_matrixValue; }

    void SetReal(double x);
    void SetVector(const RealVector& v) { SetVector(RealVector(v)); }
    void SetVector(RealVector&& v);
    void SetMatrix(const RealMatrix& rows) { SetMatrix(RealMatrix(rows)); }
    void SetMatrix(RealMatrix&& rows);
    void SetValueData(const PACEValueData& data);
    void SetValueData(PACEValueData&& data);
    void CopyFrom(const PACEValue_omni& other);
    // Takes over what the other holds, which is left holding real 0.
    void TakeFrom(PACEValue_omni& other);
    // Moves what this value holds into a record, leaving real 0.
    PACEValueData TakeData();
    // Multiplies what it holds by -1 (unary minus).
    void Negate();

private:
    PACEValue_real m_realValue;
    PACEValue_realvector m_vectorValue;
    PACEValue_realmatrix m_matrixValue;
    int m_kind = kKind_Real;
};

}  // namespace PACE
