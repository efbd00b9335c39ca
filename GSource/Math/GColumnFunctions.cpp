#include "GSource/Math/GColumnFunctions.h"

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Math/GAngleUnitScope.h"
#include "GSource/Math/GFFT.h"
#include "GSource/Math/GSavitzkyGolay.h"
#include "Pace/PACENaN.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr double kPi = 3.141592653589793;

double ToRadians(double x, bool radians) { return radians ? x : x * kPi / 180.0; }

double FromRadians(double angle, bool radians) { return radians ? angle : angle * 180.0 / kPi; }

// asin or acos in the angle unit; NaN outside [-1, 1].
double InverseOfSineOrCosine(double (*inverse)(double), double x, bool radians)
{
    if (x < -1.0 || x > 1.0 || std::isnan(x))
        return PACE::GetNaN();
    return FromRadians(inverse(x), radians);
}

// The triangular-weighted mean of the finite values among values[0 .. count - 1]; NaN when
// none is finite.
double WeightedMeanOfFinite(const double* values, const double* weights, int count)
{
    double sum = 0.0;
    double weightSum = 0.0;
    for (int k = 0; k < count; ++k) {
        if (!std::isfinite(values[k]))
            continue;
        sum += weights[k] * values[k];
        weightSum += weights[k];
    }
    return weightSum > 0.0 ? sum / weightSum : PACE::GetNaN();
}

// The same mean for an end row i, whose window lo .. hi is shifted to stay inside the column.
double ShiftedWindowMean(const GColumnValues& x, int i, int lo, int hi, int N)
{
    double sum = 0.0;
    double weights = 0.0;
    for (int j = lo; j <= hi; ++j) {
        if (!std::isfinite(x[j]))
            continue;
        const double w = 2.0 * (N - std::abs(i - j));
        sum += w * x[j];
        weights += w;
    }
    return weights > 0.0 ? sum / weights : PACE::GetNaN();
}

// Weight of the slope over the pair (i - j, i + j): larger for the nearer pairs.
double PairWeight(int half, int j) { return static_cast<double>(half + 1 - j); }

// The same for a row whose pairs all lie inside the column: no clamping, and the pairs are
// checked together after the sum (its order unchanged), so the loop has no early exit.
double InteriorDerivativeAtRow(const double* y, const double* x, int half, int i)
{
    double weightedSlopes = 0.0;
    double weights = 0.0;
    bool unusable = false;
    for (int j = 1; j <= half; ++j) {
        const double dx = x[i + j] - x[i - j];
        unusable = unusable || !std::isfinite(x[i + j]) || !std::isfinite(x[i - j]) || dx == 0.0;
        const double w = PairWeight(half, j);
        weightedSlopes += w * (y[i + j] - y[i - j]) / dx;
        weights += w;
    }
    if (unusable)
        return PACE::GetNaN();
    return weights > 0.0 ? weightedSlopes / weights : 0.0;
}

double DerivativeAtRow(const GColumnValues& y, const GColumnValues& x, int n, int half, int i)
{
    double weightedSlopes = 0.0;
    double weights = 0.0;
    for (int j = 1; j <= half; ++j) {
        const int lo = std::max(i - j, 0);
        const int hi = std::min(i + j, n - 1);
        if (!std::isfinite(x[hi]) || !std::isfinite(x[lo]))
            return PACE::GetNaN();
        const double dx = x[hi] - x[lo];
        if (dx == 0.0 || std::isnan(dx))
            return PACE::GetNaN();
        const double w = PairWeight(half, j);
        weightedSlopes += w * (y[hi] - y[lo]) / dx;
        weights += w;
    }
    return weights > 0.0 ? weightedSlopes / weights : 0.0;
}

double TimeShiftDerivativeAtRow(const GColumnValues& y, const GColumnValues& x, int s)
{
    if (!std::isfinite(x[s - 1]) || !std::isfinite(x[s]) || !std::isfinite(x[s + 1]))
        return PACE::GetNaN();
    const double h1 = x[s] - x[s - 1];
    const double h2 = x[s + 1] - x[s];
    const double h = x[s + 1] - x[s - 1];
    if (h1 == 0.0 || h2 == 0.0 || h == 0.0 || std::isnan(h1) || std::isnan(h2) || std::isnan(h))
        return PACE::GetNaN();
    const double d1 = y[s] - y[s - 1];
    const double d2 = y[s + 1] - y[s];
    return (h2 * d1 / h1 + h1 * d2 / h2) / h;
}

// The document's settings, read at every call; the default stands when nobody answers.
int DocumentPointCount(int32_t query, int defaultCount)
{
    int points = defaultCount;
    SendMessageToBrain(query, &points);
    return points;
}

int SmoothingPoints(int defaultCount)
{
    return DocumentPointCount(GDocMsg::kGetNumSmoothingPoints, defaultCount);
}

int DerivativePoints()
{
    return DocumentPointCount(GDocMsg::kGetNumDerivativePoints, kDefaultDerivativePoints);
}

}  // namespace

// ---- Forms with the settings as arguments ----

GColumnValues SmoothAverage(const GColumnValues& x, int points)
{
    const int n = static_cast<int>(x.size());
    int N = points;
    if (N >= n)
        N = n;
    if (N % 2 == 0)
        --N;
    if (n <= 1 || N <= 1)
        return x;

    const int half = (N - 1) / 2;
    GColumnValues out(n);
    // The middle rows share one set of weights, kept in window order.
    std::vector<double> centredWeights(N);
    for (int k = 0; k < N; ++k)
        centredWeights[k] = 2.0 * (N - std::abs(half - k));
    for (int i = 0; i < n; ++i) {
        int lo = std::max(0, i - half);
        int hi = lo + N - 1;
        if (hi >= n) {
            hi = n - 1;
            lo = n - N;
        }
        if (lo == i - half)
            out[i] = WeightedMeanOfFinite(x.data() + lo, centredWeights.data(), N);
        else
            out[i] = ShiftedWindowMean(x, i, lo, hi, N);
    }
    return out;
}

GColumnValues Derivative(const GColumnValues& y, const GColumnValues& x, int points)
{
    const int n = static_cast<int>(std::min(y.size(), x.size()));
    const int half = (points - 1) / 2;
    GColumnValues out(n);
    for (int i = 0; i < n; ++i) {
        const bool interior = i - half >= 0 && i + half <= n - 1;
        out[i] = interior ? InteriorDerivativeAtRow(y.data(), x.data(), half, i)
                          : DerivativeAtRow(y, x, n, half, i);
    }
    return out;
}

GColumnValues SecondDerivative(const GColumnValues& y, const GColumnValues& x, int points)
{
    return Derivative(Derivative(y, x, points), x, points);
}

double SinInAngleUnit(double x, bool radians) { return std::sin(ToRadians(x, radians)); }

double CosInAngleUnit(double x, bool radians) { return std::cos(ToRadians(x, radians)); }

double TanInAngleUnit(double x, bool radians) { return std::tan(ToRadians(x, radians)); }

double AsinInAngleUnit(double x, bool radians)
{
    return InverseOfSineOrCosine([](double v) { return std::asin(v); }, x, radians);
}

double AcosInAngleUnit(double x, bool radians)
{
    return InverseOfSineOrCosine([](double v) { return std::acos(v); }, x, radians);
}

double AtanInAngleUnit(double x, bool radians) { return FromRadians(std::atan(x), radians); }

// ---- Registered routines ----

GColumnValues CalcSmoothAve(const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return SmoothAverage(x, SmoothingPoints(kDefaultSmoothAvePoints));
}

GColumnValues CalcSmoothSG(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return SavitzkyGolayFilter(x, y, SmoothingPoints(kDefaultSmoothSGPoints), 2, 0);
}

GColumnValues CalcDerivative(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return Derivative(y, x, DerivativePoints());
}

GColumnValues CalcSecondDerivative(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return SecondDerivative(y, x, DerivativePoints());
}

GColumnValues CalcDerivativeSG(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return SavitzkyGolayFilter(x, y, DerivativePoints(), 4, 1);
}

GColumnValues CalcSecondDerivativeSG(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return SavitzkyGolayFilter(x, y, DerivativePoints(), 4, 2);
}

bool DocumentRadians()
{
    if (const GAngleUnitScope* scope = GAngleUnitScope::Innermost())
        return scope->Radians();
    bool radians = kDefaultRadians;
    SendMessageToBrain(GDocMsg::kGetRadians, &radians);
    return radians;
}

double CalcSin(double x) { return SinInAngleUnit(x, DocumentRadians()); }

double CalcCos(double x) { return CosInAngleUnit(x, DocumentRadians()); }

double CalcTan(double x) { return TanInAngleUnit(x, DocumentRadians()); }

double CalcAsin(double x) { return AsinInAngleUnit(x, DocumentRadians()); }

double CalcAcos(double x) { return AcosInAngleUnit(x, DocumentRadians()); }

double CalcAtan(double x) { return AtanInAngleUnit(x, DocumentRadians()); }

GColumnValues CalcNoise(double amplitude, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    return NoiseColumn(amplitude, x.size(), RandomNumber);
}

GColumnValues CalcDerivativeTimeShift(const GColumnValues& y, const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    const int n = static_cast<int>(std::min(y.size(), x.size()));
    if (n < 4)
        return {};
    GColumnValues out(n, PACE::GetNaN());
    for (int s = 1; s <= n - 2; ++s)
        out[s] = TimeShiftDerivativeAtRow(y, x, s);
    return out;
}

std::optional<GColumnRows> CalcHistogramWithinBinLimit(double binSize, double binStart,
                                                       const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    const GColumnRows kNoBins{{0.0, 0.0}};
    const double b = std::fabs(binSize);
    if (x.empty() || b == 0.0 || !std::isfinite(b))
        return kNoBins;

    // The grid passes through binStart; start is the lower edge of the bin holding the minimum.
    const std::optional<std::pair<double, double>> range = GHistogramBins::FiniteRange(x);
    if (!range)
        return GColumnRows();
    const GHistogramBins::Grid grid = GHistogramBins::Lay(b, binStart, range->first, range->second);
    const double start = grid.start;
    const double bins = grid.count;
    if (!(bins <= kMaxHistogramBins))
        return std::nullopt;
    if (bins < 1.0)
        return kNoBins;

    // One counting pass into a flat list, then the rows. Every value lies on the laid grid,
    // whose bins are placed in order; one that did not would be left out, never put into
    // another bin.
    const int count = static_cast<int>(bins);
    std::vector<double> counts(count, 0.0);
    for (double v : x) {
        if (!std::isfinite(v))
            continue;
        const double bin = GHistogramBins::BinOf(grid, b, v);
        if (bin >= 0.0 && bin < bins)
            counts[static_cast<std::size_t>(bin)] += 1.0;
    }
    GColumnRows rows(count);
    for (int k = 0; k < count; ++k)
        rows[k] = {k * b + start, counts[k]};
    return rows;
}

GColumnRows CalcHistogram(double binSize, double binStart, const GColumnValues& x)
{
    return CalcHistogramWithinBinLimit(binSize, binStart, x).value_or(GColumnRows{{0.0, 0.0}});
}

GColumnRows CalcFFT(const GColumnValues& time, const GColumnValues& y)
{
    const GWaitCursor waitCursor;
    // Only the rows both columns hold are used (the spectrum reads no further either).
    const size_t rows = std::min(time.size(), y.size());
    if (rows < 3)
        return {{0.0, 1.0}};

    // The magnitudes are absolute values already; they stay in the transform's buffer.
    const GFFTSpectrum spectrum =
        ComputeFFTSpectrum(kFFTRemoveLinearTrend | kFFTApplyTriangularWindow, time, y, 1);
    const double* magnitudes = spectrum.magnitudes.data();
    size_t count = static_cast<size_t>(spectrum.points);

    double peak = 0.0;
    for (size_t j = 0; j < count; ++j)
        if (std::isfinite(magnitudes[j]) && magnitudes[j] > peak)
            peak = magnitudes[j];
    const double threshold = peak / 512.0;
    if (!(threshold > 0.0))
        return {{0.0, 0.0}};

    while (count > 0 && magnitudes[count - 1] < threshold)
        --count;
    GColumnRows result(count);
    for (size_t j = 0; j < count; ++j)
        result[j] = {spectrum.Frequency(static_cast<int>(j)), magnitudes[j]};
    return result;
}

GColumnValues CalcDelta(const GColumnValues& x)
{
    const GWaitCursor waitCursor;
    if (x.empty())
        return {};
    GColumnValues out(x.size());
    out[0] = PACE::GetNaN();
    for (size_t i = 1; i < x.size(); ++i)
        out[i] = x[i] - x[i - 1];
    return out;
}

double CalcNumRows(const GColumnValues& x) { return static_cast<double>(x.size()); }

GColumnValues CalcRound(const GColumnValues& x)
{
    GColumnValues out(x.size());
    std::transform(x.begin(), x.end(), out.begin(), [](double v) { return std::floor(v + 0.5); });
    return out;
}

GColumnValues CalcCeiling(const GColumnValues& x)
{
    GColumnValues out(x.size());
    std::transform(x.begin(), x.end(), out.begin(), [](double v) { return std::ceil(v); });
    return out;
}

// A row without a number (an empty or text cell) gets no value and adds nothing, so the rows
// below it go on with the total of the numbers above them.
GColumnValues CalcSum(const GColumnValues& x)
{
    GColumnValues out(x.size());
    double total = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::isnan(x[i])) {
            out[i] = x[i];
            continue;
        }
        total += x[i];
        out[i] = total;
    }
    return out;
}
