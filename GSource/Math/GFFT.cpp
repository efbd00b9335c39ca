#include "GSource/Math/GFFT.h"

#include "GSource/Math/GLinearRegression.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

void ComputeFFT(int flags, const std::vector<double>& x, const std::vector<double>& y,
                [[maybe_unused]] int count, int isign, std::vector<double>& frequencies,
                std::vector<double>& values)
{
    frequencies.clear();
    values.clear();

    double dt = 0.0;
    std::vector<double> xCopy;
    std::vector<double> yCopy;
    PrepareFFTData(x, y, dt, xCopy, yCopy);
    if (xCopy.size() < 2)
        return;

    ApplyFFTFilters(flags, xCopy, yCopy);

    int N = 0;
    int pad = 0;
    PadToPowerOfTwo(true, yCopy, N, pad);
    if (N == 0)
        return;

    ComplexFFT(yCopy.data(), N, isign);

    // The magnitude, not the signed real part: the real part alone depends on the signal's
    // phase, and a pure sine could vanish from the spectrum.
    const double length = static_cast<double>(N);
    const int points = N - pad;
    frequencies.reserve(points);
    values.reserve(points);
    for (int i = 0; i < points; ++i) {
        frequencies.push_back(i / (length * dt));
        values.push_back(std::hypot(yCopy[2 * i], yCopy[2 * i + 1]) / length);
    }
}

int FindPeak(const std::vector<double>& values, bool skipFirst)
{
    double best = 0.0;
    int result = 0;
    for (size_t i = skipFirst ? 1 : 0; i < values.size(); ++i) {
        if (std::fabs(values[i]) > best) {
            best = std::fabs(values[i]);
            result = static_cast<int>(i);
        }
    }
    return result;
}

void ComplexFFT(double* data, int nn, int isign)
{
    if (data == nullptr || nn <= 0)
        return;
    // The classic formulation counts from 1; at(1) is the first real part.
    auto at = [data](long i) -> double& { return data[i - 1]; };
    const long n = 2L * nn;

    long j = 1;
    for (long i = 1; i < n; i += 2) {
        if (j > i) {
            std::swap(at(j), at(i));
            std::swap(at(j + 1), at(i + 1));
        }
        long m = n / 2;
        while (m >= 2 && j > m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }

    long mmax = 2;
    while (n > mmax) {
        const long istep = 2 * mmax;
        const double theta = isign * (6.28318530717959 / static_cast<double>(mmax));
        double wtemp = std::sin(0.5 * theta);
        const double wpr = -2.0 * wtemp * wtemp;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (long m = 1; m < mmax; m += 2) {
            for (long i = m; i <= n; i += istep) {
                const long k = i + mmax;
                const double tempr = wr * at(k) - wi * at(k + 1);
                const double tempi = wr * at(k + 1) + wi * at(k);
                at(k) = at(i) - tempr;
                at(k + 1) = at(i + 1) - tempi;
                at(i) += tempr;
                at(i + 1) += tempi;
            }
            wtemp = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + wtemp * wpi + wi;
        }
        mmax = istep;
    }
}

void PrepareFFTData(const std::vector<double>& x, const std::vector<double>& y, double& dt,
                    std::vector<double>& xCopy, std::vector<double>& yCopy)
{
    dt = x.size() >= 2 ? x[1] - x[0] : std::numeric_limits<double>::quiet_NaN();
    const size_t rows = std::min(x.size(), y.size());
    xCopy.assign(x.begin(), x.begin() + static_cast<long>(rows));
    yCopy.assign(y.begin(), y.begin() + static_cast<long>(rows));
}

void ApplyFFTFilters(int flags, const std::vector<double>& x, std::vector<double>& y)
{
    if (flags & kFFTRemoveLinearTrend)
        RemoveLinearTrend(x, y);
    if (flags & kFFTApplyTriangularWindow)
        ApplyTriangularWindow(y);
}

void RemoveLinearTrend(const std::vector<double>& x, std::vector<double>& y)
{
    double slope = 0.0;
    double intercept = 0.0;
    if (LinearFitXY(x, y, &slope, &intercept) != 0)
        return;
    const size_t rows = std::min(x.size(), y.size());
    for (size_t i = 0; i < rows; ++i)
        y[i] -= slope * x[i] + intercept;
}

void ApplyTriangularWindow(std::vector<double>& y)
{
    const double half = static_cast<double>(y.size()) / 2.0;
    for (size_t i = 0; i < y.size(); ++i)
        y[i] *= 1.0 - std::fabs((static_cast<double>(i) - half) / half);
}

void PadToPowerOfTwo(bool complex, std::vector<double>& y, int& N, int& pad)
{
    N = 0;
    pad = 0;
    if (y.size() > static_cast<size_t>(INT_MAX / 4))
        return;
    const int n = static_cast<int>(y.size());
    int length = NextPowerOfTwo(n);
    if (length != 0 && 0.1 * length > length - n)
        length = NextPowerOfTwo(length);
    if (length == 0)
        return;

    if (complex) {
        std::vector<double> pairs(2 * static_cast<size_t>(length), 0.0);
        for (int i = 0; i < n; ++i)
            pairs[2 * static_cast<size_t>(i)] = y[i];
        y = std::move(pairs);
    } else {
        y.resize(length, 0.0);
    }
    N = length;
    pad = length - n;
}

int NextPowerOfTwo(int a)
{
    if (a < 0)
        return 0;
    long long power = 1;
    while (power <= a)
        power *= 2;
    return power > INT_MAX ? 0 : static_cast<int>(power);
}
