// The user function f(x)=3*x^2+sin(x)/2 evaluated by the engine over a vector of one
// million values, beside the same formula as a plain C++ loop. The ratio of the two
// times is the engine's overhead: parsing is done once, so what is measured is binding
// the argument, the element-wise passes of each operator and the copies between them.
// Then f(x)=2*x^2+sin(x) called a million times with one real each, beside the same C++
// function called as often, both timed in turns within every iteration of one benchmark (ratio
// counter: of the processor times; goal 3).
#include "Pace/PACEEngine.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t kCount = 1'000'000;

std::vector<double> Inputs()
{
    std::vector<double> x(kCount);
    for (std::size_t i = 0; i < kCount; ++i)
        x[i] = -5.0 + 10.0 * static_cast<double>(i) / static_cast<double>(kCount);
    return x;
}

void EngineUserFunction(benchmark::State& state)
{
    PACE::Engine engine;
    const int f = engine.DefineFunctionFromText("f(x)=3*x^2+sin(x)/2");
    const PACE::ValueDataList arguments = {PACE::PACEValueData::Vector(Inputs())};
    for (auto _ : state) {
        const PACE::PACEValueData result = engine.EvaluateFunction(f, arguments);
        benchmark::DoNotOptimize(result.vector.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// The engine raises to a power with pow and divides with a zero-divisor test; the loop
// does the same so that the ratio shows overhead, not a different computation.
void PlainLoop(benchmark::State& state)
{
    const std::vector<double> x = Inputs();
    std::vector<double> y(kCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCount; ++i) {
            const double half = 2.0;
            y[i] = 3.0 * std::pow(x[i], 2.0) + std::sin(x[i]) / half;
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

// The C++ function the scalar calls compare with; kept out of line, as a call.
[[gnu::noinline]] double CppFunction(double x) { return 2.0 * std::pow(x, 2.0) + std::sin(x); }

// The processor time this thread has used: time spent waiting for a processor on a shared
// machine is not counted, so both sides are charged only for their own work.
double ThreadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Both sides run the same inputs in turns of 10 000 calls, the side going first alternating, so
// that a change of the processor's speed or of the machine's load during the run falls on both
// alike. "ratio" is of the processor times, "wall_ratio" of the wall-clock times.
void ScalarCallsBesideCppFunction(benchmark::State& state)
{
    constexpr std::size_t kTurn = 10'000;
    PACE::Engine engine;
    const int f = engine.DefineFunctionFromText("f(x)=2*x^2+sin(x)");
    static const std::vector<double> x = Inputs();
    PACE::ValueDataList arguments = {PACE::PACEValueData::Real(0.0)};
    double engineSeconds = 0.0, cppSeconds = 0.0, engineWall = 0.0, cppWall = 0.0;
    double engineSum = 0.0;
    double cppSum = 0.0;
    const auto engineTurn = [&](std::size_t first) {
        const double cpu = ThreadSeconds();
        const auto from = std::chrono::steady_clock::now();
        for (std::size_t i = first; i < first + kTurn; ++i) {
            arguments[0].real = x[i];
            engineSum += engine.EvaluateFunction(f, arguments).real;
        }
        const double wall = SecondsSince(from);
        engineWall += wall;
        engineSeconds += ThreadSeconds() - cpu;
        return wall;
    };
    const auto cppTurn = [&](std::size_t first) {
        const double cpu = ThreadSeconds();
        const auto from = std::chrono::steady_clock::now();
        for (std::size_t i = first; i < first + kTurn; ++i)
            cppSum += CppFunction(x[i]);
        cppWall += SecondsSince(from);
        cppSeconds += ThreadSeconds() - cpu;
    };
    bool engineFirst = true;
    for (auto _ : state) {
        engineSum = 0.0;
        cppSum = 0.0;
        double engineTime = 0.0;
        for (std::size_t first = 0; first + kTurn <= x.size(); first += kTurn) {
            if (engineFirst) {
                engineTime += engineTurn(first);
                cppTurn(first);
            } else {
                cppTurn(first);
                engineTime += engineTurn(first);
            }
            engineFirst = !engineFirst;
        }
        benchmark::DoNotOptimize(engineSum);
        benchmark::DoNotOptimize(cppSum);
        state.SetIterationTime(engineTime);
    }
    if (std::abs(engineSum - cppSum) > 1e-9 * std::abs(cppSum))
        state.SkipWithError("the engine and the C++ function disagree");
    const double calls = static_cast<double>(state.iterations() * kCount);
    state.counters["engine_ns_per_call"] = 1e9 * engineSeconds / calls;
    state.counters["cpp_ns_per_call"] = 1e9 * cppSeconds / calls;
    state.counters["ratio"] = engineSeconds / cppSeconds;
    state.counters["wall_ratio"] = engineWall / cppWall;
}

}  // namespace

BENCHMARK(ScalarCallsBesideCppFunction)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EngineUserFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);

TABULIX_BENCHMARK_MAIN()
