// The user function f(x)=3*x^2+sin(x)/2 evaluated by the engine over a vector of one
// million values, beside the same formula as a plain C++ loop. The ratio of the two
// times is the engine's overhead: parsing is done once, so what is measured is binding
// the argument, the element-wise passes of each operator and the copies between them.
#include "Pace/PACEEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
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

}  // namespace

BENCHMARK(EngineUserFunction)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
