/*
 * Checks the FFT routines against a slow direct transform and against results worked out by
 * formula. Sample builders make a signal and a time column, the routine runs, and its bins are
 * compared with the magnitudes of the same samples zero-padded to a power of two N and divided by
 * N. The filtered path is rebuilt by hand as line removal, window, then padding, because that
 * order decides the numbers. The padding, window, trend and peak steps are also tested on their
 * own with small inputs.
 */
#include "GSource/Math/GFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Direct O(n^2) transform: X_k = sum_j x_j exp(sign * 2 pi i j k / n).
std::vector<std::complex<double>> DirectDFT(const std::vector<std::complex<double>>& x, int sign)
{
    const size_t n = x.size();
    std::vector<std::complex<double>> out(n);
    for (size_t k = 0; k < n; ++k) {
        std::complex<double> sum = 0.0;
        for (size_t j = 0; j < n; ++j) {
            // Taking j * k modulo n drops whole turns, which do not change the value, and keeps
            // the angle small enough for accurate sines. For n = 16, j = 5, k = 7 the product 35
            // becomes 3.
            const double angle = sign * kTwoPi * static_cast<double>(j * k % n) / n;
            sum += x[j] * std::complex<double>(std::cos(angle), std::sin(angle));
        }
        out[k] = sum;
    }
    return out;
}

// Magnitudes |X_i| / N of the first `points` bins of the real samples zero-padded to N.
std::vector<double> DirectMagnitudes(const std::vector<double>& samples, size_t N, size_t points)
{
    // Neither the sample count nor points may exceed N: the copy would write past this vector, or
    // the last loop would read past the spectrum.
    std::vector<std::complex<double>> padded(N, 0.0);
    for (size_t i = 0; i < samples.size(); ++i)
        padded[i] = samples[i];
    const auto spectrum = DirectDFT(padded, 1);
    std::vector<double> out;
    for (size_t i = 0; i < points; ++i)
        out.push_back(std::abs(spectrum[i]) / static_cast<double>(N));
    return out;
}

// The expression 2.1 * i * i groups from the left, so the square is formed in floating point and
// not in integers. The first sample is 0 + 0.3 + 0 = 0.3.
std::vector<double> Irregular(size_t n)
{
    std::vector<double> y;
    for (size_t i = 0; i < n; ++i)
        y.push_back(std::sin(0.7 * i) + 0.3 * std::cos(2.1 * i * i) + 0.05 * i);
    return y;
}

// Each time comes from its index instead of from repeated addition of dt, so rounding does not
// build up along the column.
std::vector<double> Times(size_t n, double start, double dt)
{
    std::vector<double> x;
    for (size_t i = 0; i < n; ++i)
        x.push_back(start + dt * i);
    return x;
}

}  // namespace

TEST(ComplexFFT, MatchesDirectTransformForBothSigns)
{
    const int nn = 16;
    std::vector<std::complex<double>> input;
    for (int i = 0; i < nn; ++i)
        input.emplace_back(std::sin(1.3 * i) + 0.2 * i, std::cos(0.4 * i * i));
    for (int sign : {1, -1}) {
        // ComplexFFT overwrites its input with the result, so the array is filled afresh for each
        // sign. Values are interleaved: bin k has its real part at 2k and its imaginary part at 2k
        // + 1, so 16 points take 32 doubles.
        std::vector<double> data;
        for (const auto& c : input) {
            data.push_back(c.real());
            data.push_back(c.imag());
        }
        ComplexFFT(data.data(), nn, sign);
        const auto expected = DirectDFT(input, sign);
        for (int k = 0; k < nn; ++k) {
            EXPECT_NEAR(data[2 * k], expected[k].real(), 1e-10) << "sign " << sign << " bin " << k;
            EXPECT_NEAR(data[2 * k + 1], expected[k].imag(), 1e-10)
                << "sign " << sign << " bin " << k;
        }
    }
}

TEST(ComputeFFT, UnfilteredSpectrumIsTheMagnitudeOfTheZeroPaddedTransform)
{
    const std::vector<double> y = Irregular(12);
    const std::vector<double> x = Times(12, 2.0, 0.25);
    std::vector<double> frequencies, values;
    ComputeFFT(0, x, y, 12, 1, frequencies, values);

    const size_t N = 16;  // 12 points: next power of two is 16, a quarter of it padding
    const auto expected = DirectMagnitudes(y, N, 12);
    // As many bins come back as there were rows, 12, and not the 16 of the padded transform. The
    // sizes are asserted because the loop indexes both vectors.
    ASSERT_EQ(values.size(), 12u);
    ASSERT_EQ(frequencies.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(values[i], expected[i], 1e-12) << "bin " << i;
        // The bin spacing follows the padded length: 1 / (16 * 0.25) = 0.25, so bin 4 lies at
        // frequency 1.
        EXPECT_DOUBLE_EQ(frequencies[i], i / (N * 0.25));
    }
}

TEST(ComputeFFT, FilteredSpectrumDetrendsAndWindowsBeforeTransforming)
{
    const size_t n = 20;
    const std::vector<double> x = Times(n, -1.0, 0.1);
    std::vector<double> y = Irregular(n);
    for (size_t i = 0; i < n; ++i)
        y[i] += 3.0 * x[i] - 2.0;  // a trend to take away

    // Least-squares line from the centred sums, then the triangular window.
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    const double slope = sxy / sxx;
    // A least-squares line passes through the point of the means, which fixes the intercept once
    // the slope is known.
    const double intercept = my - slope * mx;
    std::vector<double> prepared(n);
    for (size_t i = 0; i < n; ++i) {
        // With n = 20 the weight is 0 at i = 0, 0.5 at 5, 1 at 10 and 0.1 at 19. Dividing by 2.0
        // makes the subtraction a floating-point one; in unsigned integers it would wrap for i
        // below the centre.
        const double w = 1.0 - std::fabs((i - n / 2.0) / (n / 2.0));
        prepared[i] = (y[i] - slope * x[i] - intercept) * w;
    }

    std::vector<double> frequencies, values;
    ComputeFFT(kFFTRemoveLinearTrend | kFFTApplyTriangularWindow, x, y, static_cast<int>(n), 1,
               frequencies, values);
    const auto expected = DirectMagnitudes(prepared, 32, n);
    ASSERT_EQ(values.size(), n);
    for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-12) << "bin " << i;

    // A real signal has the same magnitudes whatever the sign of the exponent.
    std::vector<double> reversed;
    // The literal 3 has to select the same two filters as the named flags above, or the two
    // spectra would differ.
    ComputeFFT(3, x, y, static_cast<int>(n), -1, frequencies, reversed);
    for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(reversed[i], values[i], 1e-12);
}

TEST(ComputeFFT, SimpleSignals)
{
    std::vector<double> frequencies, values;

    // A constant c over n points gives c * n / N at bin 0.
    ComputeFFT(0, Times(9, 0, 1), std::vector<double>(9, 2.5), 9, 1, frequencies, values);
    ASSERT_EQ(values.size(), 9u);
    // At bin 0 all the exponentials are 1, so the sum is 9 * 2.5 = 22.5, and 22.5 / 16 = 1.40625.
    EXPECT_NEAR(values[0], 2.5 * 9 / 16, 1e-12);

    // A straight line with the trend removed leaves nothing.
    const std::vector<double> x = Times(10, 0, 0.5);
    std::vector<double> line;
    for (double t : x)
        line.push_back(4.0 * t + 1.0);
    ComputeFFT(kFFTRemoveLinearTrend, x, line, 10, 1, frequencies, values);
    for (double v : values)
        EXPECT_NEAR(v, 0.0, 1e-12);

    // Fewer than two rows give nothing; rows beyond the time column are not read.
    ComputeFFT(3, {1.0}, {1.0}, 1, 1, frequencies, values);
    // Both vectors are carried over from earlier calls, so finding them empty shows that the old
    // results were dropped.
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(frequencies.empty());
    ComputeFFT(0, Times(4, 0, 1), Irregular(40), 40, 1, frequencies, values);
    EXPECT_EQ(values.size(), 4u);
}

TEST(ComputeFFT, SinePeaksAtItsFrequencyWhateverItsPhase)
{
    // 64 samples over 4 whole periods: f = 4 / (64 dt); N = 128, so the frequency is bin 8.
    const size_t n = 64;
    const double dt = 0.01;
    // Here f = 4 / 0.64 = 6.25, and with a bin spacing of 1 / 1.28 = 0.78125, eight bins make
    // exactly 6.25.
    const double f = 4.0 / (n * dt);
    const std::vector<double> x = Times(n, 0.0, dt);
    // Magnitudes cannot be negative, so -1 marks that no phase has been measured yet.
    double firstPeak = -1.0;
    for (double phase : {0.0, 0.5, 1.5707963267948966, 2.0, 3.141592653589793}) {
        std::vector<double> y;
        for (double t : x)
            y.push_back(3.0 * std::sin(kTwoPi * f * t + phase));
        std::vector<double> frequencies, values;
        ComputeFFT(3, x, y, static_cast<int>(n), 1, frequencies, values);
        const int peak = FindPeak(values, true);
        EXPECT_NEAR(frequencies[peak], f, 1e-9) << "phase " << phase;
        // The window weights add up to 32, so the peak is near 3 / 2 * 32 / 128 = 0.375, before
        // the small part that removing the line takes away. That part depends on the phase, hence
        // the ten percent allowed below.
        EXPECT_GT(values[peak], 0.3) << "phase " << phase;
        if (firstPeak < 0)
            firstPeak = values[peak];
        EXPECT_NEAR(values[peak], firstPeak, 0.1 * firstPeak) << "phase " << phase;
    }
}

TEST(FFTPipeline, PaddingAndPowersOfTwo)
{
    struct Case {
        int n, N;
    };
    // An exact power still moves up: 8 gives 16. Padding that would be too thin doubles N: 57
    // leaves 7 of 64 and stays there, while 58 would leave only 6 and goes to 128, as 15 goes to
    // 32.
    for (const Case c : {Case{15, 32}, Case{9, 16}, Case{1, 2}, Case{8, 16}, Case{0, 1},
                         Case{58, 128}, Case{57, 64}}) {
        std::vector<double> y(c.n, 1.0);
        int N = 0, pad = 0;
        // The vector goes in as n real values and comes back as N interleaved complex ones, with
        // zeros for the imaginary parts and the padding.
        PadToPowerOfTwo(true, y, N, pad);
        EXPECT_EQ(N, c.N) << "n " << c.n;
        EXPECT_EQ(pad, c.N - c.n) << "n " << c.n;
        ASSERT_EQ(y.size(), 2u * c.N);
        for (int i = 0; i < c.N; ++i) {
            EXPECT_EQ(y[2 * i], i < c.n ? 1.0 : 0.0);
            EXPECT_EQ(y[2 * i + 1], 0.0);
        }
    }
    EXPECT_EQ(NextPowerOfTwo(8), 16);
    EXPECT_EQ(NextPowerOfTwo(9), 16);
    EXPECT_EQ(NextPowerOfTwo(0), 1);
    EXPECT_EQ(NextPowerOfTwo(-3), 0);
    EXPECT_EQ(NextPowerOfTwo(1 << 30), 0);  // would not fit an int
}

TEST(FFTPipeline, TriangularWindowAndTrend)
{
    std::vector<double> y(8, 1.0);
    ApplyTriangularWindow(y);
    EXPECT_DOUBLE_EQ(y[0], 0.0);
    EXPECT_DOUBLE_EQ(y[4], 1.0);
    // The window is centred on index 4, not between 3 and 4, so it is not symmetric: the first
    // weight is 0 but the last is 1 - 3/4 = 0.25.
    EXPECT_DOUBLE_EQ(y[7], 2.0 / 8.0);

    // No line can be fitted through points that share one x: y is left alone.
    std::vector<double> same{1.0, 5.0, 2.0};
    RemoveLinearTrend({3.0, 3.0, 3.0}, same);
    EXPECT_EQ(same, (std::vector<double>{1.0, 5.0, 2.0}));
}

TEST(FindPeak, LargestAbsoluteValue)
{
    struct Case {
        std::vector<double> values;
        bool skipFirst;
        int expected;
    };
    // The answer is an index into the whole vector even when the first element is skipped. It
    // stays 0 when nothing exceeds zero or the vector is empty, so a caller must rule out
    // emptiness before indexing.
    const Case cases[] = {
        {{5, 1, 3}, true, 2}, {{5, 1, 3}, false, 0},
        {{0, 0, 0}, true, 0}, {{1, -4, 4, 2}, false, 1},  // the first of equal maxima
        {{}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPeak(c.values, c.skipFirst), c.expected);
}
