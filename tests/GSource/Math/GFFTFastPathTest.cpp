// The FFT's fast paths against the plain formulation they replace: the transform in the
// textbook loop order, and the pipeline that copies the columns, pads a complex copy and
// transforms the full complex data.
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The transform in the order of the textbook loops (twiddle by twiddle over the whole array),
// with the same recurrence and constant; the fast transform must give the same bits.
void PlainComplexFFT(double* data, long nn, int isign)
{
    auto at = [data](long i) -> double& { return data[i - 1]; };
    const long n = 2 * nn;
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

// The pipeline step by step: copies, filters, a complex padded copy, the full complex
// transform, then |X_i| / N per sample row.
void PlainComputeFFT(int flags, const std::vector<double>& x, const std::vector<double>& y,
                     int isign, std::vector<double>& frequencies, std::vector<double>& values)
{
    frequencies.clear();
    values.clear();
    double dt = 0.0;
    std::vector<double> xCopy, yCopy;
    PrepareFFTData(x, y, dt, xCopy, yCopy);
    if (xCopy.size() < 2)
        return;
    ApplyFFTFilters(flags, xCopy, yCopy);
    int N = 0, pad = 0;
    PadToPowerOfTwo(true, yCopy, N, pad);
    PlainComplexFFT(yCopy.data(), N, isign);
    for (int i = 0; i < N - pad; ++i) {
        frequencies.push_back(i / (static_cast<double>(N) * dt));
        values.push_back(std::hypot(yCopy[2 * i], yCopy[2 * i + 1]) / N);
    }
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<double> RandomValues(size_t n, unsigned seed, double low = -5.0, double high = 5.0)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> value(low, high);
    std::vector<double> out(n);
    for (double& v : out)
        v = value(generator);
    return out;
}

// Increasing times with uneven steps around dt.
std::vector<double> UnevenTimes(size_t n, unsigned seed, double dt = 0.01)
{
    std::vector<double> steps = RandomValues(n, seed, 0.5 * dt, 1.5 * dt);
    std::vector<double> times(n);
    double t = 3.0;
    for (size_t i = 0; i < n; ++i) {
        times[i] = t;
        t += steps[i];
    }
    return times;
}

double LargestAbsolute(const std::vector<double>& values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

}  // namespace

TEST(FFTFastPath, ComplexTransformGivesThePlainLoopOrdersBits)
{
    // Up to 2^17 complex values: narrow stages in cache blocks, several wide stages, and the
    // bit reversal by swaps and in tiles (an even and an odd count of middle bits).
    for (long nn : {1L, 2L, 8L, 1024L, 1L << 14, 1L << 15, 1L << 16, 1L << 17}) {
        for (int sign : {1, -1}) {
            const std::vector<double> input =
                RandomValues(2 * static_cast<size_t>(nn), static_cast<unsigned>(nn + sign));
            std::vector<double> fast = input;
            std::vector<double> plain = input;
            ComplexFFT(fast.data(), static_cast<int>(nn), sign);
            PlainComplexFFT(plain.data(), nn, sign);
            size_t differing = 0;
            for (size_t i = 0; i < fast.size(); ++i)
                differing += SameBits(fast[i], plain[i]) ? 0 : 1;
            EXPECT_EQ(differing, 0u) << "nn " << nn << " sign " << sign;
        }
    }
}

TEST(FFTFastPath, LengthsThatAreNotPowersOfTwoLeaveTheDataAlone)
{
    const std::vector<double> input = RandomValues(12, 3);
    std::vector<double> data = input;
    ComplexFFT(data.data(), 6, 1);
    EXPECT_EQ(data, input);
    RealFFT(data.data(), 12, 1);
    EXPECT_EQ(data, input);
    RealFFT(data.data(), 2, 1);  // too short for the split
    EXPECT_EQ(data, input);
    RealFFT(data.data(), 8, 0);  // no sign of the exponent
    EXPECT_EQ(data, input);

    // The pipeline takes only the sign of isign: magnitudes of real data do not depend on it.
    const std::vector<double> x = UnevenTimes(100, 4);
    std::vector<double> frequencies, once, twice;
    ComputeFFT(3, x, input, 100, 1, frequencies, once);
    ComputeFFT(3, x, input, 100, 5, frequencies, twice);
    EXPECT_EQ(once, twice);
}

TEST(FFTFastPath, RealTransformAgreesWithTheFullComplexTransform)
{
    for (long n : {4L, 8L, 64L, 4096L, 1L << 15}) {
        for (int sign : {1, -1}) {
            const std::vector<double> samples =
                RandomValues(static_cast<size_t>(n), static_cast<unsigned>(7 * n + sign));
            std::vector<double> complex(2 * samples.size(), 0.0);
            for (size_t i = 0; i < samples.size(); ++i)
                complex[2 * i] = samples[i];
            PlainComplexFFT(complex.data(), n, sign);

            std::vector<double> packed = samples;
            RealFFT(packed.data(), static_cast<int>(n), sign);

            double largest = 0.0;
            for (long k = 0; k < n; ++k)
                largest = std::max(largest, std::hypot(complex[2 * k], complex[2 * k + 1]));
            const double tolerance = 1e-12 * largest;
            EXPECT_NEAR(packed[0], complex[0], tolerance);
            EXPECT_NEAR(packed[1], complex[n], tolerance) << "the bin n / 2";
            EXPECT_NEAR(complex[1], 0.0, tolerance);
            for (long k = 1; k < n / 2; ++k) {
                EXPECT_NEAR(packed[2 * k], complex[2 * k], tolerance) << "n " << n << " bin " << k;
                EXPECT_NEAR(packed[2 * k + 1], complex[2 * k + 1], tolerance)
                    << "n " << n << " bin " << k;
            }
        }
    }
}

TEST(FFTFastPath, PipelineAgreesWithThePlainPipeline)
{
    struct Case {
        size_t rows;  // 3000 pads to 4096 (rows above N/2), 3700 to 8192, 1000 to 2048
        int flags;
        int sign;
    };
    for (const Case c : {Case{3000, 3, 1}, Case{3700, 3, 1}, Case{1000, 3, -1}, Case{2500, 0, 1},
                         Case{2049, 2, 1}, Case{1537, 1, -1}}) {
        const std::vector<double> x = UnevenTimes(c.rows, static_cast<unsigned>(c.rows));
        std::vector<double> y = RandomValues(c.rows, static_cast<unsigned>(c.rows + 1));
        for (size_t i = 0; i < c.rows; ++i)
            y[i] += 40.0 * x[i];  // a trend for the filter to take away
        std::vector<double> fastFrequencies, fastValues, plainFrequencies, plainValues;
        ComputeFFT(c.flags, x, y, static_cast<int>(c.rows), c.sign, fastFrequencies, fastValues);
        PlainComputeFFT(c.flags, x, y, c.sign, plainFrequencies, plainValues);

        ASSERT_EQ(fastValues.size(), c.rows);
        ASSERT_EQ(plainValues.size(), c.rows);
        EXPECT_EQ(fastFrequencies, plainFrequencies);
        const double tolerance = 1e-12 * LargestAbsolute(plainValues);
        for (size_t i = 0; i < c.rows; ++i)
            EXPECT_NEAR(fastValues[i], plainValues[i], tolerance)
                << "rows " << c.rows << " bin " << i;
    }
}

TEST(FFTFastPath, MissingValuesSpoilEveryBinOnBothPaths)
{
    const std::vector<double> x = UnevenTimes(2000, 11);
    std::vector<double> y = RandomValues(2000, 12);
    y[777] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> frequencies, fastValues, plainValues;
    ComputeFFT(3, x, y, 2000, 1, frequencies, fastValues);
    PlainComputeFFT(3, x, y, 1, frequencies, plainValues);
    ASSERT_EQ(fastValues.size(), plainValues.size());
    for (size_t i = 0; i < fastValues.size(); ++i)
        EXPECT_EQ(std::isnan(fastValues[i]), std::isnan(plainValues[i])) << "bin " << i;
    EXPECT_EQ(CalcFFT(x, y), (GColumnRows{{0.0, 0.0}}));
}

TEST(FFTFastPath, ColumnFunctionTrimsThePlainSpectrum)
{
    // A sine with a trend: the spectrum ends in a long run of small bins to trim.
    const size_t rows = 4000;
    std::vector<double> time(rows);
    std::vector<double> y(rows);
    for (size_t i = 0; i < rows; ++i) {
        time[i] = 0.5 + 0.001 * static_cast<double>(i);
        y[i] = std::sin(2 * 3.141592653589793 * 30 * time[i]) + 0.5 * time[i];
    }

    std::vector<double> frequencies, magnitudes;
    PlainComputeFFT(3, time, y, 1, frequencies, magnitudes);
    double peak = 0.0;
    for (double m : magnitudes)
        peak = std::max(peak, m);
    size_t kept = magnitudes.size();
    while (kept > 0 && magnitudes[kept - 1] < peak / 512.0)
        --kept;

    const GColumnRows rowsOut = CalcFFT(time, y);
    ASSERT_LT(kept, rows / 2);
    ASSERT_GT(kept, 50u);
    // A bin within rounding of the threshold may fall either way.
    ASSERT_NEAR(static_cast<double>(rowsOut.size()), static_cast<double>(kept), 1.0);
    const double tolerance = 1e-12 * peak;
    for (size_t j = 0; j < std::min(kept, rowsOut.size()); ++j) {
        ASSERT_EQ(rowsOut[j].size(), 2u);
        EXPECT_EQ(rowsOut[j][0], frequencies[j]);
        EXPECT_NEAR(rowsOut[j][1], magnitudes[j], tolerance) << "row " << j;
    }
}
