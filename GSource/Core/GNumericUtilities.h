// Small numeric tests and conversions shared by the core.
#pragma once

#include <vector>

#include "GSource/Core/GDoublePoint.h"

// Neither NaN nor infinite.
bool IsFiniteDouble(double value);

// x lies between a and b, in either order, ends included.
bool IsBetween(double a, double x, double b);

// x lies strictly within tolerance of centre.
bool IsWithin(double tolerance, double centre, double x);

double SquaredDistance(int x1, int y1, int x2, int y2);

// The direction of the first step (up, down or flat) holds for every later step: after a rise
// nothing falls, after a fall nothing rises, after a flat step everything stays flat. True for
// fewer than two values.
bool IsMonotonic(const std::vector<double>& values);
bool IsMonotonicX(const std::vector<GDoublePoint>& points);

// 3 - code for codes 0 to 3; any other code unchanged.
int ReverseCode0To3(unsigned code);

// The number of decimal places the column generator gives values stepping by this value: one
// more than the position of the first non-zero decimal of its fractional part (0.5 and 0.1
// give 2, 0.05 gives 3); 0 for whole numbers and non-finite values.
int DecimalPlacesOf(double value);
