#pragma once

#include "Pace/PACEElementOp.h"
#include "Pace/PACEValue.h"

#include <cstddef>
#include <utility>

namespace PACE {

// Pads every shorter row with zeros to the longest row's length when the rows differ.
// A list whose rows are all empty stays as it is.
void MakeRectangular(RealMatrix& rows);
// Row i of the result holds entry i of every input row; the input must be rectangular.
RealMatrix Transpose(const RealMatrix& rows);
// Row i of the result, for i below the count, holds entry i of every input row, 0 where a row is
// too short.
RealMatrix TransposeColumns(const RealMatrix& rows, std::size_t columns);

// A matrix of doubles held as a list of rows. Matrices built from outside rows are made
// rectangular; the column count is the length of row 0.
class PACEValue_realmatrix : public PACEValue {
public:
    PACEValue_realmatrix() { SetType(kValue_Matrix); }
    explicit PACEValue_realmatrix(RealMatrix rows);
    PACEValue_realmatrix(const PACEValue_realmatrix& other) = default;
    PACEValue_realmatrix(PACEValue_realmatrix&& other) = default;
    PACEValue_realmatrix& operator=(const PACEValue_realmatrix& other) = default;
    PACEValue_realmatrix& operator=(PACEValue_realmatrix&& other) = default;
    // Its rows when the source is a matrix, else no rows.
    explicit PACEValue_realmatrix(const PACEValue& source);

    void Clear() override { m_rows.clear(); }
    using PACEValue::GetValueData;
    void GetValueData(PACEValueData& out, const IndexList& rows,
                      const IndexList& columns) const override;
    void GetValueData(PACEValueData& out) const override;
    std::string GetText() const override;
    void Assign(const PACEValue& source) override;

    const RealMatrix& GetRows() const { return m_rows; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows[0].size()); }
    // The entry, or NaN outside the matrix.
    double GetElement(int row, int column) const;
    // A copy of row i; NaN as long as row 0 outside; empty without rows.
    RealVector GetRow(int i) const;
    // One entry per row, NaN where the row is too short; empty without rows.
    RealVector GetColumn(int j) const;
    void SetRows(RealMatrix rows);
    // Moves the rows out, leaving no rows.
    RealMatrix TakeRows() { return std::exchange(m_rows, {}); }
    // Every entry becomes x; a matrix without rows becomes [[x]].
    void Fill(double x);
    // Every row becomes a copy of v; a matrix without rows gets v as its only row.
    void SetAllRows(const RealVector& v);
    // Grows so that row r and column c exist (0-based), new entries 0.
    void EnsureSize(int r, int c);
    void SetElement(double x, int r, int c);
    void SetElements(double x, const IndexList& rows, const IndexList& columns);
    void SetElements(const RealVector& v, const IndexList& rows, const IndexList& columns);
    void SetElements(const RealMatrix& source, const IndexList& rows, const IndexList& columns);
    void SetRow(const RealVector& v, int r);
    void SetColumn(const RealVector& v, int c);

    // Every entry e becomes e op x.
    void ApplyScalar(ArithmeticOp op, double x);
    // The vector rule on row i only; nothing for an index outside the rows.
    void ApplyRow(ArithmeticOp op, const RealVector& w, int i);
    // The vector rule on every row.
    void ApplyVector(ArithmeticOp op, const RealVector& w);
    // The matrix rule: pad with rows [0] to N's row count, row rule with each row of N,
    // then make rectangular; rows beyond N's keep their entries.
    void ApplyMatrix(ArithmeticOp op, const RealMatrix& other);

private:
    RealMatrix m_rows;
};

}  // namespace PACE
