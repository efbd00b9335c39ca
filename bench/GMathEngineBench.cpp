// A calculated column's function evaluated over 10^6 rows through the math engine, beside a
// plain C++ loop computing the same formula, so that the two times read as a ratio. The
// second case, 2*x^2+sin(x), times the engine and the loop in every iteration of one
// benchmark and reports their ratio as a counter.
#include "GSource/Math/GMathEngine.h"

#include "GSource/Math/GExpressionChecks.h"
#include "bench/support/Seconds.h"

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr size_t kRows = 1000000;

// The id form of an expression over one column: quoted id references are the parameters.
const char* const kExpression = "3*\";101\"^2-2*\";101\"+sqrt(\";101\")/(1+\";101\")";

const std::vector<double>& Column()
{
    static const std::vector<double> column = [] {
        std::vector<double> values(kRows);
        for (size_t i = 0; i < kRows; ++i)
            values[i] = 0.001 * static_cast<double>(i);
        return values;
    }();
    return column;
}

// Defines `expression` as a function of the columns it names and binds every parameter to the
// benchmark column, one binding per parameter as calculated columns do (a column used several
// times is several parameters of the same word); 0, the benchmark marked failed, when refused.
int DefineColumnFunction(GMathEngine& math, const char* name, const char* expression,
                         std::vector<PACE::WordValue>* bindings, benchmark::State& state)
{
    const int id = math.DefineFunction(name, ExtractQuotedNames(expression), expression, true);
    const auto parameters = math.GetFunctionParameterNames(id);
    if (id == 0 || parameters.empty()) {
        state.SkipWithError("the function could not be defined");
        return 0;
    }
    for (const PACE::WordInfo& parameter : parameters)
        bindings->push_back({parameter.wordID, PACE::PACEValueData::Vector(Column())});
    return id;
}

void BM_CalculatedColumnThroughMathEngine(benchmark::State& state)
{
    GMathEngine math;
    std::vector<PACE::WordValue> bindings;
    const int id = DefineColumnFunction(math, "_bench_column", kExpression, &bindings, state);
    if (id == 0)
        return;
    PACE::PACEValueData result;
    for (auto _ : state) {
        if (math.EvaluateFunction(id, bindings, &result) != 0 || result.vector.size() != kRows) {
            state.SkipWithError("the evaluation failed");
            return;
        }
        benchmark::DoNotOptimize(result.vector.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

void BM_PlainLoopReference(benchmark::State& state)
{
    const std::vector<double>& x = Column();
    for (auto _ : state) {
        std::vector<double> out(kRows);
        for (size_t i = 0; i < kRows; ++i)
            out[i] = 3 * x[i] * x[i] - 2 * x[i] + std::sqrt(x[i]) / (1 + x[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

const char* const kSquarePlusSine = "2*\";101\"^2+sin(\";101\")";

void BM_SquarePlusSineBesidePlainLoop(benchmark::State& state)
{
    GMathEngine math;
    std::vector<PACE::WordValue> bindings;
    const int id =
        DefineColumnFunction(math, "_bench_square_sine", kSquarePlusSine, &bindings, state);
    if (id == 0)
        return;
    const std::vector<double>& x = Column();
    PACE::PACEValueData result;
    double engineSeconds = 0.0;
    double loopSeconds = 0.0;
    for (auto _ : state) {
        auto from = std::chrono::steady_clock::now();
        if (math.EvaluateFunction(id, bindings, &result) != 0 || result.vector.size() != kRows) {
            state.SkipWithError("the evaluation failed");
            return;
        }
        benchmark::DoNotOptimize(result.vector.data());
        const double engineTime = SecondsSince(from);
        from = std::chrono::steady_clock::now();
        std::vector<double> out(kRows);  // a new column, as the engine's result is
        for (size_t i = 0; i < kRows; ++i)
            out[i] = 2 * std::pow(x[i], 2.0) + std::sin(x[i]);
        benchmark::DoNotOptimize(out.data());
        loopSeconds += SecondsSince(from);
        engineSeconds += engineTime;
        state.SetIterationTime(engineTime);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["loop_ms"] = 1e3 * loopSeconds / runs;
    state.counters["ratio"] = engineSeconds / loopSeconds;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}

}  // namespace

BENCHMARK(BM_SquarePlusSineBesidePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculatedColumnThroughMathEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoopReference)->Unit(benchmark::kMillisecond);

TABULIX_BENCHMARK_MAIN()
