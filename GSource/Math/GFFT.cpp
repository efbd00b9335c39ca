#include "GSource/Math/GFFT.h"

#include "GSource/Core/GHugePages.h"
#include "GSource/Math/GLinearRegression.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The angle constant of the twiddle recurrences; it differs from 2 pi in its last digits, and
// stored spectra were computed with it.
constexpr double kTwiddleTwoPi = 6.28318530717959;

// Butterfly stages whose butterflies stay inside this many doubles (256 KiB) are run block by
// block while the block is in cache; the wider stages run as whole passes over the data.
constexpr long kCacheBlockDoubles = 1L << 15;
// Twiddle factors of a wide stage are produced this many at a time.
constexpr long kTwiddleChunk = 512;

struct Twiddle {
    double wr;
    double wi;
};

// The twiddle factors w = exp(i theta m) of one stage, m = 0, 1, ..., from the recurrence that
// rotates w by theta at each step (started at 1, never recomputed from sin and cos), so every
// factor is the one the plain loop order would use.
class TwiddleRecurrence {
public:
    explicit TwiddleRecurrence(double theta)
    {
        const double halfSine = std::sin(0.5 * theta);
        m_Wpr = -2.0 * halfSine * halfSine;
        m_Wpi = std::sin(theta);
    }

    Twiddle Next()
    {
        const Twiddle current{m_Wr, m_Wi};
        const double wtemp = m_Wr;
        m_Wr = m_Wr * m_Wpr - m_Wi * m_Wpi + m_Wr;
        m_Wi = m_Wi * m_Wpr + wtemp * m_Wpi + m_Wi;
        return current;
    }

private:
    double m_Wpr = 0.0;
    double m_Wpi = 0.0;
    double m_Wr = 1.0;
    double m_Wi = 0.0;
};

double StageAngle(long mmax, int isign)
{
    return isign * (kTwiddleTwoPi / static_cast<double>(mmax));
}

// A complex value as one pair of doubles that the processor works on at once (a vector of two
// lanes in GCC's and Clang's vector extension): the real part in lane 0, the imaginary in 1.
using ComplexPair = double __attribute__((vector_size(2 * sizeof(double))));

ComplexPair LoadPair(const double* from)
{
    ComplexPair pair;
    std::memcpy(&pair, from, sizeof pair);
    return pair;
}

void StorePair(double* to, ComplexPair pair) { std::memcpy(to, &pair, sizeof pair); }

// A twiddle factor as the butterflies use it: (wr, wr) and (-wi, wi), so that both parts of
// w b are computed at once, with the operations of the scalar form in the same order:
// (wr br + (-wi) bi, wr bi + wi br), where (-wi) bi is exactly -(wi bi).
struct ButterflyTwiddle {
    ComplexPair real;
    ComplexPair imag;

    ButterflyTwiddle() = default;
    explicit ButterflyTwiddle(Twiddle w) : real{w.wr, w.wr}, imag{-w.wi, w.wi} {}
};

// The butterflies of one stage whose first elements are the pairs first, first + 2, ... (count
// of them, twiddles w[0 ..]); each pairs with the element mmax doubles further on.
void Butterflies(double* data, long first, long mmax, const ButterflyTwiddle* w, long count)
{
    double* a = data + first;
    double* b = a + mmax;
    for (long t = 0; t < count; ++t, a += 2, b += 2) {
        const ComplexPair bPair = LoadPair(b);
        const ComplexPair bSwapped = {bPair[1], bPair[0]};
        const ComplexPair product = w[t].real * bPair + w[t].imag * bSwapped;
        const ComplexPair aPair = LoadPair(a);
        StorePair(b, aPair - product);
        StorePair(a, aPair + product);
    }
}

// The lowest `bits` bits of value in reverse order.
long ReverseBits(long value, int bits)
{
    long reversed = 0;
    for (int bit = 0; bit < bits; ++bit, value >>= 1)
        reversed = (reversed << 1) | (value & 1);
    return reversed;
}

// Bit reversal by swapping pairs, element by element: fine while the data fits the cache.
void BitReverseBySwaps(double* data, long nn)
{
    long j = 0;
    for (long i = 0; i < nn; ++i) {
        if (j > i) {
            std::swap(data[2 * i], data[2 * j]);
            std::swap(data[2 * i + 1], data[2 * j + 1]);
        }
        long m = nn / 2;
        while (m >= 1 && j >= m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
}

// The reversal of large arrays in tiles, so that memory is read and written in runs rather than
// one scattered element at a time. An index of L bits is split into high, middle and low parts
// (h, m, l) of b, L - 2b and b bits; its reverse is (rev l, rev m, rev h). All 2^b x 2^b elements
// sharing a middle part m go through a tile in cache to the middle part rev m, swapping with
// the tile of rev m.
class TiledBitReversal {
public:
    static constexpr int kTileBits = 6;

    TiledBitReversal(double* data, int bits)
        : m_Data(data), m_nBits(bits), m_nShiftHigh(bits - kTileBits), m_Tiles(2 * kTileSize)
    {
        for (long i = 0; i < kTileSide; ++i)
            m_Reverse[i] = ReverseBits(i, kTileBits);
    }

    void Run()
    {
        const int middleBits = m_nBits - 2 * kTileBits;
        for (long m = 0; m < (1L << middleBits); ++m) {
            const long mirror = ReverseBits(m, middleBits);
            if (mirror < m)
                continue;
            Load(m, &m_Tiles[0]);
            if (mirror != m) {
                Load(mirror, &m_Tiles[kTileSize]);
                Store(m, &m_Tiles[kTileSize]);
            }
            Store(mirror, &m_Tiles[0]);
        }
    }

private:
    static constexpr long kTileSide = 1L << kTileBits;
    static constexpr long kTileSize = 2 * kTileSide * kTileSide;  // doubles

    // The elements (h, m, l) into the tile at row rev l, column rev h.
    void Load(long m, double* tile) const
    {
        for (long h = 0; h < kTileSide; ++h) {
            const double* from = m_Data + 2 * ((h << m_nShiftHigh) | (m << kTileBits));
            const long column = m_Reverse[h];
            for (long l = 0; l < kTileSide; ++l) {
                double* to = tile + 2 * (m_Reverse[l] * kTileSide + column);
                to[0] = from[2 * l];
                to[1] = from[2 * l + 1];
            }
        }
    }

    // Row r, column c of the tile to the element (r, m, c).
    void Store(long m, const double* tile) const
    {
        for (long r = 0; r < kTileSide; ++r) {
            double* to = m_Data + 2 * ((r << m_nShiftHigh) | (m << kTileBits));
            std::copy(tile + 2 * r * kTileSide, tile + 2 * (r + 1) * kTileSide, to);
        }
    }

    double* m_Data;
    int m_nBits;
    int m_nShiftHigh;
    std::vector<double> m_Tiles;
    long m_Reverse[kTileSide] = {};
};

// Puts the nn complex values in bit-reversed order of their indices.
void BitReverse(double* data, long nn)
{
    int bits = 0;
    while ((1L << bits) < nn)
        ++bits;
    // Up to 2^14 values (256 KiB) the swaps stay in cache.
    if (bits < 15) {
        BitReverseBySwaps(data, nn);
        return;
    }
    TiledBitReversal(data, bits).Run();
}

// The twiddles of every stage narrower than a cache block, stage after stage: those of stage
// mmax (mmax / 2 of them) begin at mmax / 2 - 1.
std::vector<ButterflyTwiddle> MakeNarrowStageTwiddles(int isign)
{
    std::vector<ButterflyTwiddle> twiddles;
    twiddles.reserve(static_cast<size_t>(kCacheBlockDoubles / 2));
    for (long mmax = 2; mmax < kCacheBlockDoubles; mmax *= 2) {
        TwiddleRecurrence recurrence(StageAngle(mmax, isign));
        for (long t = 0; t < mmax / 2; ++t)
            twiddles.emplace_back(recurrence.Next());
    }
    return twiddles;
}

// The narrow stages' twiddles depend only on the stage and the sign, so for the two signs they
// are made once; another sign gets its own.
std::shared_ptr<const std::vector<ButterflyTwiddle>> NarrowStageTwiddles(int isign)
{
    using Twiddles = std::vector<ButterflyTwiddle>;
    static const auto forward = std::make_shared<const Twiddles>(MakeNarrowStageTwiddles(1));
    static const auto backward = std::make_shared<const Twiddles>(MakeNarrowStageTwiddles(-1));
    if (isign == 1)
        return forward;
    if (isign == -1)
        return backward;
    return std::make_shared<const Twiddles>(MakeNarrowStageTwiddles(isign));
}

// The stages that fit one cache block: every block goes through all of these stages before the
// next block is touched.
long NarrowStages(double* data, long n, int isign)
{
    const long block = std::min(n, kCacheBlockDoubles);
    const auto twiddles = NarrowStageTwiddles(isign);
    long mmax = 2;
    for (long start = 0; start < n; start += block)
        for (mmax = 2; mmax < block; mmax *= 2)
            for (long first = start; first < start + block; first += 2 * mmax)
                Butterflies(data, first, mmax, &(*twiddles)[mmax / 2 - 1], mmax / 2);
    return mmax;
}

// The stages wider than a cache block, from mmax on: one pass over the data per chunk of
// twiddles, each chunk applied to every butterfly group of the stage.
void WideStages(double* data, long n, long mmax, int isign)
{
    ButterflyTwiddle chunk[kTwiddleChunk];
    for (; mmax < n; mmax *= 2) {
        const long istep = 2 * mmax;
        TwiddleRecurrence recurrence(StageAngle(mmax, isign));
        for (long t0 = 0; t0 < mmax / 2; t0 += kTwiddleChunk) {
            const long count = std::min(kTwiddleChunk, mmax / 2 - t0);
            for (long t = 0; t < count; ++t)
                chunk[t] = ButterflyTwiddle(recurrence.Next());
            for (long group = 0; group < n; group += istep)
                Butterflies(data, group + 2 * t0, mmax, chunk, count);
        }
    }
}

bool IsPowerOfTwo(long value) { return value > 0 && (value & (value - 1)) == 0; }

// Splits the transform of the n / 2 packed pairs into the transform of the n real samples:
// with Z_k the complex transform, E_k = (Z_k + conj Z_(M-k)) / 2 and
// O_k = (Z_k - conj Z_(M-k)) / 2i are the transforms of the even and odd samples, and
// X_k = E_k + W^k O_k, X_(M-k) = conj(E_k - W^k O_k) with W = exp(isign 2 pi i / n), M = n / 2.
void SplitRealSpectrum(double* data, long n, int isign)
{
    const long M = n / 2;
    TwiddleRecurrence recurrence(StageAngle(n, isign));
    recurrence.Next();  // W^0
    for (long k = 1; k <= M / 2; ++k) {
        const Twiddle w = recurrence.Next();
        double* zk = data + 2 * k;
        double* zc = data + 2 * (M - k);
        const double er = 0.5 * (zk[0] + zc[0]);
        const double ei = 0.5 * (zk[1] - zc[1]);
        const double orr = 0.5 * (zk[1] + zc[1]);
        const double oi = 0.5 * (zc[0] - zk[0]);
        const double tr = w.wr * orr - w.wi * oi;
        const double ti = w.wr * oi + w.wi * orr;
        zk[0] = er + tr;
        zk[1] = ei + ti;
        zc[0] = er - tr;
        zc[1] = ti - ei;
    }
    const double z0r = data[0];
    data[0] = z0r + data[1];
    data[1] = z0r - data[1];
}

// |re + i im| without the cost of hypot where the squares cannot overflow or lose precision.
double Magnitude(double re, double im)
{
    const double squared = re * re + im * im;
    if (squared >= 1e-300 && squared <= 1e300)
        return std::sqrt(squared);
    return std::hypot(re, im);
}

// Turns the packed real spectrum of RealFFT (N values) into the magnitudes |X_i| / N of the
// first `points` bins, in place: bin i lands in data[i], which its pair no longer needs.
void MagnitudesInPlace(double* data, long N, long points)
{
    // N is a power of two, so 1 / N is exact and multiplying by it gives the quotient's bits.
    const double inverseLength = 1.0 / static_cast<double>(N);
    const long M = N / 2;
    const double nyquist = data[1];
    data[0] = std::fabs(data[0]) * inverseLength;
    for (long k = 1; k < M; ++k)
        data[k] = Magnitude(data[2 * k], data[2 * k + 1]) * inverseLength;
    data[M] = std::fabs(nyquist) * inverseLength;
    for (long k = M + 1; k < points; ++k)
        data[k] = data[N - k];  // bins above N/2 mirror the lower ones
}

// The padded length for n points (see PadToPowerOfTwo), 0 when it would not fit.
int PaddedLength(size_t n)
{
    if (n > static_cast<size_t>(INT_MAX / 4))
        return 0;
    const int points = static_cast<int>(n);
    int length = NextPowerOfTwo(points);
    if (length != 0 && 0.1 * length > length - points)
        length = NextPowerOfTwo(length);
    return length;
}

// Writes the first `rows` samples into out, detrended and windowed as the flags ask, with the
// same arithmetic as RemoveLinearTrend followed by ApplyTriangularWindow.
void PrepareSamples(int flags, const std::vector<double>& x, const std::vector<double>& y,
                    size_t rows, double* out)
{
    double slope = 0.0;
    double intercept = 0.0;
    const bool detrend =
        (flags & kFFTRemoveLinearTrend) && LinearFitXY(x, y, &slope, &intercept) == 0;
    const bool window = flags & kFFTApplyTriangularWindow;
    const double half = static_cast<double>(rows) / 2.0;
    for (size_t i = 0; i < rows; ++i) {
        double v = y[i];
        if (detrend)
            v -= slope * x[i] + intercept;
        if (window)
            v *= 1.0 - std::fabs((static_cast<double>(i) - half) / half);
        out[i] = v;
    }
}

}  // namespace

GFFTSpectrum ComputeFFTSpectrum(int flags, const std::vector<double>& x,
                                const std::vector<double>& y, int isign)
{
    GFFTSpectrum spectrum;
    const size_t rows = std::min(x.size(), y.size());
    if (rows < 2)
        return spectrum;
    const int N = PaddedLength(rows);
    if (N == 0)
        return spectrum;

    spectrum.magnitudes.reserve(static_cast<size_t>(N));
    AdviseHugePages(spectrum.magnitudes.data(), static_cast<size_t>(N) * sizeof(double));
    spectrum.magnitudes.resize(N);  // the padding stays zero
    PrepareSamples(flags, x, y, rows, spectrum.magnitudes.data());
    // Real samples have the same magnitudes for either sign of the exponent.
    RealFFT(spectrum.magnitudes.data(), N, isign < 0 ? -1 : 1);
    MagnitudesInPlace(spectrum.magnitudes.data(), N, static_cast<long>(rows));
    spectrum.points = static_cast<int>(rows);
    spectrum.length = N;
    spectrum.dt = x[1] - x[0];
    return spectrum;
}

void ComputeFFT(int flags, const std::vector<double>& x, const std::vector<double>& y,
                [[maybe_unused]] int count, int isign, std::vector<double>& frequencies,
                std::vector<double>& values)
{
    frequencies.clear();
    values.clear();
    GFFTSpectrum spectrum = ComputeFFTSpectrum(flags, x, y, isign);
    if (spectrum.points == 0)
        return;
    frequencies.resize(spectrum.points);
    for (int i = 0; i < spectrum.points; ++i)
        frequencies[i] = spectrum.Frequency(i);
    values = std::move(spectrum.magnitudes);
    values.resize(spectrum.points);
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
    if (data == nullptr || !IsPowerOfTwo(nn))
        return;
    const long n = 2L * nn;
    BitReverse(data, nn);
    const long mmax = NarrowStages(data, n, isign);
    WideStages(data, n, mmax, isign);
}

void RealFFT(double* data, int n, int isign)
{
    if (data == nullptr || n < 4 || !IsPowerOfTwo(n) || (isign != 1 && isign != -1))
        return;
    ComplexFFT(data, n / 2, isign);
    SplitRealSpectrum(data, n, isign);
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
    const int length = PaddedLength(y.size());
    if (length == 0)
        return;
    const int n = static_cast<int>(y.size());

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
