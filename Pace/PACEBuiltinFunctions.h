#pragma once

#include "Pace/PACEVerbHandler.h"

namespace PACE {

// Handlers of the built-in math functions (signature 1000).
double MathSin(double x);
double MathCos(double x);
double MathTan(double x);
double MathAsin(double x);
double MathAcos(double x);
double MathAtan(double x);
double MathSqrt(double x);  // NaN below 0
double MathAbs(double x);
double MathExp(double x);
double MathLn(double x);   // NaN for x <= 0
double MathLog(double x);  // decimal; NaN for x <= 0
double MathCeil(double x);
double MathFloor(double x);
double MathRound(double x);  // floor(x + 0.5)

// `transpose` (signature 1013): row i of the result holds entry i of every row, 0 where a
// row is too short.
RealMatrix MatrixTranspose(const RealMatrix& rows);

// The special constructors `array`, `matrix` and `step`.
// Every argument's elements in order: a real, a vector's elements, a matrix row by row.
RealVector MakeArray(const ValueDataList& arguments);
// Reals fill the current row, a vector is a row of its own, a matrix adds its rows.
RealMatrix MakeMatrix(const ValueDataList& arguments);
// step(end), step(start, end) or step(start, end, increment); the increment's sign is made
// to point from start to end. Bad arguments raise error 11, a range too large error 13.
RealVector MakeStep(const ValueDataList& arguments);

// Array statistics over every element of every argument (flattened as by MakeArray). They
// answer over the numbers only, leaving NaN elements (missing values) out; with no number left
// the sum is 0, the standard deviation 0 and the others NaN. `zscores` gives each number its
// score, rounded to two decimals, against the mean and deviation of the numbers, and keeps each
// NaN element in its place as NaN; no arguments at all give the single score 0.
double StatSum(const ValueDataList& arguments);
double StatMean(const ValueDataList& arguments);
double StatMedian(const ValueDataList& arguments);
double StatStdDev(const ValueDataList& arguments);  // sample standard deviation
double StatMin(const ValueDataList& arguments);
double StatMax(const ValueDataList& arguments);
RealVector StatZScores(const ValueDataList& arguments);

}  // namespace PACE
