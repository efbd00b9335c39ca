// The column functions that the math engine registers with the calculation engine: smoothing,
// derivatives, histogram, spectrum, differences, noise, row count, rounding, running sums and
// the trigonometric functions in the document's angle unit.
//
// A column is a vector of doubles, one per row, NaN for a missing value; a two-column result is
// a matrix given as rows of two values, held inline (16 bytes a row, one allocation for the
// whole result), since a spectrum of a long run has a million of them. The Calc* routines read
// the document's settings (point counts, angle unit) at every call; the forms that take a
// setting as an argument do the arithmetic and keep nothing between calls.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "GSource/Math/GHistogramBins.h"

using GColumnValues = std::vector<double>;
using GColumnRow = std::array<double, 2>;
using GColumnRows = std::vector<GColumnRow>;

// Defaults used when no document answers the settings queries.
constexpr int kDefaultSmoothAvePoints = 1;
constexpr int kDefaultSmoothSGPoints = 3;
constexpr int kDefaultDerivativePoints = 3;
constexpr bool kDefaultRadians = true;

// More histogram bins than this are refused: the histogram column function says so, and
// CalcHistogram answers them like a zero bin size. Far fewer bins than points fill a graph.
constexpr double kMaxHistogramBins = GHistogramBins::kMaxBins;

// ---- Forms with the settings as arguments ----

// Triangular-weighted moving average over an odd window of `points` rows (at most the column's
// rows); the window is shifted, not shrunk, at the ends. Non-finite values are left out of a
// window; a window without a finite value gives NaN.
GColumnValues SmoothAverage(const GColumnValues& x, int points);

// Derivative of y over x: at each row the weighted mean of the slopes over the row pairs
// (i - j, i + j), j = 1 .. (points - 1) / 2, one-sided at the ends. A pair with a non-finite
// or zero x span makes the row NaN. With fewer than three points every row is 0.
GColumnValues Derivative(const GColumnValues& y, const GColumnValues& x, int points);
GColumnValues SecondDerivative(const GColumnValues& y, const GColumnValues& x, int points);

// The trigonometric functions in radians or degrees. The inverse functions answer NaN outside
// [-1, 1].
double SinInAngleUnit(double x, bool radians);
double CosInAngleUnit(double x, bool radians);
double TanInAngleUnit(double x, bool radians);
double AsinInAngleUnit(double x, bool radians);
double AcosInAngleUnit(double x, bool radians);
double AtanInAngleUnit(double x, bool radians);

// `rows` noise values of amplitude x, each the scaled sum and difference of four draws
// (0 .. 32767) of the given generator, draw() (called directly, four times a row).
template <typename Draw>
GColumnValues NoiseColumn(double amplitude, size_t rows, Draw&& draw)
{
    const double c = amplitude * 7.0 / 4.0;
    GColumnValues out(rows);
    for (double& value : out) {
        const double r1 = draw();
        const double r2 = draw();
        const double r3 = draw();
        const double r4 = draw();
        value = r1 * c / 32767.0 + r2 * c / 32767.0 - r3 * c / 32767.0 - r4 * c / 32767.0;
    }
    return out;
}

// ---- The registered routines ----

// smoothAve (X): SmoothAverage with the document's number of smoothing points.
GColumnValues CalcSmoothAve(const GColumnValues& x);
// smoothSG (Y, X): order-2 Savitzky-Golay smoothing with the smoothing points.
GColumnValues CalcSmoothSG(const GColumnValues& y, const GColumnValues& x);
// derivative (Y, X) and secondDerivative (Y, X) with the document's derivative points.
GColumnValues CalcDerivative(const GColumnValues& y, const GColumnValues& x);
GColumnValues CalcSecondDerivative(const GColumnValues& y, const GColumnValues& x);
// derivativeSG, secondDerivativeSG (Y, X): order-4 Savitzky-Golay derivatives.
GColumnValues CalcDerivativeSG(const GColumnValues& y, const GColumnValues& x);
GColumnValues CalcSecondDerivativeSG(const GColumnValues& y, const GColumnValues& x);
// derivativeTimeShift (Y, X): three-point derivative for uneven spacing; empty below 4 rows,
// first and last rows NaN.
GColumnValues CalcDerivativeTimeShift(const GColumnValues& y, const GColumnValues& x);

// The document's angle unit, asked at every call unless an angle unit scope is open: true for
// radians (also without a document).
bool DocumentRadians();
double CalcSin(double x);
double CalcCos(double x);
double CalcTan(double x);
double CalcAsin(double x);
double CalcAcos(double x);
double CalcAtan(double x);

// histogram (binSize, binStart, X): rows (bin start, count) over the finite values of X on the
// grid through binStart. One row (0, 0) for no rows, a zero or non-finite bin size, or more
// than kMaxHistogramBins bins; no rows when X has no finite value.
GColumnRows CalcHistogram(double binSize, double binStart, const GColumnValues& x);
// CalcHistogram, or none where it would lay more than kMaxHistogramBins bins.
std::optional<GColumnRows> CalcHistogramWithinBinLimit(double binSize, double binStart,
                                                       const GColumnValues& x);
// FFT (Time, Y): rows (frequency, magnitude) of the detrended, windowed spectrum over the rows
// both columns hold, trailing bins below 1/512 of the peak trimmed. One row (0, 1) below three
// rows; one row (0, 0) when no magnitude is positive.
GColumnRows CalcFFT(const GColumnValues& time, const GColumnValues& y);
// delta (X): row 0 NaN, row i X[i] - X[i - 1].
GColumnValues CalcDelta(const GColumnValues& x);
// noise (amplitude, X): one noise value per row of X from the process-wide generator.
GColumnValues CalcNoise(double amplitude, const GColumnValues& x);
// numRows (X): the row count.
double CalcNumRows(const GColumnValues& x);
// round (X): floor(X + 0.5); ceiling (X); sum (X): running sum of the numbers, no value in a
// row without one.
GColumnValues CalcRound(const GColumnValues& x);
GColumnValues CalcCeiling(const GColumnValues& x);
GColumnValues CalcSum(const GColumnValues& x);
