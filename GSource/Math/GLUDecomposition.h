// LU decomposition (Crout's method with implicit partial pivoting) and back substitution for
// the small normal-equation systems of the Savitzky-Golay filter. Rows, columns and vector
// entries count from 1; index 0 is not used.
#pragma once

#include <array>

constexpr int kLUMaxOrder = 7;

using GLUMatrix = std::array<std::array<double, kLUMaxOrder + 1>, kLUMaxOrder + 1>;
using GLUIndex = std::array<int, kLUMaxOrder + 1>;
using GLUVector = std::array<double, kLUMaxOrder + 1>;

// The smallest pivot: an exactly zero pivot is replaced by this, so a singular matrix gives
// very large or non-finite results instead of a division by zero.
constexpr double kLUTinyPivot = 1.0e-26;

// Replaces a (order n) by the LU decomposition of its row-permuted form: L below the diagonal
// with an implied unit diagonal, U on and above it. indx receives the row permutation and d
// the parity of the exchanges (+1 or -1). A zero row is reported to AssertCheck and the work
// goes on. An order outside 1..kLUMaxOrder is reported and nothing is changed.
void LUDecompose(GLUMatrix& a, int n, GLUIndex& indx, int& d);

// Solves A x = b with the output of LUDecompose; b is replaced by x.
void LUBackSubstitute(const GLUMatrix& a, int n, const GLUIndex& indx, GLUVector& b);
