// Every column function over 10^6 rows beside a plain reference written here that does the same
// arithmetic: a straightforward loop or convolution. Each iteration times the routine and the
// reference back to back, so that a busy machine slows both alike; the reported time is the
// routine's, and the counter `ratio` is the routine's total time over the reference's.
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GSavitzkyGolay.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kRows = 1000000;
constexpr double kPi = 3.141592653589793;

// The four vectors are filled together and have kRows values each, so a routine that takes two of
// them never meets unequal lengths here. None of them holds NaN.
struct Columns {
    std::vector<double> x;       // evenly spaced
    std::vector<double> uneven;  // increasing, uneven steps
    std::vector<double> y;       // a noisy signal
    std::vector<double> angles;  // in [-1, 1], good for the inverse functions too
};

// Built by the first call and kept for the whole run. Each benchmark calls it before its timed
// loop, so the cost of filling the columns falls in no measurement.
const Columns& TestColumns()
{
    static const Columns columns = [] {
        Columns c;
        // A fixed seed and one generator for the three draws of a row (step, noise, angle) give
        // the same data in every run. Adding or reordering a draw changes all the values after it.
        uint32_t state = 12345;
        auto uniform = [&state] {
            state = state * 1664525u + 1013904223u;
            // The upper 24 of the 32 bits over 2^24: a value from 0 up to, but not including, 1.
            return (state >> 8) / 16777216.0;
        };
        double t = 0.0;
        for (size_t i = 0; i < kRows; ++i) {
            const double x = 0.001 * static_cast<double>(i);
            c.x.push_back(x);
            c.uneven.push_back(t);
            // Added after the push, so the first uneven value is 0. A step lies between 0.0005 and
            // 0.0015 and is never zero, which the derivatives need because they divide by
            // differences of x.
            t += 0.0005 + 0.001 * uniform();
            // A sine of about 333 rows a cycle on a line that rises from 0 to 50, with noise of up
            // to 0.05 either way. The values therefore span about -1 to 51, which sets the number
            // of histogram bins.
            c.y.push_back(std::sin(2 * kPi * 3 * x) + 0.05 * x + 0.1 * (uniform() - 0.5));
            c.angles.push_back(2.0 * uniform() - 1.0);
        }
        return c;
    }();
    return columns;
}

// Times routine() and reference() once per iteration; both results are kept from the optimiser.
template <typename Routine, typename Reference>
void TimeAgainstReference(benchmark::State& state, Routine routine, Reference reference)
{
    double routineSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto result = routine();
        const auto t1 = std::chrono::steady_clock::now();
        auto expected = reference();
        const auto t2 = std::chrono::steady_clock::now();
        // Both results are used only after the last clock reading, and both are freed at the end
        // of the loop body, so neither step counts in either time.
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(expected);
        routineSeconds += Seconds(t1 - t0);
        referenceSeconds += Seconds(t2 - t1);
        // The benchmarks are registered with UseManualTime, so this value is what the library
        // reports and uses to choose the number of iterations; the reference's time stays out of
        // it.
        state.SetIterationTime(Seconds(t1 - t0));
    }
    // A quotient of totals, not a mean of quotients, so one disturbed iteration weighs only by its
    // length.
    state.counters["ratio"] = routineSeconds / referenceSeconds;
    state.counters["reference_ms"] =
        1e3 * referenceSeconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

// ---- Plain references ----

int OddWindow(int points, int n)
{
    // The largest odd window that fits both the request and the rows: 6 points over 10 rows give
    // 5, 97 points over 4 rows give 3. Both arguments must be at least 1, as a 0 would give -1.
    int N = std::min(points, n);
    return N % 2 == 0 ? N - 1 : N;
}

std::vector<double> PlainSmoothAverage(const std::vector<double>& x, int points)
{
    const int n = static_cast<int>(x.size());
    const int N = OddWindow(points, n);
    const int half = (N - 1) / 2;
    std::vector<double> out(n);
    for (int i = 0; i < n; ++i) {
        // Near an end the window stops at the edge and keeps its N points instead of shrinking. N
        // is at most n, so the clamp's upper bound is never below 0.
        const int lo = std::clamp(i - half, 0, n - N);
        double sum = 0.0;
        double weights = 0.0;
        for (int j = lo; j < lo + N; ++j) {
            // A triangle centred on row i, not on the window. With N = 5 a middle row has weights
            // 6, 8, 10, 8, 6 (sum 38), while row 0 has 10, 8, 6, 4, 2 (sum 30), hence the divisor
            // summed anew for each row.
            const double w = 2.0 * (N - std::abs(i - j));
            sum += w * x[j];
            weights += w;
        }
        out[i] = sum / weights;
    }
    return out;
}

// Each row gets a weighted mean of the slopes between rows j before and j after it, the nearest
// pair weighing most. With 5 points the weights are 2 and 1, divided by 3. It needs at least 3
// points, or no slope is summed and the result is 0 / 0.
std::vector<double> PlainDerivative(const std::vector<double>& y, const std::vector<double>& x,
                                    int points)
{
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    const int half = (points - 1) / 2;
    std::vector<double> out(n);
    for (int i = 0; i < n; ++i) {
        double slopes = 0.0;
        double weights = 0.0;
        for (int j = 1; j <= half; ++j) {
            // At the ends one side stays on the first or last row, so the slope becomes one-sided:
            // row 0 with j = 1 uses rows 0 and 1.
            const int lo = std::max(i - j, 0);
            const int hi = std::min(i + j, n - 1);
            const double w = half + 1 - j;
            slopes += w * (y[hi] - y[lo]) / (x[hi] - x[lo]);
            weights += w;
        }
        out[i] = slopes / weights;
    }
    return out;
}

// Convolution with the Savitzky-Golay weights: one set for the middle rows, one per end row.
std::vector<double> PlainSavitzkyGolay(const std::vector<double>& x, const std::vector<double>& y,
                                       int points, int m, int d)
{
    const int g = static_cast<int>(std::min(x.size(), y.size()));
    // The window is raised to m if it is smaller and then made odd again: 3 points with m = 4
    // become 4, then 5. For the even m passed here, 2 and 4, L is thus at least m + 1.
    int L = std::max(OddWindow(points, g), m);
    L += L % 2 == 0 ? 1 : 0;
    const int half = (L - 1) / 2;
    // One step taken from the first two rows stands for all of them, so x must be evenly spaced
    // and have at least two rows. This is why these benchmarks pass x and not uneven.
    const double h = std::fabs(x[1] - x[0]);
    // The convolution works in units of one row, and this turns its result into units of x. With h
    // = 0.001 the factor is 1000 for d = 1 and 2 / h^2 = 2 000 000 for d = 2.
    const double scale = d == 0 ? 1.0 : d == 1 ? 1.0 / h : 1.0 / (0.5 * h * h);
    std::vector<double> c(L);
    std::vector<double> out(g);
    // Uses whatever weights c holds at the call, so they must be computed first. c[0] falls on row
    // i - nl, and the rows from there to i - nl + L - 1 must all exist.
    auto convolve = [&](int i, int nl) {
        double sum = 0.0;
        for (int k = 0; k < L; ++k)
            sum += c[k] * y[i - nl + k];
        out[i] = sum * scale;
    };
    // Here nl equals i, so the window is always rows 0 to L - 1 and only the row it is evaluated
    // at moves; each row needs its own weights.
    for (int i = 0; i < half; ++i) {
        SavitzkyGolayCoefficients(c.data(), L, i, 2 * half - i, d, m);
        convolve(i, i);
    }
    // The mirror image at the end: the window stays on the last L rows, and the last row has 2 *
    // half rows to its left and none to its right.
    for (int i = g - half; i < g; ++i) {
        SavitzkyGolayCoefficients(c.data(), L, 2 * half - (g - i - 1), g - i - 1, d, m);
        convolve(i, 2 * half - (g - i - 1));
    }
    // Computed after both end loops because they overwrite c. One set then serves all the middle
    // rows, which makes L sets in all.
    SavitzkyGolayCoefficients(c.data(), L, half, half, d, m);
    for (int i = half; i < g - half; ++i)
        convolve(i, half);
    return out;
}

// Each neighbouring slope is weighted by the other one's interval, which is exact for a parabola
// on uneven steps. For y = x^2 at x = 0, 1, 3 the slopes are 1 and 4, and (2 * 1 + 1 * 4) / 3 = 2,
// the true slope at 1. The first and last rows keep 0.
std::vector<double> PlainTimeShift(const std::vector<double>& y, const std::vector<double>& x)
{
    const size_t n = std::min(x.size(), y.size());
    std::vector<double> out(n);
    // Written as s + 1 < n because n is unsigned: n - 1 would wrap round for an empty column.
    for (size_t s = 1; s + 1 < n; ++s) {
        const double h1 = x[s] - x[s - 1];
        const double h2 = x[s + 1] - x[s];
        const double d1 = y[s] - y[s - 1];
        const double d2 = y[s + 1] - y[s];
        out[s] = (h2 * d1 / h1 + h1 * d2 / h2) / (x[s + 1] - x[s - 1]);
    }
    return out;
}

// Returns one row per bin, its lower edge and its count, with empty bins kept at 0. x must not be
// empty, since its least and greatest values are dereferenced, and b must be positive.
std::vector<std::vector<double>> PlainHistogram(double b, double binStart,
                                                const std::vector<double>& x)
{
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    // The bin edge at or below the least value, on the grid that passes through binStart. With b =
    // 0.5, binStart = 0 and values from -0.7 to 1.2, start is -1 and there are floor(4.4) + 1 = 5
    // bins.
    const double start = std::floor((*low - binStart) / b) * b + binStart;
    const int bins = static_cast<int>(std::floor((*high - start) / b)) + 1;
    std::vector<double> counts(bins, 0.0);
    // The index comes from the same quotient that sized the counts, so the greatest value lands in
    // the last bin: 1.2 gives 4 of 0 to 4.
    for (double v : x)
        counts[static_cast<int>((v - start) / b)] += 1.0;
    std::vector<std::vector<double>> rows(bins);
    for (int k = 0; k < bins; ++k)
        rows[k] = {k * b + start, counts[k]};
    return rows;
}

// Calls the operation once per element in row order, which the noise reference relies on because
// its operation advances a seed.
template <typename Operation>
std::vector<double> PlainMap(const std::vector<double>& x, Operation operation)
{
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = operation(x[i]);
    return out;
}

// ---- The benchmarks; the argument is the number of smoothing or derivative points ----

void BM_SmoothAve(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return SmoothAverage(c.y, points); },
        [&] { return PlainSmoothAverage(c.y, points); });
}

// The last two arguments are m = 2 and d = 0, so the reference's scale is 1 and the result is a
// smoothed y.
void BM_SmoothSG(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return SavitzkyGolayFilter(c.x, c.y, points, 2, 0); },
        [&] { return PlainSavitzkyGolay(c.x, c.y, points, 2, 0); });
}

// With m = 4 the smallest point count, 5, is already wide enough: L = max(5, 4) = 5.
void BM_DerivativeSG(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return SavitzkyGolayFilter(c.x, c.y, points, 4, 1); },
        [&] { return PlainSavitzkyGolay(c.x, c.y, points, 4, 1); });
}

void BM_SecondDerivativeSG(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return SavitzkyGolayFilter(c.x, c.y, points, 4, 2); },
        [&] { return PlainSavitzkyGolay(c.x, c.y, points, 4, 2); });
}

void BM_Derivative(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return Derivative(c.y, c.uneven, points); },
        [&] { return PlainDerivative(c.y, c.uneven, points); });
}

// The reference differentiates twice over the same x, so its cost is two full passes and a
// temporary column.
void BM_SecondDerivative(benchmark::State& state)
{
    const Columns& c = TestColumns();
    const int points = static_cast<int>(state.range(0));
    TimeAgainstReference(
        state, [&] { return SecondDerivative(c.y, c.uneven, points); },
        [&] { return PlainDerivative(PlainDerivative(c.y, c.uneven, points), c.uneven, points); });
}

void BM_DerivativeTimeShift(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcDerivativeTimeShift(c.y, c.uneven); },
        [&] { return PlainTimeShift(c.y, c.uneven); });
}

void BM_Histogram(benchmark::State& state)
{
    const Columns& c = TestColumns();
    // Benchmark arguments are integers, so the bin size is passed as its reciprocal. Over y's span
    // of about 52 this makes roughly 520 bins for 10 and 52 000 for 1000.
    const double binSize = 1.0 / static_cast<double>(state.range(0));
    TimeAgainstReference(
        state, [&] { return CalcHistogram(binSize, 0.0, c.y); },
        [&] { return PlainHistogram(binSize, 0.0, c.y); });
}

void BM_Delta(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcDelta(c.y); },
        [&] {
            std::vector<double> out(c.y.size());
            // The first row has no row before it to subtract.
            out[0] = NAN;
            for (size_t i = 1; i < c.y.size(); ++i)
                out[i] = c.y[i] - c.y[i - 1];
            return out;
        });
}

void BM_Sum(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcSum(c.y); },
        [&] {
            std::vector<double> out(c.y.size());
            double total = 0.0;
            // A NaN cell is copied through and left out of the total: 1, NaN, 2 gives 1, NaN, 3.
            for (size_t i = 0; i < c.y.size(); ++i)
                out[i] = std::isnan(c.y[i]) ? c.y[i] : total += c.y[i];
            return out;
        });
}

void BM_Round(benchmark::State& state)
{
    const Columns& c = TestColumns();
    // The reference rounds halves upwards, so -2.5 becomes -2, where std::round would give -3.
    TimeAgainstReference(
        state, [&] { return CalcRound(c.y); },
        [&] { return PlainMap(c.y, [](double v) { return std::floor(v + 0.5); }); });
}

void BM_Ceiling(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcCeiling(c.y); },
        [&] { return PlainMap(c.y, [](double v) { return std::ceil(v); }); });
}

void BM_Noise(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcNoise(0.5, c.y); },
        [&] {
            // The seed starts again at 1 on each call of the reference, so every iteration draws
            // the same numbers.
            uint32_t seed = 1;
            auto draw = [&seed] {
                seed = seed * 214013u + 2531011u;
                return static_cast<double>((seed >> 16) & 0x7FFFu);
            };
            // k is 0.875. Two draws are added and two subtracted, each scaled to between 0 and k,
            // so a result lies within 1.75 of 0.
            const double k = 0.5 * 7.0 / 4.0;
            // The cell's value is ignored; the column only sets how many results are made. The
            // four draws are separate declarators and so happen in the order r1 to r4.
            return PlainMap(c.y, [&](double) {
                const double r1 = draw(), r2 = draw(), r3 = draw(), r4 = draw();
                return r1 * k / 32767.0 + r2 * k / 32767.0 - r3 * k / 32767.0 - r4 * k / 32767.0;
            });
        });
}

// The reference reads the size without visiting a row, so a routine that walked the column would
// show up as a very large ratio.
void BM_NumRows(benchmark::State& state)
{
    const Columns& c = TestColumns();
    TimeAgainstReference(
        state, [&] { return CalcNumRows(c.y); }, [&] { return static_cast<double>(c.y.size()); });
}

// The engine applies a trigonometric routine to each element of a column; the routine reads the
// angle unit at every call (radians when no document answers).
template <double (*Routine)(double), double (*Plain)(double)>
void BM_Trigonometric(benchmark::State& state)
{
    const Columns& c = TestColumns();
    // The routine is passed as a function pointer, while the reference's lambda names its function
    // directly.
    TimeAgainstReference(
        state, [&] { return PlainMap(c.angles, Routine); },
        [&] { return PlainMap(c.angles, [](double v) { return Plain(v); }); });
}

// The std functions are overloaded, so these wrappers give each one a single double(double)
// function that can serve as a template argument.
double PlainSin(double v) { return std::sin(v); }
double PlainCos(double v) { return std::cos(v); }
double PlainTan(double v) { return std::tan(v); }
double PlainAsin(double v) { return std::asin(v); }
double PlainAcos(double v) { return std::acos(v); }
double PlainAtan(double v) { return std::atan(v); }

}  // namespace

// Point counts from the document's choices: a small, a middle and the largest window.
#define POINT_COUNTS Arg(5)->Arg(21)->Arg(97)
// Registers the benchmark and yields its pointer, so that Arg calls can be chained after it.
#define COLUMN_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)

COLUMN_BENCHMARK(BM_SmoothAve)->POINT_COUNTS;
COLUMN_BENCHMARK(BM_SmoothSG)->POINT_COUNTS;
COLUMN_BENCHMARK(BM_Derivative)->POINT_COUNTS;
COLUMN_BENCHMARK(BM_DerivativeSG)->POINT_COUNTS;
COLUMN_BENCHMARK(BM_SecondDerivative)->POINT_COUNTS;
COLUMN_BENCHMARK(BM_SecondDerivativeSG)->POINT_COUNTS;
// Registered without an argument, so the function must not read state.range(0).
COLUMN_BENCHMARK(BM_DerivativeTimeShift);
COLUMN_BENCHMARK(BM_Histogram)->Arg(10)->Arg(1000);  // bin size 0.1 and 0.001
COLUMN_BENCHMARK(BM_Delta);
COLUMN_BENCHMARK(BM_Noise);
COLUMN_BENCHMARK(BM_NumRows);
COLUMN_BENCHMARK(BM_Round);
COLUMN_BENCHMARK(BM_Ceiling);
COLUMN_BENCHMARK(BM_Sum);
// The inner parentheses keep the comma between the template arguments from splitting them into two
// macro arguments.
COLUMN_BENCHMARK((BM_Trigonometric<CalcSin, PlainSin>));
COLUMN_BENCHMARK((BM_Trigonometric<CalcCos, PlainCos>));
COLUMN_BENCHMARK((BM_Trigonometric<CalcTan, PlainTan>));
COLUMN_BENCHMARK((BM_Trigonometric<CalcAsin, PlainAsin>));
COLUMN_BENCHMARK((BM_Trigonometric<CalcAcos, PlainAcos>));
COLUMN_BENCHMARK((BM_Trigonometric<CalcAtan, PlainAtan>));

TABULIX_BENCHMARK_MAIN()
