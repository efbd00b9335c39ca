// Spectrum of a sampled signal: detrending, triangular window, zero padding to a power of two
// and an in-place radix-2 Cooley-Tukey transform. Free functions on plain vectors; used by the
// FFT column function and the FFT graph.
#pragma once

#include <vector>

// Filter flags of ComputeFFT (bit set).
constexpr int kFFTApplyTriangularWindow = 1;
constexpr int kFFTRemoveLinearTrend = 2;

// Spectrum of the samples (x[i], y[i]). Uses the rows that both x and y hold; the sample
// interval is x[1] - x[0]. Removes the trend and applies the window as the flags ask, pads to a
// power of two N and transforms with the sign of isign (real samples give the same magnitudes
// for either sign). Fills one frequency i / (N * dt) and one
// magnitude |X_i| / N per sample row (both outputs are cleared first). Fewer than two rows give
// two empty outputs. count is accepted for the callers' convenience and not used: the sizes of
// the vectors decide.
void ComputeFFT(int flags, const std::vector<double>& x, const std::vector<double>& y, int count,
                int isign, std::vector<double>& frequencies, std::vector<double>& values);

// The spectrum of ComputeFFT kept in the buffer it was computed in: magnitudes[0 .. points - 1]
// hold |X_i| / N, one per sample row (the buffer may be longer); bin i has the frequency
// i / (N * dt). points is 0 when there was nothing to transform.
struct GFFTSpectrum {
    std::vector<double> magnitudes;
    int points = 0;
    int length = 0;  // N, the padded transform length
    double dt = 0.0;

    double Frequency(int i) const { return i / (static_cast<double>(length) * dt); }
};

// What ComputeFFT computes, without its two output lists: the samples are prepared straight
// into the transform buffer, transformed there as real data and turned into magnitudes in place.
GFFTSpectrum ComputeFFTSpectrum(int flags, const std::vector<double>& x,
                                const std::vector<double>& y, int isign);

// Index of the element of largest absolute value; the first of equal maxima wins and 0 is the
// answer when no element exceeds 0. With skipFirst element 0 is not considered.
int FindPeak(const std::vector<double>& values, bool skipFirst);

// In-place transform of nn complex values stored as (real, imaginary) pairs starting at
// data[0]; nn must be a power of two (data is left alone otherwise). isign (+1 or -1) is the sign
// of the exponent; no scaling.
void ComplexFFT(double* data, int nn, int isign);

// In-place transform of n real samples (n a power of two, at least 4; data is left alone
// otherwise): one complex transform of the n / 2 pairs (data[2k], data[2k + 1]) and a split step.
// On return data[0] holds X_0 and data[1] X_(n/2), both real, and (data[2k], data[2k + 1]) hold
// X_k for k = 1 .. n/2 - 1; X_(n-k) is the conjugate of X_k. isign is +1 or -1 (data is left
// alone otherwise), the sign of the exponent.
void RealFFT(double* data, int n, int isign);

// Pipeline pieces, each usable alone.
// Copies the rows held by both x and y into xCopy and yCopy and sets dt = x[1] - x[0]
// (NaN when x has fewer than two values).
void PrepareFFTData(const std::vector<double>& x, const std::vector<double>& y, double& dt,
                    std::vector<double>& xCopy, std::vector<double>& yCopy);
// Removes the trend when flag 2 is set, then applies the window when flag 1 is set.
void ApplyFFTFilters(int flags, const std::vector<double>& x, std::vector<double>& y);
// Subtracts the least-squares line of y on x; y stays as it is when no line can be fitted.
void RemoveLinearTrend(const std::vector<double>& x, std::vector<double>& y);
// y[i] *= 1 - |(i - n/2) / (n/2)|, computed in floating point.
void ApplyTriangularWindow(std::vector<double>& y);
// Pads y with zeros to N points, N being the next power of two above its size, doubled once
// more when fewer than a tenth of the points would be zeros. With complex set, y first becomes
// the pairs (y[i], 0) and each added point is two zeros. Reports N and pad = N - n; N is 0 (and
// y unchanged) when the length would not fit an int.
void PadToPowerOfTwo(bool complex, std::vector<double>& y, int& N, int& pad);
// The smallest power of two strictly greater than a (1 for 0), 0 for a negative a or when the
// answer would not fit an int.
int NextPowerOfTwo(int a);
