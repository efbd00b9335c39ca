/*
 * Allocates a fit's working arrays up front, each matrix as one block of cells plus a pointer to
 * each row.
 */
#include "GSource/Graphs/GCurveFitStorage.h"

#include <algorithm>

// Negative sizes count as 0. The two counts are declared before the vectors, so they are ready
// when the vectors are sized from them.
GCurveFitStorage::GCurveFitStorage(int n, int ma)
    : m_nPoints(std::max(n, 0)), m_nCoefficients(std::max(ma, 0)),
      m_Sig(static_cast<std::size_t>(m_nPoints), 1.0),
      m_ATry(static_cast<std::size_t>(m_nCoefficients), 0.0),
      m_Beta(static_cast<std::size_t>(m_nCoefficients), 0.0),
      m_Da(static_cast<std::size_t>(m_nCoefficients), 0.0)
{
    MakeRows(m_Alpha, m_AlphaRows, m_nCoefficients, m_nCoefficients);
    MakeRows(m_Covar, m_CovarRows, m_nCoefficients, m_nCoefficients);
    MakeRows(m_OneDa, m_OneDaRows, m_nCoefficients, 1);
}

void GCurveFitStorage::MakeRows(std::vector<double>& cells, std::vector<double*>& rows, int count,
                                int width)
{
    cells.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(width), 0.0);
    rows.resize(static_cast<std::size_t>(count));
    // Row i starts i * width cells in: with width 3, row 2 begins at cell 6. The pointers hold
    // only while cells is not reallocated, so it is filled first.
    for (int i = 0; i < count; ++i)
        rows[static_cast<std::size_t>(i)] = cells.data() + static_cast<std::size_t>(i) * width;
}
