/*
 * Stores a matrix as a list of rows and reads, selects, grows and computes on it. Reads outside
 * the matrix give NaN, while writes outside it enlarge the matrix with zeros and skip negative
 * indices. The indexed setters first grow the matrix to the largest index, then write through the
 * single-element, row or column setters. In index lists an empty list generally stands for the
 * whole axis. Growth by index is checked against the size limits before any row is added, and
 * MakeRectangular evens out the row lengths afterwards.
 */
#include "Pace/PACEValue_realmatrix.h"

#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACELimits.h"
#include "Pace/PACENaN.h"
#include "Pace/PACENumberText.h"
#include "Pace/PACEValue_realvector.h"

#include <algorithm>

namespace PACE {

namespace {

// Refuses, as a memory failure, a shape larger than a value may grow.
void CheckShape(std::int64_t rows, std::int64_t columns)
{
    // The tests run left to right, so the product is formed only once both factors are within
    // their own limits.
    if (rows > kMaxMatrixRows || columns > kMaxValueElements || rows * columns > kMaxValueElements)
        throw Exception(kError_MemoryFailure);
}

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The largest non-negative index of a list, or 0.
int LargestIndex(const IndexList& indices)
{
    // Starting at 0 means that an empty or all-negative list still asks EnsureSize for index 0, so
    // the callers can rely on at least one row.
    int largest = 0;
    for (int index : indices)
        largest = std::max(largest, index);
    return largest;
}

}  // namespace

void MakeRectangular(RealMatrix& rows)
{
    std::size_t longest = 0;
    bool differ = false;
    for (const auto& row : rows) {
        if (!rows.empty() && row.size() != rows.front().size())
            differ = true;
        longest = std::max(longest, row.size());
    }
    // Rows of equal length need no work. Otherwise [[1,2],[3]] has longest 2 and becomes
    // [[1,2],[3,0]].
    if (!differ || longest == 0)
        return;
    // Checked before padding, because one long row among many short ones multiplies the storage
    // needed.
    CheckShape(static_cast<std::int64_t>(rows.size()), static_cast<std::int64_t>(longest));
    for (auto& row : rows)
        row.resize(longest, 0.0);
}

RealMatrix Transpose(const RealMatrix& rows)
{
    // Row 0 alone gives the width, so entries of a longer row would be left out; no rows give no
    // rows.
    return TransposeColumns(rows, rows.empty() ? 0 : rows.front().size());
}

RealMatrix TransposeColumns(const RealMatrix& rows, std::size_t columns)
{
    // The row count of the result is fixed by the caller, even when the input has no rows. With 2
    // columns, [[1,2],[3]] becomes [[1,3],[2,0]].
    RealMatrix result(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        result[i].reserve(rows.size());
        for (const auto& row : rows)
            result[i].push_back(i < row.size() ? row[i] : 0.0);
    }
    return result;
}

PACEValue_realmatrix::PACEValue_realmatrix(RealMatrix rows) : m_rows(std::move(rows))
{
    SetType(kValue_Matrix);
    MakeRectangular(m_rows);
}

PACEValue_realmatrix::PACEValue_realmatrix(const PACEValue& source)
{
    SetType(kValue_Matrix);
    if (source.GetType() == kValue_Matrix)
        m_rows = static_cast<const PACEValue_realmatrix&>(source).m_rows;
}

void PACEValue_realmatrix::GetValueData(PACEValueData& out, const IndexList& rows,
                                        const IndexList& columns) const
{
    // Two empty lists select everything; a single empty list selects the whole of its axis.
    if (rows.empty() && columns.empty()) {
        GetValueData(out);
        return;
    }
    out.matrix.clear();
    out.kind = kKind_Matrix;
    if (m_rows.empty())
        return;
    if (columns.empty()) {
        // An index outside the rows contributes a row of NaN; order and duplicates in the list are
        // kept.
        for (int r : rows)
            out.matrix.push_back(GetRow(r));
    } else if (rows.empty()) {
        // The chosen columns are gathered as rows and then turned. From [[1,2,3],[4,5,6]] the
        // columns 2 and 0 give [[3,6],[1,4]], which turns into [[3,1],[6,4]]. Each gathered column
        // has one entry per row, so Transpose gets the rectangular input it needs.
        RealMatrix selected;
        for (int c : columns)
            selected.push_back(GetColumn(c));
        out.matrix = Transpose(selected);
    } else {
        for (int r : rows) {
            RealVector row;
            for (int c : columns)
                row.push_back(GetElement(r, c));
            out.matrix.push_back(std::move(row));
        }
    }
}

void PACEValue_realmatrix::GetValueData(PACEValueData& out) const
{
    out.matrix = m_rows;
    out.kind = kKind_Matrix;
}

std::string PACEValue_realmatrix::GetText() const
{
    std::string text;
    for (const auto& row : m_rows) {
        for (double entry : row) {
            text += FormatNumber(entry);
            text += ' ';
        }
        text += '\n';
    }
    return text;
}

void PACEValue_realmatrix::Assign(const PACEValue& source)
{
    if (source.GetType() == kValue_Matrix)
        m_rows = static_cast<const PACEValue_realmatrix&>(source).m_rows;
}

double PACEValue_realmatrix::GetElement(int row, int column) const
{
    // Negative indices must be caught here, before At turns them into huge unsigned numbers.
    if (row < 0 || row >= GetRowCount() || column < 0)
        return GetNaN();
    const RealVector& entries = m_rows[At(row)];
    if (At(column) >= entries.size())
        return GetNaN();
    return entries[At(column)];
}

RealVector PACEValue_realmatrix::GetRow(int i) const
{
    if (m_rows.empty())
        return {};
    if (i >= 0 && i < GetRowCount())
        return m_rows[At(i)];
    return RealVector(m_rows.front().size(), GetNaN());
}

RealVector PACEValue_realmatrix::GetColumn(int j) const
{
    RealVector column;
    column.reserve(m_rows.size());
    for (const auto& row : m_rows)
        column.push_back(j >= 0 && At(j) < row.size() ? row[At(j)] : GetNaN());
    return column;
}

void PACEValue_realmatrix::SetRows(RealMatrix rows)
{
    m_rows = std::move(rows);
    MakeRectangular(m_rows);
}

void PACEValue_realmatrix::Fill(double x)
{
    if (m_rows.empty()) {
        m_rows.push_back({x});
        return;
    }
    for (auto& row : m_rows)
        std::fill(row.begin(), row.end(), x);
}

void PACEValue_realmatrix::SetAllRows(const RealVector& v)
{
    if (m_rows.empty()) {
        m_rows.push_back(v);
        return;
    }
    // All rows take the length of v, so the matrix stays rectangular but its column count may
    // change.
    for (auto& row : m_rows)
        row = v;
}

void PACEValue_realmatrix::EnsureSize(int r, int c)
{
    if (r < 0 || c < 0)
        return;
    // The sum is done in 64 bits so that the largest int index does not overflow. Taking the
    // larger of the needed and present sizes checks the final shape before anything changes.
    CheckShape(std::max<std::int64_t>(r + std::int64_t{1}, GetRowCount()),
               std::max<std::int64_t>(c + std::int64_t{1}, GetColumnCount()));
    bool grown = false;
    while (GetRowCount() <= r) {
        m_rows.emplace_back();
        grown = true;
    }
    // Row 0 exists by now because r is at least 0. Only row 0 is widened here, and MakeRectangular
    // pads the others to match: [[1,2]] grown to row 1 and column 2 becomes [[1,2,0],[0,0,0]].
    if (m_rows.front().size() <= At(c)) {
        m_rows.front().resize(At(c) + 1, 0.0);
        grown = true;
    }
    if (grown)
        MakeRectangular(m_rows);
}

void PACEValue_realmatrix::SetElement(double x, int r, int c)
{
    if (r < 0 || c < 0)
        return;
    EnsureSize(r, c);
    RealVector& row = m_rows[At(r)];
    // EnsureSize looks only at the length of row 0, and ApplyRow can leave rows of different
    // lengths, so this row may still be too short.
    if (row.size() <= At(c))
        row.resize(At(c) + 1, 0.0);
    row[At(c)] = x;
}

void PACEValue_realmatrix::SetElements(double x, const IndexList& rows, const IndexList& columns)
{
    // Unlike the vector and matrix forms below, a single number with no indices at all changes
    // nothing.
    if (rows.empty() && columns.empty())
        return;
    // Growing once to the largest indices spares the loops below from growing the matrix step by
    // step.
    EnsureSize(LargestIndex(rows), LargestIndex(columns));
    for (int r : rows) {
        if (r < 0)
            continue;
        if (!columns.empty()) {
            for (int c : columns)
                SetElement(x, r, c);
        } else {
            const std::size_t width = m_rows.front().size();
            RealVector& row = m_rows[At(r)];
            for (std::size_t c = 0; c < width && c < row.size(); ++c)
                row[c] = x;
        }
    }
    // Without row indices the columns are set in each row present after the growth. On a matrix
    // without rows, column 2 first gives [[0,0,0]] and then [[0,0,x]].
    if (rows.empty()) {
        for (int r = 0; r < GetRowCount(); ++r)
            for (int c : columns)
                SetElement(x, r, c);
    }
}

void PACEValue_realmatrix::SetElements(const RealVector& v, const IndexList& rows,
                                       const IndexList& columns)
{
    if (v.empty())
        return;
    if (rows.empty() && columns.empty()) {
        SetAllRows(v);
        return;
    }
    EnsureSize(LargestIndex(rows), LargestIndex(columns));
    if (columns.empty()) {
        // Each listed row is replaced as a whole, not just overwritten as far as v reaches. With v
        // = [9] and row 1, [[1,2,3],[4,5,6]] becomes [[1,2,3],[9,0,0]] after padding.
        for (int r : rows) {
            if (r >= 0)
                m_rows[At(r)] = v;
        }
        MakeRectangular(m_rows);
    } else if (!rows.empty()) {
        // v[k] is repeated across the listed columns of row rows[k]; whatever is left over in the
        // longer list is ignored.
        const std::size_t count = std::min(rows.size(), v.size());
        for (std::size_t k = 0; k < count; ++k)
            for (int c : columns)
                SetElement(v[k], rows[k], c);
    } else {
        // v[k] goes to row k. The matrix is not lengthened for a longer v, and rows beyond a
        // shorter v keep their entries.
        const std::size_t count = std::min(m_rows.size(), v.size());
        for (std::size_t k = 0; k < count; ++k)
            for (int c : columns)
                SetElement(v[k], static_cast<int>(k), c);
    }
}

void PACEValue_realmatrix::SetElements(const RealMatrix& source, const IndexList& rows,
                                       const IndexList& columns)
{
    if (source.empty() || source.front().empty())
        return;
    if (rows.empty() && columns.empty()) {
        SetRows(source);
        return;
    }
    EnsureSize(LargestIndex(rows), LargestIndex(columns));
    if (columns.empty()) {
        const std::size_t count = std::min(rows.size(), source.size());
        for (std::size_t k = 0; k < count; ++k)
            SetRow(source[k], rows[k]);
    } else if (!rows.empty()) {
        const std::size_t rowCount = std::min(rows.size(), source.size());
        // Row 0 of the source sets the width, and the loop below also stops at the end of a
        // shorter source row.
        const std::size_t columnCount = std::min(columns.size(), source.front().size());
        for (std::size_t k = 0; k < rowCount; ++k)
            for (std::size_t j = 0; j < columnCount && j < source[k].size(); ++j)
                SetElement(source[k][j], rows[k], columns[j]);
    } else {
        // Turning the source makes each of its columns a vector that SetColumn can take. That call
        // adds rows when the source has more of them, and zeroes the column below a shorter
        // source.
        const RealMatrix transposed = Transpose(source);
        const std::size_t count = std::min(columns.size(), transposed.size());
        for (std::size_t k = 0; k < count; ++k)
            SetColumn(transposed[k], columns[k]);
    }
}

void PACEValue_realmatrix::SetRow(const RealVector& v, int r)
{
    if (r < 0)
        return;
    // A refused shape throws before any row is added, leaving the matrix as it was.
    CheckShape(std::max<std::int64_t>(r + std::int64_t{1}, GetRowCount()),
               std::max<std::int64_t>(static_cast<std::int64_t>(v.size()), GetColumnCount()));
    while (GetRowCount() <= r)
        m_rows.emplace_back();
    m_rows[At(r)] = v;
    MakeRectangular(m_rows);
}

void PACEValue_realmatrix::SetColumn(const RealVector& v, int c)
{
    if (c < 0)
        return;
    // The last row that v needs, at least 0 so that an empty v still gets row 0. The length is
    // capped one above the element limit, which fits the cast to int yet is still large enough for
    // EnsureSize to refuse.
    const int lastRow =
        std::max(static_cast<int>(std::min<std::size_t>(v.size(), kMaxValueElements + 1)), 1) - 1;
    EnsureSize(lastRow, c);
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        RealVector& row = m_rows[k];
        if (row.size() <= At(c))
            row.resize(At(c) + 1, 0.0);
        // Rows past the end of v are set to 0 rather than kept: writing [1] over the column
        // [5,6,7] gives [1,0,0].
        row[At(c)] = k < v.size() ? v[k] : 0.0;
    }
}

void PACEValue_realmatrix::ApplyScalar(ArithmeticOp op, double x)
{
    for (auto& row : m_rows)
        for (double& entry : row)
            entry = ApplyElementOp(op, entry, x);
}

void PACEValue_realmatrix::ApplyRow(ArithmeticOp op, const RealVector& w, int i)
{
    if (i < 0 || i >= GetRowCount())
        return;
    // A w longer than the row lengthens this row only; the others are not padded here.
    ApplyVectorRule(m_rows[At(i)], op, w);
}

void PACEValue_realmatrix::ApplyVector(ArithmeticOp op, const RealVector& w)
{
    for (auto& row : m_rows)
        ApplyVectorRule(row, op, w);
}

void PACEValue_realmatrix::ApplyMatrix(ArithmeticOp op, const RealMatrix& other)
{
    // Only the number of rows is tested at this point, hence the single column.
    CheckShape(static_cast<std::int64_t>(std::max(m_rows.size(), other.size())), 1);
    while (m_rows.size() < other.size())
        m_rows.push_back({0.0});
    // With addition, [[1,2]] and [[10],[20]] first become [[11,2],[20]], the second row having
    // started as [0]; the padding below then gives [[11,2],[20,0]].
    for (std::size_t i = 0; i < other.size(); ++i)
        ApplyVectorRule(m_rows[i], op, other[i]);
    MakeRectangular(m_rows);
}

}  // namespace PACE
