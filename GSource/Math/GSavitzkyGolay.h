// Savitzky-Golay filters: the convolution weights that give, from a window of samples, the
// value or a derivative of the least-squares polynomial through that window, and the column
// filter built on them.
#pragma once

#include <vector>

constexpr int kSavitzkyGolayMaxOrder = 6;

// Fills c[0 .. nl + nr] with the weights of the window offsets -nl .. nr, leftmost first: the
// sum of c[k + nl] * f(i + k) is the coefficient of t^ld of the degree-m least-squares
// polynomial through the samples at t = k (spacing 1), that is the smoothed value for ld = 0
// and the ld-th derivative divided by ld! otherwise. np is the number of weights the caller
// asked for. Parameters are accepted when np >= nl + nr + 1, nl >= 0, nr >= 0,
// 0 <= ld <= m <= 6 and nl + nr >= m; anything else is reported to AssertCheck and c is left
// untouched.
void SavitzkyGolayCoefficients(double* c, int np, int nl, int nr, int ld, int m);

// Savitzky-Golay filter of the column y over the evenly spaced column x: polynomial order m,
// derivative order d (0, 1 or 2), window of about `points` rows (made odd, at least m + 1,
// never more rows than there are). Rows near the ends use one-sided windows of the same size.
// Non-finite y values are skipped inside a window. The result has min(rows of x, rows of y)
// values, or none when there are no more rows than m, points <= 1, or x has no finite spacing.
std::vector<double> SavitzkyGolayFilter(const std::vector<double>& x, const std::vector<double>& y,
                                        int points, int m, int d);
