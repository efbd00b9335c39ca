// The FFT column function on 2^20 rows beside a reference built on FFTW doing the same work
// (trend removal, triangular window, zero padding to the same length, magnitudes), so that the
// two times read as a ratio.
#include "GSource/Math/GColumnFunctions.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

namespace {

constexpr size_t kRows = size_t{1} << 20;
constexpr size_t kPadded = size_t{1} << 21;  // 2^20 points pad to the next power of two above

struct Signal {
    std::vector<double> time;
    std::vector<double> values;
};

const Signal& TestSignal()
{
    static const Signal signal = [] {
        Signal s;
        s.time.resize(kRows);
        s.values.resize(kRows);
        for (size_t i = 0; i < kRows; ++i) {
            s.time[i] = 0.001 * i;
            s.values[i] = std::sin(2 * 3.141592653589793 * 50 * s.time[i]) +
                          0.3 * std::cos(0.37 * i) + 0.01 * i;
        }
        return s;
    }();
    return signal;
}

void BM_FFTColumn(benchmark::State& state)
{
    const Signal& signal = TestSignal();
    for (auto _ : state) {
        GColumnRows rows = CalcFFT(signal.time, signal.values);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

void BM_FFTWReference(benchmark::State& state)
{
    const Signal& signal = TestSignal();
    double* in = fftw_alloc_real(kPadded);
    fftw_complex* out = fftw_alloc_complex(kPadded / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(kPadded), in, out, FFTW_ESTIMATE);
    std::vector<double> magnitudes(kRows);
    for (auto _ : state) {
        // Least-squares line, then the window, into the zero-padded input.
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < kRows; ++i) {
            sx += signal.time[i];
            sy += signal.values[i];
            sxx += signal.time[i] * signal.time[i];
            sxy += signal.time[i] * signal.values[i];
        }
        const double n = static_cast<double>(kRows);
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        const double half = n / 2;
        for (size_t i = 0; i < kRows; ++i)
            in[i] = (signal.values[i] - slope * signal.time[i] - intercept) *
                    (1 - std::fabs((i - half) / half));
        for (size_t i = kRows; i < kPadded; ++i)
            in[i] = 0;
        fftw_execute(plan);
        // One magnitude per input row; rows above N/2 mirror the lower ones.
        for (size_t i = 0; i < kRows; ++i) {
            const size_t k = i <= kPadded / 2 ? i : kPadded - i;
            magnitudes[i] = std::hypot(out[k][0], out[k][1]) / kPadded;
        }
        benchmark::DoNotOptimize(magnitudes.data());
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

}  // namespace

BENCHMARK(BM_FFTColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTWReference)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
