// The FFT column function beside a reference built on FFTW doing the same work (trend removal,
// triangular window, zero padding to the same length, magnitudes), so that the two times read
// as a ratio. BM_FFTColumnAgainstFFTW times both back to back in each iteration, from 2^16 to
// 2^22 rows, and reports the ratio (goal: under 2); BM_FFTColumnPeakMemory reports the column
// function's peak memory at 2^20 rows.
#include "GSource/Math/GColumnFunctions.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kRows = size_t{1} << 20;

struct Signal {
    std::vector<double> time;
    std::vector<double> values;
};

Signal MakeTestSignal(size_t rows)
{
    Signal s;
    s.time.resize(rows);
    s.values.resize(rows);
    for (size_t i = 0; i < rows; ++i) {
        s.time[i] = 0.001 * i;
        s.values[i] =
            std::sin(2 * 3.141592653589793 * 50 * s.time[i]) + 0.3 * std::cos(0.37 * i) + 0.01 * i;
    }
    return s;
}

const Signal& TestSignal()
{
    static const Signal signal = MakeTestSignal(kRows);
    return signal;
}

// The transform length for the rows: the next power of two above, doubled once more when fewer
// than a tenth of the points would be zeros (as the column function pads).
size_t PaddedLength(size_t rows)
{
    size_t length = 1;
    while (length <= rows)
        length *= 2;
    if (0.1 * static_cast<double>(length) > static_cast<double>(length - rows))
        length *= 2;
    return length;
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

// The same work on FFTW: least-squares line, window, zero padding, real transform, magnitudes.
class FFTWReference {
public:
    explicit FFTWReference(size_t rows)
        : m_nRows(rows), m_nPadded(PaddedLength(rows)), m_In(fftw_alloc_real(m_nPadded)),
          m_Out(fftw_alloc_complex(m_nPadded / 2 + 1)),
          m_Plan(fftw_plan_dft_r2c_1d(static_cast<int>(m_nPadded), m_In, m_Out, FFTW_ESTIMATE)),
          m_Magnitudes(rows)
    {}
    ~FFTWReference()
    {
        fftw_destroy_plan(m_Plan);
        fftw_free(m_Out);
        fftw_free(m_In);
    }
    FFTWReference(const FFTWReference&) = delete;
    FFTWReference& operator=(const FFTWReference&) = delete;

    const std::vector<double>& Run(const Signal& signal)
    {
        const size_t rows = m_nRows;
        const size_t padded = m_nPadded;
        // Least-squares line, then the window, into the zero-padded input.
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t i = 0; i < rows; ++i) {
            sx += signal.time[i];
            sy += signal.values[i];
            sxx += signal.time[i] * signal.time[i];
            sxy += signal.time[i] * signal.values[i];
        }
        const double n = static_cast<double>(rows);
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        const double half = n / 2;
        for (size_t i = 0; i < rows; ++i)
            m_In[i] = (signal.values[i] - slope * signal.time[i] - intercept) *
                      (1 - std::fabs((i - half) / half));
        for (size_t i = rows; i < padded; ++i)
            m_In[i] = 0;
        fftw_execute(m_Plan);
        // One magnitude per input row; rows above N/2 mirror the lower ones.
        for (size_t i = 0; i < rows; ++i) {
            const size_t k = i <= padded / 2 ? i : padded - i;
            m_Magnitudes[i] = std::hypot(m_Out[k][0], m_Out[k][1]) / padded;
        }
        return m_Magnitudes;
    }

private:
    size_t m_nRows;
    size_t m_nPadded;
    double* m_In;
    fftw_complex* m_Out;
    fftw_plan m_Plan;
    std::vector<double> m_Magnitudes;
};

void BM_FFTWReference(benchmark::State& state)
{
    const Signal& signal = TestSignal();
    FFTWReference reference(kRows);
    for (auto _ : state)
        benchmark::DoNotOptimize(reference.Run(signal).data());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

void BM_FFTColumnAgainstFFTW(benchmark::State& state)
{
    const Signal signal = MakeTestSignal(static_cast<size_t>(state.range(0)));
    FFTWReference reference(signal.values.size());
    // One untimed run of each first, so that neither pays for touching its memory the first time.
    benchmark::DoNotOptimize(CalcFFT(signal.time, signal.values).data());
    benchmark::DoNotOptimize(reference.Run(signal).data());
    double columnSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        GColumnRows rows = CalcFFT(signal.time, signal.values);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reference.Run(signal).data());
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rows.data());
        columnSeconds += Seconds(t1 - t0);
        referenceSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["ratio"] = columnSeconds / referenceSeconds;
    state.counters["reference_ms"] =
        1e3 * referenceSeconds / static_cast<double>(state.iterations());
}

// Runs one FFT column in a child process, whose peak resident size starts at its resident size
// when the function starts; the child reports how far the peak rose while the function ran.
// Answers MiB, or a negative number when it could not be measured.
double PeakMemoryOfOneRunMiB(const Signal& signal)
{
    const long rise = PeakResidentRiseInChild([&] {
        GColumnRows rows = CalcFFT(signal.time, signal.values);
        benchmark::DoNotOptimize(rows.data());
    });
    return rise < 0 ? -1.0 : static_cast<double>(rise) / (1024.0 * 1024.0);
}

// Noise over the same times: its spectrum has no quiet tail to trim, so every row is output.
const Signal& NoiseSignal()
{
    static const Signal signal = [] {
        Signal s;
        s.time = TestSignal().time;
        s.values.resize(kRows);
        uint32_t state = 7;
        for (double& v : s.values) {
            state = state * 1664525u + 1013904223u;
            v = (state >> 8) / 16777216.0 - 0.5;
        }
        return s;
    }();
    return signal;
}

// Argument 0: the test signal; 1: noise, the largest output.
void BM_FFTColumnPeakMemory(benchmark::State& state)
{
    const Signal& signal = state.range(0) == 0 ? TestSignal() : NoiseSignal();
    const double inputMiB = 2.0 * kRows * sizeof(double) / (1024.0 * 1024.0);  // time and values
    double peakMiB = 0.0;
    for (auto _ : state)
        peakMiB = PeakMemoryOfOneRunMiB(signal);
    const GColumnRows rows = CalcFFT(signal.time, signal.values);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["input_MiB"] = inputMiB;
    state.counters["peak_over_input"] = peakMiB / inputMiB;
    state.counters["output_rows"] = static_cast<double>(rows.size());
}

}  // namespace

BENCHMARK(BM_FFTColumnPeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTWReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTColumnAgainstFFTW)
    ->RangeMultiplier(2)
    ->Range(1 << 16, 1 << 22)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

TABULIX_BENCHMARK_MAIN()
