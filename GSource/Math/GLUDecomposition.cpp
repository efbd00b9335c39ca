/*
 * Solves small linear systems in two steps: LUDecompose factors the matrix in place, then
 * LUBackSubstitute can be run for one right-hand side after another on the same factors. The row
 * order in indx ties the steps together, so matrix, indx and n must pass unchanged from the first
 * to the second.
 */
#include "GSource/Math/GLUDecomposition.h"

#include "GSource/Core/GAssertCheck.h"

#include <cmath>
#include <limits>
#include <utility>

void LUDecompose(GLUMatrix& a, int n, GLUIndex& indx, int& d)
{
    d = 1;
    if (!AssertCheck(n >= 1 && n <= kLUMaxOrder, __FILE__, __LINE__))
        return;

    GLUVector scale{};
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j)
            if (std::fabs(a[i][j]) > big)
                big = std::fabs(a[i][j]);
        AssertCheck(big != 0.0, __FILE__, __LINE__);  // singular: a row of zeros
        // For a row of zeros the infinite scale makes merit infinity times zero, a NaN, which
        // fails the >= test below, so that row is not picked over another.
        scale[i] = big != 0.0 ? 1.0 / big : std::numeric_limits<double>::infinity();
    }

    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            // Scaling makes rows comparable: in column 1, row (10, 1000) has merit 0.01 and row
            // (2, 2) has merit 1, so the second becomes the pivot row although its entry is
            // smaller.
            const double merit = scale[i] * std::fabs(sum);
            if (merit >= big) {
                big = merit;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k)
                std::swap(a[imax][k], a[j][k]);
            d = -d;
            // Row j is finished now, so only the scale of the row moved down to imax is still
            // needed.
            scale[imax] = scale[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0)
            a[j][j] = kLUTinyPivot;
        if (j < n) {
            const double pivot = a[j][j];
            for (int i = j + 1; i <= n; ++i)
                a[i][j] /= pivot;
        }
    }
}

void LUBackSubstitute(const GLUMatrix& a, int n, const GLUIndex& indx, GLUVector& b)
{
    if (!AssertCheck(n >= 1 && n <= kLUMaxOrder, __FILE__, __LINE__))
        return;
    // The first row with a nonzero right-hand side, 0 until found; the leading zeros before it
    // need no subtraction.
    int ii = 0;
    for (int i = 1; i <= n; ++i) {
        const int ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (ii != 0) {
            for (int j = ii; j <= i - 1; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            ii = i;
        }
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}
